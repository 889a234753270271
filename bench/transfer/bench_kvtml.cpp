// The files for other programs at the largest list, each against the list
// file's own reading or writing of the same entries, measured side by side in
// one run (each round times both, in turn, so both see the same machine):
// a 32766-entry KDE vocabulary file imported into an empty list (the one
// the program starts with and File > New makes, which keeps a list file's
// records) against
// OpenFile of the same list as a list file (limit 3x), and against OpenFile
// with every text made, as an import must make them; 32767 entries written as
// KDE vocabulary and as text for Anki against SaveFile (limit 2x each), and
// the KDE vocabulary file against the atomic, synced write of its own bytes
// (the export makes and writes them at once, piece by piece).
#include "ankitext.h"
#include "benchsetup.h"
#include "cvocablist.h"
#include "importtoolkit.h"
#include "kvtmlreader.h"
#include "kvtmlwriter.h"
#include "listfile.h"
#include "module1.h"
#include "timing.h"
#include "toolkit.h"
#include "wholefile.h"
#include "wordimport.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void report(const char *what, double t, double floor, double limit)
{
    std::printf("  %-34s %8.2f ms  ratio %.2f (limit %.0f)%s\n", what, t, t / floor, limit,
                t / floor <= limit ? "" : "  OVER");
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
    const int runs = 15;
    QString error;

    // Import: as many entries as an empty list takes.
    {
        const QList<VocabEntry> entries = numberedEntries(MaxWords);
        const QString vcb = dir.filePath(QStringLiteral("list.vcb"));
        const QString kvtml = dir.filePath(QStringLiteral("list.kvtml"));
        if (!listfile::writeFile(vcb, entries, error) || !kvtmlwriter::writeFile(kvtml, entries, error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        // "bench_kvtml import [rounds [strings]]": only the import, round after
        // round, for a profiler to look at; with "strings", into a list that
        // keeps its texts as strings.
        if (argc >= 2 && QByteArray(argv[1]) == "import") {
            const int rounds = argc >= 3 ? std::atoi(argv[2]) : 200;
            const bool strings = argc >= 4 && QByteArray(argv[3]) == "strings";
            const Timing t = timeRuns(rounds, [&] { wordimport::ImportKvtmlFile(kvtml, nullptr); }, [strings] {
                Module1::reset();
                if (!strings)
                    Module1::get().CurrentList.ClearList();
            });
            std::printf("import of the KDE vocabulary file, %d rounds: median %.2f ms\n", rounds, t.median);
            return 0;
        }
        QByteArray kvtmlBytes;
        if (!wholefile::read(kvtml, qint64(1) << 30, kvtmlBytes, error))
            std::abort();
        std::vector<double> opens, madeOpens, imports, stringImports, listImports, readings;
        // The program's empty list, as it starts and as File > New leaves it.
        const auto empty = [&] {
            Module1::reset();
            Module1::get().CurrentList.ClearList();
            tk.messages.clear();
        };
        for (int r = 0; r < runs; ++r) {
            opens.push_back(timeRuns(1, [&] {
                if (!Module1::get().CurrentList.OpenFile(vcb) || Module1::get().CurrentList.NumWords() != MaxWords)
                    std::abort();
            }, [] { Module1::reset(); }).median);
            // OpenFile makes an entry's texts when they are first asked for.
            madeOpens.push_back(timeRuns(1, [&] {
                if (!Module1::get().CurrentList.OpenFile(vcb) || Module1::get().CurrentList.entries().size() != MaxWords)
                    std::abort();
            }, [] { Module1::reset(); }).median);
            imports.push_back(timeRuns(1, [&] { wordimport::ImportKvtmlFile(kvtml, nullptr); }, empty).median);
            if (Module1::get().CurrentList.NumWords() != MaxWords)
                std::abort();
            // Into a list that keeps its texts as strings, as one with texts
            // beyond the code page does.
            stringImports.push_back(timeRuns(1, [&] { wordimport::ImportKvtmlFile(kvtml, nullptr); }, [&] {
                Module1::reset();
                tk.messages.clear();
            }).median);
            if (Module1::get().CurrentList.NumWords() != MaxWords)
                std::abort();
            // Where the time goes: the reader alone, on the bytes in memory, and
            // the same entries imported from the list file (the reading of the
            // list file and the step every import shares).
            readings.push_back(timeRuns(1, [&] {
                if (kvtmlreader::read(kvtmlBytes).entries.size() != MaxWords)
                    std::abort();
            }).median);
            listImports.push_back(timeRuns(1, [&] { wordimport::ImportListFile(vcb, nullptr); }, empty).median);
        }
        std::printf("KDE vocabulary file of %d entries into an empty list: %s\n", int(MaxWords),
                    qPrintable(tk.messages.value(0)));
        const double floor = median(opens);
        const double made = median(madeOpens);
        std::printf("  %-34s %8.2f ms\n", "OpenFile of the list file", floor);
        std::printf("  %-34s %8.2f ms\n", "OpenFile with every text made", made);
        report("import of the KDE vocabulary file", median(imports), floor, 3);
        std::printf("    %-32s %8.2f ms  ratio %.2f to OpenFile with every text made\n", "the same import",
                    median(imports), median(imports) / made);
        std::printf("    into a list of strings             %8.2f ms  ratio %.2f to OpenFile with every text made\n",
                    median(stringImports), median(stringImports) / made);
        std::printf("    of which the KVTML reader alone    %8.2f ms (%lld bytes)\n", median(readings),
                    static_cast<long long>(kvtmlBytes.size()));
        std::printf("    the same list file imported        %8.2f ms (ratio %.2f)\n", median(listImports),
                    median(listImports) / floor);
    }

    // Export: the most a list file holds.
    {
        // A list file holds one entry more than AddVocab takes: the list is read from one.
        const QString vcb = dir.filePath(QStringLiteral("out.vcb"));
        cVocabList list;
        if (!listfile::writeFile(vcb, numberedEntries(32767), error) || !list.OpenFile(vcb) || list.NumWords() != 32767)
            std::abort();
        const QString kvtml = dir.filePath(QStringLiteral("out.kvtml"));
        const QString anki = dir.filePath(QStringLiteral("out.txt"));
        std::vector<double> saves, kvtmls, ankis, kvtmlBuilds, kvtmlWrites;
        QByteArray built;
        QString reason;
        // Each step starts once the files earlier steps replaced are freed
        // (the write lets go of them after it returns), so none is timed with
        // another's freeing.
        const auto settle = [] { wholefile::settle(); };
        for (int r = 0; r < runs; ++r) {
            saves.push_back(timeRuns(1, [&] {
                if (!list.SaveFile(vcb))
                    std::abort();
            }, settle).median);
            kvtmls.push_back(timeRuns(1, [&] {
                if (!kvtmlwriter::writeFile(kvtml, list.entries(), error))
                    std::abort();
            }, settle).median);
            ankis.push_back(timeRuns(1, [&] {
                if (!ankitext::writeFile(anki, list.entries(), error))
                    std::abort();
            }, settle).median);
            // Where the time goes: building the bytes in memory alone, and
            // writing that many bytes through the same atomic, synced write.
            // The export writes its bytes as it makes them, so it takes about
            // the longer of the two, not their sum.
            kvtmlBuilds.push_back(timeRuns(1, [&] {
                if (!kvtmlwriter::serialize(list.entries(), QStringLiteral("out"), built, reason))
                    std::abort();
            }, settle).median);
            kvtmlWrites.push_back(timeRuns(1, [&] {
                if (!wholefile::write(kvtml, built, reason))
                    std::abort();
            }, settle).median);
        }
        std::printf("32767 entries written (%lld, %lld and %lld bytes):\n", static_cast<long long>(QFileInfo(vcb).size()),
                    static_cast<long long>(QFileInfo(kvtml).size()), static_cast<long long>(QFileInfo(anki).size()));
        const double floor = median(saves);
        std::printf("  %-34s %8.2f ms\n", "SaveFile of the list file", floor);
        report("KDE vocabulary file", median(kvtmls), floor, 2);
        std::printf("    of which building its bytes        %8.2f ms\n", median(kvtmlBuilds));
        std::printf("    and writing them (synced)          %8.2f ms (ratio %.2f to SaveFile)\n", median(kvtmlWrites),
                    median(kvtmlWrites) / floor);
        std::printf("    the export to that write alone     ratio %.2f\n", median(kvtmls) / median(kvtmlWrites));
        report("text for Anki", median(ankis), floor, 2);
    }
    return 0;
}
