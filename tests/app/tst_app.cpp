/*
 * Tests the program's shared groundwork: folder mapping, file filters, random draws, file dialogs,
 * the splash window and the state in Module1. Each test runs between the fixture's start() and
 * finish(), and a problem reported by finish() fails it. Dialogs and messages are answered by tk,
 * so an expectation has to be queued before the call that asks for it. Module1 is one shared
 * object, so the tests that use it reset it first.
 */
#include "commondialog.h"
#include "frmsplash.h"
#include "module1.h"
#include "paths.h"
#include "qttoolkit.h"
#include "randomgenerator.h"
#include "testfixture.h"
#include "testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSet>

class tst_App : public QObject, TestFixture {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after every test function, and again for each data
    // row.
    void init() { start(); }
    void cleanup()
    {
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Qt Test finds the rows by the _data suffix, and the column names must match those fetched in
    // the test.
    void fixedPathsMapIntoTheUsersFolders_data()
    {
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("mapped");
        const QString data = QDir::homePath() + "/.local/share/Lexorn";
        const QString lists = QDir::homePath() + "/Documents/Lexorn/MyLists";
        QTest::newRow("top ten") << "c:\\Program Files\\Lexorn\\top10.bin" << data + "/top10.bin";
        // Case is ignored, and the bare folder maps without a trailing slash.
        QTest::newRow("install folder") << "C:\\PROGRAM FILES\\LEXORN" << data;
        // MyLists lies under the install folder yet goes to the documents, so it must not fall
        // under the general rule.
        QTest::newRow("lists") << "c:\\Program Files\\Lexorn\\MyLists" << lists;
        QTest::newRow("music") << "c:/Program Files/Lexorn/Audio/fastbeat/a.wav" << data + "/Audio/fastbeat/a.wav";
        // A matching prefix is not enough: the folder name has to end there, or this path would be
        // mapped too.
        QTest::newRow("look-alike folder") << "c:\\Program Files\\LexornX\\a" << "c:\\Program Files\\LexornX\\a";
        QTest::newRow("plain path") << "/home/x/my.lists/a.vcb" << "/home/x/my.lists/a.vcb";
    }
    void fixedPathsMapIntoTheUsersFolders()
    {
        QFETCH(QString, fixed);
        QTEST(paths::mapFixedPath(fixed), "mapped");
    }

    void foldersAreMadeAtStart()
    {
        QVERIFY(paths::ensureFolders());
        QVERIFY(QFileInfo(paths::myListsFolder()).isDir());
        QVERIFY(QFileInfo(paths::dataFolder()).isDir());
    }

    void filtersBecomeQtNameFilters()
    {
        // The pattern *.* becomes *, because in Qt's filters *.* would miss names without a dot.
        // The description keeps its own brackets, hence the doubled (*.vcb).
        QCOMPARE(qtNameFilters("Vocab Data (*.vcb)|*.vcb|All files (*.*)|*.*"),
                 QStringList({"Vocab Data (*.vcb) (*.vcb)", "All files (*.*) (*)"}));
        QCOMPARE(qtNameFilters("Lists|*.vcb;*.dif"), QStringList{"Lists (*.vcb *.dif)"});
    }

    void reseedingOnAnUnchangedClockGivesFreshDraws()
    {
        RandomGenerator g;
        QSet<float> seen;
        // If the draw hung on the clock value alone, all 200 would be equal and the set would hold
        // one value.
        for (int i = 0; i < 200; ++i) {
            g.reseed(42); // the same clock reading every time
            const float r = g.next();
            QVERIFY(r >= 0.0f && r < 1.0f);
            seen.insert(r);
        }
        QCOMPARE(seen.size(), 200);
    }

    void drawsAreUniform()
    {
        RandomGenerator g(7);
        int buckets[10] = {};
        for (int i = 0; i < 100000; ++i) {
            const float r = g.next();
            QVERIFY(r >= 0.0f && r < 1.0f);
            // The range check above must come first: a draw of 1.0 would index bucket 10, past the
            // end. A draw of 0.37 lands in bucket 3.
            ++buckets[int(r * 10)];
        }
        // Each bucket expects 10000 draws with a standard deviation near 95, so a margin of 500 is
        // over five deviations.
        for (int b : buckets)
            QVERIFY2(b > 9500 && b < 10500, qPrintable(QString::number(b)));
    }

    void fileDialogRemembersItsSettings()
    {
        // One dialog object serves both calls on purpose: Filter and InitDir are set once and must
        // still be there for the save.
        CommonDialog dlg;
        dlg.DialogTitle = "Open File";
        dlg.Filter = "Vocab Data (*.vcb)|*.vcb|All files (*.*)|*.*";
        dlg.InitDir = "/lists";
        tk->expectOpenDialog("/lists/week1.vcb");
        QVERIFY(dlg.ShowOpen());
        QCOMPARE(dlg.FileName, QString("/lists/week1.vcb"));
        QCOMPARE(dlg.FileTitle, QString("week1.vcb"));

        dlg.DialogTitle = "Save File As";
        dlg.DefaultExt = "vcb";
        dlg.OverwritePrompt = true;
        tk->expectSaveDialog(QString()); // cancelled
        QVERIFY(!dlg.ShowSave());
        // Cancelling leaves the earlier choice in place.
        QCOMPARE(dlg.FileName, QString("/lists/week1.vcb"));
        const FileDialogRequest asked = tk->saveRequests.last();
        QCOMPARE(asked.title, QString("Save File As"));
        QCOMPARE(asked.filter, QString("Vocab Data (*.vcb)|*.vcb|All files (*.*)|*.*")); // kept from before
        QCOMPARE(asked.initialDir, QString("/lists"));
        QCOMPARE(asked.fileName, QString("/lists/week1.vcb")); // proposes the file last chosen
        QVERIFY(asked.confirmOverwrite);
        QVERIFY(tk->problems().isEmpty());
    }

    void splashRefusesASecondRun()
    {
        tk->otherInstance = true;
        tk->expectMessage("The Jumblix(c) is already running.", MsgResult::OK, MsgButtons::OK);
        frmSplash splash;
        QVERIFY(!splash.Form_Load());
        // With the timer idle, a refused splash never goes on to hand over.
        QVERIFY(!splash.Timer1.isActive());
        QVERIFY2(tk->problems().isEmpty(), qPrintable(tk->problems().join('\n')));
    }

    void splashShowsProductAndHandsOver()
    {
        // Made with new because the splash deletes itself; on the stack it would be destroyed
        // twice.
        frmSplash *splash = new frmSplash;
        QVERIFY(splash->Form_Load());
        QCOMPARE(splash->findChild<QLabel *>("lblProductName")->text(), QString("The Jumblix"));
        QCOMPARE(splash->findChild<QLabel *>("lblVersion")->text(), QString("Version 1.1.4a"));
        QCOMPARE(splash->findChild<QLabel *>("lblCompanyProduct")->text(), QString("Lexorn"));
        QCOMPARE(splash->Timer1.interval(), 3000);
        QVERIFY(splash->Timer1.isActive());
        QCOMPARE(versionCaption(2, 0, 13), QString("Version 2.0.13a"));

        bool handedOver = false;
        connect(splash, &frmSplash::finished, this, [&] { handedOver = true; });
        // A QPointer turns null when its object is destroyed, so the end of the splash can be seen
        // without touching freed memory.
        QPointer<frmSplash> guard(splash);
        splash->show();
        // The timer runs 3000 ms, which leaves two seconds of slack.
        QTRY_VERIFY_WITH_TIMEOUT(handedOver, 5000);
        // Waited for separately, since the deletion may come only after the signal, in a later
        // turn of the event loop.
        QTRY_VERIFY(guard.isNull()); // the splash unloads itself
        QVERIFY(tk->problems().isEmpty());
    }

    void sharedStateStartsAsDocumented()
    {
        Module1::reset();
        const Module1 &m = Module1::get();
        // The casts are needed because QCOMPARE wants both sides of the same type.
        QCOMPARE(m.CurrentList.NumWords(), qint16(0));
        QCOMPARE(m.LastShownWord, qint16(1));
        QCOMPARE(m.SelectedRow, qint16(1));
        QVERIFY(m.UpbeatMusic && m.MusicOff && m.PrintItemNumber);
        QCOMPARE(m.PageOrientation, QString("Portrait"));
        QVERIFY(!m.ListChanged && !m.LastSaveDone && !m.AddingWord && !m.EditingWord);
        QCOMPARE(m.TopTen, TopTenTable{});
    }

    void scratchListsLeaveTheUnsavedFlagAlone()
    {
        Module1::reset();
        Module1 &m = Module1::get();
        QTemporaryDir dir;
        // Set by hand so that a scratch list clearing it would show.
        m.ListChanged = true;
        const QString file = dir.filePath("export.vcb");
        m.ExportList.ClearList();
        m.ExportList.AddVocab("cat", "", "");
        QVERIFY(m.ExportList.SaveFile(file));
        QVERIFY(m.ImportList.OpenFile(file));
        QVERIFY(m.ListChanged);
        QCOMPARE(m.CurrentFileName, QString()); // no scratch list lends the open list a name
        // The scratch lists have no file of their own to fall back on.
        QVERIFY(!m.ExportList.SaveFile());
        QVERIFY(!m.ExportList.LastError().isEmpty());
        QVERIFY(!QFileInfo::exists(dir.filePath(".vcb")));
        // In contrast, CurrentList does fall back on CurrentFileName, and opening it clears the
        // flag.
        m.CurrentFileName = file;
        QVERIFY(m.CurrentList.OpenFile());
        QVERIFY(!m.ListChanged);
        QCOMPARE(m.CurrentList.Word(), QString("cat"));
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
JUMBLIX_TEST_MAIN(tst_App)
#include "tst_app.moc"
