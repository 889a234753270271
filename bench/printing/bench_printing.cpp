// Printing the largest list, 32767 entries (the wrap-heavy list or WordNet's
// words and glosses), into a PDF file through Qt's printer, against LibreOffice converting the same list, written
// as HTML with the same styling, to PDF; both measured in this one run.
#include "benchlists.h"
#include "benchsetup.h"
#include "linelog.h"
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
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "timing.h"

namespace {

// The real progress dialog, with the time spent in it (made, updated, asked
// for Cancel and closed) added to spentNs.
class TimedProgress : public Progress {
public:
    TimedProgress(std::unique_ptr<Progress> real, qint64 &spentNs, qint64 made)
        : m_real(std::move(real))
        , m_spent(spentNs)
    {
        m_spent += made;
    }
    ~TimedProgress() override
    {
        QElapsedTimer t;
        t.start();
        m_real.reset();
        m_spent += t.nsecsElapsed();
    }
    void setValue(int done) override
    {
        QElapsedTimer t;
        t.start();
        m_real->setValue(done);
        m_spent += t.nsecsElapsed();
    }
    bool wasCanceled() override
    {
        QElapsedTimer t;
        t.start();
        const bool c = m_real->wasCanceled();
        m_spent += t.nsecsElapsed();
        return c;
    }

private:
    std::unique_ptr<Progress> m_real;
    qint64 &m_spent;
};

// The real toolkit, except that the PDF file name is given, not asked.
class BenchToolkit : public QtToolkit {
public:
    QString pdfPath;
    bool showProgress = true; // false: the job runs without a progress dialog
    qint64 progressNs = 0;    // time spent in the progress dialog
    std::unique_ptr<Progress> startProgress(const QString &label, int maximum) override
    {
        if (!showProgress)
            return Toolkit::startProgress(label, maximum);
        QElapsedTimer t;
        t.start();
        std::unique_ptr<Progress> real = QtToolkit::startProgress(label, maximum);
        return std::make_unique<TimedProgress>(std::move(real), progressNs, t.nsecsElapsed());
    }
    FileDialogResult showSaveDialog(const FileDialogRequest &) override
    {
        FileDialogResult r;
        r.cancelled = false;
        r.filePath = pdfPath;
        r.fileTitle = QFileInfo(pdfPath).fileName();
        return r;
    }
};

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

// The floor: the least a Qt program does to print the same list, each
// paragraph laid out once with QTextLayout at the width between the margins
// and drawn with QPdfWriter on the same page, in the same fonts, with the
// same page breaks in kind (a new page when a line would pass the bottom).
void floorPrint(const QList<VocabEntry> &entries, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::exit(1);
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    QPainter painter(&writer);
    QFont base(QStringLiteral("Times New Roman"));
    base.setPointSizeF(10);
    QFont regular(base, &writer);
    QFont bold = regular;
    bold.setBold(true);
    QFont italic = regular;
    italic.setItalic(true);
    const double width = writer.width();
    const double height = writer.height();
    double y = 0;
    const auto paragraph = [&](const QString &text, const QFont &font) {
        QTextLayout layout(text, font, &writer);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (y + line.height() > height) {
                writer.newPage();
                y = 0;
            }
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        layout.draw(&painter, QPointF(0, 0));
    };
    for (int i = 0; i < entries.size(); ++i) {
        const VocabEntry &e = entries.at(i);
        paragraph(QString::number(i + 1) + QStringLiteral(". ") + e.Word + QStringLiteral(":  "), bold);
        for (const QString &p : splitParagraphs(e.Definition))
            paragraph(p, regular);
        for (const QString &p : splitParagraphs(e.Sentence))
            paragraph(p, italic);
        y += QFontMetricsF(italic, &writer).lineSpacing();
    }
    painter.end();
    file.close();
}

// Opens entries as the open list, through a list file (AddVocab stops at 32766).
bool openList(const QTemporaryDir &home, const QList<VocabEntry> &entries)
{
    const QString list = home.filePath(QStringLiteral("large.vcb"));
    QString error;
    if (!listfile::writeFile(list, entries, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    Module1 &m = Module1::get();
    m.CurrentList.ClearList();
    m.CurrentFileName = list;
    if (!m.CurrentList.OpenFile()) {
        std::fprintf(stderr, "%s\n", qPrintable(m.CurrentList.LastError()));
        return false;
    }
    m.FromWord = 1;
    m.ToWord = m.CurrentList.NumWords();
    return true;
}

void printOrExit(Printer &printer)
{
    PrintJob(printer, Module1::get()).PrintList();
    if (printer.failed()) {
        std::fprintf(stderr, "%s\n", qPrintable(printer.errorText()));
        std::exit(1);
    }
}

} // namespace

// bench_printing [--list wrap|wordnet|typographic] [--entries N] [--rounds R] [--lines FILE [--out PDF]] [--no-libreoffice]
//   --lines FILE: no timing; every printed line (document, page, position,
//   style, text) is written to FILE, to compare two builds' layouts.
int main(int argc, char *argv[])
{
    QTemporaryDir home;
    useThrowawayHome(home);
    QApplication app(argc, argv);
    BenchToolkit tk;
    setToolkit(&tk);

    QString listName = QStringLiteral("wrap");
    int count = 32767;
    QString linesFile;
    QString outFile; // with --lines: where the PDF goes
    bool compare = true;
    int rounds = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--list") && i + 1 < args.size())
            listName = args[++i];
        else if (args[i] == QLatin1String("--entries") && i + 1 < args.size())
            count = qBound(1, args[++i].toInt(), 32767);
        else if (args[i] == QLatin1String("--lines") && i + 1 < args.size())
            linesFile = args[++i];
        else if (args[i] == QLatin1String("--out") && i + 1 < args.size())
            outFile = args[++i];
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = qBound(1, args[++i].toInt(), 99);
        else if (args[i] == QLatin1String("--no-libreoffice"))
            compare = false;
        else if (args[i].toInt() > 0) // the older form: a count first
            count = qBound(1, args[i].toInt(), 32767);
    }
    const QList<VocabEntry> entries = listName == QLatin1String("wordnet")       ? benchlists::wordNet(count)
                                    : listName == QLatin1String("typographic") ? benchlists::typographic(count)
                                                                                : benchlists::wrapHeavy(count);
    if (entries.isEmpty()) {
        std::fprintf(stderr, "no %s list: the WordNet list needs Debian's wordnet-base\n", qPrintable(listName));
        return 1;
    }
    if (!openList(home, entries))
        return 1;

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

    if (!linesFile.isEmpty()) {
        if (!outFile.isEmpty())
            tk.pdfPath = outFile;
        LineLog log(printer);
        printOrExit(log);
        QFile out(linesFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(log.lines.join(QLatin1Char('\n')).toUtf8() + '\n') < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(linesFile));
            return 1;
        }
        std::printf("%lld lines of %d entries written to %s\n", qlonglong(log.lines.size()), int(entries.size()),
                    qPrintable(linesFile));
        return 0;
    }

    // Paired rounds: the job, the floor and the job without its progress
    // dialog, in turn, so a change in the machine's load touches all alike.
    const QString floorPath = home.filePath(QStringLiteral("floor.pdf"));
    // One untimed run of each first, so fonts and caches are warm for all.
    printOrExit(printer);
    floorPrint(entries, floorPath);
    std::vector<double> ours, floor, quiet, ratios, progressCost, progressShare;
    for (int round = 0; round < rounds; ++round) {
        const auto time = [](const std::function<void()> &f) {
            QElapsedTimer t;
            t.start();
            f();
            return t.nsecsElapsed() / 1e6;
        };
        // Every other round the other way round, so neither gains by its place.
        double a = 0, b = 0, c = 0;
        const auto job = [&] {
            tk.progressNs = 0;
            a = time([&] { printOrExit(printer); });
            progressShare.push_back(tk.progressNs / 1e6 / a);
        };
        const auto floorJob = [&] { b = time([&] { floorPrint(entries, floorPath); }); };
        const auto quietJob = [&] {
            tk.showProgress = false;
            c = time([&] { printOrExit(printer); });
            tk.showProgress = true;
        };
        if (round % 2 == 0) {
            job();
            floorJob();
            quietJob();
        } else {
            quietJob();
            floorJob();
            job();
        }
        ours.push_back(a);
        floor.push_back(b);
        quiet.push_back(c);
        ratios.push_back(a / b);
        progressCost.push_back(a / c - 1);
    }
    std::printf("%s list, %d entries: print job %8.0f ms (%d pages), floor %8.0f ms (%d pages), "
                "ratio %.3f (goal <= 1.05); progress dialog %.2f %% of the job inside it, %+.1f %% against "
                "a job without it (goal <= 2 %%); %lld bytes\n",
                qPrintable(listName), int(entries.size()), median(ours), pages(tk.pdfPath), median(floor),
                pages(floorPath), median(ratios), 100 * median(progressShare), 100 * median(progressCost),
                QFileInfo(tk.pdfPath).size());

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
    std::printf("ratio print job / LibreOffice: %.3f (limit 0.5)\n", median(ours) / theirs);
    return 0;
}
