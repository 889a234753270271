/*
 * Takes the dialog that follows a wrong answer through its two states. It opens folded with the
 * correct word in view; Down unfolds it, hides the word and offers a field to type it from memory;
 * OK then accepts a match or names the word in a message and stays open. Each test calls open()
 * first, which puts the word into the current list before the dialog is fetched, and later reads
 * the state from the window's height and its child widgets.
 */
#include "dlgincorrectanswer.h"
#include "testmain.h"
#include "twips.h"
#include "windowfixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// The review after a miss: fold, unfold, and the check of the word typed from memory.
class tst_dlgIncorrectAnswer : public QObject, WindowFixture {
    Q_OBJECT

    QPointer<dlgIncorrectAnswer> dlg;
    QWidget *windowUnderTest() const override { return dlg; }

    void open(const QString &word, const QString &definition = QStringLiteral("a small animal"))
    {
        // The word must be in the list before the dialog is fetched and shown, because its labels
        // are filled from it.
        Module1::get().CurrentList.AddVocab(word, definition, "The cat sleeps.");
        dlg = dlgIncorrectAnswer::instance();
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
    }

    // The state is judged by an exact height, converted from twips to pixels. A window at some
    // height in between is neither folded nor unfolded, so both checks would fail.
    bool folded() { return dlg->height() == twips::toPixelsY(2535); }
    bool unfolded() { return dlg->height() == twips::toPixelsY(7100); }

private Q_SLOTS:
    void init() { start(); }
    void cleanup()
    {
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void escapeDoesNotSkipTheReview_data()
    {
        QTest::addColumn<bool>("unfold");
        QTest::newRow("folded") << false;
        QTest::newRow("unfolded") << true;
    }
    void escapeDoesNotSkipTheReview()
    {
        QFETCH(bool, unfold);
        open("cat");
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        if (unfold)
            child<QPushButton>("cmdDown")->click();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dlg.data(), Qt::Key_Escape);
        QVERIFY(dlg->isVisible());
        // Escape must leave the fold alone as well: it neither closes the dialog nor works as Up
        // or Down.
        QCOMPARE(unfolded(), unfold);
    }

    void opensFoldedWithTheWord()
    {
        open("cat");
        QCOMPARE(dlg->objectName(), QString("dlgIncorrectAnswer"));
        QCOMPARE(dlg->windowTitle(), QString("Incorrect Answer"));
        QVERIFY(folded());
        QCOMPARE(child<QLabel>("lblAnswerIs")->text(), QString("The correct answer is: cat"));
        QVERIFY(child<QLabel>("lblAnswerIs")->isVisible());
        QCOMPARE(child<QLabel>("lblDefinition")->text(), QString("a small animal"));
        QVERIFY(child<QPushButton>("cmdDown")->isVisible());
        // The default button follows the state, Down while folded and OK while unfolded, so Return
        // leads to the next step of the review.
        QVERIFY(child<QPushButton>("cmdDown")->isDefault());
        QVERIFY(!child<QPushButton>("cmdUp")->isVisible());
        QVERIFY(!child<QPushButton>("cmdOK")->isDefault());
        QCOMPARE(child<QGroupBox>("Frame1")->title(), QString("Reinforce you knowledge:"));
        QCOMPARE(child<QPushButton>("cmdOK")->text(), QString("&OK"));
        QCOMPARE(child<QLineEdit>("txtUserAnswer")->maxLength(), 50);
        QCOMPARE(child<QLineEdit>("txtUserAnswer")->font().family(), QString("Times New Roman"));
    }

    void definitionSizeFollowsItsLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("pointSize");
        // The limit lies between these rows: 100 characters still get 18 points, while 101 drop to
        // 14 points.
        QTest::newRow("100") << 100 << 18;
        QTest::newRow("101") << 101 << 14;
    }
    void definitionSizeFollowsItsLength()
    {
        QFETCH(int, length);
        open("cat", QString(length, 'x'));
        QTEST(child<QLabel>("lblDefinition")->font().pointSize(), "pointSize");
    }

    void unfoldHidesTheWordAndFoldShowsIt()
    {
        open("cat");
        child<QPushButton>("cmdDown")->click();
        QVERIFY(unfolded());
        // The answer has to be out of sight while the field is open, or it could simply be copied.
        QVERIFY(!child<QLabel>("lblAnswerIs")->isVisible());
        QVERIFY(child<QPushButton>("cmdUp")->isVisible());
        QVERIFY(!child<QPushButton>("cmdDown")->isVisible());
        QVERIFY(child<QPushButton>("cmdOK")->isDefault());
        QVERIFY(!child<QPushButton>("cmdDown")->isDefault());
        QVERIFY(child<QLineEdit>("txtUserAnswer")->hasFocus());
        QVERIFY(child<QGroupBox>("Frame1")->isVisible());

        child<QPushButton>("cmdUp")->click();
        QVERIFY(folded());
        QVERIFY(child<QLabel>("lblAnswerIs")->isVisible());
        // Folded away means out of the keyboard's reach too, not only out of sight.
        QVERIFY(!child<QGroupBox>("Frame1")->isVisible());
        // Qt passes over hidden widgets when Tab moves the focus, so hiding the frame takes the
        // field inside it out of the round. Repeated presses check that it is not reached at a
        // later stop either.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(!child<QLineEdit>("txtUserAnswer")->hasFocus());
        }
        QVERIFY(child<QPushButton>("cmdDown")->isDefault());
        QVERIFY(!child<QPushButton>("cmdOK")->isDefault());
        QVERIFY(!child<QPushButton>("cmdUp")->isVisible());
    }

    void okChecksTheTrimmedWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("closes");
        // Spaces are trimmed on both sides of the comparison, so " cat " matches "cat" and a
        // stored "cat " matches "cat". Beyond that the match is exact: "Cat" is refused.
        QTest::newRow("spaces around") << "cat" << " cat " << true;
        QTest::newRow("letter case") << "cat" << "Cat" << false;
        QTest::newRow("stored with a trailing space") << "cat " << "cat" << true;
        QTest::newRow("empty") << "cat" << "" << false;
        QTest::newRow("another word") << "cat" << "act" << false;
    }
    void okChecksTheTrimmedWord()
    {
        QFETCH(QString, word);
        QFETCH(QString, typed);
        QFETCH(bool, closes);
        open(word);
        child<QPushButton>("cmdDown")->click();
        child<QLineEdit>("txtUserAnswer")->setText(typed);
        // The message is scripted before the click that raises it, and only for the rows that are
        // refused. A match must close without one.
        if (!closes)
            tk->expectMessage("The correct word is: '" + word + "'", MsgResult::OK, MsgButtons::OK);
        child<QPushButton>("cmdOK")->click();
        QCOMPARE(dlg->isVisible(), !closes);
        if (closes) {
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
            // Unloaded: the next miss gets a fresh dialog.
            QVERIFY(dlgIncorrectAnswer::instance() != dlg.data());
            // The comparison above obtained a second dialog that dlg does not hold, so the test
            // removes it itself.
            delete dlgIncorrectAnswer::instance();
        } else {
            // A refused answer stays in the field with the keyboard on it, so it can be corrected
            // without typing it all again.
            QCOMPARE(child<QLineEdit>("txtUserAnswer")->text(), typed);
            QVERIFY(child<QLineEdit>("txtUserAnswer")->hasFocus());
        }
    }

    void returnUnfoldsThenPressesOk()
    {
        open("cat");
        // The focus is looked up at each press, because folding and unfolding move it. A widget
        // remembered from the first press could be hidden by the next.
        const auto returnKey = [this] {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dlg.data(), Qt::Key_Return);
        };
        returnKey();
        QVERIFY(unfolded());
        // While unfolded, OK is the default button. Without this focus change Return would go to
        // the field and press OK on an empty answer.
        child<QPushButton>("cmdUp")->setFocus();
        returnKey(); // the focused Up button folds
        QVERIFY(folded());
        returnKey(); // and Return unfolds again
        QVERIFY(unfolded());
        QTest::keyClicks(child<QLineEdit>("txtUserAnswer"), "cat");
        QTest::keyClick(child<QLineEdit>("txtUserAnswer"), Qt::Key_Return);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
    }
};

JUMBLIX_TEST_MAIN(tst_dlgIncorrectAnswer)
#include "tst_dlgincorrectanswer.moc"
