#pragma once

#include "missedwords.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class QDialog;
class QLabel;
class QPushButton;

namespace Ui {
class frmJumblix;
}

// The game window: the words of the open list one at a time in random order,
// scrambled, with their definition and their sentence with the word blanked;
// the player types each word against the countdown. Modeless; the main window
// is hidden while it is open and shown again when it unloads.
// Geometry: Designer layouts in frmjumblix.ui; the width is fitted to the screen in code.
class frmJumblix : public QWidget {
    Q_OBJECT

public:
    // The window, created (and loaded) on first reference. mainWindow is the
    // window to show again when the game unloads; it is taken at creation.
    static frmJumblix *instance(QWidget *mainWindow = nullptr);
    // The loaded window, or null when there is none.
    static frmJumblix *loaded();
    ~frmJumblix() override;

    // Draws a new word order for the open list into the shared state.
    void Shuffle();

    // Plays the game again on the given list positions only (the words
    // missed in the last game): the board is reset and waits for Start.
    void playOnly(const QList<qint16> &pool);
    // The words missed in the game now played, by list position.
    const learning::MissedWords &missedWords() const { return m_missed; }

    // Hint letter button 1..30.
    QPushButton *cmdLetters(int index) const;

    // The countdown tick, every 1000 ms while a word is played.
    QTimer Timer1;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void Form_Load();
    void VScroll1_Change(int value);
    void cmdStart_Click();
    void cmdEnter_Click();
    void Timer1_Timer();
    void cmdHide_Click();
    void cmdShow_Click();
    void cmdRestart_Click();
    void cmdViewTop10_Click();
    void cmdQuit_Click();

private:
    explicit frmJumblix(QWidget *mainWindow);

    void Form_Unload();
    // Maximised on a small screen, otherwise centred in the screen's free area.
    void fitToScreen();
    void ShowFirstWord();
    void PresentWord();
    void ShowSentenceClue();
    void ResetBoard();

    void hideHintLetters();
    // Puts letter position (1-based) of word on its button in the centred row.
    void showHintLetter(const QString &word, int position);
    static void showText(QLabel *label, const QString &text);
    void focusAnswer();
    void showGameOver();
    // The whole order has been played: a new one, and play goes on with its first word.
    void startNewOrder();
    // After the last play is lost: the board waits for Restart.
    void showOverState();
    // The review and the game-over table go through here, so that ticks
    // arriving while one is open are ignored.
    int showDialog(QDialog &dlg);
    // The word's time has run out: a play is lost, the review opens, and the
    // game goes on with the next word or ends.
    void timeOut();
    // A word was missed (a wrong answer or a time-out): it joins the missed
    // words and its box goes back to the first.
    void wordMissed();
    // After a game that ended or was quit with words missed: the learner may
    // play them again, flash them or save them. game is null after a Quit.
    static void offerMissedWords(const QList<qint16> &missed, QWidget *mainWindow, frmJumblix *game);

    std::unique_ptr<Ui::frmJumblix> ui;
    QPointer<QWidget> m_mainWindow;
    QPushButton *m_letters[31] = {}; // buttons 1..30

    qint16 HitCount = 0;
    qint16 PlaysLeft = 5;
    qint16 SecondsLeft = 30;
    qint16 SecondsPerWord = 30;
    qint16 Level = 1;
    qint16 LevelHits = 0;
    qint16 HintTicks = 0;
    qint16 NextHintLetter = 1;

    learning::MissedWords m_missed;
    // The positions this opening plays on; empty for the whole list.
    QList<qint16> m_pool;

    int m_dialogsOpen = 0;
    bool m_viewingTopTen = false;  // the Top 10 button's table is open
    bool m_timeOutWaiting = false; // the time ran out while it was
};
