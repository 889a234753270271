// Peak memory of the main window against a bare Qt window, each in a fresh
// process of this program: "floor" shows a plain QMainWindow, "program" shows
// frmMain and opens a 32767-entry list through File > Open as the learner does.
// Each child prints its peak resident size (VmHWM) and the time from the start
// of main() to its window shown; the parent runs the pair several times in turn
// and prints the medians and their ratios. BENCH_TRACE=1 keeps the list file
// and prints the peak before the open, for a closer look with heaptrack.
#include "benchsetup.h"
#include "frmmain.h"
#include "listfile.h"
#include "module1.h"
#include "qttoolkit.h"
#include "timing.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The peak resident set of this process in KiB.
long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The real toolkit, but the Open dialog answers with the list and message boxes say OK.
class OpeningToolkit final : public QtToolkit {
public:
    explicit OpeningToolkit(QString path) : m_path(std::move(path)) {}
    MsgResult msgBox(const QString &, MsgButtons) override { return MsgResult::OK; }
    FileDialogResult showOpenDialog(const FileDialogRequest &) override
    {
        return FileDialogResult{false, m_path, QStringLiteral("large.vcb")};
    }

private:
    QString m_path;
};

// Shows the window, lets it paint, and prints "<ms to first window> <peak KiB>".
int child(int argc, char *argv[], bool program, const QString &list)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    double shownMs = 0;
    QPointer<QWidget> window; // the main window deletes itself when it closes
    OpeningToolkit tk(list);
    if (program) {
        setToolkit(&tk);
        frmMain *w = frmMain::instance();
        w->show();
        window = w;
    } else {
        auto *w = new QMainWindow;
        w->resize(1024, 740);
        w->show();
        window = w;
    }
    QTimer::singleShot(0, [&] {
        shownMs = clock.nsecsElapsed() / 1e6;
        if (program) {
            if (qEnvironmentVariableIsSet("BENCH_TRACE"))
                std::fprintf(stderr, "before open: %ld KiB\n", peakKiB());
            if (QAction *open = window->findChild<QAction *>(QStringLiteral("mnuOpen")))
                open->trigger();
            if (Module1::get().CurrentList.NumWords() != 32767) {
                std::fprintf(stderr, "the list did not open\n");
                std::exit(1);
            }
        }
        window->repaint();
        QTimer::singleShot(50, &app, &QApplication::quit);
    });
    app.exec();
    std::printf("%.2f %ld\n", shownMs, peakKiB());
    delete window;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    if (argc >= 3)
        return child(argc, argv, QByteArray(argv[1]) == "program", QString::fromLocal8Bit(argv[2]));

    useThrowawayHome(home);
    home.setAutoRemove(!qEnvironmentVariableIsSet("BENCH_TRACE"));
    const QString list = home.filePath("large.vcb");
    QString error;
    if (!listfile::writeFile(list, numberedEntries(32767), error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::vector<double> ms[2], kib[2];
    for (int round = 0; round < 7; ++round) {
        for (int kind = 0; kind < 2; ++kind) {
            QProcess p;
            p.start(QString::fromLocal8Bit(argv[0]),
                    {kind ? QStringLiteral("program") : QStringLiteral("floor"), list});
            if (!p.waitForFinished(60000) || p.exitCode() != 0) {
                std::fprintf(stderr, "child failed: %s\n", p.readAllStandardError().constData());
                return 1;
            }
            const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
            ms[kind].push_back(f.value(0).toDouble());
            kib[kind].push_back(f.value(1).toDouble());
        }
    }
    const double floorMs = median(ms[0]), progMs = median(ms[1]);
    const double floorKiB = median(kib[0]), progKiB = median(kib[1]);
    std::printf("main() to the window shown: main window %.1f ms, bare Qt window %.1f ms, ratio %.2f\n", progMs, floorMs,
                progMs / floorMs);
    std::printf("peak memory, 32767 entries shown: program %.1f MB, bare Qt window %.1f MB, ratio %.2f\n",
                progKiB / 1024, floorKiB / 1024, progKiB / floorKiB);
    return 0;
}
