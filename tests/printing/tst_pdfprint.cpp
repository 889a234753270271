// Printing through Qt's printer into a PDF file, read back with poppler's
// tools: the text in order, bold and italic fonts, copies on fresh pages,
// landscape pages, and files that cannot be written.
#include "commondialog.h"
#include "frmprint.h"
#include "printtext.h"
#include "qtprinter.h"
#include "smalldisk.h"
#include "spinscrollbar.h"
#include "testfixture.h"
#include "testmain.h"
#include "wholefile.h"

#include <QDir>
#include <QAction>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>


#include <memory>

namespace {

// Shared by several tests. It is too long for one printed line, and its words are separated by
// single spaces with no hyphens, so a wrapped copy can be compared with it once the line breaks
// are turned back into spaces.
const QString kLongDefinition = QStringLiteral(
    "marked by ardent or unusual commitment to a cause, an ideal or a goal, and often by a tireless and "
    "uncompromising pursuit of it, which those around the person may find admirable at first and tiring "
    "later on, when the same fervour reaches into every conversation and every plan for the weekend");

} // namespace

// Each test, and each data row, runs between init() and cleanup(). A test first queues the answers
// for the dialogs on tk, then runs the print command, which works through those dialogs before it
// returns, and then inspects the files left in dir.
class TestPdfPrint : public QObject, TestFixture {
    Q_OBJECT

    std::unique_ptr<QtPrinter> printer;
    // Replaced in init(), which deletes the folder of the test before, so each test starts with an
    // empty one.
    std::unique_ptr<QTemporaryDir> dir;
    CommonDialog cdlg;

    // Only joins names. Nothing is created, so a path may also point into a folder that does not
    // exist.
    QString path(const QString &name) const { return dir->filePath(name); }

    // A poppler tool's output; the test fails when the tool is missing.
    static QString run(const QString &tool, const QStringList &args)
    {
        // qFatal ends the whole test program. QVERIFY cannot be used here because it leaves with a
        // bare return and this function returns a string. Only standard output comes back, so a
        // tool that fails shows up as text the caller does not find.
        QProcess p;
        p.start(tool, args);
        if (!p.waitForStarted())
            qFatal("%s is missing: scripts/setup.sh installs poppler-utils", qPrintable(tool));
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The file is closed when f goes out of scope, so the bytes have been handed to the system
    // before the caller starts printing over them. A failed check here leaves only this helper;
    // the calling test is marked failed but goes on.
    static void writeOld(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), qint64(bytes.size()));
    }
    // A file that cannot be opened gives an empty array, the same as an empty file. Callers
    // compare with content that is not empty, so a lost file fails their check.
    static QByteArray readAll(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void loadList()
    {
        // The order of the entries matters: the tests expect them numbered 1 to 3 in this order.
        // The line break inside this definition makes two printed lines, which are looked for
        // separately.
        m().CurrentList.AddVocab("abate", "to reduce in amount, degree or intensity\r\nto lessen",
                                 "The storm began to abate after midnight.");
        m().CurrentList.AddVocab("candid", "frank and outspoken", "She gave a candid account of the trip.");
        m().CurrentList.AddVocab("zealous", kLongDefinition, "He was zealous in his work.");
    }

    // Written inside the dialog handlers and read by the tests after the command returns. It keeps
    // its value until the next handler sets it.
    bool stayedOpen = false; // the Print dialog after Print

    // File, Print Text with the PDF entry chosen and the dialog answered by
    // handler, then Print, which asks for the file (an empty path cancels).
    void printTo(const QString &file, const std::function<void(QDialog &)> &handler = {},
                 const QString &message = {})
    {
        // Everything is queued before PrintTextCommand, because the dialogs open and close inside
        // that call.
        tk->expectModal("frmPrint", [this, handler](QDialog &d) {
            auto *list = d.findChild<QListWidget *>("lstPrinter");
            // The PDF entry is the last row: with two printers installed there are three rows and
            // row 2 is chosen. pdfEntryIsListed() checks that this holds.
            list->setCurrentRow(list->count() - 1);
            if (handler)
                handler(d);
            d.findChild<QPushButton *>("cmdPrint")->click();
            // Read straight after the click, which has by then run the file question and the
            // printing. A hidden dialog means the job was done; a visible one means it was
            // cancelled or failed.
            stayedOpen = d.isVisible();
        });
        tk->expectSaveDialog(file);
        // With the default empty message no message box is expected from the job.
        if (!message.isEmpty())
            tk->expectMessage(message, MsgResult::OK, MsgButtons::OK);
        PrintTextCommand(cdlg, nullptr);
    }

private Q_SLOTS:
    void init()
    {
        start();
        printer = std::make_unique<QtPrinter>();
        // tk gets a plain pointer while the printer member keeps ownership, so the printer has to
        // outlive its use by tk.
        tk->realPrinter = printer.get();
        dir = std::make_unique<QTemporaryDir>();
        loadList();
    }

    void cleanup()
    {
        // finish() comes before the printer is released, since tk still points to it. The problems
        // are checked last because a failing QVERIFY2 returns at once and would skip the reset.
        const QStringList problems = finish();
        printer.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // A paragraph is shaped once, and each piece of it measures exactly what
    // the piece measures alone, so lines break where they always did: kerned
    // pairs, possible ligatures, accents, and the texts measured the plain way
    // (other scripts, tabs, soft hyphens).
    void piecesMeasureAsAlone_data()
    {
        QTest::addColumn<QString>("text");
        // Capitals such as AV, To and Ty are pairs that kerning draws together, so the width of a
        // pair can differ from the sum of its letters.
        QTest::newRow("gloss") << "(physics) a thing of use; \"AVAWAY, To Ty Ve Yo.\" kept - 42";
        QTest::newRow("ligatures") << "office affluent flow fjord ffi ffl waffle";
        QTest::newRow("accents") << "caf\u00e9 na\u00efve \u0152uvre \u00c5ngstr\u00f6m \u0111\u0127";
        QTest::newRow("spaces") << "  two  spaces   and three   ";
        QTest::newRow("punctuation") << "\u201cIt\u2019s\u201d \u2014 \u2018T\u2019 \u2026 \u20ac5 \u2030 \u2022 a\u2013b \u2039V\u203a";
        QTest::newRow("signs from another font") << "a \u20bf5 \u2047 \u2042 \u205d b";
        QTest::newRow("other scripts") << "word \u65e5\u672c\u8a9e \u05e9\u05dc\u05d5\u05dd end";
        QTest::newRow("tab and soft hyphen") << "a\tb co\u00adop \u2014 \u201cquoted\u201d";
        // The accents are separate characters here, so some pieces start with a bare accent and
        // others end between a letter and its accent.
        QTest::newRow("combining mark") << "e\u0301te\u0301 cafe\u0301";
    }
    void piecesMeasureAsAlone()
    {
        QFETCH(QString, text);
        // The last name is the PDF entry, so the widths do not depend on which printers are
        // installed.
        printer->setCurrentPrinter(int(printer->printerNames().size()) - 1);
        printer->setScaleInches();
        printer->setFontName("Times New Roman");
        printer->setFontSize(10);
        // 0 is plain, 1 italic and 2 bold; the two are not combined. The paragraph is set again in
        // each round, after the font, because its shaping belongs to one font.
        for (const int style : {0, 1, 2}) {
            printer->setFontBold(style == 2);
            printer->setFontItalic(style == 1);
            printer->setParagraph(text);
            for (qsizetype from = 0; from < text.size(); ++from) {
                // Tries every start with every length. The combining mark row has 11 characters,
                // which gives 66 pieces, or 198 comparisons over the three styles.
                for (qsizetype length = 1; from + length <= text.size(); ++length) {
                    const double piece = printer->paragraphWidth(from, length);
                    const double alone = printer->textWidth(text.mid(from, length));
                    // The widths must be equal to the last bit, with no tolerance. Seventeen
                    // significant digits are enough to tell any two doubles apart, so the message
                    // shows even the smallest difference.
                    QVERIFY2(piece == alone, qPrintable(QString("style %1, \"%2\": %3 against %4 alone")
                                                            .arg(style)
                                                            .arg(text.mid(from, length))
                                                            .arg(piece, 0, 'g', 17)
                                                            .arg(alone, 0, 'g', 17)));
                }
            }
        }
    }

    void pdfEntryIsListed()
    {
        frmPrint *dlg = frmPrint::instance();
        const QListWidget *list = dlg->findChild<QListWidget *>("lstPrinter");
        QVERIFY(list->count() >= 1);
        // The other tests choose the PDF entry by taking the last row, so they depend on this
        // position.
        QCOMPARE(list->item(list->count() - 1)->text(), QtPrinter::kPdfEntry);
        QVERIFY(list->currentItem());
        // The list opens on the printer's current device.
        QCOMPARE(list->currentItem()->text(), printer->deviceName());
        // The dialog is never run here, so the test deletes it itself.
        delete dlg;
    }

    void textInOrderWithBoldAndItalic()
    {
        // The PDF entry is chosen (the last one), whatever else is installed.
        printTo(path("week1"));
        QVERIFY(!stayedOpen);
        QCOMPARE(tk->saveRequests.size(), 1);
        // The file was named week1 without an extension, so finding week1.pdf next shows that the
        // default extension was added.
        QCOMPARE(tk->saveRequests.at(0).defaultExt, QString("pdf"));
        QVERIFY(QFileInfo::exists(path("week1.pdf")));

        // The final "-" makes pdftotext write to standard output, which is what run() returns.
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
        // Each search starts just after the piece found before it. A piece that is printed too
        // early is therefore not found, indexOf gives -1, and the check fails.
        qsizetype at = 0;
        for (const QString &piece : pieces) {
            const qsizetype found = text.indexOf(piece, at);
            QVERIFY2(found >= 0, qPrintable("not found in order: " + piece + "\n" + text));
            at = found + piece.size();
        }
        // The long definition is wrapped onto several lines, with nothing lost.
        const qsizetype start = text.indexOf("marked by ardent");
        const QString wrapped = text.mid(start, text.indexOf("He was zealous") - start).trimmed();
        // Two line breaks inside the trimmed text mean at least three printed lines.
        QVERIFY(wrapped.count('\n') >= 2);
        // Every run of white space, line breaks included, becomes one space, so a word lost or
        // doubled at a wrap would show as a difference.
        QCOMPARE(QString(wrapped).replace(QRegularExpression("\\s+"), " "), kLongDefinition);

        const QString fonts = run("pdffonts", {path("week1.pdf")});
        // The word boundary keeps a bold italic font from passing for bold. The pattern for the
        // regular font needs white space right after Serif or Serif-Regular, so the bold and
        // italic names do not match it.
        QVERIFY2(fonts.contains(QRegularExpression("Serif-Bold\\b")), qPrintable(fonts));
        QVERIFY2(fonts.contains(QRegularExpression("Serif-Italic\\b")), qPrintable(fonts));
        QVERIFY2(fonts.contains(QRegularExpression("Serif(-Regular)?\\s")), qPrintable(fonts));
        // The line break after the 1 keeps page counts such as 10 or 12 from matching.
        QCOMPARE(run("pdfinfo", {path("week1.pdf")}).contains(QRegularExpression("Pages:\\s+1\\n")), true);
    }

    // Every script prints with a font that has its letters, and the PDF's text
    // extracts back exactly.
    void everyScriptPrintsAndExtracts_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("font"); // a font pdffonts must list, "" for the layout's own
        QTest::newRow("Greek") << QStringLiteral("ψυχή") << "";
        QTest::newRow("Russian") << QStringLiteral("кошка") << "";
        QTest::newRow("Ukrainian") << QStringLiteral("їжак ґанок") << "";
        QTest::newRow("Polish and Czech") << QStringLiteral("źdźbło řeřicha") << "";
        QTest::newRow("Turkish") << QStringLiteral("İstanbul ılık") << "";
        QTest::newRow("Arabic") << QStringLiteral("كتاب") << "Arabic";
        QTest::newRow("Hebrew") << QStringLiteral("ספר") << "";
        QTest::newRow("Devanagari") << QStringLiteral("किताब") << "Devanagari";
        QTest::newRow("Chinese") << QStringLiteral("书本") << "CJK";
        QTest::newRow("Japanese") << QStringLiteral("ほんだな") << "CJK";
    }
    void everyScriptPrintsAndExtracts()
    {
        QFETCH(QString, word);
        QFETCH(QString, font);
        // Removes the entries init() loaded, so the word under test is number 1.
        m().CurrentList.ClearList();
        // The word is printed as the term, twice in the definition, and between quotation marks in
        // the example.
        m().CurrentList.AddVocab(word, word + " " + word, QStringLiteral("«") + word + QStringLiteral("»"));
        printTo(path("scripts.pdf"));
        const QString fonts = run("pdffonts", {path("scripts.pdf")});
        QVERIFY2(font.isEmpty() || fonts.contains(font), qPrintable(fonts));
        // pdftotext marks right-to-left runs with embedding controls and gives
        // Arabic letters in their shaped (presentation) forms; both are undone
        // before comparing. A right-to-left line it gives in visual order.
        QString text = run("pdftotext", {"-enc", "UTF-8", path("scripts.pdf"), "-"});
        text.remove(QRegularExpression(QStringLiteral("[\u202A-\u202E]")));
        text = text.normalized(QString::NormalizationForm_KC);
        const bool rtl = word.isRightToLeft();
        // The doubled word can be looked for in either direction, because swapping two equal words
        // changes nothing. The numbered term mixes digits and punctuation with the word, so it is
        // only looked for in left-to-right scripts.
        QStringList pieces{word + " " + word};
        if (!rtl)
            pieces << QStringLiteral("1. ") + word + ":";
        // Applies to the Devanagari row only and to the very next check, so no other check may
        // come between this line and the loop. Abort ends that row at the expected failure, and an
        // unexpected pass is reported as a failure.
        QEXPECT_FAIL("Devanagari", "Qt's PDF writer gives the vowel sign drawn before its consonant no text", Abort);
        for (const QString &piece : pieces)
            QVERIFY2(text.contains(piece), qPrintable("not extracted: " + piece + "\n" + text));
        // None of the words has a question mark, so one in the text, or the replacement character,
        // stands for a letter that was lost.
        QVERIFY2(!text.contains('?') && !text.contains(QChar(0xFFFD)), qPrintable(text));
    }

    void copiesOnFreshPagesInLandscape()
    {
        printTo(path("copies.pdf"), [](QDialog &d) {
            auto *spin = d.findChild<SpinScrollBar *>("vsc_Copies");
            // One click on the up arrow takes the copies from one to two.
            QTest::mouseClick(spin, Qt::LeftButton, {}, spin->upArrowRect().center());
            d.findChild<QRadioButton *>("optLandscape")->click();
        });
        const QString info = run("pdfinfo", {path("copies.pdf")});
        // The list fills one page, so two copies make two pages.
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
        const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
        QVERIFY(size.hasMatch());
        QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
        // First and last page are the same number, so each call extracts one page. Both pages must
        // hold the list from its first entry to its last sentence, which shows that the second
        // copy starts on a page of its own.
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
        // Opened only after printing, so the path leads to the new file.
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
        // folder.pdf is created as a folder below, for both rows.
        QTest::newRow("a folder") << "folder.pdf" << "it is not a file";
    }
    void unwritableFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(QDir(dir->path()).mkdir("folder.pdf"));
        const QString target = path(name);
        // Both values are filled in by one arg() call, so a percent sign in the path could not be
        // taken for a placeholder.
        printTo(target, {}, QString("Cannot write the PDF file \"%1\": %2.").arg(target, reason));
        QVERIFY(stayedOpen);
        // The filter lists files only, so the folder made above does not count and any leftover
        // file would.
        QVERIFY(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void cancelledFileNameWritesNothing()
    {
        printTo(QString());
        QVERIFY(stayedOpen);
        // Cancelling is the user's choice, so no message is shown for it.
        QVERIFY(tk->messages.isEmpty());
        QVERIFY(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // Qt's preview over the same job: its pages as the PDF's, one copy, the
    // page and orientation choices left to the Print dialog, and its Print
    // printing through the Print dialog's file question.
    void previewThenPrintFromIt()
    {
        m().CurrentList.AddVocab("long", kLongDefinition + " " + kLongDefinition, "");
        // With the three entries from init() and the long one this makes 64, enough for more than
        // one page, which is checked below.
        for (int i = 0; i < 60; ++i)
            m().CurrentList.AddVocab(QString("w%1").arg(i), kLongDefinition, "A sentence.");
        int previewPages = 0;
        // The handlers capture local variables by reference. That works because PrintTextCommand
        // runs them before this function returns.
        tk->expectModal("frmPrint", [&](QDialog &d) {
            auto *list = d.findChild<QListWidget *>("lstPrinter");
            list->setCurrentRow(list->count() - 1);
            auto *spin = d.findChild<SpinScrollBar *>("vsc_Copies");
            QTest::mouseClick(spin, Qt::LeftButton, {}, spin->upArrowRect().center());
            // The preview opens and ends inside this click, so the next line sees how the Print
            // dialog was left by a job printed from the preview.
            d.findChild<QPushButton *>("cmdPreview")->click();
            stayedOpen = d.isVisible();
        });
        tk->expectModal("printPreview", [&](QDialog &preview) {
            auto *pages = preview.findChild<QPrintPreviewWidget *>();
            QVERIFY(pages);
            previewPages = pages->pageCount();
            QAction *print = nullptr;
            for (QAction *a : preview.findChildren<QAction *>()) {
                if (a->text() == "Page setup" || a->text() == "Landscape")
                    QVERIFY(!a->isVisible());
                if (a->text() == "Print")
                    print = a;
            }
            QVERIFY(print);
            // Leads to the file question queued below, as the Print button of the dialog does.
            print->trigger();
        });
        tk->expectSaveDialog(path("previewed.pdf"));
        PrintTextCommand(cdlg, nullptr);
        QVERIFY(!stayedOpen);
        const QString info = run("pdfinfo", {path("previewed.pdf")});
        const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
        QVERIFY2(pages.hasMatch(), qPrintable(info));
        // More than one page makes the comparison below meaningful: a preview of 9 pages, for
        // example, must give a PDF of 18.
        QVERIFY(previewPages > 1);
        // Two copies printed, one previewed.
        QCOMPARE(pages.captured(1).toInt(), 2 * previewPages);
    }

    // Cancel in the progress: no file, an older one whole, nothing left
    // beside it, and the dialog open.
    void cancelWritesNoFile()
    {
        const QByteArray old = "%PDF-1.4 an older list\n%%EOF\n";
        writeOld(path("list.pdf"), old);
        // Cancels the job once it is under way, after the file name has been given.
        tk->cancelProgressAt = 2;
        printTo(path("list.pdf"));
        QVERIFY(stayedOpen);
        QCOMPARE(readAll(path("list.pdf")), old);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.pdf"});
        QVERIFY(tk->messages.isEmpty());

        // The next job prints whole.
        tk->cancelProgressAt = -1;
        printTo(path("list.pdf"));
        QVERIFY(!stayedOpen);
        QVERIFY(readAll(path("list.pdf")).startsWith("%PDF-"));
        // The older content also began with the PDF signature, so the printed text is what proves
        // that the file was replaced.
        QVERIFY(run("pdftotext", {path("list.pdf"), "-"}).contains("3. zealous:"));
    }

    // Every write fails as on a failing device: the failure is told with the
    // file's name, the older file stays whole, and the dialog stays open for
    // another try, which then prints.
    void failingWritesKeepTheOlderFile()
    {
        const QByteArray old = "%PDF-1.4 an older list\n%%EOF\n";
        writeOld(path("list.pdf"), old);
        // Only write() is replaced; the other calls keep their normal behaviour. EIO is the error
        // whose text, Input/output error, the message below must carry.
        struct Calls : wholefile::SystemCalls {
            ssize_t write(int, const void *, size_t) override
            {
                errno = EIO;
                return -1;
            }
        } failing;
        wholefile::SystemCalls *previous = wholefile::setSystemCalls(&failing);
        // The replacement is a local object, so the former calls have to be back before it is
        // destroyed, also when a failed check returns early.
        const auto restore = qScopeGuard([&] { wholefile::setSystemCalls(previous); });

        tk->expectModal("frmPrint", [&](QDialog &d) {
            auto *list = d.findChild<QListWidget *>("lstPrinter");
            list->setCurrentRow(list->count() - 1);
            auto *print = d.findChild<QPushButton *>("cmdPrint");
            print->click();
            QVERIFY(d.isVisible());
            QCOMPARE(readAll(path("list.pdf")), old);
            QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.pdf"});
            // Both tries happen in the same open dialog. From here writes work again, so the
            // second click prints and closes it.
            wholefile::setSystemCalls(previous);
            print->click();
            QVERIFY(!d.isVisible());
        });
        tk->expectSaveDialog(path("list.pdf"));
        tk->expectMessage(QString("Cannot write the PDF file \"%1\": Input/output error.").arg(path("list.pdf")),
                          MsgResult::OK, MsgButtons::OK);
        // The second try goes to another file, so list.pdf can still be compared with its old
        // content at the end.
        tk->expectSaveDialog(path("other.pdf"));
        PrintTextCommand(cdlg, nullptr);
        QVERIFY(readAll(path("other.pdf")).startsWith("%PDF-"));
        QCOMPARE(readAll(path("list.pdf")), old);
    }

    // The file is written as every other file: into a temporary file beside
    // it, synced, renamed over the target, and the folder synced after.
    void folderSyncedAfterTheRename()
    {
        // Each override notes the call and then passes it on, so the file is really written while
        // the order is recorded.
        struct Calls : wholefile::SystemCalls {
            QStringList log;
            int rename(const char *from, const char *to) override
            {
                // Only the target's name is noted, so the log does not depend on what the
                // temporary file is called.
                log << "rename " + QFileInfo(QFile::decodeName(to)).fileName();
                return SystemCalls::rename(from, to);
            }
            int fdatasync(int fd) override
            {
                log << "fdatasync";
                return SystemCalls::fdatasync(fd);
            }
            int fsync(int fd) override
            {
                log << "fsync";
                return SystemCalls::fsync(fd);
            }
        } calls;
        wholefile::SystemCalls *previous = wholefile::setSystemCalls(&calls);
        const auto restore = qScopeGuard([&] { wholefile::setSystemCalls(previous); });
        printTo(path("synced.pdf"));
        // The order is the point: the data reaches the disk before the rename, so the name cannot
        // lead to a half-written file after a crash, and the folder sync then makes the rename
        // itself last.
        QCOMPARE(calls.log, (QStringList{"fdatasync", "rename synced.pdf", "fsync"}));
        QVERIFY(readAll(path("synced.pdf")).startsWith("%PDF-"));
    }

    // A real small file system filled to the last block.
    void fullDiskKeepsTheOlderFile()
    {
        const SmallDisk disk(path("small"));
        // Where the small file system cannot be mounted, the test is skipped with the reason.
        if (!disk.mounted())
            QSKIP(qPrintable(disk.whyNot() + "; failingWritesKeepTheOlderFile covers the failure"));
        const QString mountPoint = disk.path();
        const QString target = mountPoint + "/list.pdf";
        const QByteArray old(2000, 'o');
        // Written before the disk is filled, as there would be no room for it afterwards.
        writeOld(target, old);
        disk.fill();
        printTo(target, {}, QString("Cannot write the PDF file \"%1\": No space left on device.").arg(target));
        QVERIFY(stayedOpen);
        QCOMPARE(readAll(target), old);
        // The names come sorted, and the list must match exactly: the file that fills the disk and
        // the older list, with no temporary file.
        QCOMPARE(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "list.pdf"}));
    }
};

// The class is declared in a source file, so the code moc generates for it has to be included
// here, after the declaration.
JUMBLIX_TEST_MAIN(TestPdfPrint)
#include "tst_pdfprint.moc"
