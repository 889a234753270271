#include "dlgquickflash.h"
#include "frmjumblix.h"
#include "listfile.h"
#include "testmain.h"
#include "windowfixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTextEdit>

// The words missed in a game and what the learner can do with them after
// it: play again on them only, flash them, or save them as a new list; and
// the game's answers as spaced repetition sees them.
class tst_MissedWords : public QObject, WindowFixture {
    Q_OBJECT

    std::unique_ptr<QWidget> mainWindow;
    QPointer<frmJumblix> game;
    QStringList missedInOrder; // each word once, in the order first missed
    QWidget *windowUnderTest() const override { return game; }

    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    QString clue() const { return child<QLabel>("lblClue")->text(); }
    QString currentWord() const { return m().CurrentList.Word(); }

    void open(int words)
    {
        for (int i = 1; i <= words; ++i)
            m().CurrentList.AddVocab(QStringLiteral("word%1").arg(i), QStringLiteral("meaning %1").arg(i),
                                     QStringLiteral("A word%1 here.").arg(i));
        game = frmJumblix::instance(mainWindow.get());
        game->show();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        button("cmdStart")->click();
    }
    void answer(const QString &typed)
    {
        child<QLineEdit>("txtUserAnswer")->setText(typed);
        button("cmdEnter")->click();
    }
    void hit() { answer(currentWord()); }
    // A wrong answer; the review is expected and closed.
    void miss()
    {
        if (!missedInOrder.contains(currentWord()))
            missedInOrder << currentWord();
        tk->expectModal("dlgIncorrectAnswer");
        answer("zzz");
    }
    static QStringList items(QDialog &d)
    {
        QStringList out;
        auto *l = child<QListWidget>(&d, "lstMissed");
        for (int i = 0; l && i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // Four misses with hits between them until a word is missed twice; the
    // fifth miss then ends the game with the given handler on the missed words.
    void loseWithARepeat(const ScriptedToolkit::ModalHandler &onMissed)
    {
        int misses = 0;
        bool repeated = false;
        while (misses < 4) {
            const bool seen = missedInOrder.contains(currentWord());
            if (misses < 3 || seen) {
                repeated = repeated || seen;
                miss();
                ++misses;
            } else {
                hit();
            }
        }
        QVERIFY(repeated);
        if (!missedInOrder.contains(currentWord()))
            missedInOrder << currentWord();
        tk->expectModal("dlgIncorrectAnswer");
        tk->expectModal("dlgGameOver");
        tk->expectModal("dlgMissedWords", onMissed);
        answer("zzz");
    }
    void quitWithTwoMisses(const ScriptedToolkit::ModalHandler &onMissed)
    {
        miss();
        hit();
        miss();
        tk->expectModal("dlgGameOver");
        tk->expectModal("dlgMissedWords", onMissed);
        button("cmdQuit")->click();
    }
    void endGame(const QString &how, const ScriptedToolkit::ModalHandler &onMissed)
    {
        if (how == "game over")
            loseWithARepeat(onMissed);
        else
            quitWithTwoMisses(onMissed);
    }
    QSet<qint16> missedPositions() const
    {
        QSet<qint16> out;
        for (const QString &w : missedInOrder)
            out << qint16(w.mid(4).toInt());
        return out;
    }

private Q_SLOTS:
    void init()
    {
        start();
        mainWindow = std::make_unique<QWidget>();
        mainWindow->setObjectName("frmMain");
        missedInOrder.clear();
    }
    void cleanup()
    {
        // After Quit and Play again the game on screen is another window.
        if (frmJumblix::loaded() != game)
            delete frmJumblix::loaded();
        const QStringList problems = finish();
        mainWindow.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void theMissedWordsAreOfferedOnceEach_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("game over") << "game over";
        QTest::newRow("quit") << "quit";
    }
    void theMissedWordsAreOfferedOnceEach()
    {
        QFETCH(QString, how);
        open(6);
        QStringList shown;
        QString heading;
        endGame(how, [&](QDialog &d) {
            shown = items(d);
            heading = child<QLabel>(&d, "lblHeading")->text();
        });
        QCOMPARE(shown, missedInOrder);
        QCOMPARE(heading, QStringLiteral("You missed %1 words in this game:").arg(missedInOrder.size()));
        // Five misses of which one repeated a word name at most four words.
        if (how == "quit")
            QCOMPARE(shown.size(), 2);
        else
            QVERIFY(shown.size() <= 4);
    }

    void noMissNoQuestion()
    {
        open(4);
        hit();
        hit();
        tk->expectModal("dlgGameOver");
        button("cmdQuit")->click(); // the cleanup fails on an unexpected dialog
        QVERIFY(mainWindow->isVisible());
    }

    void restartStartsANewSetOfMissedWords()
    {
        open(4);
        miss();
        QCOMPARE(game->missedWords().size(), 1);
        button("cmdRestart")->click();
        QVERIFY(game->missedWords().isEmpty());
    }

    void playingAgainPlaysOnlyTheMissedWords_data()
    {
        theMissedWordsAreOfferedOnceEach_data();
    }
    void playingAgainPlaysOnlyTheMissedWords()
    {
        QFETCH(QString, how);
        open(12);
        endGame(how, [](QDialog &d) { child<QPushButton>(&d, "cmdPlayMissed")->click(); });
        game = frmJumblix::loaded();
        QVERIFY(game);
        QVERIFY(game->isVisible());
        QVERIFY(!mainWindow->isVisible()); // as in any game
        QCOMPARE(clue(), QString("Only the words you missed. Please click Start to begin."));
        QCOMPARE(child<QLabel>("lblNumLifes")->text(), QString("5"));
        QVERIFY(game->missedWords().isEmpty());

        button("cmdStart")->click();
        QCOMPARE(int(m().WordOrderCount), int(missedInOrder.size()));
        const QSet<qint16> pool = missedPositions();
        QSet<qint16> played;
        // Two rounds through the order: the new order is drawn from the same words.
        for (int i = 0; i < 2 * missedInOrder.size(); ++i) {
            QVERIFY2(pool.contains(m().CurrentList.CurrentWord()), qPrintable(currentWord()));
            played << m().CurrentList.CurrentWord();
            hit();
        }
        QCOMPARE(played, pool);
        QCOMPARE(m().GameScore, qint16(2 * missedInOrder.size() * 4)); // "wordN" earns 4 points each
    }

    void quickFlashShowsOnlyTheMissedWords_data()
    {
        theMissedWordsAreOfferedOnceEach_data();
    }
    void quickFlashShowsOnlyTheMissedWords()
    {
        QFETCH(QString, how);
        open(12);
        QStringList cards;
        int deck = 0;
        endGame(how, [&](QDialog &d) {
            tk->expectModal("dlgQuickFlash", [&](QDialog &flash) {
                deck = m().WordOrderCount;
                for (int i = 0; i < deck; ++i) {
                    cards << child<QTextEdit>(&flash, "txtWord")->toPlainText();
                    child<QPushButton>(&flash, "cmdNext")->click();
                }
            });
            child<QPushButton>(&d, "cmdFlashMissed")->click();
        });
        QCOMPARE(deck, int(missedInOrder.size()));
        cards.sort();
        QStringList expected = missedInOrder;
        expected.sort();
        QCOMPARE(cards, expected); // each missed word once, no other
        if (how == "quit")
            QVERIFY(mainWindow->isVisible());
        else
            QCOMPARE(clue(), QString("Please click Restart to shuffle."));
    }

    void theMissedWordsAreSavedAsANewList()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("missed.vcb");
        open(6);
        quitWithTwoMisses([&](QDialog &d) {
            tk->expectSaveDialog(target);
            tk->expectMessage(target + " has been saved.");
            child<QPushButton>(&d, "cmdSaveMissed")->click();
            QVERIFY(d.isVisible()); // saved, and the other two ways stay open
            child<QPushButton>(&d, "cmdClose")->click();
        });
        QCOMPARE(tk->saveRequests.size(), 1);
        const FileDialogRequest &r = tk->saveRequests.first();
        QCOMPARE(r.title, QString("Save Missed Words As"));
        QCOMPARE(r.filter, QString("Vocab Data (*.vcb)|*.vcb|All files (*.*)|*.*"));
        QCOMPARE(r.defaultExt, QString("vcb"));
        QVERIFY(r.confirmOverwrite);
        QCOMPARE(r.initialDir, paths::myListsFolder());

        QList<VocabEntry> saved;
        QString error;
        QVERIFY2(listfile::readFile(target, saved, error), qPrintable(error));
        QCOMPARE(saved.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const qint16 p = qint16(missedInOrder[i].mid(4).toInt());
            QCOMPARE(saved[i], m().CurrentList.entries().at(p - 1)); // word, definition and sentence
        }
        QVERIFY(!m().ListChanged); // the open list is not touched

        // The new list's words keep what was learnt of them: both were missed.
        HistoryStore store;
        store.listOpened(target, saved);
        for (const VocabEntry &e : std::as_const(saved))
            QCOMPARE(store.history.state(e), (learning::CardState{1, tk->todayDate.addDays(1)}));
        QCOMPARE(store.history.cards.size(), 2);
    }

    void aSaveThatCannotWriteSaysWhyAndKeepsTheChoices()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("no such folder/missed.vcb");
        QString error;
        QVERIFY(!listfile::writeFile(target, {VocabEntry{"x", "y", "z"}}, error));
        open(6);
        quitWithTwoMisses([&](QDialog &d) {
            tk->expectSaveDialog(target);
            tk->expectMessage(error);
            tk->expectSaveDialog(QString()); // cancelled: nothing said
            child<QPushButton>(&d, "cmdSaveMissed")->click();
            QVERIFY(d.isVisible());
            child<QPushButton>(&d, "cmdSaveMissed")->click();
            child<QPushButton>(&d, "cmdClose")->click();
        });
        QVERIFY(!QFile::exists(target));
    }

    // A word solved without a hint letter counts as known; one solved after a
    // hint letter counts for nothing; a miss counts as not yet.
    void gameAnswersMoveTheWordsBoxes()
    {
        open(6);
        const auto entryOf = [](qint16 p) { return m().CurrentList.entries().at(p - 1); };
        const qint16 known = m().CurrentList.CurrentWord();
        hit();
        const qint16 hinted = m().CurrentList.CurrentWord();
        for (int i = 0; i < 10; ++i) // the first hint letter of a five-letter word comes after 8 seconds
            QMetaObject::invokeMethod(game, "Timer1_Timer", Qt::DirectConnection);
        QVERIFY(game->cmdLetters(13)->isVisible());
        hit();
        const qint16 missed = m().CurrentList.CurrentWord();
        miss();
        const learning::History &h = m().Learning.history;
        QCOMPARE(h.state(entryOf(known)), (learning::CardState{2, tk->todayDate.addDays(2)}));
        QCOMPARE(h.state(entryOf(hinted)), learning::CardState{});
        QCOMPARE(h.state(entryOf(missed)), (learning::CardState{1, tk->todayDate.addDays(1)}));
        QCOMPARE(h.answersPerDay.value(tk->todayDate), 2);
    }
};

JUMBLIX_TEST_MAIN(tst_MissedWords)
#include "tst_missedwords.moc"
