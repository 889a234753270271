// Printing the largest list, 32767 entries of dictionary size, into a PDF file
// through Qt's printer, against LibreOffice converting the same list, written
// as HTML with the same styling, to PDF; both measured in this one run.
#include "benchsetup.h"
#include "listfile.h"
#include "module1.h"
#include "printer.h"
#include "printjob.h"
#include "qtprinter.h"
#include "qttoolkit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

#include "timing.h"

namespace {

// The real toolkit, except that the PDF file name is given, not asked.
class BenchToolkit : public QtToolkit {
public:
    QString pdfPath;
    FileDialogResult showSaveDialog(const FileDialogRequest &) override
    {
        FileDialogResult r;
        r.cancelled = false;
        r.filePath = pdfPath;
        r.fileTitle = QFileInfo(pdfPath).fileName();
        return r;
    }
};

QString words(QRandomGenerator &random, int chars)
{
    static const char *syllables[] = {"ab", "ate", "con", "der", "es", "fin", "gra", "ic", "ly", "ment",
                                      "no", "or", "per", "qui", "re", "sion", "ta", "ul", "ven", "y"};
    QString out;
    while (out.size() < chars) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        const int n = random.bounded(1, 4);
        for (int i = 0; i < n; ++i)
            out += QLatin1String(syllables[random.bounded(20)]);
    }
    return out;
}

// Definitions of 60 to 260 characters and sentences of 50 to 150, so a good
// part of them wrap.
QList<VocabEntry> makeEntries(int n)
{
    QRandomGenerator random(2024);
    QList<VocabEntry> out;
    out.reserve(n);
    for (int i = 1; i <= n; ++i) {
        const int defChars = random.bounded(4) == 0 ? random.bounded(140, 261) : random.bounded(60, 121);
        out << VocabEntry{QStringLiteral("word%1").arg(i), words(random, defChars),
                          QStringLiteral("The ") + words(random, random.bounded(46, 147)) + QLatin1Char('.')};
    }
    return out;
}

QString html(const QList<VocabEntry> &entries)
{
    QString out;
    out.reserve(entries.size() * 300);
    out += QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
                          "@page { size: A4; margin: 0.25in; }"
                          "body { font-family: 'Times New Roman'; font-size: 10pt; margin: 0; }"
                          "p { margin: 0 0 1em 0; }"
                          "</style></head><body>\n");
    for (int i = 0; i < entries.size(); ++i) {
        const VocabEntry &e = entries.at(i);
        out += QStringLiteral("<p><b>%1. %2:&nbsp;&nbsp;</b><br>%3<br><i>%4</i></p>\n")
                   .arg(i + 1)
                   .arg(e.Word.toHtmlEscaped(), e.Definition.toHtmlEscaped(), e.Sentence.toHtmlEscaped());
    }
    out += QStringLiteral("</body></html>\n");
    return out;
}

int pages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000))
        return -1;
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAll()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Wall time of one LibreOffice conversion in ms; -1 when it failed.
double convert(const QString &soffice, const QString &profile, const QString &file, const QString &outDir)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + profile, QStringLiteral("--headless"),
                      QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), outDir, file});
    if (!p.waitForFinished(30 * 60 * 1000) || p.exitCode() != 0)
        return -1;
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    useThrowawayHome(home);
    QApplication app(argc, argv);
    BenchToolkit tk;
    setToolkit(&tk);

    // bench_printing [entries [--no-libreoffice]]: fewer entries, for a quick look.
    const int count = argc > 1 ? qBound(1, QString::fromLocal8Bit(argv[1]).toInt(), 32767) : 32767;
    const bool compare = !(argc > 2 && QByteArray(argv[2]) == "--no-libreoffice");
    const QList<VocabEntry> entries = makeEntries(count);
    // AddVocab stops at 32766, so the list comes from a file.
    const QString list = home.filePath(QStringLiteral("large.vcb"));
    QString error;
    if (!listfile::writeFile(list, entries, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Module1 &m = Module1::get();
    m.CurrentFileName = list;
    if (!m.CurrentList.OpenFile()) {
        std::fprintf(stderr, "%s\n", qPrintable(m.CurrentList.LastError()));
        return 1;
    }
    m.FromWord = 1;
    m.ToWord = m.CurrentList.NumWords();

    // The printer as File, Print Text and the dialog leave it, on the PDF entry.
    Printer &printer = tk.printer();
    const QStringList names = printer.printerNames();
    printer.setCurrentPrinter(int(names.size()) - 1);
    printer.setCopies(1);
    printer.setOrientation(Printer::Portrait);
    printer.setScaleLeft(0);
    printer.setScaleTop(0);
    printer.setScaleInches();
    tk.pdfPath = home.filePath(QStringLiteral("list.pdf"));

    const Timing ours = timeRuns(3, [&] {
        PrintJob(printer, m).PrintList();
        if (printer.failed()) {
            std::fprintf(stderr, "%s\n", qPrintable(printer.errorText()));
            std::exit(1);
        }
    });
    std::printf("print job, %d entries to PDF: median %8.0f ms, worst %8.0f ms, %d pages, %lld bytes\n", count,
                ours.median, ours.worst, pages(tk.pdfPath), QFileInfo(tk.pdfPath).size());

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!compare)
        return 0;
    if (soffice.isEmpty()) {
        std::printf("LibreOffice (soffice) is not installed: no comparison\n");
        return 0;
    }
    const QString htmlFile = home.filePath(QStringLiteral("list.html"));
    QFile out(htmlFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(html(entries).toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(htmlFile));
        return 1;
    }
    out.close();
    const QString profile = home.filePath(QStringLiteral("lo-profile"));
    const QString outDir = home.filePath(QStringLiteral("lo"));
    QDir().mkpath(outDir);
    // A first, small conversion sets up LibreOffice's profile, so only the conversion is timed.
    QFile tiny(home.filePath(QStringLiteral("tiny.html")));
    if (tiny.open(QIODevice::WriteOnly)) {
        tiny.write(html(entries.mid(0, 3)).toUtf8());
        tiny.close();
    }
    convert(soffice, profile, tiny.fileName(), outDir);
    const double theirs = convert(soffice, profile, htmlFile, outDir);
    if (theirs < 0) {
        std::printf("LibreOffice could not convert the list\n");
        return 1;
    }
    std::printf("LibreOffice, same list as HTML to PDF: %8.0f ms, %d pages\n", theirs,
                pages(outDir + QStringLiteral("/list.pdf")));
    std::printf("ratio print job / LibreOffice: %.3f (limit 0.5)\n", ours.median / theirs);
    return 0;
}
