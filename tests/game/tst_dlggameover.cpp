/*
 * Drives the game-over dialog through its widgets and compares three views of one table: the label
 * texts, the shared TopTen in Module1 and the bytes on disk. Opening ranks GameScore unless the
 * table is only viewed, Enter stores the name and writes the file, and closing clears a score that
 * was ranked. The score and the view-only flag must therefore be set before the dialog is asked
 * for. Expected file contents are built here byte by byte, so they do not lean on the writer being
 * tested.
 */
#include "dlggameover.h"
#include "qttoolkit.h"
#include "testmain.h"
#include "topten.h"
#include "windowfixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtEndian>

#include <cstring>

// The top-ten table: ranking a score as the dialog opens, the name, Reset,
// Close and the file it writes.
class tst_dlgGameOver : public QObject, WindowFixture {
    Q_OBJECT

    QPointer<dlgGameOver> dlg;
    // QPointer becomes null when the dialog is deleted, so the fixture gets null and not a
    // dangling pointer.
    QWidget *windowUnderTest() const override { return dlg; }

    static QString topTenPath() { return paths::mapFixedPath(paths::kTopTenFile); }
    static constexpr double kToday = 38338; // 17 December 2004, the scripted toolkit's today

    // A file that is absent or can't be opened gives the same empty result as an empty one, so
    // tests that care whether the file is there ask QFile::exists.
    static QByteArray fileBytes()
    {
        QFile f(topTenPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // One record as the file holds it, built by hand from the format.
    static QByteArray record(double date, const QByteArray &name, qint16 score)
    {
        // The layout is an 8-byte date, a 2-byte name length, the name and a 2-byte score, all
        // little-endian. A record is thus 12 bytes plus the name: 15 for "Ann".
        QByteArray out(8, '\0');
        quint64 bits;
        // Copying the bits into an integer allows the byte order to be fixed, so the expected
        // bytes are the same on a big-endian machine.
        std::memcpy(&bits, &date, 8);
        qToLittleEndian(bits, out.data());
        char buf[2];
        qToLittleEndian(quint16(name.size()), buf);
        out.append(buf, 2);
        out.append(name);
        qToLittleEndian(score, buf);
        out.append(buf, 2);
        return out;
    }

    static TopTenTable fullTable()
    {
        // Scores fall in steps of 5 from 50 to 5, and the dates rise by a day from 38000, which is
        // 01/14/2004. P4 therefore shows 01/17/2004 and P10 shows 01/23/2004.
        TopTenTable t{};
        const int scores[] = {50, 45, 40, 35, 30, 25, 20, 15, 10, 5};
        for (int i = 0; i < 10; ++i)
            t[i] = TopTenEntry{38000.0 + i, QStringLiteral("P%1").arg(i + 1), qint16(scores[i])};
        return t;
    }

    dlgGameOver *open(qint16 gameScore, bool viewOnly = false)
    {
        // Both values go in before the dialog is fetched and shown, because they decide whether it
        // ranks the score and which buttons it offers.
        Module1::get().GameScore = gameScore;
        Module1::get().TopTenViewOnly = viewOnly;
        dlg = dlgGameOver::instance();
        dlg->show();
        // Only a warning is possible here: QVERIFY returns without a value, which a function
        // returning a pointer does not allow.
        if (!QTest::qWaitForWindowExposed(dlg))
            qWarning("dialog not exposed");
        return dlg;
    }

    // Labels are numbered from 1 and the table from 0, so lines().at(3) is lblTop10(4) and shows
    // TopTen[3].
    QStringList lines() const
    {
        QStringList out;
        for (int i = 1; i <= 10; ++i)
            out << dlg->lblTop10(i)->text();
        return out;
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup()
    {
        const QStringList problems = finish();
        QDir(topTenPath()).removeRecursively(); // left by the write-failure case
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void firstGameTakesTheTopAndStoresTheTrimmedName()
    {
        open(7);
        QCOMPARE(dlg->objectName(), QString("dlgGameOver"));
        QCOMPARE(dlg->windowTitle(), QString("And the Champion is..."));
        QCOMPARE(dlg->lblTitle()->text(), QString("Game Over.  Let's play again!!!"));
        QCOMPARE(dlg->lblTitle()->font().family(), QString("Bookman Old Style"));
        QCOMPARE(dlg->newRank(), qint16(1));
        QCOMPARE(lines(), QStringList({"12/17/2004   7 : ", "", "", "", "", "", "", "", "", ""}));
        QVERIFY(dlg->txtName(1)->isVisible());
        QVERIFY(dlg->txtName(1)->hasFocus());
        QCOMPARE(dlg->txtName(1)->maxLength(), 22);
        QVERIFY(dlg->cmdEnter()->isVisible());
        QVERIFY(!dlg->cmdClose()->isVisible());
        QVERIFY(!dlg->cmdReset()->isEnabled());
        // This is a reference to the live table, so the check of t[0] after Enter sees the stored
        // name. The nine unused places already carry today's date, although their lines stay
        // blank.
        const TopTenTable &t = Module1::get().TopTen;
        for (int i = 1; i < 10; ++i)
            QCOMPARE(t[i], (TopTenEntry{kToday, QString(), 0}));

        QTest::keyClicks(dlg->txtName(1), "  Ann ");
        QTest::keyClick(dlg->txtName(1), Qt::Key_Return); // Enter is the default button
        QCOMPARE(t[0], (TopTenEntry{kToday, "Ann", 7}));
        QCOMPARE(lines().first(), QString("12/17/2004   7 :   Ann"));
        QVERIFY(!dlg->txtName(1)->isVisible());
        QVERIFY(!dlg->cmdEnter()->isVisible());
        QVERIFY(dlg->cmdClose()->isVisible());
        QVERIFY(dlg->cmdClose()->isDefault());
        QVERIFY(dlg->cmdReset()->isEnabled());

        // The file always has ten records, so one name makes it 15 + 9 * 12 = 123 bytes.
        QByteArray expected = record(kToday, "Ann", 7);
        for (int i = 1; i < 10; ++i)
            expected += record(kToday, "", 0);
        QCOMPARE(fileBytes(), expected);

        // The next Return closes the table; it must not store the name again.
        QFile::remove(topTenPath());
        // With the file removed first, a second write would show up as the file coming back. The
        // key goes to whatever has the focus now, since the name field is hidden.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!dlg->isVisible());
        QVERIFY(!QFile::exists(topTenPath()));
    }

    void escapeNeverThrowsAwayANewRecord_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("viewOnly");
        QTest::addColumn<bool>("enterFirst");
        QTest::addColumn<bool>("staysOpen");
        // Only a ranked score whose name has not been entered keeps the dialog open. In the other
        // rows Escape has nothing to lose.
        QTest::newRow("name being typed") << 7 << false << false << true;
        QTest::newRow("name entered") << 7 << false << true << false;
        QTest::newRow("only viewed") << 7 << true << false << false;
        QTest::newRow("no score to rank") << 0 << false << false << false;
    }
    void escapeNeverThrowsAwayANewRecord()
    {
        QFETCH(int, score);
        QFETCH(bool, viewOnly);
        QFETCH(bool, enterFirst);
        QFETCH(bool, staysOpen);
        open(qint16(score), viewOnly);
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        // The rank is 0 when the table is only viewed or the score is 0, and then there is no name
        // field to type into.
        if (dlg->newRank() >= 1)
            QTest::keyClicks(dlg->txtName(dlg->newRank()), "Ann");
        if (enterFirst)
            dlg->cmdEnter()->click();
        // The dialog itself takes the key if no widget has the focus, because keyClick needs a
        // widget to send to.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dlg.data(), Qt::Key_Escape);
        QCOMPARE(dlg->isVisible(), staysOpen);
        if (!staysOpen)
            return;
        // The name typed so far is still there and is stored by Enter.
        QCOMPARE(dlg->txtName(1)->text(), QString("Ann"));
        QTest::keyClick(dlg->txtName(1), Qt::Key_Return);
        QCOMPARE(Module1::get().TopTen[0], (TopTenEntry{kToday, "Ann", 7}));
        QVERIFY(QFile::exists(topTenPath()));
    }

    // With no name to enter, Return closes the table: the keyboard is on Close,
    // not on the hidden Enter.
    void returnClosesATableWithNothingToName_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("viewOnly");
        QTest::newRow("viewed from the game (Enter swapped for Close)") << 7 << true;
        QTest::newRow("score below a full table") << 1 << false;
    }
    void returnClosesATableWithNothingToName()
    {
        QFETCH(int, score);
        QFETCH(bool, viewOnly);
        Module1 &m = Module1::get();
        // The steps of open() are spelled out here because the buttons have to be swapped after
        // the dialog is created but before it is shown.
        m.TopTen = fullTable();
        m.GameScore = qint16(score);
        m.TopTenViewOnly = viewOnly;
        dlg = dlgGameOver::instance();
        if (viewOnly) {
            // What the game window's Top 10 button does before showing it.
            dlg->cmdEnter()->hide();
            dlg->cmdClose()->show();
        }
        dlg->show();
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), QString("cmdClose"));
        QTest::keyClick(focused, Qt::Key_Return);
        // Closing may leave the dialog hidden or already deleted, and either counts as closed.
        QVERIFY(!dlg || !dlg->isVisible());
    }

    void linesShowTheWholeYearInTheUsersFormat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("line");
        QTest::newRow("month first") << "en_US" << "12/18/2026   42 :   Ann";
        QTest::newRow("day first, dots") << "de_DE" << "18.12.2026   42 :   Ann";
        QTest::newRow("already four digits") << "en_GB" << "18/12/2026   42 :   Ann";
        QTest::newRow("year first") << "ja_JP" << "2026/12/18   42 :   Ann";
    }
    void linesShowTheWholeYearInTheUsersFormat()
    {
        QFETCH(QString, locale);
        // The real toolkit's date text, with the user's locale.
        QtToolkit real;
        Toolkit *scripted = setToolkit(&real);
        // A default-constructed QLocale takes the default of this moment, so it has to be made
        // before setDefault to keep the old one.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        Module1::get().TopTen[0] = TopTenEntry{dateToDayCount(QDate(2026, 12, 18)), "Ann", 42};
        open(0, true);
        const QString line = dlg->lblTop10(1)->text();
        // The dialog goes while the real toolkit is still installed, and the comparison waits
        // until locale and toolkit are back. A failing QTEST returns at once; placed earlier, it
        // would leave the toolkit pointing at a local object that no longer exists.
        delete dlg;
        QLocale::setDefault(before);
        setToolkit(scripted);
        QTEST(line, "line");
    }

    void emptyNameWritesTenTwelveByteRecords()
    {
        open(12);
        dlg->cmdEnter()->click();
        QByteArray expected = record(kToday, "", 12);
        for (int i = 1; i < 10; ++i)
            expected += record(kToday, "", 0);
        // Without names each record is 8 + 2 + 2 bytes, and ten of them make 120. The nine unused
        // places are written too.
        QCOMPARE(expected.size(), 120);
        QCOMPARE(fileBytes(), expected);
    }

    void newScoreGoesBelowEqualOnes()
    {
        TopTenTable &t = Module1::get().TopTen;
        t = fullTable();
        t[1].Score = 40;
        t[2].Score = 40;
        t[3].Score = 30; // 50, 40, 40, 30, 30, ...
        open(40);
        // Three entries, 50, 40 and 40, are at least as high as the new 40, so it lands fourth,
        // ahead of the first 30.
        QCOMPARE(dlg->newRank(), qint16(4));
        QCOMPARE(t[3], (TopTenEntry{kToday, QString(), 40}));
        QCOMPARE(t[4].Name, QString("P4")); // the old fourth moved down
        QCOMPARE(lines().at(0), QString("01/14/2004   50 :   P1"));
        QCOMPARE(lines().at(3), QString("12/17/2004   40 : "));
        QCOMPARE(lines().at(4), QString("01/17/2004   30 :   P4"));
        QVERIFY(dlg->txtName(4)->isVisible());
        QVERIFY(!dlg->txtName(1)->isVisible());
    }

    void scoreOutsideTheTableIsOnlyShown()
    {
        Module1::get().TopTen = fullTable();
        // The tenth entry also has 5, and an equal score goes below it, which would be place
        // eleven. The rank is therefore 0 and nothing is inserted or written.
        open(5);
        QCOMPARE(dlg->newRank(), qint16(0));
        QCOMPARE(Module1::get().TopTen, fullTable());
        QCOMPARE(lines().at(9), QString("01/23/2004   5 :   P10"));
        QVERIFY(!dlg->cmdEnter()->isVisible());
        QVERIFY(dlg->cmdClose()->isVisible());
        QVERIFY(dlg->cmdReset()->isEnabled());
        QVERIFY(!QFile::exists(topTenPath()));
    }

    void viewOnlyNeverInsertsAndKeepsTheRunningScore()
    {
        TopTenTable two{};
        two[0] = TopTenEntry{38000, "Ann", 42};
        two[1] = TopTenEntry{38001, "Bob", 7};
        Module1::get().TopTen = two;
        // A score of 99 would take first place over Ann's 42 if it were ranked, so an unchanged
        // table shows that viewing skips the ranking.
        open(99, true);
        QCOMPARE(Module1::get().TopTen, two);
        QCOMPARE(lines(), QStringList({"01/14/2004   42 :   Ann", "01/15/2004   7 :   Bob", "", "", "", "", "", "",
                                       "", ""}));
        dlg->cmdClose()->click();
        QVERIFY(!dlg->isVisible());
        // Viewing happens while a game may still be running, so closing must not clear its score
        // as it does after a ranked game.
        QCOMPARE(Module1::get().GameScore, qint16(99));
    }

    void closingClearsTheRankedScore_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Close") << false;
        QTest::newRow("close box") << true;
    }
    void closingClearsTheRankedScore()
    {
        QFETCH(bool, closeBox);
        open(30);
        if (closeBox) {
            dlg->close();
        } else {
            dlg->cmdEnter()->click();
            dlg->cmdClose()->click();
        }
        QVERIFY(!dlg->isVisible());
        // A later Quit must not rank the same game again.
        QCOMPARE(Module1::get().GameScore, qint16(0));
        // Closed before Enter: the score stays in the table, unwritten until the next Enter or Reset.
        QCOMPARE(Module1::get().TopTen[0].Score, qint16(30));
        // Entering the name is what writes the file. The close box skips that step, so no file is
        // expected there.
        QCOMPARE(QFile::exists(topTenPath()), !closeBox);
        QVERIFY(dlgGameOver::instance() != dlg.data()); // the next opening loads afresh
        // The call above handed out another dialog, which dlg does not track, so it is deleted
        // here.
        delete dlgGameOver::instance();
    }

    void resetAsksFirst()
    {
        Module1::get().TopTen = fullTable();
        QFile f(topTenPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray old = toptenfile::serialize(fullTable());
        f.write(old);
        f.close();
        open(0);
        // A disabled button ignores click(), and then neither question would be asked.
        dlg->cmdReset()->setEnabled(true);

        // The answer has to be scripted before the click that raises the question. After No the
        // table, the file and the lines must all be as before.
        tk->expectMessage("Are you sure you want to reset the scores?", MsgResult::No, MsgButtons::YesNo);
        dlg->cmdReset()->click();
        QCOMPARE(Module1::get().TopTen, fullTable());
        QCOMPARE(fileBytes(), old);
        QCOMPARE(lines().at(0), QString("01/14/2004   50 :   P1"));

        tk->expectMessage("Are you sure you want to reset the scores?", MsgResult::Yes, MsgButtons::YesNo);
        dlg->cmdReset()->click();
        // Reset entries have today's date and score 0, yet their lines are blank and not a date
        // with a zero.
        QCOMPARE(lines(), QStringList(10, QString()));
        for (const TopTenEntry &e : Module1::get().TopTen)
            QCOMPARE(e, (TopTenEntry{kToday, QString(), 0}));
        const QByteArray bytes = fileBytes();
        // With empty names record i starts at i * 12, so the ten records cover just the first 120
        // bytes of the file.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(bytes.mid(i * 12, 12), record(kToday, "", 0));
        // The longer old file keeps its bytes after the ten records.
        QCOMPARE(bytes.mid(120), old.mid(120));
    }

    void nameInAnyScriptIsKept()
    {
        open(9);
        dlg->txtName(1)->setText(QStringLiteral("Σοφία ☃"));
        dlg->cmdEnter()->click();
        QCOMPARE(Module1::get().TopTen[0].Name, QStringLiteral("Σοφία ☃"));
        // The slice skips the 8-byte date and takes the length, 7, and seven name bytes, in which
        // only the space survives. The explicit size 9 is needed because the zero byte would
        // otherwise end the literal after one byte.
        QCOMPARE(fileBytes().mid(8, 9), QByteArray("\x07\x00????? ?", 9)); // what older readers see
        QVERIFY(lines().at(0).endsWith(QStringLiteral("Σοφία ☃")));
        TopTenTable back{};
        QString error;
        QVERIFY(toptenfile::readFile(topTenPath(), back, error));
        // The seven bytes above hold only question marks, so the full name must be read back from
        // elsewhere in the file.
        QCOMPARE(back[0].Name, QStringLiteral("Σοφία ☃"));
    }

    void failedWriteIsReported()
    {
        QVERIFY(QDir().mkpath(topTenPath())); // a folder where the file should be
        open(9);
        dlg->txtName(1)->setText("Ann");
        QString error;
        // A direct write fails in the same way and yields the exact error text, which the dialog
        // is then expected to show. The text can differ between systems, so it is not spelled out
        // here.
        QVERIFY(!toptenfile::writeFile(topTenPath(), Module1::get().TopTen, error));
        QVERIFY(error.contains(topTenPath()));
        tk->expectMessage(error);
        dlg->cmdEnter()->click();
        // The table goes on in memory and the dialog can be closed.
        QCOMPARE(Module1::get().TopTen[0].Name, QString("Ann"));
        QVERIFY(dlg->cmdClose()->isVisible());
    }
};

JUMBLIX_TEST_MAIN(tst_dlgGameOver)
#include "tst_dlggameover.moc"
