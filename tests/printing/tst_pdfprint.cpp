// Printing through Qt's printer into a PDF file, read back with poppler's
// tools: the text in order, bold and italic fonts, copies on fresh pages,
// landscape pages, and files that cannot be written.
#include "commondialog.h"
#include "frmprint.h"
#include "printtext.h"
#include "qtprinter.h"
#include "spinscrollbar.h"
#include "testfixture.h"
#include "testmain.h"

#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kLongDefinition = QStringLiteral(
    "marked by ardent or unusual commitment to a cause, an ideal or a goal, and often by a tireless and "
    "uncompromising pursuit of it, which those around the person may find admirable at first and tiring "
    "later on, when the same fervour reaches into every conversation and every plan for the weekend");

} // namespace

class TestPdfPrint : public QObject, TestFixture {
    Q_OBJECT

    std::unique_ptr<QtPrinter> printer;
    std::unique_ptr<QTemporaryDir> dir;
    CommonDialog cdlg;

    QString path(const QString &name) const { return dir->filePath(name); }

    // A poppler tool's output; the test fails when the tool is missing.
    static QString run(const QString &tool, const QStringList &args)
    {
        QProcess p;
        p.start(tool, args);
        if (!p.waitForStarted())
            qFatal("%s is missing: scripts/setup.sh installs poppler-utils", qPrintable(tool));
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    static void loadList()
    {
        m().CurrentList.AddVocab("abate", "to reduce in amount, degree or intensity\r\nto lessen",
                                 "The storm began to abate after midnight.");
        m().CurrentList.AddVocab("candid", "frank and outspoken", "She gave a candid account of the trip.");
        m().CurrentList.AddVocab("zealous", kLongDefinition, "He was zealous in his work.");
    }

    // File, Print Text with the PDF entry chosen and the dialog answered by
    // handler, then Print, which asks for the file (an empty path cancels).
    void printTo(const QString &file, const std::function<void(QDialog &)> &handler = {},
                 const QString &message = {})
    {
        tk->expectModal("frmPrint", [handler](QDialog &d) {
            auto *list = d.findChild<QListWidget *>("lstPrinter");
            list->setCurrentRow(list->count() - 1);
            if (handler)
                handler(d);
            d.findChild<QPushButton *>("cmdPrint")->click();
        });
        tk->expectSaveDialog(file);
        if (!message.isEmpty())
            tk->expectMessage(message, MsgResult::OK, MsgButtons::OK);
        PrintTextCommand(cdlg, nullptr);
    }

private Q_SLOTS:
    void init()
    {
        start();
        printer = std::make_unique<QtPrinter>();
        tk->realPrinter = printer.get();
        dir = std::make_unique<QTemporaryDir>();
        loadList();
    }

    void cleanup()
    {
        const QStringList problems = finish();
        printer.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void pdfEntryIsListed()
    {
        frmPrint *dlg = frmPrint::instance();
        const QListWidget *list = dlg->findChild<QListWidget *>("lstPrinter");
        QVERIFY(list->count() >= 1);
        QCOMPARE(list->item(list->count() - 1)->text(), QtPrinter::kPdfEntry);
        QVERIFY(list->currentItem());
        QCOMPARE(list->currentItem()->text(), printer->deviceName());
        delete dlg;
    }

    void textInOrderWithBoldAndItalic()
    {
        // The PDF entry is chosen (the last one), whatever else is installed.
        printTo(path("week1"));
        QCOMPARE(tk->saveRequests.size(), 1);
        QCOMPARE(tk->saveRequests.at(0).defaultExt, QString("pdf"));
        QVERIFY(QFileInfo::exists(path("week1.pdf")));

        const QString text = run("pdftotext", {path("week1.pdf"), "-"});
        const QStringList pieces{"1. abate:",
                                 "to reduce in amount, degree or intensity",
                                 "to lessen",
                                 "The storm began to abate after midnight.",
                                 "2. candid:",
                                 "frank and outspoken",
                                 "She gave a candid account of the trip.",
                                 "3. zealous:",
                                 "marked by ardent",
                                 "plan for the weekend",
                                 "He was zealous in his work."};
        qsizetype at = 0;
        for (const QString &piece : pieces) {
            const qsizetype found = text.indexOf(piece, at);
            QVERIFY2(found >= 0, qPrintable("not found in order: " + piece + "\n" + text));
            at = found + piece.size();
        }
        // The long definition is wrapped onto several lines, with nothing lost.
        const qsizetype start = text.indexOf("marked by ardent");
        const QString wrapped = text.mid(start, text.indexOf("He was zealous") - start).trimmed();
        QVERIFY(wrapped.count('\n') >= 2);
        QCOMPARE(QString(wrapped).replace(QRegularExpression("\\s+"), " "), kLongDefinition);

        const QString fonts = run("pdffonts", {path("week1.pdf")});
        QVERIFY2(fonts.contains(QRegularExpression("Serif-Bold\\b")), qPrintable(fonts));
        QVERIFY2(fonts.contains(QRegularExpression("Serif-Italic\\b")), qPrintable(fonts));
        QVERIFY2(fonts.contains(QRegularExpression("Serif(-Regular)?\\s")), qPrintable(fonts));
        QCOMPARE(run("pdfinfo", {path("week1.pdf")}).contains(QRegularExpression("Pages:\\s+1\\n")), true);
    }

    void copiesOnFreshPagesInLandscape()
    {
        printTo(path("copies.pdf"), [](QDialog &d) {
            auto *spin = d.findChild<SpinScrollBar *>("vsc_Copies");
            QTest::mouseClick(spin, Qt::LeftButton, {}, spin->upArrowRect().center());
            d.findChild<QRadioButton *>("optLandscape")->click();
        });
        const QString info = run("pdfinfo", {path("copies.pdf")});
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
        const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
        QVERIFY(size.hasMatch());
        QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
        for (const QString &page : {QString("1"), QString("2")}) {
            const QString text = run("pdftotext", {"-f", page, "-l", page, path("copies.pdf"), "-"});
            QVERIFY(text.trimmed().startsWith("1. abate:"));
            QVERIFY(text.contains("He was zealous in his work."));
        }
    }

    void replacesAnOlderFileWhole()
    {
        QFile old(path("list.pdf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("not a pdf");
        old.close();
        printTo(path("list.pdf"));
        QFile pdf(path("list.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        // No file of the writing is left beside it.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.pdf"});
    }

    void unwritableFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "no such folder/list.pdf" << "No such file or directory";
        QTest::newRow("a folder") << "folder.pdf" << "it is not a file";
    }
    void unwritableFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(QDir(dir->path()).mkdir("folder.pdf"));
        const QString target = path(name);
        printTo(target, {}, QString("Cannot write the PDF file \"%1\": %2.").arg(target, reason));
        QVERIFY(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void cancelledFileNameWritesNothing()
    {
        printTo(QString());
        QVERIFY(tk->messages.isEmpty());
        QVERIFY(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

JUMBLIX_TEST_MAIN(TestPdfPrint)
#include "tst_pdfprint.moc"
