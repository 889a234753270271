/*
 * Plays complete rounds of a word-scramble game and checks what the player would see against the
 * state kept in Module1, such as the score, the word order and the top ten. A typical test fills
 * the word list through open(), presses Start, then moves the game on with answer(), hit(), miss()
 * or tick() and reads labels, lists and letter buttons by name. Clicks and ticks are direct calls,
 * so a dialog they bring up runs inside them; each expected dialog is therefore registered before
 * the action, and its handler examines the game while that dialog is open. Most checks rest on the
 * rules of level 1: 30 seconds, five plays, and one point for each letter less one and less the
 * hints shown.
 */
#include "dlggameover.h"
#include "frmjumblix.h"
#include "frmmain.h"
#include "testmain.h"
#include "unicodetext.h"
#include "windowfixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <numeric>

// The game window played through its controls, with the scripted toolkit
// answering its dialogs and the countdown driven tick by tick.
class tst_frmJumblix : public QObject, WindowFixture {
    Q_OBJECT

    std::unique_ptr<QWidget> mainWindow;
    // A QPointer turns null by itself when the window is destroyed, which lets a test check that
    // the game was really unloaded and not merely hidden.
    QPointer<frmJumblix> game;
    QWidget *windowUnderTest() const override { return game; }

    QString text(const char *label) const { return child<QLabel>(label)->text(); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    QLineEdit *answerBox() const { return child<QLineEdit>("txtUserAnswer"); }
    QStringList items(const char *list) const
    {
        QStringList out;
        auto *l = child<QListWidget>(list);
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // Gives the numbers, from 1 to 30, of the letter buttons on screen, in rising order, so one
    // comparison checks both how many hints show and where they stand. isVisible() is also false
    // while the game window itself is hidden, so the list means something only when the window is
    // shown.
    QList<int> visibleLetters() const
    {
        QList<int> out;
        for (int i = 1; i <= 30; ++i) {
            if (game->cmdLetters(i)->isVisible())
                out << i;
        }
        return out;
    }

    // Adds the words before the window is created, because the window is loaded on the list as it
    // stands. Definition and sentence are built from the word, so "tiger" has the clue "definition
    // of tiger". Tests that need other texts call AddVocab themselves, and an empty list here adds
    // nothing to what they put in.
    void open(const QStringList &words)
    {
        for (const QString &w : words)
            Module1::get().CurrentList.AddVocab(w, "definition of " + w, "I saw a " + w + " today.");
        game = frmJumblix::instance(mainWindow.get());
        game->show();
        QVERIFY(QTest::qWaitForWindowExposed(game));
    }
    void start() { button("cmdStart")->click(); }
    // Calls the timer's slot by name and directly, so 30 seconds of play pass without waiting and
    // all effects are complete on return. It does not ask whether the timer is running, which is
    // how tests show that a tick at the wrong moment changes nothing.
    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QMetaObject::invokeMethod(game, "Timer1_Timer", Qt::DirectConnection);
    }
    // Setting the text replaces whatever was in the box, and click() runs the game's whole
    // reaction before it returns. A wrong answer therefore opens its review dialog inside this
    // call.
    void answer(const QString &typed)
    {
        answerBox()->setText(typed);
        button("cmdEnter")->click();
    }
    QString currentWord() const { return Module1::get().CurrentList.Word(); }
    // Reads the word from the list at the moment of the call, so repeated hits stay right whatever
    // order the words were shuffled into.
    void hit() { answer(currentWord()); }
    // The review must be expected before the answer is given, since it opens during the click.
    // "zzz" must stay a wrong answer, so no test that calls this may put it in the list.
    void miss()
    {
        tk->expectModal("dlgIncorrectAnswer");
        answer("zzz");
    }

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each data row as well as around each plain test,
    // so rows do not share a main window.
    void init()
    {
        WindowFixture::start(); // start() here presses the game's Start
        mainWindow = std::make_unique<QWidget>();
        mainWindow->setObjectName("frmMain");
    }
    void cleanup()
    {
        // The problems are collected first and checked last, because a failing QVERIFY2 returns at
        // once and would leave the main window alive for the next test.
        const QStringList problems = finish();
        mainWindow.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The rows describe the window before Start. Two pairs of buttons show one member at a time:
    // Start is visible and Enter is not, Hide is visible and Show is not.
    void controlsCarryTheirCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        QTest::newRow("start") << "cmdStart" << "&Start" << true;
        QTest::newRow("enter") << "cmdEnter" << "&Enter" << false;
        QTest::newRow("restart") << "cmdRestart" << "&Restart" << true;
        QTest::newRow("quit") << "cmdQuit" << "&Quit" << true;
        QTest::newRow("top 10") << "cmdViewTop10" << "Top 10" << true;
        QTest::newRow("hide") << "cmdHide" << "Hide" << true;
        QTest::newRow("show") << "cmdShow" << "Show" << false;
        QTest::newRow("hits") << "frmHits" << "Hits" << true;
        QTest::newRow("misses") << "Frame1" << "Misses" << true;
        QTest::newRow("misses heading") << "Label2" << "Answer :: Your answer" << true;
        QTest::newRow("level") << "Label4" << "Level: " << true;
        QTest::newRow("plays") << "Label1" << "Plays:" << true;
        QTest::newRow("plays left") << "lblNumLifes" << "5" << true;
        QTest::newRow("score") << "Label3" << "Score:" << true;
        QTest::newRow("score value") << "lblScore" << "0" << true;
        QTest::newRow("level value") << "lblLevel" << "1" << true;
        QTest::newRow("countdown") << "lblCountDown" << "30" << true;
        QTest::newRow("clue") << "lblClue" << "Please click Start to begin." << true;
    }
    void controlsCarryTheirCaptions()
    {
        QFETCH(QString, name);
        open({"tiger"});
        // Looked up as a plain QWidget because the rows mix buttons, labels and group boxes. Each
        // kind keeps its caption under a different accessor, so the type is found out by casting
        // below.
        QWidget *w = game->findChild<QWidget *>(name);
        QVERIFY(w);
        QString caption;
        if (auto *b = qobject_cast<QPushButton *>(w))
            caption = b->text();
        else if (auto *l = qobject_cast<QLabel *>(w))
            caption = l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            caption = g->title();
        QTEST(caption, "caption");
        QTEST(w->isVisible(), "visible");
    }

    void loadsReadyToStart()
    {
        QStringList many;
        // 1200 words are more than one pass can hold, so the cap of 1000 shows in WordOrderCount.
        // A shorter list could not tell the cap from the list's own length.
        for (int i = 0; i < 1200; ++i)
            many << QStringLiteral("w%1").arg(i);
        open(many);
        QCOMPARE(game->windowTitle(), QString("Play Jumblix"));
        QCOMPARE(game->objectName(), QString("frmJumblix"));
        QVERIFY(button("cmdStart")->isDefault());
        QVERIFY(visibleLetters().isEmpty());
        QVERIFY(!game->Timer1.isActive());
        QCOMPARE(game->Timer1.interval(), 1000);
        auto *bar = child<QScrollBar>("VScroll1");
        // The bar rests at 0, midway between -10 and 10, so it can be moved either way from there.
        // Its value is a direction to move in, not the level.
        QCOMPARE(bar->minimum(), -10);
        QCOMPARE(bar->maximum(), 10);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(Module1::get().WordOrderCount, qint16(1000)); // a pass plays at most 1000 words
        QCOMPARE(Module1::get().WordOrderPos, qint16(1));
        for (const char *name : {"lblScrambledWord", "txtUserAnswer", "cmdLetters_7"})
            QCOMPARE(child(name)->font().family(), QString("Times New Roman"));
    }

    void startPresentsTheFirstWord()
    {
        open({"tiger"});
        Module1::get().GameScore = 3; // left from before: Start begins at 0
        start();
        QVERIFY(button("cmdEnter")->isVisible());
        QVERIFY(button("cmdEnter")->isDefault());
        QVERIFY(!button("cmdStart")->isVisible());
        QVERIFY(!button("cmdStart")->isDefault());
        QVERIFY(game->Timer1.isActive());
        QVERIFY(!child("VScroll1")->isEnabled());
        QVERIFY(answerBox()->isEnabled());
        QVERIFY(answerBox()->hasFocus());
        QCOMPARE(text("lblScore"), QString("0"));
        const QString shown = text("lblScrambledWord");
        // Two checks make a proper scramble: the text differs from the word, and its letters in
        // sorted order are those of "tiger" sorted, "egirt", so none is lost, added or repeated.
        QVERIFY(shown != "tiger");
        QString sorted = shown;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, QString("egirt"));
        QCOMPARE(text("lblClue"), QString("definition of tiger"));
        QCOMPARE(text("lblSentence"), QString("I saw a _____ today."));
        QCOMPARE(child<QLabel>("lblScrambledWord")->font().pointSize(), 34);
        QVERIFY(child<QLabel>("lblScrambledWord")->font().bold());
    }

    // Each row sits on one side of a length limit. Words up to 16 letters are 34 point bold, up to
    // 25 are 18, up to 30 are 16 and longer ones 14. Clues are 18 point up to 100 characters, 14
    // up to 150 and 12 beyond. Sentences drop from 14 to 12 after 150. Moving a limit by one
    // breaks a row.
    void fontsFollowTheLengths_data()
    {
        QTest::addColumn<int>("wordLength");
        QTest::addColumn<int>("definitionLength");
        QTest::addColumn<int>("sentenceLength");
        QTest::addColumn<int>("wordSize");
        QTest::addColumn<bool>("wordBold");
        QTest::addColumn<int>("clueSize");
        QTest::addColumn<int>("sentenceSize");
        QTest::newRow("16 / 100 / 150") << 16 << 100 << 150 << 34 << true << 18 << 14;
        QTest::newRow("17 / 101 / 151") << 17 << 101 << 151 << 18 << false << 14 << 12;
        QTest::newRow("25 / 150") << 25 << 150 << 10 << 18 << false << 14 << 14;
        QTest::newRow("26 / 151") << 26 << 151 << 10 << 16 << false << 12 << 14;
        QTest::newRow("30") << 30 << 10 << 10 << 16 << false << 18 << 14;
        QTest::newRow("31") << 31 << 10 << 10 << 14 << false << 18 << 14;
    }
    void fontsFollowTheLengths()
    {
        QFETCH(int, wordLength);
        QFETCH(int, definitionLength);
        QFETCH(int, sentenceLength);
        QString word;
        for (int i = 0; i < wordLength; ++i)
            word += QChar('a' + i % 26);
        // Added directly because open() would derive the definition and sentence from the word,
        // and here each needs its own length. The sentence is all "s" and does not contain the
        // word, so no blank replaces part of it and its length stays as given.
        Module1::get().CurrentList.AddVocab(word, QString(definitionLength, 'd'), QString(sentenceLength, 's'));
        open({});
        start();
        const QFont wordFont = child<QLabel>("lblScrambledWord")->font();
        QTEST(wordFont.pointSize(), "wordSize");
        QTEST(wordFont.bold(), "wordBold");
        QTEST(child<QLabel>("lblClue")->font().pointSize(), "clueSize");
        QTEST(child<QLabel>("lblSentence")->font().pointSize(), "sentenceSize");
    }

    // A five-letter word gets a hint every 8 seconds. If the 5 ticks of the abandoned game were
    // carried over, the 7 after the new Start would make 12 and a letter would already show. The
    // eighth tick of the new game must bring the first one.
    void hintsCountFromTheFirstWordAfterStart()
    {
        open({"tiger"});
        start();
        tick(5);
        button("cmdRestart")->click();
        start();
        tick(7);
        QVERIFY(visibleLetters().isEmpty()); // five seconds of the old game do not count
        tick();
        QCOMPARE(visibleLetters(), QList<int>{13});
    }

    // "tiger" has five letters, so a hit without hints earns 5 - 1 = 4 points. After 16 ticks two
    // letters show, and the same answer earns 4 - 2 = 2. Spaces around the answer are dropped, but
    // letter case counts.
    void answerIsScored_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<QString>("score");
        QTest::newRow("no hint letter") << 0 << "tiger" << true << "4";
        QTest::newRow("two hint letters") << 16 << "tiger" << true << "2";
        QTest::newRow("spaces around") << 0 << "  tiger " << true << "4";
        QTest::newRow("letter case differs") << 0 << "Tiger" << false << "0";
        QTest::newRow("only spaces") << 0 << "   " << false << "0";
    }
    // With only one word in the list, the word that follows is "tiger" again. The checks after the
    // answer therefore look at what must be reset for each word: countdown, hint letters and
    // answer box.
    void answerIsScored()
    {
        QFETCH(int, ticks);
        QFETCH(QString, typed);
        QFETCH(bool, hit);
        open({"tiger"});
        start();
        tick(ticks);
        if (!hit) {
            tk->expectModal("dlgIncorrectAnswer", [this](QDialog &) {
                // The lost play shows before the review opens.
                QCOMPARE(text("lblNumLifes"), QString("4"));
                QVERIFY(!game->Timer1.isActive());
            });
        }
        answer(typed);
        QTEST(text("lblScore"), "score");
        QCOMPARE(text("lblNumLifes"), hit ? QString("5") : QString("4"));
        QCOMPARE(items("lstHits"), hit ? QStringList{"tiger"} : QStringList{});
        QCOMPARE(child<QGroupBox>("frmHits")->title(), hit ? QString("Hits: 1") : QString("Hits"));
        // An answer of only spaces is a miss and is listed with nothing after the colons. It is
        // thus treated differently from an entirely empty box, which is ignored and costs no play.
        QCOMPARE(items("lstMisses"), hit ? QStringList{} : QStringList{"tiger :: " + typed.trimmed()});
        // The next word starts afresh.
        QCOMPARE(text("lblCountDown"), QString("30"));
        QVERIFY(visibleLetters().isEmpty());
        QVERIFY(game->Timer1.isActive());
        QVERIFY(answerBox()->text().isEmpty());
    }

    // The answer is the word's letters however they were composed; case still counts.
    void answersInOtherScripts_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<QString>("score");
        QTest::newRow("Greek") << QStringLiteral("λόγος") << QStringLiteral("λόγος") << true << "4";
        QTest::newRow("Russian") << QStringLiteral("кошка") << QStringLiteral("кошка") << true << "4";
        // "e" followed by a combining accent is one letter, so this word has four and earns 4 - 1
        // = 3, whichever form was stored or typed. Counting code units would give 5 - 1 = 4 for
        // the stored form.
        QTest::newRow("typed é, stored e + U+0301") << QStringLiteral("cafe\u0301") << QStringLiteral("café") << true << "3";
        QTest::newRow("typed e + U+0301, stored é") << QStringLiteral("café") << QStringLiteral("cafe\u0301") << true << "3";
        QTest::newRow("Arabic") << QStringLiteral("كتاب") << QStringLiteral("كتاب") << true << "3";
        QTest::newRow("Chinese") << QStringLiteral("书本") << QStringLiteral("书本") << true << "1";
        // The emoji takes two UTF-16 units, so the string is four units long but has three letters
        // and earns 3 - 1 = 2.
        QTest::newRow("emoji counts one letter") << QStringLiteral("a😀b") << QStringLiteral("a😀b") << true << "2";
        QTest::newRow("Turkish, case differs") << QStringLiteral("ılık") << QStringLiteral("ILIK") << false << "0";
        QTest::newRow("Greek, other accent") << QStringLiteral("λόγος") << QStringLiteral("λογος") << false << "0";
    }
    void answersInOtherScripts()
    {
        QFETCH(QString, word);
        QFETCH(QString, typed);
        QFETCH(bool, hit);
        open({word});
        start();
        // The scramble holds the word's letters, none split.
        QStringList shown = unicodetext::letters(text("lblScrambledWord"));
        QStringList letters = unicodetext::letters(word);
        // Sorting both lists removes the order and leaves the letters with their number of
        // occurrences. An accent parted from its base or half of a surrogate pair would appear as
        // a separate entry and make the lists differ.
        shown.sort();
        letters.sort();
        QCOMPARE(shown, letters);
        if (!hit)
            tk->expectModal("dlgIncorrectAnswer");
        answer(typed);
        QTEST(text("lblScore"), "score");
        QCOMPARE(items("lstHits"), hit ? QStringList{word} : QStringList{});
    }

    // Hint letters are whole letters; a right-to-left word shows its first at the right.
    void hintLettersAreWholeLetters_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("buttons"); // texts of the visible buttons, left to right
        QTest::addColumn<int>("first");           // the leftmost visible button
        // Three letters read left to right stand on buttons 15 to 17. Right to left the row of 30
        // is mirrored, button n becoming 31 - n, so the three Hebrew letters stand on 14 to 16.
        // Four letters take 14 to 17 either way, so the Arabic row shows the reversal in its texts
        // alone.
        QTest::newRow("accents") << QStringLiteral("e\u0301te\u0301") << QStringList{QStringLiteral("e\u0301"), "t", QStringLiteral("e\u0301")} << 15;
        QTest::newRow("beyond 16 bits") << QStringLiteral("😀x𝄞") << QStringList{QStringLiteral("😀"), "x", QStringLiteral("𝄞")} << 15;
        QTest::newRow("Devanagari") << QStringLiteral("किताब") << QStringList{QStringLiteral("कि"), QStringLiteral("ता"), QStringLiteral("ब")} << 15;
        QTest::newRow("Arabic, right to left") << QStringLiteral("كتاب")
                                               << QStringList{QStringLiteral("ب"), QStringLiteral("ا"), QStringLiteral("ت"), QStringLiteral("ك")} << 14;
        QTest::newRow("Hebrew, right to left") << QStringLiteral("שָׁלֹם")
                                               << QStringList{QStringLiteral("ם"), QStringLiteral("לֹ"), QStringLiteral("שָׁ")} << 14;
    }
    void hintLettersAreWholeLetters()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, buttons);
        QFETCH(int, first);
        open({word, word});
        start();
        // The time-out reveals the whole word, and the review is the moment to read it, because
        // the buttons are cleared for the next word once the dialog closes.
        tk->expectModal("dlgIncorrectAnswer", [&](QDialog &) {
            QList<int> expected(buttons.size());
            std::iota(expected.begin(), expected.end(), first);
            QCOMPARE(visibleLetters(), expected);
            QStringList texts;
            for (int i : expected)
                texts << game->cmdLetters(i)->text();
            QCOMPARE(texts, buttons);
        });
        // Uses up the 30 seconds of level 1, so the time-out falls on the last of these ticks.
        tick(30);
    }

    // The two entries may come in either order, so each pass asks which word is current before
    // choosing the direction to expect. Having both in one game also shows that the direction is
    // set again for each word and not left over from the one before.
    void rightToLeftTextsReadFromTheRight()
    {
        Module1::get().CurrentList.AddVocab(QStringLiteral("كتاب"), QStringLiteral("ما نقرأ."), QStringLiteral("هذا كتاب جديد."));
        Module1::get().CurrentList.AddVocab("tiger", "a big cat", "The tiger sleeps.");
        game = frmJumblix::instance(mainWindow.get());
        game->show();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        start();
        for (int word = 0; word < 2; ++word) {
            const bool rtl = currentWord() != "tiger";
            const Qt::LayoutDirection expected = rtl ? Qt::RightToLeft : Qt::LeftToRight;
            for (const char *label : {"lblScrambledWord", "lblClue", "lblSentence"})
                QVERIFY2(child<QLabel>(label)->layoutDirection() == expected, label);
            if (rtl)
                QCOMPARE(text("lblSentence"), QStringLiteral("هذا _____ جديد."));
            hit();
        }
    }

    // Pressing Enter on an empty box must cost neither a play nor time: after 3 ticks the
    // countdown reads 30 - 3 = 27, and it is still there after the click.
    void emptyAnswerIsIgnored()
    {
        open({"tiger"});
        start();
        tick(3);
        answer("");
        QCOMPARE(text("lblNumLifes"), QString("5"));
        QCOMPARE(text("lblCountDown"), QString("27"));
        QVERIFY(game->Timer1.isActive());
    }

    // Follows one word through its full 30 seconds. Hints come at ticks 8, 16 and 24 on buttons
    // 13, 14 and 15, and the next would be due at 32, after the time is up. The ticks before the
    // dialog add up to 7 + 1 + 8 + 8 + 5 = 29, leaving 1 on the countdown for the last tick to
    // use.
    void hintLettersStandCentredAndTheTimeOutRevealsTheRest()
    {
        // The word is entered twice so that the time-out has a second entry to move to and the
        // position becomes 2. With a single entry the list would be reshuffled and the position
        // would be 1 again.
        open({"tiger", "tiger"});
        start();
        tick(7);
        QVERIFY(visibleLetters().isEmpty());
        tick();
        QCOMPARE(visibleLetters(), QList<int>{13});
        QCOMPARE(game->cmdLetters(13)->text(), QString("t"));
        tick(8);
        QCOMPARE(visibleLetters(), QList<int>({13, 14}));
        tick(8);
        QCOMPARE(visibleLetters(), QList<int>({13, 14, 15}));
        QCOMPARE(game->cmdLetters(15)->text(), QString("g"));
        tick(5);
        QCOMPARE(text("lblCountDown"), QString("1"));

        // The play is taken off and the remaining letters are uncovered before the review opens,
        // so both can be checked from inside it.
        tk->expectModal("dlgIncorrectAnswer", [this](QDialog &) {
            QCOMPARE(visibleLetters(), QList<int>({13, 14, 15, 16, 17}));
            QCOMPARE(game->cmdLetters(16)->text(), QString("e"));
            QCOMPARE(game->cmdLetters(17)->text(), QString("r"));
            QCOMPARE(text("lblNumLifes"), QString("4"));
            QCOMPARE(text("lblCountDown"), QString("0"));
            // Ticks while the review is open change nothing and open no second review.
            tick(40);
            QCOMPARE(text("lblCountDown"), QString("0"));
            QCOMPARE(text("lblNumLifes"), QString("4"));
        });
        tick();
        QCOMPARE(items("lstMisses"), QStringList{"tiger :: (Timer Expired)"});
        QVERIFY(visibleLetters().isEmpty());
        QCOMPARE(Module1::get().WordOrderPos, qint16(2));
        QCOMPARE(text("lblCountDown"), QString("30"));
        QVERIFY(game->Timer1.isActive());
        tick(8);
        QCOMPARE(visibleLetters(), QList<int>{13}); // hints count from the new word
    }

    // There are only 30 letter buttons, so a word of 40 letters fills the row from button 1 and
    // its last ten letters have no place. Button 30 holds the thirtieth letter, which is "j"
    // because the ten-letter pattern ends there for the third time.
    void longWordShowsItsFirstThirtyLetters()
    {
        const QString word = QString("abcdefghij").repeated(4); // 40 letters, hints every 3 seconds
        open({word});
        start();
        tick(3);
        QCOMPARE(visibleLetters(), QList<int>{1});
        tk->expectModal("dlgIncorrectAnswer", [this](QDialog &) {
            QCOMPARE(visibleLetters().size(), 30);
            QCOMPARE(game->cmdLetters(30)->text(), QString("j"));
        });
        // Together with the 3 ticks above this makes the 30 seconds of level 1, and the time-out
        // uncovers all the buttons at once.
        tick(27);
    }

    // An empty message marks the row in which no level change is announced, because level 10 is
    // the highest. The other rows also show that the countdown starts from the new level's time,
    // 25 seconds at level 2 and 9 at level 6.
    void levelRisesEveryTwentyHits_data()
    {
        QTest::addColumn<int>("startLevel");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("levelAfter");
        QTest::addColumn<QString>("secondsAfter");
        QTest::newRow("level 1") << 1 << "Level 2" << "2" << "25";
        QTest::newRow("level 5") << 5 << "Level 6" << "6" << "9";
        QTest::newRow("level 10 stays") << 10 << "" << "10" << "5";
    }
    void levelRisesEveryTwentyHits()
    {
        QFETCH(int, startLevel);
        QFETCH(QString, message);
        open({"tiger"});
        auto *bar = child<QScrollBar>("VScroll1");
        // Each move raises the level by one, so level 5 takes four moves from level 1. The same
        // value can be set repeatedly because the bar returns to 0 after each move; otherwise the
        // second call would change nothing.
        for (int i = 1; i < startLevel; ++i)
            bar->setValue(-1);
        start();
        for (int i = 0; i < 19; ++i)
            hit();
        QCOMPARE(items("lstHits").size(), 19);
        // The level message opens inside the twentieth hit, so it has to be expected after the
        // nineteenth and before that click.
        if (!message.isEmpty())
            tk->expectMessage(message, MsgResult::OK, MsgButtons::OK);
        hit();
        QTEST(text("lblLevel"), "levelAfter");
        QTEST(text("lblCountDown"), "secondsAfter");
        // A new level empties the list of hits, but the count in the group box title goes on to
        // 20. At level 10 nothing is emptied, so the list keeps all 20 entries.
        QCOMPARE(items("lstHits").size(), message.isEmpty() ? 20 : 0);
        QCOMPARE(child<QGroupBox>("frmHits")->title(), QString("Hits: 20"));
        // Twenty hits without hints at 4 points each; the level does not change what a word is
        // worth.
        QCOMPARE(text("lblScore"), QString("80"));
        hit();
        QCOMPARE(items("lstHits").size(), message.isEmpty() ? 21 : 1);
    }

    // Negative moves raise the level and positive ones lower it, always by one step however far
    // the value goes, so a single jump to -10 leads only from 1 to 2. Twelve moves up would pass
    // 10, and the level stops there.
    void levelIsChosenBeforeStart_data()
    {
        QTest::addColumn<QList<int>>("moves");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("seconds");
        QTest::newRow("up three") << QList<int>{-1, -1, -1} << "4" << "15";
        QTest::newRow("up three, down one") << QList<int>{-1, -1, -1, 1} << "3" << "20";
        QTest::newRow("never below 1") << QList<int>{1, 1} << "1" << "30";
        QTest::newRow("never above 10") << QList<int>(12, -1) << "10" << "5";
        QTest::newRow("page down the bar") << QList<int>{-10} << "2" << "25";
    }
    void levelIsChosenBeforeStart()
    {
        QFETCH(QList<int>, moves);
        open({"tiger"});
        auto *bar = child<QScrollBar>("VScroll1");
        for (int m : moves) {
            bar->setValue(m);
            QCOMPARE(bar->value(), 0); // the bar springs back for the next click
        }
        QTEST(text("lblLevel"), "level");
        QTEST(text("lblCountDown"), "seconds");
        start();
        // Read again after Start, which must keep the chosen level's time and not fall back to the
        // 30 seconds of level 1.
        QTEST(text("lblCountDown"), "seconds");
    }

    // The last play can be lost by a wrong answer or by the clock, and both ways must lead to the
    // same end of the game.
    void fifthMissEndsTheGame_data()
    {
        QTest::addColumn<bool>("byTimeOut");
        QTest::newRow("wrong answer") << false;
        QTest::newRow("time-out") << true;
    }
    void fifthMissEndsTheGame()
    {
        QFETCH(bool, byTimeOut);
        open({"tiger"});
        start();
        hit(); // 4 points
        for (int i = 0; i < 4; ++i)
            miss();
        QCOMPARE(text("lblNumLifes"), QString("1"));
        // Kept for comparison because the end of the game clears the scrambled word but leaves the
        // last sentence standing.
        const QString sentence = text("lblSentence");

        bool reviewed = false;
        // The three dialogs follow one another inside the single action below: review, top ten
        // table, missed words. The flag proves the first order, since it must already be set when
        // the table opens.
        tk->expectModal("dlgIncorrectAnswer", [&](QDialog &) { reviewed = true; });
        tk->expectModal("dlgGameOver", [&](QDialog &d) {
            QVERIFY(reviewed);
            auto &over = static_cast<dlgGameOver &>(d);
            // One hit earned 4 points and the table has no better score, so the game takes rank 1.
            // The name after the colon is still empty until it is typed and entered.
            QCOMPARE(over.newRank(), qint16(1));
            QCOMPARE(over.lblTop10(1)->text(), QString("12/17/2004   4 : "));
            over.txtName(1)->setText("Ann");
            over.cmdEnter()->click();
            over.cmdClose()->click();
        });
        tk->expectModal("dlgMissedWords"); // then the words missed, closed here
        if (byTimeOut)
            tick(30);
        else
            answer("zzz");
        QCOMPARE(Module1::get().TopTen[0], (TopTenEntry{38338, "Ann", 4}));
        QCOMPARE(text("lblClue"), QString("Please click Restart to shuffle."));
        QCOMPARE(text("lblScrambledWord"), QString());
        QCOMPARE(text("lblSentence"), sentence);
        QCOMPARE(text("lblNumLifes"), QString("0"));
        QVERIFY(answerBox()->text().isEmpty());
        // After the last miss Enter stays on view but disabled, and Start stays hidden and
        // disabled, so the player cannot go on without Restart, which the clue asks for.
        QVERIFY(button("cmdEnter")->isVisible());
        QVERIFY(!button("cmdEnter")->isEnabled());
        QVERIFY(!button("cmdStart")->isVisible());
        QVERIFY(!button("cmdStart")->isEnabled());
        QVERIFY(!game->Timer1.isActive());
        QCOMPARE(items("lstMisses").size(), 5);
        QCOMPARE(Module1::get().GameScore, qint16(0));
    }

    void shortListIsReshuffledAfterItsLastWord()
    {
        open({"one", "two", "six"});
        // Set after the window is loaded and before Start, because Start draws the order of the
        // words. The first slot of WordOrder holds 0 and is not a word; positions count from 1.
        tk->draws = {0.0f, 0.4f, 0.8f}; // the first order: 1, 2, 3
        start();
        QCOMPARE(Module1::get().WordOrder, QList<qint16>({0, 1, 2, 3}));
        hit();
        hit();
        QCOMPARE(Module1::get().CurrentList.CurrentWord(), qint16(3));
        // The third hit finishes the list and reshuffles it within the same click, so the new
        // draws must be in place before it.
        tk->draws = {0.8f, 0.4f, 0.0f}; // the next order: 3, 2, 1
        hit();
        QCOMPARE(Module1::get().WordOrder, QList<qint16>({0, 3, 2, 1}));
        QCOMPARE(Module1::get().WordOrderPos, qint16(1));
        QCOMPARE(Module1::get().CurrentList.CurrentWord(), qint16(3));
        QCOMPARE(text("lblClue"), QString("definition of six"));
        // Play goes straight on after the reshuffle without another Start. The score carries over
        // too: three words of three letters earn 2 points each, 6 in all.
        QVERIFY(button("cmdEnter")->isVisible() && button("cmdEnter")->isDefault());
        QCOMPARE(text("lblScore"), QString("6"));
    }

    // Three hits of 4 points make 12. By the time the table opens, the game is already hidden, its
    // timer stopped and the main window back.
    void quitRanksARunningScore()
    {
        open({"tiger"});
        start();
        for (int i = 0; i < 3; ++i)
            hit();
        tk->expectModal("dlgGameOver", [this](QDialog &d) {
            auto &over = static_cast<dlgGameOver &>(d);
            QCOMPARE(over.lblTitle()->text(), QString("Good bye. Thank you for playing The Jumblix!!!"));
            QCOMPARE(over.newRank(), qint16(1));
            QCOMPARE(over.lblTop10(1)->text(), QString("12/17/2004   12 : "));
            QVERIFY(mainWindow->isVisible());
            QVERIFY(!game->isVisible());
            QVERIFY(!game->Timer1.isActive());
        });
        button("cmdQuit")->click();
        QVERIFY(mainWindow->isVisible());
        QCOMPARE(frmJumblix::loaded(), nullptr);
        // The window is destroyed by a deferred delete, which would otherwise wait for an event
        // loop that the test does not run. Delivering those events here lets the QPointer turn
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!game); // unloaded: the next game loads afresh
        // The score is in the table although the dialog was left without a name being entered.
        QCOMPARE(Module1::get().TopTen[0].Score, qint16(12));
    }

    void closeBoxReturnsToTheMainWindow()
    {
        // Makes the main window's state certain, so that finding it visible afterwards can only
        // come from closing the game.
        mainWindow->hide();
        open({"tiger"});
        start();
        game->close();
        QVERIFY(mainWindow->isVisible());
        QVERIFY(!game->Timer1.isActive());
        QCOMPARE(frmJumblix::loaded(), nullptr);
        QCOMPARE(Module1::get().TopTen[0].Score, qint16(0)); // no table on the close box
    }

    // Viewing must not enter the running score, so no rank is given and the name cannot be
    // entered, although 4 points would head the empty table. The view-only mark is set only while
    // the dialog is open and must be cleared afterwards, or the end of the game could not rank a
    // score.
    void topTenIsOnlyViewed()
    {
        open({"tiger"});
        start();
        hit();
        tick(2);
        tk->expectModal("dlgGameOver", [this](QDialog &d) {
            auto &over = static_cast<dlgGameOver &>(d);
            QVERIFY(Module1::get().TopTenViewOnly);
            QCOMPARE(over.lblTitle()->text(), QString("Did you make the Top 10 list?"));
            QVERIFY(!over.cmdEnter()->isVisible());
            QVERIFY(over.cmdClose()->isVisible());
            QVERIFY(over.cmdReset()->isEnabled());
            QCOMPARE(over.newRank(), qint16(0));
            // Two ticks before the table and five during it leave 30 - 7 = 23 seconds.
            tick(5); // looking at the table costs time like anything else
            QCOMPARE(text("lblCountDown"), QString("23"));
            over.cmdClose()->click();
        });
        button("cmdViewTop10")->click();
        QVERIFY(!Module1::get().TopTenViewOnly);
        QCOMPARE(Module1::get().GameScore, qint16(4)); // the running score is kept
        QCOMPARE(Module1::get().TopTen[0].Score, qint16(0));
        QVERIFY(game->Timer1.isActive());
        QCOMPARE(text("lblCountDown"), QString("23"));
    }

    // The countdown reaches 0 at 25 + 5 = 30 ticks while the table is still open. The miss is held
    // back until the table closes: no play is lost and no review opens behind it, even with ten
    // more ticks. Then the time-out takes its normal course and moves on to the second entry.
    void timeOutWhileViewingTheTableWaitsForIt()
    {
        open({"tiger", "tiger"});
        start();
        tick(25);
        bool reviewed = false;
        tk->expectModal("dlgGameOver", [&](QDialog &d) {
            tick(5);
            QCOMPARE(text("lblCountDown"), QString("0"));
            tick(10); // the time is up: no second countdown, no review behind the table
            QCOMPARE(text("lblCountDown"), QString("0"));
            QCOMPARE(text("lblNumLifes"), QString("5"));
            QVERIFY(!reviewed);
            static_cast<dlgGameOver &>(d).cmdClose()->click();
        });
        tk->expectModal("dlgIncorrectAnswer", [&](QDialog &) {
            reviewed = true;
            QCOMPARE(text("lblNumLifes"), QString("4"));
            QCOMPARE(visibleLetters().size(), 5);
        });
        button("cmdViewTop10")->click();
        QVERIFY(reviewed); // as soon as the table is closed
        QCOMPARE(items("lstMisses"), QStringList{"tiger :: (Timer Expired)"});
        QCOMPARE(Module1::get().WordOrderPos, qint16(2));
        QCOMPARE(text("lblCountDown"), QString("30"));
        tick();
        QCOMPARE(text("lblCountDown"), QString("29")); // the next word's countdown
    }

    // Where the thumb of the level bar is drawn.
    static QRect thumbRect(QScrollBar *bar)
    {
        // Rebuilds the style option that the bar fills in for painting, because QScrollBar's own
        // initStyleOption() is protected. The position has to come from the style, since thumb
        // size and arrow buttons differ between styles.
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = bar->orientation();
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->sliderPosition();
        opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        opt.upsideDown = bar->invertedAppearance();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    }

    // The distance of a drag does not matter: 200 pixels or 12 pixels up both raise the level by
    // one. Starting at level 5 for the downward row leaves room to go below.
    void thumbDragChangesTheLevelOnce_data()
    {
        QTest::addColumn<int>("startLevel");
        QTest::addColumn<int>("dragBy"); // pixels, up towards the minimum raises the level
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("seconds");
        QTest::newRow("up to the top") << 1 << -200 << "2" << "25";
        QTest::newRow("up a little") << 3 << -12 << "4" << "15";
        QTest::newRow("down to the bottom") << 5 << 200 << "4" << "15";
    }
    void thumbDragChangesTheLevelOnce()
    {
        QFETCH(int, startLevel);
        QFETCH(int, dragBy);
        open({"tiger"});
        auto *bar = child<QScrollBar>("VScroll1");
        for (int i = 1; i < startLevel; ++i)
            bar->setValue(-1);
        QCOMPARE(text("lblLevel"), QString::number(startLevel));

        const QPoint from = thumbRect(bar).center();
        // The press must hit the thumb itself, as a press beside it would page the bar and not
        // start a drag.
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(bar, from + QPoint(0, dragBy * step / 8));
        QCOMPARE(text("lblLevel"), QString::number(startLevel)); // nothing while the thumb is held
        QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(0, dragBy));
        QTEST(text("lblLevel"), "level");
        QTEST(text("lblCountDown"), "seconds");
        QCOMPARE(bar->value(), 0); // back in the middle for the next move
    }

    void returnPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("quit") << "cmdQuit";
        QTest::newRow("restart") << "cmdRestart";
        QTest::newRow("top 10") << "cmdViewTop10";
        QTest::newRow("hide") << "cmdHide";
        QTest::newRow("show") << "cmdShow";
    }
    // With Enter as the default button during play, Return must still go to whichever button has
    // the focus.
    void returnPressesTheFocusedButton()
    {
        QFETCH(QString, name);
        open({"tiger"});
        start();
        // Show is hidden until Hide has been pressed, and a hidden button cannot be tried with the
        // keyboard.
        if (name == "cmdShow")
            button("cmdHide")->click();
        // A wrong answer is typed: had Return gone to Enter, an unexpected
        // review would open and fail the test.
        answerBox()->setText("zzz");
        QPushButton *b = button(qPrintable(name));
        b->setFocus();
        QCOMPARE(game->focusWidget(), b);
        // Quit and Top 10 both open the table, Quit even with a score of 0, so both need the
        // dialog expected before the key is sent.
        if (name == "cmdQuit" || name == "cmdViewTop10")
            tk->expectModal("dlgGameOver");
        QTest::keyClick(b, Qt::Key_Return);

        if (name == "cmdQuit") {
            QCOMPARE(frmJumblix::loaded(), nullptr);
            QVERIFY(mainWindow->isVisible());
            // Quitting has unloaded the game, so the checks below, which read its controls, apply
            // only to the other buttons.
            return;
        }
        if (name == "cmdRestart")
            QCOMPARE(text("lblClue"), QString("Word List has been shuffled. Please click Start to begin."));
        else
            QCOMPARE(text("lblClue"), QString("definition of tiger")); // still playing
        // Only Hide takes the scrambled word off the screen. For Show it was hidden before and
        // must be back, and Restart empties the label without hiding it.
        QCOMPARE(child("lblScrambledWord")->isVisible(), name != "cmdHide");
        QCOMPARE(text("lblNumLifes"), QString("5"));
    }

    void focusLandsOnWhatIsPressedNext_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("focused");
        QTest::newRow("opened") << "opened" << "cmdStart";
        QTest::newRow("started") << "started" << "txtUserAnswer";
        QTest::newRow("restarted") << "restarted" << "cmdStart";
        QTest::newRow("game over") << "over" << "cmdRestart";
    }
    void focusLandsOnWhatIsPressedNext()
    {
        QFETCH(QString, stage);
        open({"tiger"});
        // QApplication::focusWidget() is null unless one of the program's windows is active, so
        // the test waits for activation before it relies on the focus.
        game->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(game));
        if (stage != "opened")
            start();
        if (stage == "restarted")
            button("cmdRestart")->click();
        if (stage == "over") {
            for (int i = 0; i < 4; ++i)
                miss();
            // The fifth miss needs two dialogs more than miss() expects, so it is written out
            // here.
            tk->expectModal("dlgIncorrectAnswer");
            tk->expectModal("dlgGameOver");
            tk->expectModal("dlgMissedWords");
            answer("zzz");
        }
        QWidget *focus = QApplication::focusWidget();
        QTEST(focus ? focus->objectName() : QString(), "focused");
    }

    // Everything is first moved away from its starting value: level 2, a hit, a miss with its lost
    // play, and 8 ticks of the next word. A value that Restart forgot to reset would then stand
    // out.
    void restartResetsTheBoard()
    {
        open({"tiger"});
        child<QScrollBar>("VScroll1")->setValue(-1);
        start();
        hit();
        miss();
        tick(8);
        button("cmdRestart")->click();
        QCOMPARE(text("lblClue"), QString("Word List has been shuffled. Please click Start to begin."));
        QCOMPARE(text("lblScrambledWord"), QString());
        QCOMPARE(text("lblSentence"), QString());
        QCOMPARE(text("lblScore"), QString("0"));
        QCOMPARE(text("lblNumLifes"), QString("5"));
        QCOMPARE(text("lblLevel"), QString("1"));
        QCOMPARE(text("lblCountDown"), QString("30"));
        QCOMPARE(child<QGroupBox>("frmHits")->title(), QString("Hits"));
        QVERIFY(items("lstHits").isEmpty() && items("lstMisses").isEmpty());
        QVERIFY(visibleLetters().isEmpty());
        QVERIFY(button("cmdStart")->isVisible() && button("cmdStart")->isEnabled() && button("cmdStart")->isDefault());
        QVERIFY(!button("cmdEnter")->isVisible() && !button("cmdEnter")->isEnabled());
        QVERIFY(!answerBox()->isEnabled());
        QVERIFY(child("VScroll1")->isEnabled());
        QVERIFY(!game->Timer1.isActive());
        QCOMPARE(Module1::get().GameScore, qint16(0));

        // A second game shows that the internal counts were reset as well as the labels: the hit
        // count begins again at 1 and the score at 4.
        start();
        QCOMPARE(text("lblCountDown"), QString("30"));
        hit();
        QCOMPARE(text("lblScore"), QString("4"));
        QCOMPARE(child<QGroupBox>("frmHits")->title(), QString("Hits: 1"));
    }

    // Hiding affects only the label. The word stays in play, the focus goes to the answer box, and
    // a right answer still earns its 4 points.
    void hideAndShowTheScrambledWord()
    {
        open({"tiger"});
        start();
        button("cmdHide")->click();
        QVERIFY(!child("lblScrambledWord")->isVisible());
        QVERIFY(button("cmdShow")->isVisible() && !button("cmdHide")->isVisible());
        QVERIFY(answerBox()->hasFocus());
        hit();
        QCOMPARE(text("lblScore"), QString("4"));
        button("cmdShow")->click();
        QVERIFY(child("lblScrambledWord")->isVisible());
        QVERIFY(!button("cmdShow")->isVisible() && button("cmdHide")->isVisible());
    }

    void returnInTheAnswerBoxPressesEnter()
    {
        open({"tiger"});
        QTest::keyClick(game, Qt::Key_Return); // Start is the default button
        QVERIFY(game->Timer1.isActive());
        // Start has handed the default role to Enter, so Return from the answer box now submits
        // the typed word.
        QTest::keyClicks(answerBox(), "tiger");
        QTest::keyClick(answerBox(), Qt::Key_Return);
        QCOMPARE(text("lblScore"), QString("4"));
    }

    void scoreHoldsAtTheCeiling()
    {
        open({"tiger"});
        start();
        // A hit would bring this to 32765 + 4 = 32769, above the 32767 that a qint16 can hold. The
        // score must stop at the limit and not wrap round to a negative number.
        Module1::get().GameScore = 32765;
        hit();
        QCOMPARE(text("lblScore"), QString("32767"));
        QCOMPARE(Module1::get().GameScore, qint16(32767));
    }

    // Uses the real frmMain in place of the plain widget from init(), because the way from its
    // menu into the game is what is tested. With an empty list the menu only shows a message and
    // no game is loaded; with one word it opens the game and hides the main window.
    void mainWindowOpensTheGame()
    {
        frmMain *w = frmMain::instance();
        w->show();
        QAction *menu = w->findChild<QAction *>("mnuPlayScramble");
        QVERIFY(menu);
        tk->expectMessage("Your current wordlist is empty", MsgResult::OK, MsgButtons::OK);
        menu->trigger();
        QCOMPARE(frmJumblix::loaded(), nullptr);
        QVERIFY(w->isVisible());

        Module1::get().CurrentList.AddVocab("tiger", "a big cat", "The tiger sleeps.");
        menu->trigger();
        game = frmJumblix::loaded();
        QVERIFY(game);
        QVERIFY(game->isVisible());
        QVERIFY(!w->isVisible());
        game->close();
        QVERIFY(w->isVisible());
        // cleanup() releases only the widget made in init(), so this window has to be deleted
        // here.
        delete w;
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the generated moc code is included
// below it, where the full class definition is known.
JUMBLIX_TEST_MAIN(tst_frmJumblix)
#include "tst_frmjumblix.moc"
