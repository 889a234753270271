// File, Print Text in the main window: the printer prepared before the print
// options open, printer errors, and an empty list.
#include "frmprint.h"
#include "mainwindowfixture.h"
#include "spinscrollbar.h"
#include "testmain.h"

class TestPrintText : public QObject {
    Q_OBJECT

    MainWindowFixture f;

    RecordingPrinter &rp() { return f.tk->recorder; }
    void printText() { f.action("mnuPrint")->trigger(); }
    static QString copiesShown(QDialog &d) { return d.findChild<QLineEdit *>("txtCopies")->text(); }

private Q_SLOTS:
    void init() { f.start(); }
    void cleanup()
    {
        const QStringList problems = f.finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void preparesThePrinterThenOpens()
    {
        f.loadWords(3);
        f.m().LeftMargin = Fixed4{10000};
        QCOMPARE(f.action("mnuPrint")->text(), QString("&Print Text..."));
        f.tk->expectModal("frmPrint", [this](QDialog &d) {
            QCOMPARE(rp().calls.mid(0, 5),
                     (QStringList{"copies 1", "orientation 1", "scaleLeft 0", "scaleTop 0", "inches"}));
            QCOMPARE(rp().unitsPerInch(), 1.0);
            QCOMPARE(copiesShown(d), QString("1"));
            // Three copies, printed.
            auto *spin = d.findChild<SpinScrollBar *>("vsc_Copies");
            QTest::mouseClick(spin, Qt::LeftButton, {}, spin->upArrowRect().center());
            QTest::mouseClick(spin, Qt::LeftButton, {}, spin->upArrowRect().center());
            d.findChild<QPushButton *>("cmdPrint")->click();
        });
        printText();
        QCOMPARE(rp().documents.size(), 3);
        // Margins in inches: a left margin of 1 puts the text one inch in.
        QCOMPARE(rp().allLines().at(0).x, 1.0);

        rp().calls.clear();
        f.tk->expectModal("frmPrint", [this](QDialog &d) {
            // The printer is back at the dialog control's one copy, and the box shows 1.
            QCOMPARE(rp().calls.first(), QString("copies 1"));
            QCOMPARE(int(rp().copies()), 1);
            QCOMPARE(copiesShown(d), QString("1"));
        });
        printText();
        QCOMPARE(rp().documents.size(), 3);
    }

    void printerError_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("copies") << "copies";
        QTest::newRow("orientation") << "orientation";
        QTest::newRow("origin") << "origin";
        QTest::newRow("unit") << "inches";
        QTest::newRow("listing printers as the dialog opens") << "names";
        QTest::newRow("choosing the printer as the dialog opens") << "select";
    }
    void printerError()
    {
        QFETCH(QString, failing);
        f.loadWords(3);
        rp().failing << failing;
        f.tk->expectMessage("Office Laser has encountered an error", MsgResult::OK, MsgButtons::OK);
        printText(); // no dialog is announced: none may open
        QVERIFY(!f.tk->pending());
        QVERIFY(!f.w->findChild<frmPrint *>());

        // The window goes on; once the printer works the command opens the dialog.
        rp().failing.clear();
        f.tk->expectModal("frmPrint");
        printText();
        QVERIFY(f.w->isVisible());
    }

    void emptyList()
    {
        QVERIFY(f.action("mnuPrint")->isEnabled());
        f.tk->expectModal("frmPrint", [](QDialog &d) { d.findChild<QPushButton *>("cmdPrint")->click(); });
        f.tk->expectMessage("Not printed: Your current wordlist is empty.", MsgResult::OK, MsgButtons::OK);
        printText();
        QVERIFY(rp().documents.isEmpty());
        QCOMPARE(rp().jobs, 0);
        QVERIFY(f.w->isEnabled());
    }
};

JUMBLIX_TEST_MAIN(TestPrintText)
#include "tst_printtext.moc"
