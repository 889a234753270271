// A list given from the desktop against the same list through File > Open:
// starting with a file (the command line) and a file another start hands over
// (through the local socket) each against File > Open of it after a plain
// start, in turn in one run; a list of 32767 words, so that reading and
// showing it is most of the time. The hand-over is timed from the sending
// start's first byte to the list on screen.
#include "benchsetup.h"
#include "frmmain.h"
#include "instancechannel.h"
#include "listfile.h"
#include "module1.h"
#include "paths.h"
#include "qtprinter.h"
#include "timing.h"
#include "toolkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <vector>

namespace {

// Answers every question with OK and every open dialog with one file.
class BenchToolkit final : public Toolkit {
public:
    QString chosen;
    MsgResult msgBox(const QString &, MsgButtons) override { return MsgResult::OK; }
    FileDialogResult showOpenDialog(const FileDialogRequest &) override
    {
        return {false, chosen, chosen.section(QLatin1Char('/'), -1)};
    }
    FileDialogResult showSaveDialog(const FileDialogRequest &) override { return {}; }
    int showModal(QDialog &) override { return 0; }
    QDate today() override { return QDate(2004, 12, 17); }
    QString shortDateText(const QDate &d) override { return d.toString(); }
    QDateTime now() override { return QDateTime(today(), QTime(12, 0)); }
    void randomize() override {}
    float rnd() override { return 0.5f; }
    void playSound(const QString &, bool) override {}
    void stopSound() override {}
    bool anotherInstanceRunning() override { return false; }
    Printer &printer() override { return m_printer; }

private:
    QtPrinter m_printer; // never printed on here
};

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    useThrowawayHome(home);
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    BenchToolkit tk;
    setToolkit(&tk);
    paths::ensureFolders();

    // Two files of the same words, so each open reads a file (the window does
    // not read again the file it last read).
    const QString files[2] = {home.filePath("a.vcb"), home.filePath("b.vcb")};
    QString error;
    for (const QString &f : files) {
        if (!listfile::writeFile(f, numberedEntries(32767), error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }

    frmMain *w = frmMain::instance();
    w->show();
    InstanceChannel channel(paths::instanceSocket());
    if (!channel.listen()) {
        std::fprintf(stderr, "%s\n", qPrintable(channel.errorString()));
        return 1;
    }
    QObject::connect(&channel, &InstanceChannel::fileHandedOver, w,
                     [w](const QString &path) { w->openGivenFile(path, frmMain::FileFrom::OtherStart); });

    int turn = 0;
    const auto waitForTitle = [w](const QString &file) {
        const QString title = QStringLiteral("Lexorn- The Jumblix: ") + file.section(QLatin1Char('/'), -1);
        while (w->windowTitle() != title)
            QCoreApplication::processEvents();
        // Shown means painted: every way pays for its own repaint.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    const auto timed = [&](const std::function<void(const QString &)> &open) {
        const QString file = files[turn++ % 2];
        QElapsedTimer t;
        t.start();
        open(file);
        waitForTitle(file);
        return t.nsecsElapsed() / 1e6;
    };
    QAction *mnuOpen = w->findChild<QAction *>(QStringLiteral("mnuOpen"));
    const auto byMenu = [&](const QString &file) {
        tk.chosen = file;
        mnuOpen->trigger();
    };
    const auto byCommandLine = [&](const QString &file) { w->openGivenFile(file, frmMain::FileFrom::CommandLine); };
    const auto byHandOver = [&](const QString &file) { InstanceChannel::send(paths::instanceSocket(), file); };

    const int rounds = 15;
    std::vector<double> menu, commandLine, handOver;
    timed(byMenu); // the first read warms the caches
    for (int r = 0; r < rounds; ++r) {
        menu.push_back(timed(byMenu));
        commandLine.push_back(timed(byCommandLine));
        handOver.push_back(timed(byHandOver));
    }
    const double floor = median(menu);
    std::printf("open of 32767 words, median of %d rounds taken in turn:\n", rounds);
    std::printf("  File > Open (the floor)        %8.1f ms\n", floor);
    std::printf("  from the command line          %8.1f ms  ratio %.3f (goal <= 1.10)\n", median(commandLine),
                median(commandLine) / floor);
    std::printf("  handed over by another start   %8.1f ms  ratio %.3f, worst %.1f ms (goal: shown within 300 ms)\n",
                median(handOver), median(handOver) / floor, *std::max_element(handOver.begin(), handOver.end()));
    return 0;
}
