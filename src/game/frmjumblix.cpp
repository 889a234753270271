#include "frmjumblix.h"

#include "dlggameover.h"
#include "dlgincorrectanswer.h"
#include "dlgmissedwords.h"
#include "dlgquickflash.h"
#include "module1.h"
#include "moodmusic.h"
#include "scramblelogic.h"
#include "toolkit.h"
#include "twips.h"
#include "unicodetext.h"
#include "ui_frmjumblix.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>

#include <limits>

namespace {

frmJumblix *g_instance = nullptr;

constexpr int kTickMs = 1000;
constexpr int kMaxWordOrder = 1000;
constexpr qint16 kPlays = 5;
constexpr qint16 kHitsPerLevel = 20;
// A window designed for a screen of 800 pixels fills smaller screens.
constexpr int kDesignedScreenTwips = 12000;
// Room kept for a window manager's frame and title bar, which are not known
// before the window is first shown.
constexpr QSize kFrameAllowance(16, 48);

// The clue line's words between words, in the learner's language.
QString clueStart()
{
    return QCoreApplication::translate("frmJumblix", "Please click Start to begin.");
}
QString clueRestart()
{
    return QCoreApplication::translate("frmJumblix", "Please click Restart to shuffle.");
}
QString clueShuffled()
{
    return QCoreApplication::translate("frmJumblix", "Word List has been shuffled. Please click Start to begin.");
}
QString clueMissedOnly()
{
    return QCoreApplication::translate("frmJumblix", "Only the words you missed. Please click Start to begin.");
}

QString number(int n)
{
    return QString::number(n);
}

} // namespace

frmJumblix::frmJumblix(QWidget *mainWindow)
    : QWidget(nullptr)
    , ui(std::make_unique<Ui::frmJumblix>())
    , m_mainWindow(mainWindow)
{
    g_instance = this;
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    // Names a screen reader speaks for the controls that have no label.
    ui->txtUserAnswer->setAccessibleName(tr("Answer"));
    ui->lstHits->setAccessibleName(ui->frmHits->title());
    ui->lstMisses->setAccessibleName(ui->Frame1->title());
    for (int i = 1; i <= scramble::kHintButtons; ++i) {
        m_letters[i] = findChild<QPushButton *>(QStringLiteral("cmdLetters_%1").arg(i));
        // A hidden letter keeps its place, so that the letters shown stand
        // where they belong in the row.
        QSizePolicy keepPlace = m_letters[i]->sizePolicy();
        keepPlace.setRetainSizeWhenHidden(true);
        m_letters[i]->setSizePolicy(keepPlace);
    }
    // Hiding the scrambled word leaves its place empty, so the board below
    // it does not jump up.
    QSizePolicy keepWordPlace = ui->lblScrambledWord->sizePolicy();
    keepWordPlace.setRetainSizeWhenHidden(true);
    ui->lblScrambledWord->setSizePolicy(keepWordPlace);
    // The game opens on the screen the learner works on.
    if (mainWindow && mainWindow->screen())
        setScreen(mainWindow->screen());

    // A drag of the thumb changes the level once, when it is let go, instead
    // of once for every step the thumb passes.
    ui->VScroll1->setTracking(false);
    connect(ui->VScroll1, &QScrollBar::valueChanged, this, &frmJumblix::VScroll1_Change);
    connect(ui->cmdStart, &QPushButton::clicked, this, &frmJumblix::cmdStart_Click);
    connect(ui->cmdEnter, &QPushButton::clicked, this, &frmJumblix::cmdEnter_Click);
    connect(&Timer1, &QTimer::timeout, this, &frmJumblix::Timer1_Timer);
    connect(ui->cmdHide, &QPushButton::clicked, this, &frmJumblix::cmdHide_Click);
    connect(ui->cmdShow, &QPushButton::clicked, this, &frmJumblix::cmdShow_Click);
    connect(ui->cmdRestart, &QPushButton::clicked, this, &frmJumblix::cmdRestart_Click);
    connect(ui->cmdViewTop10, &QPushButton::clicked, this, &frmJumblix::cmdViewTop10_Click);
    connect(ui->cmdQuit, &QPushButton::clicked, this, &frmJumblix::cmdQuit_Click);

    Form_Load();
}

frmJumblix::~frmJumblix()
{
    if (g_instance == this)
        g_instance = nullptr;
}

frmJumblix *frmJumblix::instance(QWidget *mainWindow)
{
    if (!g_instance)
        new frmJumblix(mainWindow); // the constructor registers it
    return g_instance;
}

frmJumblix *frmJumblix::loaded()
{
    return g_instance;
}

QPushButton *frmJumblix::cmdLetters(int index) const
{
    return index >= 1 && index <= scramble::kHintButtons ? m_letters[index] : nullptr;
}

void frmJumblix::Form_Load()
{
    fitToScreen();
    Timer1.stop();
    Timer1.setInterval(kTickMs);

    Module1 &m = Module1::get();
    SecondsPerWord = 30;
    SecondsLeft = 30;
    ui->lblCountDown->setText(number(SecondsLeft));
    PlaysLeft = kPlays;
    m.GameScore = 0;
    HitCount = 0;
    LevelHits = 0;
    Level = 1;
    ui->lblLevel->setText(number(Level));
    HintTicks = 0;
    NextHintLetter = 1;

    hideHintLetters();
    ui->lblScore->setText(number(m.GameScore));

    showText(ui->lblClue, clueStart());
    ui->cmdEnter->hide();
    ui->cmdStart->show();
    ui->cmdStart->setDefault(true);

    m.WordOrderPos = 1;
    m.WordOrderCount = qMin<qint16>(m.CurrentList.NumWords(), kMaxWordOrder);

    ui->cmdShow->hide();
    ui->cmdHide->show();
    // The window opens with the keyboard on Start, not on the first button of
    // the tab order.
    ui->cmdStart->setFocus();

    moodmusic::fillTrackTables();
}

void frmJumblix::fitToScreen()
{
    const QScreen *s = screen();
    const QRect available = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const int screenTwips = s ? twips::fromPixelsX(s->geometry().width()) : twips::screenWidth();
    // The window is designed for a screen of 800 pixels: on one that small, or
    // on any screen where it would not fit with its frame and title bar, it
    // fills the screen's free area, which the window manager fits exactly.
    const QSize withFrame = size() + kFrameAllowance;
    if (screenTwips <= kDesignedScreenTwips || withFrame.width() > available.width()
        || withFrame.height() > available.height()) {
        resize(qMin(twips::toPixelsX(screenTwips), available.width()), height());
        setWindowState(windowState() | Qt::WindowMaximized);
        update();
        return;
    }
    // Otherwise it stands in the middle of the free area.
    move(available.x() + (available.width() - withFrame.width()) / 2,
         available.y() + (available.height() - withFrame.height()) / 2);
}

void frmJumblix::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void frmJumblix::Form_Unload()
{
    // Nothing may tick on a window that is going away.
    Timer1.stop();
    if (g_instance == this)
        g_instance = nullptr;
    if (m_mainWindow)
        m_mainWindow->show();
}

void frmJumblix::keyPressEvent(QKeyEvent *event)
{
    // The window is no dialog, so Return is handled here: a focused button
    // (Quit, Restart, Top 10, Hide, Show) is pressed, as in a dialog; from
    // anywhere else (the answer box) Return goes to the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        if (focused && focused->isVisible() && focused->isEnabled()) {
            focused->click();
            return;
        }
        for (QPushButton *b : {ui->cmdStart, ui->cmdEnter, ui->cmdQuit}) {
            if (b->isDefault() && b->isVisible() && b->isEnabled()) {
                b->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void frmJumblix::VScroll1_Change(int value)
{
    // The arrow towards the minimum raises the level.
    if (value >= 1 && Level > scramble::kLowestLevel)
        --Level;
    else if (value < 0 && Level < scramble::kHighestLevel)
        ++Level;
    SecondsPerWord = static_cast<qint16>(scramble::secondsPerWord(Level));
    ui->VScroll1->setValue(0);
    ui->lblLevel->setText(number(Level));
    SecondsLeft = SecondsPerWord;
    ui->lblCountDown->setText(number(SecondsLeft));
}

void frmJumblix::Shuffle()
{
    Module1 &m = Module1::get();
    if (!m_pool.isEmpty()) {
        const int n = static_cast<int>(qMin<qsizetype>(m_pool.size(), kMaxWordOrder));
        m.WordOrder = learning::orderFromPool(scramble::shuffledWordOrder(n, n), m_pool);
        m.WordOrderCount = static_cast<qint16>(m.WordOrder.size() - 1);
        return;
    }
    m.WordOrder = scramble::shuffledWordOrder(m.WordOrderCount, m.CurrentList.NumWords());
    // A list shorter than the order asked for gets an order of all its words.
    m.WordOrderCount = static_cast<qint16>(m.WordOrder.size() - 1);
}

void frmJumblix::ShowFirstWord()
{
    Shuffle();
    Module1::get().WordOrderPos = 1;
    PresentWord();
}

void frmJumblix::PresentWord()
{
    Module1 &m = Module1::get();
    cVocabList &list = m.CurrentList;
    list.setCurrentWord(m.WordOrder.value(m.WordOrderPos, 0));

    const qsizetype wordLength = unicodetext::letterCount(list.Word());
    QFont wordFont = ui->lblScrambledWord->font();
    if (wordLength <= 16) {
        wordFont.setPointSize(34);
        wordFont.setBold(true);
    } else if (wordLength <= 25) {
        wordFont.setPointSize(18);
        wordFont.setBold(false);
    } else if (wordLength <= 30) {
        wordFont.setPointSize(16);
        wordFont.setBold(false);
    } else {
        wordFont.setPointSize(14);
        wordFont.setBold(false);
    }
    ui->lblScrambledWord->setFont(wordFont);

    const qsizetype definitionLength = unicodetext::letterCount(list.Definition());
    QFont clueFont = ui->lblClue->font();
    clueFont.setPointSize(definitionLength <= 100 ? 18 : definitionLength <= 150 ? 14 : 12);
    ui->lblClue->setFont(clueFont);

    QFont sentenceFont = ui->lblSentence->font();
    sentenceFont.setPointSize(unicodetext::letterCount(list.Sentence()) <= 150 ? 14 : 12);
    ui->lblSentence->setFont(sentenceFont);

    showText(ui->lblScrambledWord, list.ScrambledWord());
    showText(ui->lblClue, list.Definition());
    ShowSentenceClue();
}

void frmJumblix::showText(QLabel *label, const QString &text)
{
    // Arabic and Hebrew read right to left, from the label's right edge.
    label->setLayoutDirection(unicodetext::isRightToLeft(text) ? Qt::RightToLeft : Qt::LeftToRight);
    label->setText(text);
}

void frmJumblix::ShowSentenceClue()
{
    const cVocabList &list = Module1::get().CurrentList;
    // Compared composed, so a word typed with a combining accent finds its sentence's é.
    showText(ui->lblSentence, scramble::sentenceClue(unicodetext::composed(list.Word()), list.length().toInt(),
                                                     unicodetext::composed(list.Sentence())));
}

void frmJumblix::cmdStart_Click()
{
    ui->cmdEnter->setEnabled(true);
    ui->cmdEnter->show();
    ui->cmdEnter->setDefault(true);
    ui->cmdStart->hide();
    ui->cmdStart->setDefault(false);

    // The first word has just appeared: hints count from it, not from a word
    // of an earlier game.
    HintTicks = 0;
    ShowFirstWord();

    ui->txtUserAnswer->setEnabled(true);
    Timer1.start();

    Module1 &m = Module1::get();
    m.GameScore = 0;
    ui->lblScore->setText(number(m.GameScore));
    focusAnswer();
    ui->VScroll1->setEnabled(false);

    moodmusic::startOfPlay();
}

void frmJumblix::cmdEnter_Click()
{
    Module1 &m = Module1::get();
    cVocabList &list = m.CurrentList;
    if (ui->txtUserAnswer->text().isEmpty()) {
        focusAnswer();
        return;
    }
    Timer1.stop();
    const QString answer = ui->txtUserAnswer->text().trimmed();
    const QString word = list.Word();

    // The same letters however they were composed: a typed é is the stored e + U+0301.
    if (unicodetext::composed(answer) != unicodetext::composed(word)) {
        --PlaysLeft;
        const QString missLine = word + QStringLiteral(" :: ") + answer;
        wordMissed();
        ui->lblNumLifes->setText(number(PlaysLeft));
        ui->lblScore->setText(number(m.GameScore));
        showDialog(*dlgIncorrectAnswer::instance(this));
        ui->lstMisses->addItem(missLine);
    } else {
        // Solved without a hint letter, the word counts as known.
        if (NextHintLetter == 1)
            m.Learning.answerAt(list.entries(), list.CurrentWord(), true);
        // Every hint letter shown costs a point; a hit never takes points away.
        const int points = qMax(0, static_cast<int>(unicodetext::letterCount(word)) - NextHintLetter);
        // Held at the 16-bit ceiling: a very long game must not wrap to a negative score.
        m.GameScore = scramble::addClamped(m.GameScore, points);
        ui->lblScore->setText(number(m.GameScore));

        HitCount = scramble::addClamped(HitCount, 1);
        ui->frmHits->setTitle(tr("Hits: %1").arg(HitCount));
        ui->lstHits->addItem(word);

        LevelHits = scramble::addClamped(LevelHits, 1);
        if (Level < scramble::kHighestLevel && LevelHits == kHitsPerLevel) {
            ++Level;
            moodmusic::levelChanged(Level);
            LevelHits = 0;
            ui->lblLevel->setText(number(Level));
            toolkit().msgBox(tr("Level %1").arg(Level), MsgButtons::OK);
            SecondsPerWord = static_cast<qint16>(SecondsPerWord - (Level < 6 ? 5 : 1));
            ui->lstHits->clear();
        }
        SecondsLeft = SecondsPerWord;
        ui->lblCountDown->setText(number(SecondsLeft));
    }

    SecondsLeft = SecondsPerWord;
    ui->lblCountDown->setText(number(SecondsLeft));
    Timer1.start();

    ++m.WordOrderPos;
    if (m.WordOrderPos > m.WordOrderCount)
        startNewOrder();
    else
        PresentWord();

    ui->txtUserAnswer->clear();
    ui->txtUserAnswer->setEnabled(true);
    focusAnswer();

    if (PlaysLeft == 0) {
        Timer1.stop();
        showGameOver();
        showOverState();
        offerMissedWords(m_missed.positions(), m_mainWindow, this);
    }

    NextHintLetter = 1;
    hideHintLetters();
    HintTicks = 0;
}

void frmJumblix::Timer1_Timer()
{
    // A tick that arrives while the review after a time-out or the game-over
    // table is open waits for it: no second time-out can start behind the
    // first one's dialog. A time-out already waiting for the Top 10 table to
    // close does not count down again either.
    if (m_dialogsOpen > 0 || m_timeOutWaiting)
        return;

    Module1 &m = Module1::get();
    const QString word = m.CurrentList.Word();
    const int length = static_cast<int>(unicodetext::letterCount(word));

    if (SecondsLeft < 1) {
        HintTicks = 0;
        SecondsLeft = SecondsPerWord;
    } else {
        --SecondsLeft;
        ++HintTicks;
    }
    ui->lblCountDown->setText(number(SecondsLeft));

    if (HintTicks == scramble::hintInterval(length) && NextHintLetter <= length) {
        showHintLetter(word, NextHintLetter);
        HintTicks = 0;
        ++NextHintLetter;
    }

    if (SecondsLeft != 0)
        return;
    // The countdown runs on while the Top 10 table is looked at, but the
    // review of a time-out opens only once the table is closed.
    if (m_viewingTopTen) {
        m_timeOutWaiting = true;
        return;
    }
    timeOut();
}

void frmJumblix::timeOut()
{
    Module1 &m = Module1::get();
    const QString word = m.CurrentList.Word();
    const int length = static_cast<int>(unicodetext::letterCount(word));

    --PlaysLeft;
    wordMissed();
    ui->lblNumLifes->setText(number(PlaysLeft));
    while (NextHintLetter <= length) {
        showHintLetter(word, NextHintLetter);
        ++NextHintLetter;
    }
    showDialog(*dlgIncorrectAnswer::instance(this));
    ui->lstMisses->addItem(word + QStringLiteral(" :: ") + tr("(Timer Expired)"));
    NextHintLetter = 1;
    hideHintLetters();
    HintTicks = 0;

    if (PlaysLeft <= 0) {
        showGameOver();
        Timer1.stop();
        showOverState();
        offerMissedWords(m_missed.positions(), m_mainWindow, this);
        return;
    }

    ++m.WordOrderPos;
    if (m.WordOrderPos > m.WordOrderCount) {
        // SecondsLeft stays 0, so the next tick starts the countdown afresh.
        startNewOrder();
    } else {
        PresentWord();
        SecondsLeft = SecondsPerWord;
        ui->lblCountDown->setText(number(SecondsLeft));
        ui->txtUserAnswer->clear();
    }
}

void frmJumblix::cmdHide_Click()
{
    // Hide and Show share one place: the one going away leaves first, as the
    // row has no room for both and would push the window wider than the screen.
    ui->cmdHide->hide();
    ui->cmdShow->show();
    ui->lblScrambledWord->hide();
    focusAnswer();
}

void frmJumblix::cmdShow_Click()
{
    ui->cmdShow->hide();
    ui->cmdHide->show();
    ui->lblScrambledWord->show();
    focusAnswer();
}

void frmJumblix::ResetBoard()
{
    Module1 &m = Module1::get();
    m.GameScore = 0;
    ui->lblScore->setText(number(m.GameScore));
    SecondsLeft = 30;
    ui->lblCountDown->setText(number(SecondsLeft));
    PlaysLeft = kPlays;
    ui->lblNumLifes->setText(number(PlaysLeft));
    Timer1.stop();
    ui->txtUserAnswer->setEnabled(false);
    ui->lblScrambledWord->clear();
    showText(ui->lblClue, clueStart());
    ui->lblSentence->clear();
    ui->cmdEnter->hide();
    ui->cmdEnter->setDefault(false);
    ui->cmdQuit->setDefault(false);
    ui->cmdStart->show();
    ui->cmdStart->setDefault(true);
}

void frmJumblix::cmdRestart_Click()
{
    Module1 &m = Module1::get();
    ResetBoard();

    m.WordOrderPos = 1;
    Shuffle();

    ui->lblScrambledWord->clear();
    showText(ui->lblClue, clueShuffled());
    ui->lblSentence->clear();
    ui->txtUserAnswer->clear();

    ui->cmdEnter->hide();
    ui->cmdEnter->setEnabled(false);
    ui->cmdStart->show();
    ui->cmdStart->setEnabled(true);

    SecondsPerWord = 30;
    SecondsLeft = 30;
    Level = 1;
    ui->lblLevel->setText(number(Level));
    LevelHits = 0;
    ui->lblCountDown->setText(number(SecondsLeft));
    Timer1.stop();

    ui->frmHits->setTitle(tr("Hits"));
    ui->lstMisses->clear();
    ui->lstHits->clear();
    m_missed.clear(); // a new game

    PlaysLeft = kPlays;
    ui->lblNumLifes->setText(number(PlaysLeft));
    HitCount = 0;
    m.GameScore = 0;
    ui->lblScore->setText(number(m.GameScore));

    NextHintLetter = 1;
    hideHintLetters();
    ui->VScroll1->setEnabled(true);
    ui->cmdStart->setFocus(); // what the player presses next
}

void frmJumblix::cmdViewTop10_Click()
{
    Module1 &m = Module1::get();
    m.TopTenViewOnly = true;
    dlgGameOver *dlg = dlgGameOver::instance(this);
    dlg->cmdEnter()->hide();
    dlg->cmdClose()->show();
    dlg->lblTitle()->setText(tr("Did you make the Top 10 list?"));
    dlg->cmdReset()->setEnabled(true);
    m_viewingTopTen = true;
    toolkit().showModal(*dlg);
    m_viewingTopTen = false;
    m.TopTenViewOnly = false;
    if (m_timeOutWaiting) {
        m_timeOutWaiting = false;
        timeOut();
    }
}

void frmJumblix::cmdQuit_Click()
{
    Timer1.stop();
    QPointer<QWidget> mainWindow = m_mainWindow;
    const QList<qint16> missed = m_missed.positions();
    close(); // the unload shows the main window again

    dlgGameOver *dlg = dlgGameOver::instance(mainWindow);
    dlg->lblTitle()->setText(tr("Good bye. Thank you for playing The Jumblix!!!"));
    toolkit().showModal(*dlg);
    if (mainWindow)
        mainWindow->show();
    offerMissedWords(missed, mainWindow, nullptr);
}

void frmJumblix::wordMissed()
{
    Module1 &m = Module1::get();
    cVocabList &list = m.CurrentList;
    m_missed.add(list.CurrentWord());
    m.Learning.answerAt(list.entries(), list.CurrentWord(), false);
}

void frmJumblix::playOnly(const QList<qint16> &pool)
{
    m_pool = pool;
    cmdRestart_Click();
    ui->lblClue->setText(clueMissedOnly());
}

void frmJumblix::offerMissedWords(const QList<qint16> &missed, QWidget *mainWindow, frmJumblix *game)
{
    if (missed.isEmpty())
        return;
    QPointer<QWidget> main = mainWindow;
    QPointer<frmJumblix> window = game;
    dlgMissedWords dlg(missed, game ? static_cast<QWidget *>(game) : mainWindow);
    const int choice = game ? game->showDialog(dlg) : toolkit().showModal(dlg);
    if (choice == dlgMissedWords::PlayAgain) {
        if (!window) {
            // After Quit the game opens again, the main window hidden as for any game.
            if (main)
                main->hide();
            window = instance(main);
            window->show();
            window->raise();
            window->activateWindow();
        }
        window->playOnly(missed);
    } else if (choice == dlgMissedWords::QuickFlash) {
        toolkit().showModal(*dlgQuickFlash::instance(window ? static_cast<QWidget *>(window.data()) : main.data(),
                                                     missed));
    }
}

void frmJumblix::startNewOrder()
{
    ShowFirstWord();
    ui->txtUserAnswer->clear();
    ui->cmdEnter->show();
    ui->cmdEnter->setEnabled(true);
    ui->cmdEnter->setDefault(true);
    ui->cmdStart->hide();
    ui->cmdStart->setEnabled(false);
}

void frmJumblix::showOverState()
{
    ui->lblScrambledWord->clear();
    showText(ui->lblClue, clueRestart());
    ui->txtUserAnswer->clear();
    ui->cmdStart->setEnabled(false);
    ui->cmdEnter->setEnabled(false);
    // Only Restart plays on; the keyboard goes there, not to a dead Enter.
    ui->cmdRestart->setFocus();
}

void frmJumblix::showGameOver()
{
    showDialog(*dlgGameOver::instance(this));
}

int frmJumblix::showDialog(QDialog &dlg)
{
    ++m_dialogsOpen;
    const int result = toolkit().showModal(dlg);
    --m_dialogsOpen;
    return result;
}

void frmJumblix::hideHintLetters()
{
    for (int i = 1; i <= scramble::kHintButtons; ++i)
        m_letters[i]->hide();
}

void frmJumblix::showHintLetter(const QString &word, int position)
{
    // Only the first 30 letters of a longer word have a button, so only they are split.
    if (position < 1 || position > scramble::kHintButtons)
        return;
    const int length = static_cast<int>(unicodetext::letterCount(word));
    if (position > length)
        return;
    const QStringList letters = unicodetext::letters(unicodetext::leftLetters(word, position));
    // A right-to-left word shows its first letter at the right.
    int place = position + scramble::hintOffset(length);
    if (unicodetext::isRightToLeft(word))
        place = scramble::kHintButtons + 1 - place;
    QPushButton *b = cmdLetters(place);
    if (!b)
        return;
    QString caption = letters.at(position - 1);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    b->setText(caption);
    // A screen reader speaks the letter itself, and where it stands.
    b->setAccessibleName(QString(word.at(position - 1)));
    b->setAccessibleDescription(tr("Letter %1 of %2").arg(position).arg(word.size()));
    b->show();
}

void frmJumblix::focusAnswer()
{
    if (ui->txtUserAnswer->isEnabled())
        ui->txtUserAnswer->setFocus();
}
