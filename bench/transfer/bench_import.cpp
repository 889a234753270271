// Import costs at the largest list: a list file imported into an empty list
// (every entry tested against all earlier ones, none a duplicate) against
// reading the same file with OpenFile, measured side by side in one run; then
// the same file imported into a list that already holds it, and DIF, tab text
// and CSV files of the same words against OpenFile of them; last, the same
// files through the main window's File > Import, as the learner waits for
// it: the import, its step of Undo and the page shown.
#include "benchsetup.h"
#include "frmmain.h"
#include "importtoolkit.h"
#include "listfile.h"
#include "module1.h"
#include "textfile.h"
#include "timing.h"
#include "toolkit.h"
#include "wholefile.h"
#include "importkinds.h"
#include "wordimport.h"
#include "wordnetlist.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QByteArray quoted(const QString &text)
{
    return '"' + text.toLatin1().replace('"', "\"\"") + '"';
}

QByteArray difOf(const QList<VocabEntry> &entries)
{
    QByteArray out = "TABLE\n0,1\n\"\"\nVECTORS\n0,3\n\"\"\nTUPLES\n0," + QByteArray::number(entries.size())
                     + "\n\"\"\nDATA\n0,0\n\"\"\n";
    for (const VocabEntry &e : entries)
        out += "-1,0\nBOT\n1,0\n" + quoted(e.Word) + "\n1,0\n" + quoted(e.Definition) + "\n1,0\n" + quoted(e.Sentence)
               + "\n";
    return out + "-1,0\nEOD\n";
}

// Every field quoted, as spreadsheets save text with commas in it.
QByteArray csvOf(const QList<VocabEntry> &entries)
{
    QByteArray out;
    for (const VocabEntry &e : entries)
        out += quoted(e.Word) + ',' + quoted(e.Definition) + ',' + quoted(e.Sentence) + "\r\n";
    return out;
}

// Medians of each over rounds in turn, each run after its own preparation.
std::vector<double> inTurn(int rounds, const std::vector<std::function<void()>> &runs,
                           const std::vector<std::function<void()>> &prepares)
{
    std::vector<std::vector<double>> t(runs.size());
    for (int r = 0; r < rounds; ++r) {
        for (size_t k = 0; k < runs.size(); ++k)
            t[k].push_back(timeRuns(1, runs[k], prepares[k]).median);
    }
    std::vector<double> m;
    for (const auto &v : t)
        m.push_back(median(v));
    return m;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    useThrowawayHome(home);
    QApplication app(argc, argv);
    ImportToolkit tk;
    setToolkit(&tk);
    QTemporaryDir dir;

    // "bench_import dif|tab|csv [rounds [strings|window]]": only that import
    // of the WordNet list, round after round, for a profiler to look at; with
    // "strings", into a list that keeps its texts as strings, as one with
    // texts in other scripts does; with "window", through the main window's
    // File > Import into the list File > New leaves.
    if (argc >= 2) {
        const QByteArray kind = argv[1];
        const char *ext = kind == "dif" ? "dif" : kind == "tab" ? "txt" : kind == "csv" ? "csv" : nullptr;
        const QList<VocabEntry> all = wordNetEntries(MaxWords);
        if (!ext || all.size() != MaxWords) {
            std::fprintf(stderr, "usage: bench_import [dif|tab|csv [rounds]] (needs the WordNet list)\n");
            return 1;
        }
        const QString f = dir.filePath(QStringLiteral("all.") + QLatin1String(ext));
        QString error;
        const bool written = kind == "dif"   ? wholefile::write(f, difOf(all), error)
                             : kind == "tab" ? textfile::writeFile(f, all, error)
                                             : wholefile::write(f, csvOf(all), error);
        if (!written) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const int rounds = argc >= 3 ? std::atoi(argv[2]) : 50;
        const bool strings = argc >= 4 && QByteArray(argv[3]) == "strings";
        if (argc >= 4 && QByteArray(argv[3]) == "window") {
            frmMain *w = frmMain::instance();
            w->show();
            tk.openPath = f;
            const Timing t = timeRuns(rounds, [&] {
                w->findChild<QAction *>(QStringLiteral("mnuImport"))->trigger();
                QCoreApplication::processEvents();
            }, [&] {
                Module1::get().ListChanged = false;
                w->findChild<QAction *>(QStringLiteral("mnuNew"))->trigger();
                QCoreApplication::processEvents();
            });
            std::printf("window import of %s, %d rounds: median %.2f ms\n", ext, rounds, t.median);
            return 0;
        }
        const Timing t = timeRuns(rounds, [&] { importkinds::importFile(f, nullptr); }, [strings] {
            Module1::reset();
            if (!strings)
                Module1::get().CurrentList.ClearList(); // the empty list the program starts with
        });
        std::printf("import of %s, %d rounds: median %.2f ms\n", ext, rounds, t.median);
        return 0;
    }

    // 32767 entries is the most a list file holds; an import takes at most
    // MaxWords (32766) into an empty list, so the larger file is refused whole.
    const int runs = 15;
    for (const int count : {int(MaxWords), 32767}) {
        const QList<VocabEntry> entries = numberedEntries(count);
        const QString file = dir.filePath(QStringLiteral("list%1.vcb").arg(count));
        QString error;
        if (!listfile::writeFile(file, entries, error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        // Each round reads the file and imports it, in turn, so both see the same machine.
        std::vector<double> opens, imports;
        int added = 0;
        for (int r = 0; r < runs; ++r) {
            opens.push_back(timeRuns(1, [&] {
                Module1 &m = Module1::get();
                m.CurrentFileName = file;
                if (!m.CurrentList.OpenFile() || m.CurrentList.NumWords() != count)
                    std::abort();
            }, [] { Module1::reset(); }).median);
            imports.push_back(timeRuns(1, [&] { wordimport::ImportListFile(file, nullptr); }, [&] {
                Module1::reset();
                Module1::get().CurrentList.ClearList();
                tk.messages.clear();
            }).median);
            added = Module1::get().CurrentList.NumWords();
        }
        std::sort(opens.begin(), opens.end());
        std::sort(imports.begin(), imports.end());
        const double open = opens[opens.size() / 2];
        const double import = imports[imports.size() / 2];
        std::printf("list file of %d entries into an empty list: %s\n", count,
                    qPrintable(tk.messages.value(0).left(60)));
        std::printf("  OpenFile                 %8.2f ms\n", open);
        std::printf("  import (%5d added)      %8.2f ms  ratio %.2f (limit 5)\n", added, import, import / open);
    }

    // The same words again: every one a duplicate, No To All at the first, so
    // each lookup walks to its match.
    const QList<VocabEntry> entries = numberedEntries(MaxWords / 2);
    const QString half = dir.filePath(QStringLiteral("half.vcb"));
    QString error;
    listfile::writeFile(half, entries, error);
    const double dup = timeRuns(runs, [&] { wordimport::ImportListFile(half, nullptr); }, [&] {
        Module1::reset();
        Module1 &m = Module1::get();
        m.CurrentFileName = half;
        m.CurrentList.OpenFile();
        m.CurrentFileName.clear();
    }).median;
    std::printf("%lld entries into a list holding all of them (No To All): %.2f ms, %lld added\n",
                static_cast<long long>(entries.size()), dup, static_cast<long long>(Module1::get().CurrentList.NumWords()
                                                                                     - entries.size()));

    // Text files of the same words against OpenFile of them as a list file,
    // rounds in turn; each import goes into an empty list and tests every word
    // against the words before it. OpenFile makes no text until one is asked
    // for, so the import is also set against OpenFile with every text made.
    for (const bool wordNet : {true, false}) {
        const QList<VocabEntry> all = wordNet ? wordNetEntries(MaxWords) : numberedEntries(MaxWords);
        if (all.size() != MaxWords) {
            std::fprintf(stderr, "the WordNet list needs Debian's wordnet-base (scripts/setup.sh installs it)\n");
            return 1;
        }
        const QString vcb = dir.filePath(QStringLiteral("all.vcb"));
        const QString dif = dir.filePath(QStringLiteral("all.dif"));
        const QString tsv = dir.filePath(QStringLiteral("all.txt"));
        const QString csv = dir.filePath(QStringLiteral("all.csv"));
        if (!listfile::writeFile(vcb, all, error) || !wholefile::write(dif, difOf(all), error)
            || !textfile::writeFile(tsv, all, error) || !wholefile::write(csv, csvOf(all), error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const auto open = [&](bool made) {
            return [&, made] {
                if (!Module1::get().CurrentList.OpenFile(vcb))
                    std::abort();
                if (made && Module1::get().CurrentList.entries().size() != all.size())
                    std::abort();
            };
        };
        const auto import = [&](const QString &f) {
            return [&, f] {
                importkinds::importFile(f, nullptr);
                if (Module1::get().CurrentList.NumWords() != MaxWords)
                    std::abort();
            };
        };
        // Into the empty list the program starts with (its texts kept as a
        // list file's records), and into a list that keeps its texts as
        // strings, as one opened with texts in other scripts does.
        const auto empty = [] {
            Module1::reset();
            Module1::get().CurrentList.ClearList();
        };
        // OpenFile is timed on a heap that has just held the very list it
        // makes, its best case: what an import before it left behind (many
        // small blocks to reuse, or a few large ones given back) changes
        // nothing there.
        const auto afterItself = [&](const std::function<void()> &prepare) {
            return [&, prepare] {
                prepare();
                open(true)();
                prepare();
            };
        };
        const auto strings = [] { Module1::reset(); };
        const std::vector<double> m = inTurn(runs, {open(false), open(true), import(dif), import(tsv), import(csv)},
                                             {afterItself(empty), afterItself(empty), empty, empty, empty});
        const std::vector<double> s = inTurn(runs, {open(true), import(dif), import(tsv), import(csv)},
                                             {afterItself(strings), strings, strings, strings});
        std::printf("%d entries of %s (%lld bytes as a list file)\n", int(MaxWords),
                    wordNet ? "the WordNet list" : "numbered words", static_cast<long long>(QFileInfo(vcb).size()));
        std::printf("  OpenFile %.2f ms; with every text made %.2f ms\n", m[0], m[1]);
        const char *names[] = {"DIF", "tab text", "CSV"};
        for (int k = 0; k < 3; ++k)
            std::printf("  import of %-8s %8.2f ms  ratio %.2f to OpenFile, %.2f to OpenFile with every text made\n",
                        names[k], m[2 + k], m[2 + k] / m[0], m[2 + k] / m[1]);
        std::printf("  into a list of strings (OpenFile with every text made %.2f ms):\n", s[0]);
        for (int k = 0; k < 3; ++k)
            std::printf("  import of %-8s %8.2f ms  ratio %.2f to OpenFile with every text made\n", names[k], s[1 + k],
                        s[1 + k] / s[0]);
    }

    // The window's File > Import into the list File > New leaves, each round
    // beside the floor: OpenFile with every text made, of a scratch list.
    // The window holds on to the program's list, so it comes last.
    frmMain *w = frmMain::instance();
    w->show();
    QCoreApplication::processEvents();
    QAction *importAction = w->findChild<QAction *>(QStringLiteral("mnuImport"));
    QAction *newAction = w->findChild<QAction *>(QStringLiteral("mnuNew"));
    QAction *undoAction = w->findChild<QAction *>(QStringLiteral("mnuUndo"));
    for (const bool wordNet : {true, false}) {
        const QList<VocabEntry> all = wordNet ? wordNetEntries(MaxWords) : numberedEntries(MaxWords);
        const QString vcb = dir.filePath(QStringLiteral("all.vcb"));
        const QString dif = dir.filePath(QStringLiteral("all.dif"));
        const QString tsv = dir.filePath(QStringLiteral("all.txt"));
        const QString csv = dir.filePath(QStringLiteral("all.csv"));
        if (!listfile::writeFile(vcb, all, error) || !wholefile::write(dif, difOf(all), error)
            || !textfile::writeFile(tsv, all, error) || !wholefile::write(csv, csvOf(all), error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        cVocabList scratch;
        const auto floor = [&] {
            if (!scratch.OpenFile(vcb) || scratch.entries().size() != all.size())
                std::abort();
        };
        const auto floorPrepare = [&] {
            scratch.ClearList();
            floor();
            scratch.ClearList();
        };
        // The page is painted too; how long that takes is kept apart.
        std::vector<std::vector<double>> paints(3);
        const auto import = [&](const QString &f, int k) {
            return [&, f, k] {
                tk.openPath = f;
                importAction->trigger();
                QElapsedTimer painting;
                painting.start();
                QCoreApplication::processEvents();
                paints[size_t(k)].push_back(painting.nsecsElapsed() / 1e6);
                if (Module1::get().CurrentList.NumWords() != MaxWords || !undoAction->isEnabled())
                    std::abort();
            };
        };
        const auto newList = [&] {
            Module1::get().ListChanged = false;
            newAction->trigger();
            QCoreApplication::processEvents();
            tk.messages.clear();
            if (Module1::get().CurrentList.NumWords() != 0)
                std::abort();
        };
        const std::vector<double> t = inTurn(runs, {floor, import(dif, 0), import(tsv, 1), import(csv, 2)},
                                             {floorPrepare, newList, newList, newList});
        std::printf("%d entries of %s through the window's File > Import, Undo step and page included\n",
                    int(MaxWords), wordNet ? "the WordNet list" : "numbered words");
        std::printf("  OpenFile with every text made %.2f ms\n", t[0]);
        const char *names[] = {"DIF", "tab text", "CSV"};
        for (int k = 0; k < 3; ++k)
            std::printf("  window import of %-8s %8.2f ms  ratio %.2f to OpenFile with every text made; "
                        "painting the page %.2f ms of it\n",
                        names[k], t[1 + k], t[1 + k] / t[0], median(paints[size_t(k)]));
    }
    return 0;
}
