#include "dlgquickflash.h"

#include "flashdeck.h"
#include "module1.h"
#include "toolkit.h"
#include "ui_dlgquickflash.h"

#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QTextOption>

namespace {

dlgQuickFlash *g_instance = nullptr;

const QString kPrompt = QStringLiteral("Click on card");
const QColor kWordCardColour(255, 192, 128); // light orange
const QColor kDefinitionCardColour(255, 255, 192); // light yellow
constexpr qreal kCardPointSize = 13.5;
constexpr int kFirstDefinitionMs = 5000;

void dressCard(QTextEdit *card, const QColor &colour)
{
    QFont font = card->font();
    font.setPointSizeF(kCardPointSize);
    font.setBold(true);
    card->setFont(font);
    QPalette palette = card->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Text, Qt::black);
    card->setPalette(palette);
    // A card reads from its middle; a word longer than the card breaks
    // anywhere rather than running out of sight.
    QTextOption option = card->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    card->document()->setDefaultTextOption(option);
    card->setLineWrapMode(QTextEdit::WidgetWidth);
    card->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    card->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace

dlgQuickFlash::dlgQuickFlash(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::dlgQuickFlash>())
{
    g_instance = this;
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    dressCard(ui->txtWord, kWordCardColour);
    dressCard(ui->txtDef, kDefinitionCardColour);
    ui->txtDef->setPlainText(kPrompt + QLatin1Char('\n'));
    ui->cmdStop->hide();
    // Return presses the focused button; with the keyboard nowhere else, Next.
    for (QPushButton *b : {ui->cmdAutoFlash, ui->cmdStop, ui->cmdPrevious, ui->cmdNext, ui->CancelButton})
        b->setAutoDefault(true);
    ui->cmdNext->setDefault(true);

    tmrWord.setInterval(flashdeck::kWordPhaseMs);
    tmrDef.setInterval(kFirstDefinitionMs);

    ui->txtDef->viewport()->installEventFilter(this);
    // The keyboard turns the card too: Space wherever the focus is, Return
    // and Enter while the card itself has it. Tab leaves the card.
    ui->txtDef->setTabChangesFocus(true);
    ui->txtDef->installEventFilter(this);
    auto *turn = new QShortcut(QKeySequence(Qt::Key_Space), this);
    turn->setObjectName(QStringLiteral("turnCard"));
    connect(turn, &QShortcut::activated, this, &dlgQuickFlash::txtDef_Click);
    connect(ui->cmdNext, &QPushButton::clicked, this, &dlgQuickFlash::cmdNext_Click);
    connect(ui->cmdPrevious, &QPushButton::clicked, this, &dlgQuickFlash::cmdPrevious_Click);
    connect(ui->cmdAutoFlash, &QPushButton::clicked, this, &dlgQuickFlash::cmdAutoFlash_Click);
    connect(ui->cmdStop, &QPushButton::clicked, this, &dlgQuickFlash::cmdStop_Click);
    connect(ui->CancelButton, &QPushButton::clicked, this, &dlgQuickFlash::CancelButton_Click);
    connect(&tmrWord, &QTimer::timeout, this, &dlgQuickFlash::tmrWord_Timer);
    connect(&tmrDef, &QTimer::timeout, this, &dlgQuickFlash::tmrDef_Timer);

    Form_Load();
}

dlgQuickFlash::~dlgQuickFlash()
{
    Form_Unload();
}

dlgQuickFlash *dlgQuickFlash::instance(QWidget *parent)
{
    if (!g_instance)
        new dlgQuickFlash(parent); // the constructor registers it
    return g_instance;
}

void dlgQuickFlash::Form_Load()
{
    Module1 &m = Module1::get();
    m.WordOrderCount = flashdeck::deckSize(m.CurrentList.NumWords());
    Shuffle();
    m.WordOrderPos = 1;
    m.CurrentList.setCurrentWord(m.WordOrder.value(m.WordOrderPos, 0));
    ui->txtWord->setPlainText(m.CurrentList.Word());
    ui->cmdNext->setFocus();
}

void dlgQuickFlash::Shuffle()
{
    Module1 &m = Module1::get();
    m.WordOrder = flashdeck::shuffledDeck(m.WordOrderCount, m.CurrentList.NumWords());
    m.WordOrderCount = static_cast<qint16>(m.WordOrder.size() - 1);
}

void dlgQuickFlash::ShowCard()
{
    Module1 &m = Module1::get();
    m.CurrentList.setCurrentWord(m.WordOrder.value(m.WordOrderPos, 0));
    ui->txtWord->setPlainText(m.CurrentList.Word());
    ui->txtDef->setPlainText(kPrompt);
}

void dlgQuickFlash::cmdNext_Click()
{
    Module1 &m = Module1::get();
    m.WordOrderPos = flashdeck::nextPosition(m.WordOrderPos, m.WordOrderCount);
    ShowCard();
}

void dlgQuickFlash::cmdPrevious_Click()
{
    Module1 &m = Module1::get();
    m.WordOrderPos = flashdeck::previousPosition(m.WordOrderPos, m.WordOrderCount);
    ShowCard();
}

void dlgQuickFlash::txtDef_Click()
{
    ui->txtDef->setPlainText(Module1::get().CurrentList.Definition());
}

bool dlgQuickFlash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->txtDef->viewport() && event->type() == QEvent::MouseButtonPress)
        txtDef_Click();
    if (watched == ui->txtDef && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            txtDef_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void dlgQuickFlash::showWordPhase()
{
    ui->txtWord->setPlainText(Module1::get().CurrentList.Word());
    ui->txtDef->clear();
}

void dlgQuickFlash::cmdAutoFlash_Click()
{
    tmrWord.start();
    cmdNext_Click(); // the deck moves on by one card at once
    showWordPhase();
    ui->cmdAutoFlash->hide();
    ui->cmdStop->show();
    ui->cmdNext->setEnabled(false);
    ui->cmdPrevious->setEnabled(false);
    // The keyboard stays on the button that took Auto Flash's place.
    ui->cmdStop->setDefault(true);
    ui->cmdStop->setFocus();
}

void dlgQuickFlash::tmrWord_Timer()
{
    // A tick left over from a stopped timer must not move the cards on.
    if (!tmrWord.isActive())
        return;
    const QString definition = Module1::get().CurrentList.Definition();
    ui->txtDef->setPlainText(definition);
    tmrWord.stop();
    tmrDef.setInterval(flashdeck::definitionMs(definition.size()));
    tmrDef.start();
}

void dlgQuickFlash::tmrDef_Timer()
{
    if (!tmrDef.isActive())
        return;
    cmdNext_Click();
    showWordPhase();
    tmrWord.start();
    tmrDef.stop();
}

void dlgQuickFlash::cmdStop_Click()
{
    tmrWord.stop();
    tmrDef.stop();
    ui->cmdStop->hide();
    ui->cmdAutoFlash->show();
    ui->cmdNext->setEnabled(true);
    ui->cmdPrevious->setEnabled(true);
    ui->cmdNext->setDefault(true);
    ui->cmdAutoFlash->setFocus();
}

void dlgQuickFlash::CancelButton_Click()
{
    close();
}

void dlgQuickFlash::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void dlgQuickFlash::Form_Unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    // Nothing may tick on a window that is going away.
    tmrWord.stop();
    tmrDef.stop();
    if (g_instance == this)
        g_instance = nullptr;
}
