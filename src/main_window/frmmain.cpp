#include "frmmain.h"

#include "module1.h"
#include "numbertext.h"
#include "paths.h"
#include "toolkit.h"
#include "topten.h"
#include "twips.h"
#include "unicodetext.h"
#include "ui_frmmain.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

namespace {

frmMain *g_instance = nullptr;

const QString kTitlePrefix = QStringLiteral("Lexorn- The Jumblix: ");

// Twips of the pieces the layout leaves to the window itself.
constexpr int kScrollBarWidth = 255;
constexpr int kFrameMargin = 120;
// Pixels of a grid row where the screen has room for it.
constexpr int kPreferredRowHeight = 22;

} // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::frmMain>())
{
    g_instance = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    ui->setupUi(this);
    ui->mnuMusic->menuAction()->setObjectName(QStringLiteral("mnuMusicAction"));
    ui->mnuMusic->menuAction()->setVisible(false);
    ui->MSFlexGrid1->setCols(4);
    ui->txtWord->setMaxLength(50);
    ui->txtDefinition->setMaxLength(200);
    ui->txtSentence->setMaxLength(200);
    // How the message about a cut text names each box.
    ui->txtWord->setWhat(tr("word"));
    ui->txtDefinition->setWhat(tr("definition"));
    ui->txtSentence->setWhat(tr("sentence"));
    // What a screen reader says of the controls: the word box by its label,
    // the grid by what it holds (the boxes below by their frames' titles).
    ui->Label1->setBuddy(ui->txtWord);
    ui->MSFlexGrid1->setAccessibleName(tr("Word list"));

    // Paging waits for the thumb's release, like a page-by-page list should,
    // and a click in the trough pages by a whole page from the first one on.
    ui->VScroll1->setTracking(false);
    ui->VScroll1->setSingleStep(1);
    ui->VScroll1->setPageStep(23);
    // A focused command button answers Enter, as the learner expects.
    for (QPushButton *b : {ui->cmdNewWord, ui->cmdAdd, ui->cmdDelete, ui->cmdSearch, ui->cmdAbort,
                           ui->cmdPlayScramble, ui->cmdQuickFlash})
        b->setAutoDefault(true);

    connect(ui->txtDefinition, &QPlainTextEdit::textChanged, this, &frmMain::txtDefinition_Change);
    connect(ui->txtSentence, &QPlainTextEdit::textChanged, this, &frmMain::txtSentence_Change);
    connect(ui->txtWord, &QLineEdit::returnPressed, this, &frmMain::txtWord_ReturnPressed);
    // The grid pages only through the scroll bar beside it, the wheel included.
    ui->MSFlexGrid1->viewport()->installEventFilter(this);
    ui->txtDefinition->installEventFilter(this);
    ui->txtSentence->installEventFilter(this);
    connect(ui->VScroll1, &QScrollBar::valueChanged, this, &frmMain::VScroll1_Change);
    connect(ui->MSFlexGrid1, &FlexGrid::gridClicked, this, &frmMain::MSFlexGrid1_Click);
    connect(ui->cmdNewWord, &QPushButton::clicked, this, &frmMain::cmdNewWord_Click);
    connect(ui->cmdAdd, &QPushButton::clicked, this, &frmMain::cmdAdd_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmMain::cmdDelete_Click);
    connect(ui->cmdSearch, &QPushButton::clicked, this, &frmMain::cmdSearch_Click);
    connect(ui->cmdAbort, &QPushButton::clicked, this, &frmMain::cmdAbort_Click);
    connect(ui->mnuDeleteWord, &QAction::triggered, this, &frmMain::mnuDeleteWord_Click);
    connect(ui->mnuPrint, &QAction::triggered, this, &frmMain::mnuPrint_Click);
    connect(ui->mnuNew, &QAction::triggered, this, &frmMain::mnuNew_Click);
    connect(ui->mnuOpen, &QAction::triggered, this, &frmMain::mnuOpen_Click);
    connect(ui->mnuSave, &QAction::triggered, this, &frmMain::mnuSave_Click);
    connect(ui->mnuSaveAs, &QAction::triggered, this, &frmMain::mnuSaveAs_Click);
    connect(ui->mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(ui->cmdPlayScramble, &QPushButton::clicked, this, &frmMain::cmdPlayScramble_Click);
    connect(ui->mnuPlayScramble, &QAction::triggered, this, &frmMain::mnuPlayScramble_Click);
    connectFlashAndMood();
    connectHistory();
    connect(ui->mnuImport, &QAction::triggered, this, &frmMain::mnuImport_Click);
    connect(ui->mnuExport, &QAction::triggered, this, &frmMain::mnuExport_Click);
    connect(ui->mnuCreateTextFile, &QAction::triggered, this, &frmMain::mnuCreateTextFile_Click);
    connect(ui->mnuExportKvtml, &QAction::triggered, this, &frmMain::mnuExportKvtml_Click);
    connect(ui->mnuExportAnki, &QAction::triggered, this, &frmMain::mnuExportAnki_Click);
    useStandardKeys();
    setUpRecentLists();

    Form_Load();
}

void frmMain::useStandardKeys()
{
    // The desktop's own key where its platform names one; the usual one where
    // it names none (Qt gives Save As a key on GNOME only).
    const auto standard = [](QAction *action, QKeySequence::StandardKey key, const QKeySequence &usual) {
        QList<QKeySequence> keys = QKeySequence::keyBindings(key);
        if (keys.isEmpty())
            keys << usual;
        action->setShortcuts(keys);
    };
    standard(ui->mnuNew, QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N));
    standard(ui->mnuOpen, QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
    standard(ui->mnuSave, QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
    standard(ui->mnuSaveAs, QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    standard(ui->mnuPrint, QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P));
    standard(ui->mnuExit, QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Find runs the Search button, and only while the button can be pressed.
    auto *find = new QShortcut(this);
    find->setObjectName(QStringLiteral("findShortcut"));
    const QList<QKeySequence> findKeys = QKeySequence::keyBindings(QKeySequence::Find);
    find->setKeys(findKeys.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_F)} : findKeys);
    connect(find, &QShortcut::activated, this, [this] {
        if (ui->cmdSearch->isVisible() && ui->cmdSearch->isEnabled())
            ui->cmdSearch->click();
    });
}

frmMain::~frmMain()
{
    if (g_instance == this)
        g_instance = nullptr;
}

void frmMain::showTitle(bool untitled)
{
    setWindowTitle(kTitlePrefix + (untitled ? tr("(Untitled)") : Module1::get().CurrentFileTitle));
}

frmMain *frmMain::instance()
{
    if (!g_instance)
        new frmMain; // the constructor registers it
    return g_instance;
}

void frmMain::Form_Load()
{
    Module1 &m = Module1::get();
    m.CurrentList.ClearList();
    m.LoadedFileName.clear();
    m.CurrentFileName.clear();
    m.CurrentFileTitle.clear();
    ui->cmdAdd->hide();
    ui->cmdNewWord->show();
    m.AddingWord = false;
    m.EditingWord = false;
    m.ListChanged = false;

    showTitle(true);
    ui->MSFlexGrid1->setRows(25);
    resetGridHeader();
    fitToScreen();

    m.LastShownWord = 1;
    NumberRows(1);
    m.HighlightedRow = 0;

    m.TopTen = TopTenTable{};
    QString error;
    if (!toptenfile::readFile(paths::mapFixedPath(paths::kTopTenFile), m.TopTen, error))
        toolkit().msgBox(tr("%1 The top-ten table starts empty.").arg(error), MsgButtons::OK);


    m.SelectedRow = 1;
    DisableEntryFields();

    m.UpbeatMusic = true;
    m.MusicOff = true;
    m.PrintItemNumber = true;
    m.PageOrientation = QStringLiteral("Portrait");
}

void frmMain::fitToScreen()
{
    // The window takes the screen's available area (without panels), and the
    // window manager's frame comes out of it: a maximized window. Until the
    // window is shown the client area is estimated; the resize that showing
    // brings lays the window out again for the area it really has.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    setGeometry(area);
    setWindowState(windowState() | Qt::WindowMaximized);
    layOut(area.width(), area.height() - menuBar()->sizeHint().height());
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const int menuHeight = menuBar()->isVisibleTo(this) ? menuBar()->sizeHint().height() : 0;
    layOut(width(), height() - menuHeight);
}

void frmMain::layOut(int widthPx, int heightPx)
{
    using namespace twips;
    const int W = fromPixelsX(widthPx);
    const int m = toPixelsY(kFrameMargin);

    // The lower half needs room for the word, two boxes of a few lines and the buttons.
    const int wordHeight = qMax(toPixelsY(420), ui->txtWord->sizeHint().height());
    const int buttonHeight = qMax(toPixelsY(495), ui->cmdNewWord->sizeHint().height());
    const int titleHeight = ui->FrameDef->fontMetrics().height() + 4;
    const int boxLines = 2 * QFontMetrics(ui->txtDefinition->font()).lineSpacing() + 8;
    const int lowerNeeds = m + wordHeight + m + titleHeight + boxLines + m + m + buttonHeight + m;

    // The grid has the upper half, or more where a page of 24 rows would not
    // fit in it and the lower half can spare the room.
    FlexGrid *grid = ui->MSFlexGrid1;
    const int pageRows = 24;
    const int frame = 2 * grid->frameWidth();
    const int headerHeight = grid->horizontalHeader()->sizeHint().height();
    const int readable = grid->fontMetrics().height() + 2;
    const int pageNeeds = headerHeight + pageRows * readable + frame;
    int gridHeight = heightPx / 2;
    if (gridHeight < pageNeeds)
        gridHeight = qMax(gridHeight, qMin(pageNeeds, heightPx - lowerNeeds));
    const int fitting = (gridHeight - headerHeight - frame) / pageRows;
    const int rowHeight = qMax(grid->fontMetrics().height(), qMin(kPreferredRowHeight, fitting));
    grid->verticalHeader()->setMinimumSectionSize(grid->fontMetrics().height());
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Room the page does not use goes back to the lower half.
    if (gridHeight > heightPx / 2)
        gridHeight = qMax(heightPx / 2, headerHeight + pageRows * rowHeight + frame);

    const int scrollWidth = qMax(toPixelsX(kScrollBarWidth), ui->VScroll1->sizeHint().width());
    const int gridWidth = toPixelsX(W - 200) - scrollWidth;
    grid->setGeometry(0, 0, gridWidth, gridHeight);
    ui->VScroll1->setGeometry(gridWidth, 0, scrollWidth, gridHeight);

    // Columns as wide as the window's share for them, the position column wide
    // enough for the highest position, the word column for its header; the
    // sentence column takes what is left, so the grid never scrolls sideways.
    const int marginX = 2 * (grid->style()->pixelMetric(QStyle::PM_HeaderMargin) + 2);
    const int positionWidth
        = qMax(toPixelsX(600), grid->verticalHeader()->fontMetrics().horizontalAdvance(positionText(32767)) + marginX);
    grid->setColWidth(0, positionWidth);
    const int col1 = qMax(toPixelsX(W / 7), grid->horizontalHeader()->sectionSizeHint(0));
    const int col2 = toPixelsX(W / 3);
    const int room = gridWidth - frame - positionWidth;
    grid->setColWidth(1, col1);
    grid->setColWidth(2, col2);
    grid->setColWidth(3, qMax(0, qMin(toPixelsX(static_cast<int>(W / 2.315)), room - col1 - col2)));
    grid->setPageRows(pageRows);

    // The lower half: the entry area and the buttons.
    const int frameWidth = W - 200;
    const int frameHeight = qMax(lowerNeeds, heightPx - gridHeight);
    ui->Frame1->setGeometry(0, gridHeight, toPixelsX(frameWidth), frameHeight);
    const int boxWidth = frameWidth / 2 - 200;
    const int boxTop = m + wordHeight + m;
    const int buttonTop = frameHeight - m - buttonHeight;
    const int boxHeight = buttonTop - m - boxTop;
    ui->Label1->setGeometry(toPixelsX(kFrameMargin * 2), m, toPixelsX(720), wordHeight);
    ui->txtWord->setGeometry(toPixelsX(960), m, toPixelsX(qMin(6000, boxWidth - 760)), wordHeight);
    ui->FrameDef->setGeometry(toPixelsX(kFrameMargin), boxTop, toPixelsX(boxWidth), boxHeight);
    ui->FrameSen->setGeometry(toPixelsX(frameWidth / 2), boxTop, toPixelsX(boxWidth), boxHeight);
    const int textHeight = qMax(0, boxHeight - titleHeight - m);
    ui->txtDefinition->setGeometry(toPixelsX(250), titleHeight, toPixelsX(boxWidth - 500), textHeight);
    ui->txtSentence->setGeometry(toPixelsX(250), titleHeight, toPixelsX(boxWidth - 500), textHeight);

    const int buttonWidth = 1440;
    const auto place = [&](QPushButton *b, int left, int width) {
        // Never narrower than the caption needs.
        b->setGeometry(toPixelsX(left), buttonTop, qMax(toPixelsX(width), b->sizeHint().width()), buttonHeight);
    };
    place(ui->cmdNewWord, kFrameMargin * 2, buttonWidth);
    place(ui->cmdAdd, kFrameMargin * 2, buttonWidth);
    place(ui->cmdDelete, kFrameMargin * 2 + 1 * (buttonWidth + 120), buttonWidth);
    place(ui->cmdSearch, kFrameMargin * 2 + 2 * (buttonWidth + 120), buttonWidth);
    place(ui->cmdAbort, kFrameMargin * 2 + 3 * (buttonWidth + 120), buttonWidth);
    const int playWidth = 1800;
    place(ui->cmdPlayScramble, frameWidth - 2000, playWidth);
    place(ui->cmdQuickFlash, frameWidth - 2000 - playWidth, playWidth);
}

void frmMain::resetGridHeader()
{
    FlexGrid *grid = ui->MSFlexGrid1;
    const QString headers[3] = {tr("Vocabulary Word"), tr("Definition"), tr("Sentence")};
    for (int c = 1; c <= 3; ++c) {
        grid->setCellText(0, c, headers[c - 1]);
        grid->setCellStyle(0, c, QColor(Qt::lightGray), true);
    }
}

QString frmMain::positionText(int position)
{
    return displayNumber(position);
}

void frmMain::NumberRows(qint16 start)
{
    FlexGrid *grid = ui->MSFlexGrid1;
    grid->setGridCol(0);
    for (int r = 1; r <= 23; ++r)
        grid->setCellText(r, 0, positionText(start + r - 1));
    ClearEntryFields();
}

void frmMain::ClearEntryFields()
{
    ui->txtWord->setText(QString());
    ui->txtDefinition->setText(QString());
    ui->txtSentence->setText(QString());
}

void frmMain::EnableEntryFields()
{
    ui->txtWord->setEnabled(true);
    ui->txtDefinition->setEnabled(true);
    ui->txtSentence->setEnabled(true);
}

void frmMain::DisableEntryFields()
{
    ui->txtWord->setEnabled(false);
    ui->txtDefinition->setEnabled(false);
    ui->txtSentence->setEnabled(false);
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only a window coming back without a control holding the keyboard gets
    // the focus itself; otherwise the control keeps it, caret and all.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        const QWidget *focused = focusWidget();
        if (!focused || !focused->isEnabled() || !focused->isVisible())
            Form_GotFocus();
    }
}

void frmMain::focusNextControl()
{
    // A command that ends with the focus on a control it disabled would leave
    // the keyboard on whatever follows it (Quick Flash); the learner goes on
    // in the entry boxes, or with New Word, or in the grid.
    const QWidget *focused = focusWidget();
    const bool inBox = focused == ui->txtWord || focused == ui->txtDefinition || focused == ui->txtSentence;
    if (inBox && focused->isEnabled())
        return;
    for (QWidget *next : {static_cast<QWidget *>(ui->cmdNewWord), static_cast<QWidget *>(ui->cmdAdd)}) {
        if (next->isVisibleTo(this) && next->isEnabled()) {
            next->setFocus();
            return;
        }
    }
    ui->MSFlexGrid1->setFocus();
}

void frmMain::Form_GotFocus()
{
    if (ui->txtWord->isEnabled())
        ui->txtWord->setFocus();
}

void frmMain::txtDefinition_Change()
{
    ui->FrameDef->setTitle(tr("Definition: ") + QString::number(unicodetext::letterCount(ui->txtDefinition->text())));
}

void frmMain::txtSentence_Change()
{
    ui->FrameSen->setTitle(tr("Sentence: ") + QString::number(unicodetext::letterCount(ui->txtSentence->text())));
}
