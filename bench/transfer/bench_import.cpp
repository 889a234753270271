// Import costs at the largest list: a list file imported into an empty list
// (every entry tested against all earlier ones, none a duplicate) against
// reading the same file with OpenFile, measured side by side in one run; then
// the same file imported into a list that already holds it, and DIF and CSV
// files of the same words.
#include "benchsetup.h"
#include "importtoolkit.h"
#include "listfile.h"
#include "module1.h"
#include "textfile.h"
#include "timing.h"
#include "toolkit.h"
#include "wholefile.h"
#include "importkinds.h"
#include "wordimport.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QByteArray difOf(const QList<VocabEntry> &entries)
{
    QByteArray out = "TABLE\n0,1\n\"\"\nVECTORS\n0,3\n\"\"\nTUPLES\n0," + QByteArray::number(entries.size())
                     + "\n\"\"\nDATA\n0,0\n\"\"\n";
    for (const VocabEntry &e : entries)
        out += "-1,0\nBOT\n1,0\n\"" + e.Word.toLatin1() + "\"\n1,0\n\"" + e.Definition.toLatin1() + "\"\n1,0\n\""
               + e.Sentence.toLatin1() + "\"\n";
    return out + "-1,0\nEOD\n";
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

    const QList<VocabEntry> all = numberedEntries(MaxWords);
    const QString dif = dir.filePath(QStringLiteral("all.dif"));
    const QString tsv = dir.filePath(QStringLiteral("all.txt"));
    wholefile::write(dif, difOf(all), error);
    textfile::writeFile(tsv, all, error);
    for (const QString &f : {dif, tsv}) {
        const double t = timeRuns(runs, [&] { importkinds::importFile(f, nullptr); }, [] { Module1::reset(); }).median;
        std::printf("%s of %d rows into an empty list: %.2f ms, %d added\n", qPrintable(QFileInfo(f).suffix()),
                    int(MaxWords), t, int(Module1::get().CurrentList.NumWords()));
    }
    return 0;
}
