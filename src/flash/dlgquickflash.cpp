#include "dlgquickflash.h"

#include "dlgreview.h"
#include "flashcard.h"
#include "flashdeck.h"
#include "missedwords.h"
#include "module1.h"
#include "toolkit.h"
#include "ui_dlgquickflash.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QTextOption>

namespace {

// The open window, or null. Set by the constructor and cleared by Form_Unload.
dlgQuickFlash *g_instance = nullptr;

QString prompt()
{
    return QCoreApplication::translate("dlgQuickFlash", "Click on card");
}
constexpr int kFirstDefinitionMs = 5000;
} // namespace

dlgQuickFlash::dlgQuickFlash(QWidget *parent, const QList<qint16> &pool)
    : QDialog(parent)
    , ui(std::make_unique<Ui::dlgQuickFlash>())
    , m_pool(pool)
{
    g_instance = this;
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    flashcard::dress(ui->txtWord, flashcard::kWordCardColour);
    flashcard::dress(ui->txtDef, flashcard::kDefinitionCardColour);
    ui->txtDef->setPlainText(prompt() + QLatin1Char('\n'));
    ui->cmdStop->hide();
    // The learner's way round is remembered from the last run.
    m_definitionFirst = flashcard::definitionFirst();
    ui->chkDefinitionFirst->setChecked(m_definitionFirst);
    nameCards();
    // Return presses the focused button; with the keyboard nowhere else, Next.
    for (QPushButton *b : {ui->cmdAutoFlash, ui->cmdStop, ui->cmdPrevious, ui->cmdNext, ui->CancelButton, ui->cmdReview})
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
    connect(turn, &QShortcut::activated, this, [this] {
        // A check box keeps Space for itself.
        if (auto *box = qobject_cast<QCheckBox *>(focusWidget())) {
            box->click();
            return;
        }
        txtDef_Click();
    });
    connect(ui->cmdNext, &QPushButton::clicked, this, &dlgQuickFlash::cmdNext_Click);
    connect(ui->cmdPrevious, &QPushButton::clicked, this, &dlgQuickFlash::cmdPrevious_Click);
    connect(ui->cmdAutoFlash, &QPushButton::clicked, this, &dlgQuickFlash::cmdAutoFlash_Click);
    connect(ui->cmdStop, &QPushButton::clicked, this, &dlgQuickFlash::cmdStop_Click);
    connect(ui->CancelButton, &QPushButton::clicked, this, &dlgQuickFlash::CancelButton_Click);
    connect(&tmrWord, &QTimer::timeout, this, &dlgQuickFlash::tmrWord_Timer);
    connect(&tmrDef, &QTimer::timeout, this, &dlgQuickFlash::tmrDef_Timer);
    connect(ui->chkDefinitionFirst, &QCheckBox::toggled, this, &dlgQuickFlash::chkDefinitionFirst_Toggled);
    connect(ui->cmdReview, &QPushButton::clicked, this, &dlgQuickFlash::cmdReview_Click);

    Form_Load();
}

dlgQuickFlash::~dlgQuickFlash()
{
    Form_Unload();
}

dlgQuickFlash *dlgQuickFlash::instance(QWidget *parent, const QList<qint16> &pool)
{
    // The pool counts only when the window is created; while one is open, that window is returned
    // with the deck it has. It deletes itself on closing, so callers must not keep or delete the
    // pointer.
    if (!g_instance)
        new dlgQuickFlash(parent, pool); // the constructor registers it
    return g_instance;
}

void dlgQuickFlash::Form_Load()
{
    Module1 &m = Module1::get();
    // Sets the deck size that Shuffle() reads, so it has to come first. Shuffle() then replaces it
    // with the number of cards actually dealt.
    m.WordOrderCount = flashdeck::deckSize(m_pool.isEmpty() ? m.CurrentList.NumWords() : int(m_pool.size()));
    Shuffle();
    m.WordOrderPos = 1;
    m.CurrentList.setCurrentWord(m.WordOrder.value(m.WordOrderPos, 0));
    ui->txtWord->setPlainText(frontText());
    ui->cmdNext->setFocus();
}

// With a pool, the deck is drawn over positions in the pool and then turned into list positions.
// WordOrderPos is left alone, so the caller has to set it.
void dlgQuickFlash::Shuffle()
{
    Module1 &m = Module1::get();
    if (m_pool.isEmpty())
        m.WordOrder = flashdeck::shuffledDeck(m.WordOrderCount, m.CurrentList.NumWords());
    else
        m.WordOrder = learning::orderFromPool(flashdeck::shuffledDeck(m.WordOrderCount, int(m_pool.size())), m_pool);
    // Cards are counted from index 1, so a WordOrder of 11 entries means 10 cards.
    m.WordOrderCount = static_cast<qint16>(m.WordOrder.size() - 1);
}

void dlgQuickFlash::ShowCard()
{
    Module1 &m = Module1::get();
    m.CurrentList.setCurrentWord(m.WordOrder.value(m.WordOrderPos, 0));
    ui->txtWord->setPlainText(frontText());
    ui->txtDef->setPlainText(prompt());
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
    ui->txtDef->setPlainText(backText());
}

QString dlgQuickFlash::frontText() const
{
    const cVocabList &list = Module1::get().CurrentList;
    return m_definitionFirst ? list.Definition() : list.Word();
}

QString dlgQuickFlash::backText() const
{
    const cVocabList &list = Module1::get().CurrentList;
    return m_definitionFirst ? list.Word() : list.Definition();
}

void dlgQuickFlash::nameCards()
{
    ui->Frame1->setTitle(m_definitionFirst ? tr("Definition card") : tr("Word card"));
    ui->Frame2->setTitle(m_definitionFirst ? tr("Word card") : tr("Definition card"));
}

void dlgQuickFlash::chkDefinitionFirst_Toggled(bool checked)
{
    m_definitionFirst = checked;
    flashcard::setDefinitionFirst(checked);
    nameCards();
    // The card on show turns round, its other side hidden again.
    ui->txtWord->setPlainText(frontText());
    ui->txtDef->setPlainText(tmrWord.isActive() ? QString() : tmrDef.isActive() ? backText() : prompt());
}

void dlgQuickFlash::cmdReview_Click()
{
    // The cards wait while the due words are reviewed.
    if (tmrWord.isActive() || tmrDef.isActive())
        cmdStop_Click();
    dlgReview::reviewDueWords(this);
    // The review walked the list; the card on show is current again.
    Module1 &m = Module1::get();
    // Without this the card would still show its old front, but a click would reveal the back of
    // the word the review ended on.
    m.CurrentList.setCurrentWord(m.WordOrder.value(m.WordOrderPos, 0));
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
    ui->txtWord->setPlainText(frontText());
    ui->txtDef->clear();
}

// Starts the automatic run with the word phase. The order matters: cmdNext_Click() puts the prompt
// on the definition card, and showWordPhase() then blanks it.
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
    // The reveal lasts as long as the definition takes to read, whichever
    // side of the card it stands on.
    const QString definition = Module1::get().CurrentList.Definition();
    ui->txtDef->setPlainText(backText());
    tmrWord.stop();
    // The interval is set while tmrDef is stopped, so the whole phase runs at the length worked
    // out for this card.
    tmrDef.setInterval(flashdeck::definitionMs(definition.size()));
    tmrDef.start();
}

void dlgQuickFlash::tmrDef_Timer()
{
    if (!tmrDef.isActive())
        return;
    // Called directly, so it works although the Next button is disabled during the run.
    cmdNext_Click();
    showWordPhase();
    tmrWord.start();
    // The timers repeat by themselves, so this one must be stopped or it would go on ticking
    // through the word phase.
    tmrDef.stop();
}

// Ends the automatic run in either phase and gives the manual buttons back. The cards stay as they
// are, so a stop in the word phase leaves the definition card blank until it is clicked.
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
    // Closing a visible dialog rejects it, which leads to done() and so to Form_Unload().
    close();
}

void dlgQuickFlash::done(int result)
{
    // Unregistered before the dialog finishes, because deletion may come later; a call to
    // instance() in between then makes a new window instead of returning this one.
    Form_Unload();
    QDialog::done(result);
}

void dlgQuickFlash::Form_Unload()
{
    // Reached from done() and again from the destructor; the second call does nothing. The
    // destructor's call covers a window deleted without being closed.
    if (m_unloading)
        return;
    m_unloading = true;
    // Nothing may tick on a window that is going away.
    tmrWord.stop();
    tmrDef.stop();
    if (g_instance == this)
        g_instance = nullptr;
}
