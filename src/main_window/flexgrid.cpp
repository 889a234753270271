/*
 * Presents a table widget in grid coordinates where row 0 and column 0 are the headers and the
 * body starts at 1, shifting numbers by one on the way to Qt. The text and style methods reach
 * their cells through itemAt and ensureItem, which make that shift. Bulk changes run inside batch,
 * which silences the model and then tells the view once. keepInPage pulls scrolling back to the
 * page whenever a scroll bar moves or the page size changes.
 */
#include "flexgrid.h"

#include "contrast.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// A cell of Arabic or Hebrew text reads right to left from the cell's right
// edge, its full stop and numbers placed as that script places them.
class TextDirectionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // Comes first because it fills in the text tested below.
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->text.isRightToLeft())
            option->direction = Qt::RightToLeft;
    }
};

} // namespace

FlexGrid::FlexGrid(QWidget *parent)
    : QTableWidget(parent)
{
    // Parented to the grid, as a view does not take ownership of its delegate.
    setItemDelegate(new TextDirectionDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionsClickable(true);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The grid pages only through the window's scroll bar: the view's own bars
    // would scroll into the empty rows below a page.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hidden bars still move with the wheel and the keys, so each change of value is checked.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { keepInPage(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { keepInPage(); });
    // Qt counts body cells from 0: its cell 0, 0 is reported as 1, 1, and a header click has 0 for
    // the header's side.
    connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) { Q_EMIT gridClicked(r + 1, c + 1); });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int r) { Q_EMIT gridClicked(r + 1, 0); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { Q_EMIT gridClicked(0, c + 1); });
}

void FlexGrid::numberlessHeaders(int fromRow)
{
    // Without its own header item a row would show Qt's row number.
    for (int r = fromRow; r < rowCount(); ++r) {
        if (!verticalHeaderItem(r))
            setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
    }
}

void FlexGrid::setRows(int n)
{
    const int old = rowCount();
    // n counts the header row: 5 gives four body rows, while 0 and 1 give none.
    setRowCount(qMax(0, n - 1));
    numberlessHeaders(old);
}

void FlexGrid::setCols(int n)
{
    const int old = columnCount();
    setColumnCount(qMax(0, n - 1));
    // Only the added columns are visited; without an item, Qt would show a column number.
    for (int c = old; c < columnCount(); ++c) {
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    }
}

// Takes grid coordinates, unlike the QTableWidget::itemAt it hides, which takes pixels. Null means
// either a place outside the grid or a cell that has no item yet; ensureItem repeats the range
// test to tell them apart.
QTableWidgetItem *FlexGrid::itemAt(int row, int col) const
{
    // The upper limits are inclusive because grid row rowCount() is the last body row. The corner
    // has no item.
    if (row < 0 || col < 0 || row > rowCount() || col > columnCount() || (row == 0 && col == 0))
        return nullptr;
    if (row == 0)
        return horizontalHeaderItem(col - 1);
    if (col == 0)
        return verticalHeaderItem(row - 1);
    return item(row - 1, col - 1);
}

QTableWidgetItem *FlexGrid::ensureItem(int row, int col)
{
    if (QTableWidgetItem *it = itemAt(row, col))
        return it;
    if (row < 0 || col < 0 || row > rowCount() || col > columnCount() || (row == 0 && col == 0))
        return nullptr;
    auto *it = new QTableWidgetItem;
    if (row == 0)
        setHorizontalHeaderItem(col - 1, it);
    else if (col == 0)
        setVerticalHeaderItem(row - 1, it);
    else
        setItem(row - 1, col - 1, it);
    return it;
}

QString FlexGrid::cellText(int row, int col) const
{
    const QTableWidgetItem *it = itemAt(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setCellText(int row, int col, const QString &text)
{
    // A place outside the grid is silently ignored.
    if (QTableWidgetItem *it = ensureItem(row, col))
        it->setText(text);
}

void FlexGrid::setCellStyle(int row, int col, const QColor &background, bool bold)
{
    QTableWidgetItem *it = ensureItem(row, col);
    if (!it)
        return;
    if (background == QColor(Qt::white)) {
        // The grid's plain look: the theme's own background and text, white
        // on a light desktop.
        it->setBackground(QBrush());
        it->setForeground(QBrush());
    } else {
        // A colour of its own keeps its place, and its text the colour that reads on it.
        it->setBackground(background);
        it->setForeground(contrast::textOn(background));
    }
    // Based on the grid's font, so only the weight differs. The item keeps a font of its own even
    // when not bold, so showPage will count it as styled.
    QFont f = font();
    f.setBold(bold);
    it->setFont(f);
}

bool FlexGrid::cellBold(int row, int col) const
{
    const QTableWidgetItem *it = itemAt(row, col);
    return it && it->font().bold();
}

QColor FlexGrid::cellBackground(int row, int col) const
{
    const QTableWidgetItem *it = itemAt(row, col);
    const QBrush b = it ? it->background() : QBrush();
    // Mirrors setCellStyle, where white is stored as no brush at all.
    return b.style() == Qt::NoBrush ? QColor(Qt::white) : b.color();
}

// The changes must not add or remove rows or columns, because the view would miss those signals;
// addItem and showPage therefore resize before calling this.
void FlexGrid::batch(const std::function<void()> &changes)
{
    {
        // The inner scope lifts the block before the signals below. The blocker restores the
        // earlier state, so inside another batch the model stays silent.
        const QSignalBlocker blocker(model());
        changes();
    }
    if (model()->signalsBlocked())
        return; // an enclosing batch tells the view
    if (columnCount() > 0)
        Q_EMIT model()->headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rowCount() > 0)
        Q_EMIT model()->headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    // The whole body is reported, since no record is kept of what changed. An empty table is
    // skipped, as its last index would be -1.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT model()->dataChanged(model()->index(0, 0), model()->index(rowCount() - 1, columnCount() - 1));
}

void FlexGrid::clearAll()
{
    // Removes the body items only; headers and the table's size stay.
    clearContents();
    batch([this] {
        // New empty items clear text and style together, and keep Qt from drawing its own numbers.
        for (int c = 0; c < columnCount(); ++c)
            setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
        for (int r = 0; r < rowCount(); ++r)
            setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
    });
}

void FlexGrid::addItem(const QStringList &cells, int index)
{
    // Row 0 is the header and cannot be inserted. An index equal to rows() is accepted, which
    // removeItem refuses.
    if (index < 1 || index > rows())
        return;
    // Kept outside the batch so that the view hears of the new row.
    insertRow(index - 1);
    batch([&] {
        // value gives an empty text past the end, so a short list leaves the remaining cells
        // blank.
        setVerticalHeaderItem(index - 1, new QTableWidgetItem(cells.value(0)));
        for (int c = 1; c < cols(); ++c)
            setItem(index - 1, c - 1, new QTableWidgetItem(cells.value(c)));
    });
}

void FlexGrid::showPage(const QList<QStringList> &page, int blankRows)
{
    const int k = int(page.size());
    // The 1 is for the header row: 10 entries and 2 blank rows make 12 body rows.
    setRows(1 + k + blankRows);
    // The table keeps its items and only their texts change: a page costs a
    // few text writes per row instead of building and wiring new items.
    const auto put = [this](int r, int c, const QString &text) {
        QTableWidgetItem *it = c < 0 ? verticalHeaderItem(r) : item(r, c);
        // A styled item is replaced and not reused, or one page's highlight would show through on
        // the next.
        const bool styled = it && (it->data(Qt::BackgroundRole).isValid() || it->data(Qt::FontRole).isValid());
        if (it && !styled) {
            if (it->text() != text)
                it->setText(text);
            return;
        }
        if (!it && text.isEmpty() && c >= 0)
            return; // a missing body item already shows an empty cell
        if (c < 0)
            setVerticalHeaderItem(r, new QTableWidgetItem(text));
        else
            setItem(r, c, new QTableWidgetItem(text));
    };
    batch([&] {
        for (int r = 0; r < rowCount(); ++r) {
            // Rows after the page's entries get empty texts, which wipes what a longer page left
            // there.
            const QStringList *cells = r < k ? &page.at(r) : nullptr;
            put(r, -1, cells ? cells->value(0) : QString());
            for (int c = 0; c < columnCount(); ++c)
                put(r, c, cells ? cells->value(c + 1) : QString());
        }
    });
}

void FlexGrid::removeItem(int index)
{
    if (index >= 1 && index < rows())
        removeRow(index - 1);
}

void FlexGrid::scrollToStart()
{
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void FlexGrid::ensureRowVisible(int row)
{
    // The scrolling this causes passes through keepInPage, which can pull it back, so a row beyond
    // the page may stay hidden.
    if (row >= 1 && row < rows() && columnCount() > 0)
        scrollTo(model()->index(row - 1, 0), QAbstractItemView::EnsureVisible);
}

void FlexGrid::setColWidth(int col, int pixels)
{
    if (col == 0)
        verticalHeader()->setFixedWidth(pixels);
    else if (col <= columnCount())
        setColumnWidth(col - 1, pixels);
}

void FlexGrid::setPageRows(int n)
{
    m_pageRows = n;
    keepInPage();
}

// Setting a bar's value here calls this method again through valueChanged; the nested call finds
// the value within bounds and ends there.
void FlexGrid::keepInPage()
{
    if (horizontalScrollBar()->value() != 0)
        horizontalScrollBar()->setValue(0);
    // A page size of 0 or less sets no limit on vertical scrolling.
    if (m_pageRows <= 0 || rowCount() == 0)
        return;
    // Rows scroll one at a time: the value is the first row shown.
    const int rowHeight = qMax(1, verticalHeader()->defaultSectionSize());
    const int whole = qMax(1, viewport()->height() / rowHeight);
    // With a page of 20 in 30 rows, each 20 pixels high, a view of 205 pixels shows 10 whole rows,
    // so the first row shown is at most 10.
    const int highest = qMax(0, qMin(m_pageRows, rowCount()) - whole);
    if (verticalScrollBar()->value() > highest)
        verticalScrollBar()->setValue(highest);
}

bool FlexGrid::cutOff(const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return false;
    // A line break counts as cut off whatever the column's width.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return true;
    QFont f = font();
    // Measured in the cell's own font when it has one, since bold text is usually wider.
    const QVariant itemFont = index.data(Qt::FontRole);
    if (itemFont.isValid())
        f = itemFont.value<QFont>();
    // Allows for the gap on both sides of the text: a style margin of 2 makes 6 pixels, so text 95
    // wide is cut off in a column of 100.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    return QFontMetrics(f).horizontalAdvance(text) + margin > visualRect(index).width();
}

bool FlexGrid::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableWidget::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    if (!index.isValid() || !cutOff(index)) {
        // Removes a tip still showing from another cell; returning true keeps the base class from
        // handling the event.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Shown as the learner typed it, markup-like words too, wrapped when long.
    QString html = index.data(Qt::DisplayRole).toString().toHtmlEscaped();
    // The pair goes first, or one line break would turn into two. Escaping is already done, so
    // these tags remain tags.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    // Given the cell's rectangle, Qt hides the tip once the pointer leaves the cell.
    QToolTip::showText(help->globalPos(), QStringLiteral("<p style=\"white-space:pre-wrap\">") + html
                           + QStringLiteral("</p>"),
                       viewport(), visualRect(index));
    return true;
}
