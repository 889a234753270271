/*
 * Runs review sessions the way a user would, with clicks and keys, and checks which words are
 * asked, what each answer does to a word's box and due date, and what reaches the history file. A
 * test opens a list through openList(), tells the scripted toolkit which dialogs and messages to
 * expect, and only then triggers the command. The function given to expectModal() acts on the
 * dialog while the command is still running, so checks on the outcome follow the trigger. They
 * read the model in memory, and some read the saved file back as well. Each test gets a new main
 * window and starts without stored history or settings.
 */
#include "dlgquickflash.h"
#include "dlgreview.h"
#include "flashcard.h"
#include "frmmain.h"
#include "historyfile.h"
#include "listfile.h"
#include "testmain.h"
#include "windowfixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

// A review session driven by clicks and keys, with the scripted toolkit
// answering its messages; opened from the Game menu and from Quick Flash.
class tst_dlgReview : public QObject, WindowFixture {
    Q_OBJECT

    QPointer<frmMain> w;
    // Lives as long as the test object, so two tests that open lists of the same size use the same
    // path, such as review2.vcb. Clearing the history in init() keeps the second from starting
    // with the first one's answers.
    QTemporaryDir lists;
    QWidget *windowUnderTest() const override { return w; }

    // Counts from 1, so that entry(2) is the word w2 as long as nothing has been deleted or
    // edited.
    static VocabEntry entry(int i) { return m().CurrentList.entries().at(i - 1); }
    // Looks the card up by the entry's present text in the history held in memory, not in the
    // file.
    static learning::CardState state(int i) { return m().Learning.history.state(entry(i)); }

    // Words w1..wn saved to a list file and opened through File > Open, so
    // the review's answers go into that list's history file.
    void openList(int n, const std::function<void(learning::History &)> &prepare = {})
    {
        QList<VocabEntry> entries;
        for (int i = 1; i <= n; ++i)
            entries << VocabEntry{QStringLiteral("w%1").arg(i), QStringLiteral("d%1").arg(i), QString()};
        const QString path = lists.filePath(QStringLiteral("review%1.vcb").arg(n));
        QString error;
        QVERIFY(listfile::writeFile(path, entries, error));
        // The history file has to exist before the list is opened below, and its name is derived
        // from the list's path. Without a prepare function no file is written and all the words
        // are new.
        if (prepare) {
            learning::History h;
            h.listPath = path;
            prepare(h);
            QVERIFY(historyfile::writeFile(paths::historyFolder() + '/' + historyfile::fileNameFor(path), h, error));
        }
        // Both answers are announced first, because the message and the file dialog come up inside
        // trigger().
        tk->expectMessage("End current lesson?", MsgResult::OK);
        tk->expectOpenDialog(path);
        child<QAction>("mnuOpen")->trigger();
        QCOMPARE(m().CurrentList.NumWords(), qint16(n));
    }
    static void setState(learning::History &h, int i, int box, int dueInDays, const QDate &today)
    {
        // The key is made from the same word and definition texts that openList() writes; if one
        // pattern changes, the other must too, or the card belongs to no word. A negative
        // dueInDays makes the word overdue.
        h.cards.insert(learning::entryKey(QStringLiteral("w%1").arg(i), QStringLiteral("d%1").arg(i)),
                       {box, today.addDays(dueInDays)});
    }

    static QString question(QDialog &d) { return child<QTextEdit>(&d, "txtQuestion")->toPlainText(); }
    static QString shownAnswer(QDialog &d) { return child<QTextEdit>(&d, "txtAnswer")->toPlainText(); }
    static QPushButton *button(QDialog &d, const char *name) { return child<QPushButton>(&d, name); }
    static void key(QDialog &d, Qt::Key k)
    {
        // A real key goes to the focused widget, so the dialog's buttons and text boxes get their
        // chance to take it. If the focus is elsewhere, the dialog itself receives the key. Tests
        // that use this activate the dialog first, since focus depends on the active window.
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target && target->window() == &d ? target : &d, k);
    }

private Q_SLOTS:
    void init()
    {
        QDir(paths::dataFolder()).removeRecursively(); // no history left by an earlier test
        QFile::remove(paths::settingsFile());          // nor Definition first
        start();
        w = new frmMain;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    void cleanup()
    {
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Of four words, w2 is overdue, w3 is not yet due, and w1 and w4 have no card, which makes
    // them due as new words. That leaves three questions: w2, w1, w4.
    void aReviewAsksTheDueWordsAndMovesTheirBoxes()
    {
        const QDate today = tk->todayDate;
        openList(4, [&](learning::History &h) {
            setState(h, 2, 3, -1, today); // overdue: asked first
            setState(h, 3, 2, 3, today);  // not due for three days
        });
        QStringList asked;
        tk->expectModal("dlgReview", [&](QDialog &d) {
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QCOMPARE(d.windowTitle(), QString("Review due words"));
            QCOMPARE(child<QLabel>(&d, "lblProgress")->text(), QString("Word 1 of 3"));
            asked << question(d);
            QCOMPARE(shownAnswer(d), QString());
            QVERIFY(!button(d, "cmdKnew")->isEnabled());
            button(d, "cmdReveal")->click();
            QCOMPARE(shownAnswer(d), QString("d2"));
            button(d, "cmdKnew")->click();

            asked << question(d);
            key(d, Qt::Key_2); // no answer before the definition is shown
            QCOMPARE(question(d), QString("w1"));
            key(d, Qt::Key_Return); // shows it
            QCOMPARE(shownAnswer(d), QString("d1"));
            key(d, Qt::Key_Return); // and then does nothing
            key(d, Qt::Key_Enter);
            // In a QDialog, Return normally clicks a focused push button. The question must still
            // be w1 afterwards, or a habitual second Return would count as an answer.
            button(d, "cmdKnew")->setFocus(); // not even on an answer button
            key(d, Qt::Key_Return);
            QCOMPARE(question(d), QString("w1"));
            // Key 2 answers "not yet" and key 1, used for the last word, answers "known".
            key(d, Qt::Key_2);

            asked << question(d);
            QCOMPARE(child<QLabel>(&d, "lblProgress")->text(), QString("Word 3 of 3"));
            key(d, Qt::Key_Space);
            key(d, Qt::Key_Space); // a second Space answers nothing either
            QCOMPARE(question(d), QString("w4"));
            // Announced before the last answer, since the message appears while that key is being
            // handled. w2 and w4 were known, w1 was not.
            tk->expectMessage("Review finished: 2 known, 1 not yet.");
            key(d, Qt::Key_1);
            QVERIFY(!d.isVisible());
        });
        child<QAction>("mnuReviewDue")->trigger();
        QCOMPARE(asked, QStringList({"w2", "w1", "w4"}));
        // A known word goes up one box: w2 from 3 to 4, due in 8 days, and the new w4 from 1 to 2,
        // due in 2 days. The new w1, not known, stays in box 1 and comes back tomorrow. w3 was not
        // asked and keeps its card.
        QCOMPARE(state(2), (learning::CardState{4, today.addDays(8)}));
        QCOMPARE(state(1), (learning::CardState{1, today.addDays(1)}));
        QCOMPARE(state(4), (learning::CardState{2, today.addDays(2)}));
        QCOMPARE(state(3), (learning::CardState{2, today.addDays(3)}));

        // Every answer went into the list's history file at once.
        learning::History saved;
        QString error;
        QCOMPARE(historyfile::readFile(m().Learning.filePath(), saved, error), historyfile::ReadResult::Read);
        QCOMPARE(saved.cards, m().Learning.history.cards);
        // Both kinds of answer count towards the day: two known and one not yet.
        QCOMPARE(saved.answersPerDay.value(today), 3);
    }

    // Set to "Definition first" in Quick Flash, the review asks the
    // definition and reveals the word.
    void theReviewFollowsDefinitionFirst()
    {
        // Must be set before the dialog opens, because the frame title and the first question are
        // checked as soon as it does.
        flashcard::setDefinitionFirst(true);
        openList(1);
        tk->expectModal("dlgReview", [&](QDialog &d) {
            QCOMPARE(child<QGroupBox>(&d, "Frame1")->title(), QString("Definition"));
            QCOMPARE(question(d), QString("d1"));
            button(d, "cmdReveal")->click();
            QCOMPARE(shownAnswer(d), QString("w1"));
            tk->expectMessage("Review finished: 1 known, 0 not yet.");
            button(d, "cmdKnew")->click();
        });
        child<QAction>("mnuReviewDue")->trigger();
        QCOMPARE(state(1).box, 2);
    }

    void escapeEndsTheReviewWithoutAnAnswer()
    {
        openList(2);
        tk->expectModal("dlgReview", [&](QDialog &d) {
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // The definition is on show when Escape is pressed, so this also proves that revealing
            // alone makes no card and adds nothing to the day's count.
            key(d, Qt::Key_Space);
            key(d, Qt::Key_Escape);
            QVERIFY(!d.isVisible());
        });
        child<QAction>("mnuReviewDue")->trigger();
        QVERIFY(m().Learning.history.cards.isEmpty());
        QVERIFY(m().Learning.history.answersPerDay.isEmpty());
    }

    void nothingDueSaysWhenTheNextWordFallsDue_data()
    {
        QTest::addColumn<bool>("fromQuickFlash");
        QTest::newRow("Game menu") << false;
        QTest::newRow("Quick Flash") << true;
    }
    void nothingDueSaysWhenTheNextWordFallsDue()
    {
        QFETCH(bool, fromQuickFlash);
        const QDate today = tk->todayDate;
        openList(2, [&](learning::History &h) {
            // w1 falls due in nine days and w2 in three. The message must name w2's date, the
            // nearest one, even though w2 comes second in the list.
            setState(h, 1, 4, 9, today);
            setState(h, 2, 2, 3, today);
        });
        const QString message = "No words are due for review today. The next word falls due on 12/20/2004.";
        if (fromQuickFlash) {
            tk->expectModal("dlgQuickFlash", [&](QDialog &d) {
                // Announced inside the Quick Flash dialog, because the message comes up when its
                // review button is clicked. The dialog then has to be closed here, or the click
                // that opened it would never return.
                tk->expectMessage(message);
                child<QPushButton>(&d, "cmdReview")->click();
                d.close();
            });
            child<QPushButton>("cmdQuickFlash")->click();
        } else {
            tk->expectMessage(message);
            child<QAction>("mnuReviewDue")->trigger();
        }
    }

    void quickFlashReviewsAndGoesOnWithItsCard()
    {
        openList(3);
        tk->expectModal("dlgQuickFlash", [&](QDialog &d) {
            // Read before the review starts, for comparison with the list's cursor once the review
            // has closed.
            const QString card = child<QTextEdit>(&d, "txtWord")->toPlainText();
            tk->expectModal("dlgReview", [](QDialog &r) {
                for (int i = 0; i < 3; ++i) {
                    child<QPushButton>(&r, "cmdReveal")->click();
                    // The third word is revealed but left unanswered when the review closes. Three
                    // reveals and two answers therefore leave two cards, the number checked at the
                    // end.
                    if (i == 2)
                        break;
                    child<QPushButton>(&r, "cmdNotYet")->click();
                }
                r.close();
            });
            child<QPushButton>(&d, "cmdReview")->click();
            // The list's cursor is back on the card on show.
            QCOMPARE(m().CurrentList.Word(), card);
            d.close();
        });
        child<QPushButton>("cmdQuickFlash")->click();
        QCOMPARE(m().Learning.history.cards.size(), 2);
    }

    // Only a message is announced, no dialog, so the command has to stop before opening the
    // review.
    void anEmptyListHasNothingToReview()
    {
        tk->expectMessage("Your current wordlist is empty");
        child<QAction>("mnuReviewDue")->trigger();
    }

    // Through the main window's grid: an edited word keeps its history, a
    // deleted one drops it, and both are written at once.
    void editingAndDeletingInTheGridFollowTheHistory()
    {
        const QDate today = tk->todayDate;
        openList(3, [&](learning::History &h) {
            setState(h, 1, 3, 2, today);
            setState(h, 2, 4, 5, today);
        });
        auto *grid = child<QTableView>("MSFlexGrid1");
        // Rows and columns count from 1 here and from 0 in the model. The click goes to the
        // viewport, the widget in which a table view receives mouse events on its cells.
        const auto clickCell = [grid](int row, int col) {
            const QRect cell = grid->visualRect(grid->model()->index(row - 1, col - 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        };
        clickCell(1, 1);
        auto *word = child<QLineEdit>("txtWord");
        word->setText("one");
        // With a row selected by the click, this button stores the edit in that row instead of
        // adding a word. The count of 2 after one deletion confirms that the list still had three
        // words.
        child<QPushButton>("cmdAdd")->click();
        QCOMPARE(entry(1).Word, QString("one"));

        clickCell(2, 1);
        tk->expectMessage("Are you sure you want to delete 'w2' ?", MsgResult::Yes, MsgButtons::YesNo);
        child<QPushButton>("cmdDelete")->click();
        QCOMPARE(m().CurrentList.NumWords(), qint16(2));

        learning::History saved;
        QString error;
        QCOMPARE(historyfile::readFile(m().Learning.filePath(), saved, error), historyfile::ReadResult::Read);
        // Cards are keyed by text, so renaming w1 to "one" has to move its card to a new key with
        // box and due date unchanged. The old key, like that of the deleted w2, must give the
        // default state again.
        QCOMPARE(saved.state(VocabEntry{"one", "d1", ""}), (learning::CardState{3, today.addDays(2)}));
        QCOMPARE(saved.state(VocabEntry{"w1", "d1", ""}), learning::CardState{});
        QCOMPARE(saved.state(VocabEntry{"w2", "d2", ""}), learning::CardState{});
        // Only the card of "one" is left; w3 never had one.
        QCOMPARE(saved.cards.size(), 1);
    }
};

JUMBLIX_TEST_MAIN(tst_dlgReview)
#include "tst_dlgreview.moc"
