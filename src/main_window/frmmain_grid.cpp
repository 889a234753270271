// The word grid: page fills, row numbers, the highlight, the scroll bar and
// the click that opens an entry for editing.
#include "frmmain.h"

#include "module1.h"
#include "numbertext.h"
#include "ui_frmmain.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace {

// A page shows at most this many list positions (one RowWord slot each).
constexpr int kPageRows = 24;
constexpr int kLargeChange = 23;
// The rows a page shows before the row a new word would take.
constexpr int kPageWords = 22;
const QColor kHighlight(255, 255, 0);

} // namespace

void frmMain::FillGrid(qint16 startPosition)
{
    Module1 &m = Module1::get();
    FlexGrid *grid = ui->MSFlexGrid1;
    const int n = m.CurrentList.NumWords();
    ++m_fills;
    if (n > 0) {
        if (m.LastShownWord <= n)
            m.LastShownWord = clamp16(startPosition + kLargeChange);
        if (m.LastShownWord > n)
            m.LastShownWord = static_cast<qint16>(n);
    }
    const int start = startPosition == 0 ? 1 : startPosition;

    {
        // Moving the range must not page by itself: that would refill the grid
        // in the middle of this fill.
        const QSignalBlocker blocker(ui->VScroll1);
        ui->VScroll1->setMinimum(0);
        ui->VScroll1->setMaximum(n + 1);
    }
    grid->scrollToStart();

    m.CurrentList.setCurrentWord(clamp16(start));
    QList<QStringList> page;
    int row = 1;
    for (int p = start; p <= m.LastShownWord; ++p, ++row) {
        if (row > kPageRows) {
            // A range left over from a longer list: the page ends where its slots do.
            m.LastShownWord = clamp16(p - 1);
            break;
        }
        const cVocabList &list = m.CurrentList;
        page.append({positionText(p), list.Word(), list.Definition(), list.Sentence()});
        m.RowWord[row] = clamp16(p);
        m.CurrentList.setCurrentWord(clamp16(qMin(m.CurrentList.CurrentWord() + 1, n)));
    }
    // The page is read first and shown in one go: a cleared grid with the
    // header, the page's rows and 24 empty rows.
    grid->showPage(page, kPageRows);
    grid->batch([this] { resetGridHeader(); });

    if (n > 0) {
        ui->cmdPlayScramble->setEnabled(true);
        ui->cmdQuickFlash->setEnabled(true);
    }
}

void frmMain::clearGrid()
{
    FlexGrid *grid = ui->MSFlexGrid1;
    grid->clearAll();
    grid->setRows(25);
    resetGridHeader();
    Module1::get().LastShownWord = 1;
    NumberRows(1);
}

void frmMain::showPosition(qint16 position, bool keepPage)
{
    Module1 &m = Module1::get();
    cVocabList &list = m.CurrentList;
    const int n = list.NumWords();
    UnhighlightRow();
    m.HighlightedRow = 0;
    m.SelectedRow = 1;
    if (n == 0) {
        clearGrid();
        return;
    }
    const int shown = qBound(1, int(position), n);
    // A full page that shows the entry: the one shown now if it does and
    // keepPage asks so, else the page that begins with it, or the last page.
    int top = keepPage ? qMax(1, int(TopWordNumber())) : shown;
    if (n <= kPageWords)
        top = 1;
    else if (shown < top || shown > top + kPageWords - 1)
        top = shown;
    top = qBound(1, top, qMax(1, n - kPageWords + 1));
    // The scroll bar and the page agree: setting the bar fills the page,
    // unless it stood there already.
    const int fills = m_fills;
    ui->VScroll1->setValue(top);
    if (m_fills == fills)
        FillGrid(static_cast<qint16>(top));
    NumberRows(static_cast<qint16>(top));
}

qint16 frmMain::TopWordNumber()
{
    FlexGrid *grid = ui->MSFlexGrid1;
    grid->setGridRow(1);
    grid->setGridCol(0);
    const QString text = grid->cellText(1, 0).trimmed();
    if (text.isEmpty())
        return 0;
    return clamp16(text.toInt());
}

void frmMain::PrepareNewRow()
{
    Module1 &m = Module1::get();
    const int n = m.CurrentList.NumWords();
    if (n < 1) {
        m.HighlightedRow = 1;
        HighlightRow();
        return;
    }
    UnhighlightRow();
    // A full list (a file may hold 32767 words) still numbers its next row n + 1.
    m.SelectedRow = clamp16(n + 1);
    const int row = n > 22 ? 23 : n + 1;
    ui->MSFlexGrid1->setCellText(row, 0, positionText(n + 1));
    m.HighlightedRow = static_cast<qint16>(row);
    HighlightRow();
}

void frmMain::HighlightRow()
{
    FlexGrid *grid = ui->MSFlexGrid1;
    grid->setGridRow(Module1::get().HighlightedRow);
    if (grid->gridRow() <= 0)
        return;
    for (int c = 1; c <= 3; ++c)
        grid->setCellStyle(grid->gridRow(), c, kHighlight, true);
    // On a small screen not every page row fits: the marked row is brought into view.
    grid->ensureRowVisible(grid->gridRow());
}

void frmMain::UnhighlightRow()
{
    FlexGrid *grid = ui->MSFlexGrid1;
    grid->setGridRow(Module1::get().HighlightedRow);
    if (grid->gridRow() <= 0)
        return;
    for (int c = 1; c <= 3; ++c)
        grid->setCellStyle(grid->gridRow(), c, QColor(Qt::white), false);
}

void frmMain::VScroll1_Change()
{
    QScrollBar *bar = ui->VScroll1;
    bar->setSingleStep(1);
    bar->setPageStep(kLargeChange);
    ui->MSFlexGrid1->setGridRow(1);
    ui->MSFlexGrid1->setGridCol(0);
    const int n = Module1::get().CurrentList.NumWords();
    if (n == 0)
        return;
    const int value = bar->value();
    if (value == 0) {
        FillGrid(1);
        return;
    }
    if (value > 22 && value > n) {
        // The change this raises fills the page for the last word.
        bar->setValue(n);
        return;
    }
    FillGrid(clamp16(value));
}

void frmMain::MSFlexGrid1_Click(int row, int col)
{
    Module1 &m = Module1::get();
    FlexGrid *grid = ui->MSFlexGrid1;
    grid->setGridRow(row);
    grid->setGridCol(0);
    bool isNumber = false;
    const int number = grid->cellText(row, 0).trimmed().toInt(&isNumber);
    if (row > 0 && isNumber)
        m.CurrentList.setCurrentWord(clamp16(number));
    m.ClickedRow = clamp16(grid->gridRow());
    m.SelectedRow = m.ClickedRow;
    grid->setGridCol(1);
    if (row == 0 || grid->cellText(row, 1).isEmpty())
        return;

    m.EditingWord = true;
    m.AddingWord = false;
    m_editedEntry = m.CurrentList.CurrentWord();
    ui->txtWord->setText(m.CurrentList.Word());
    ui->txtDefinition->setText(m.CurrentList.Definition());
    ui->txtSentence->setText(m.CurrentList.Sentence());
    ui->cmdDelete->setEnabled(true);
    ui->cmdNewWord->setEnabled(false);
    ui->cmdNewWord->hide();
    ui->cmdAdd->setText(tr("&Update"));
    ui->cmdAdd->setEnabled(true);
    ui->cmdAdd->show();
    ui->cmdAbort->setEnabled(true);
    ui->cmdSearch->setEnabled(false);
    EnableEntryFields();
    QWidget *box = col == 1 ? static_cast<QWidget *>(ui->txtWord)
        : col == 2          ? static_cast<QWidget *>(ui->txtDefinition)
        : col == 3          ? static_cast<QWidget *>(ui->txtSentence)
                            : nullptr;
    if (box && box->isEnabled())
        box->setFocus();
    UnhighlightRow();
    m.HighlightedRow = m.ClickedRow;
    HighlightRow();
}

void frmMain::setDefaultButton(QPushButton *button)
{
    for (QPushButton *b : {ui->cmdNewWord, ui->cmdAdd})
        b->setDefault(b == button);
}

bool frmMain::pressDefaultButton()
{
    for (QPushButton *b : {ui->cmdAdd, ui->cmdNewWord}) {
        if (b->isDefault() && !b->isHidden() && b->isEnabled()) {
            b->click();
            return true;
        }
    }
    return false;
}

void frmMain::txtWord_ReturnPressed()
{
    // Outside a dialog Qt leaves Enter to the focused widget; the word box hands
    // it to the window's default button.
    pressDefaultButton();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched == ui->MSFlexGrid1->viewport()) {
        QCoreApplication::sendEvent(ui->VScroll1, event);
        return true;
    }
    // Enter in the definition or sentence box also presses the default button
    // when there is one, so a learner can type a word, its definition and its
    // sentence and add it with Enter; Shift+Enter still starts a new line.
    if (event->type() == QEvent::KeyPress && (watched == ui->txtDefinition || watched == ui->txtSentence)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & Qt::ShiftModifier) && pressDefaultButton())
            return true;
    }
    // Ctrl+Z in a box takes back the box's typing; with none left it goes on
    // to Edit > Undo, which takes back the last change to the list.
    if (event->type() == QEvent::ShortcutOverride
        && (watched == ui->txtWord || watched == ui->txtDefinition || watched == ui->txtSentence)
        && !boxTakesKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}
