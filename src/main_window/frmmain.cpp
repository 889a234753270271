#include "frmmain.h"

#include "module1.h"
#include "paths.h"
#include "toolkit.h"
#include "topten.h"
#include "twips.h"
#include "ui_frmmain.h"

#include <QEvent>
#include <QHeaderView>

namespace {

frmMain *g_instance = nullptr;

const QString kTitleUntitled = QStringLiteral("Lexorn- The Jumblix: (Untitled)");

// Twips of the pieces the layout leaves to the window itself.
constexpr int kScrollBarWidth = 255;
constexpr int kFrameMargin = 120;

} // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::frmMain>())
{
    g_instance = this;
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    ui->mnuMusic->menuAction()->setObjectName(QStringLiteral("mnuMusicAction"));
    ui->mnuMusic->menuAction()->setVisible(false);
    ui->MSFlexGrid1->setCols(4);
    ui->txtWord->setMaxLength(50);
    ui->txtDefinition->setMaxLength(200);
    ui->txtSentence->setMaxLength(200);

    // Paging waits for the thumb's release, like a page-by-page list should.
    ui->VScroll1->setTracking(false);
    // A focused command button answers Enter, as the learner expects.
    for (QPushButton *b : {ui->cmdNewWord, ui->cmdAdd, ui->cmdDelete, ui->cmdSearch, ui->cmdAbort,
                           ui->cmdPlayScramble, ui->cmdQuickFlash})
        b->setAutoDefault(true);

    connect(ui->txtDefinition, &QPlainTextEdit::textChanged, this, &frmMain::txtDefinition_Change);
    connect(ui->txtSentence, &QPlainTextEdit::textChanged, this, &frmMain::txtSentence_Change);
    connect(ui->txtWord, &QLineEdit::returnPressed, this, &frmMain::txtWord_ReturnPressed);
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
    connect(ui->mnuNew, &QAction::triggered, this, &frmMain::mnuNew_Click);
    connect(ui->mnuOpen, &QAction::triggered, this, &frmMain::mnuOpen_Click);
    connect(ui->mnuSave, &QAction::triggered, this, &frmMain::mnuSave_Click);
    connect(ui->mnuSaveAs, &QAction::triggered, this, &frmMain::mnuSaveAs_Click);
    connect(ui->mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(ui->cmdPlayScramble, &QPushButton::clicked, this, &frmMain::cmdPlayScramble_Click);
    connect(ui->mnuPlayScramble, &QAction::triggered, this, &frmMain::mnuPlayScramble_Click);
    connect(ui->mnuImport, &QAction::triggered, this, &frmMain::mnuImport_Click);
    connect(ui->mnuExport, &QAction::triggered, this, &frmMain::mnuExport_Click);
    connect(ui->mnuCreateTextFile, &QAction::triggered, this, &frmMain::mnuCreateTextFile_Click);

    Form_Load();
}

frmMain::~frmMain()
{
    if (g_instance == this)
        g_instance = nullptr;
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
    ui->cmdAdd->hide();
    ui->cmdNewWord->show();
    m.AddingWord = false;
    m.EditingWord = false;
    m.ListChanged = false;

    layOut(twips::screenWidth(), twips::screenHeight());

    m.LastShownWord = 1;
    NumberRows(1);
    m.HighlightedRow = 0;

    m.TopTen = TopTenTable{};
    QString error;
    if (!toptenfile::readFile(paths::mapFixedPath(paths::kTopTenFile), m.TopTen, error))
        toolkit().msgBox(error + QStringLiteral(" The top-ten table starts empty."), MsgButtons::OK);

    m.SelectedRow = 1;
    DisableEntryFields();

    m.UpbeatMusic = true;
    m.MusicOff = true;
    m.PrintItemNumber = true;
    m.PageOrientation = QStringLiteral("Portrait");
}

void frmMain::layOut(int W, int H)
{
    using namespace twips;
    setWindowTitle(kTitleUntitled);
    move(0, 0);
    resize(toPixelsX(W), toPixelsY(H));

    FlexGrid *grid = ui->MSFlexGrid1;
    grid->setRows(25);
    resetGridHeader();
    const int gridHeight = H / 2;
    const int gridWidth = W - 200 - kScrollBarWidth;
    grid->setGeometry(0, 0, toPixelsX(gridWidth), toPixelsY(gridHeight));
    grid->setColWidth(0, toPixelsX(600));
    // Rows low enough that the header and a whole page of 24 rows fit, so the
    // new-word row (row 23 of a long list) is in view without scrolling the grid.
    const int pageRows = 24;
    const int room = toPixelsY(gridHeight) - grid->horizontalHeader()->sizeHint().height() - 2 * grid->frameWidth();
    const int fitting = room / pageRows;
    const int readable = grid->fontMetrics().height() + 2;
    grid->verticalHeader()->setDefaultSectionSize(
        qMax(readable, qMin(grid->verticalHeader()->defaultSectionSize(), fitting)));
    grid->setColWidth(1, toPixelsX(W / 7));
    grid->setColWidth(2, toPixelsX(W / 3));
    grid->setColWidth(3, toPixelsX(static_cast<int>(W / 2.315)));
    ui->VScroll1->setGeometry(toPixelsX(gridWidth), 0, toPixelsX(kScrollBarWidth), toPixelsY(gridHeight));

    // The lower half: the entry area and the buttons.
    const int frameWidth = W - 200;
    const int frameHeight = qMax(4800, H / 2 - 1200);
    ui->Frame1->setGeometry(0, toPixelsY(H / 2), toPixelsX(frameWidth), toPixelsY(frameHeight));
    const int boxWidth = frameWidth / 2 - 200;
    const int boxTop = 840;
    const int boxHeight = 2760;
    ui->Label1->setGeometry(toPixelsX(kFrameMargin * 2), toPixelsY(330), toPixelsX(720), toPixelsY(360));
    ui->txtWord->setGeometry(toPixelsX(960), toPixelsY(300), toPixelsX(qMin(6000, boxWidth - 760)),
                             toPixelsY(420));
    ui->FrameDef->setGeometry(toPixelsX(kFrameMargin * 2), toPixelsY(boxTop), toPixelsX(boxWidth),
                              toPixelsY(boxHeight));
    ui->FrameSen->setGeometry(toPixelsX(frameWidth / 2), toPixelsY(boxTop), toPixelsX(boxWidth),
                              toPixelsY(boxHeight));
    ui->txtDefinition->setGeometry(toPixelsX(250), toPixelsY(360), toPixelsX(boxWidth - 500),
                                   toPixelsY(boxHeight - 500));
    ui->txtSentence->setGeometry(toPixelsX(250), toPixelsY(360), toPixelsX(boxWidth - 500),
                                 toPixelsY(boxHeight - 500));

    const int buttonTop = boxTop + boxHeight + 240;
    const int buttonWidth = 1440;
    const int buttonHeight = 495;
    const auto place = [&](QWidget *b, int left, int width) {
        b->setGeometry(toPixelsX(left), toPixelsY(buttonTop), toPixelsX(width), toPixelsY(buttonHeight));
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
    const QString headers[3] = {QStringLiteral("Vocabulary Word"), QStringLiteral("Definition"),
                                QStringLiteral("Sentence")};
    for (int c = 1; c <= 3; ++c) {
        grid->setCellText(0, c, headers[c - 1]);
        grid->setCellStyle(0, c, QColor(Qt::lightGray), true);
    }
}

QString frmMain::positionText(int position)
{
    return QLatin1Char(' ') + QString::number(position);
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_GotFocus();
}

void frmMain::Form_GotFocus()
{
    if (ui->txtWord->isEnabled())
        ui->txtWord->setFocus();
}

void frmMain::txtDefinition_Change()
{
    ui->FrameDef->setTitle(QStringLiteral("Definition: ") + QString::number(ui->txtDefinition->text().size()));
}

void frmMain::txtSentence_Change()
{
    ui->FrameSen->setTitle(QStringLiteral("Sentence: ") + QString::number(ui->txtSentence->text().size()));
}
