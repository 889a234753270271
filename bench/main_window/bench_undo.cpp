// Undo and Redo of the largest import: 32766 words imported through the main
// window's Import into an empty list, then Edit > Undo and Edit > Redo, each
// against the floor of reading the same words from a list file with OpenFile,
// measured in turn in one run. The goal: Undo under 100 ms.
#include "benchsetup.h"
#include "importtoolkit.h"
#include "frmmain.h"
#include "listfile.h"
#include "module1.h"
#include "timing.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    useThrowawayHome(home);
    QApplication app(argc, argv);
    ImportToolkit tk;
    setToolkit(&tk);

    const QList<VocabEntry> entries = numberedEntries(MaxWords);
    tk.openPath = home.filePath(QStringLiteral("words.vcb"));
    QString error;
    if (!listfile::writeFile(tk.openPath, entries, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    frmMain *w = frmMain::instance();
    w->show();
    auto *undo = w->findChild<QAction *>(QStringLiteral("mnuUndo"));
    auto *redo = w->findChild<QAction *>(QStringLiteral("mnuRedo"));
    auto *import = w->findChild<QAction *>(QStringLiteral("mnuImport"));
    cVocabList &list = Module1::get().CurrentList;
    import->trigger();
    if (list.NumWords() != MaxWords || !undo->isEnabled()) {
        std::fprintf(stderr, "the import brought %d words\n", int(list.NumWords()));
        return 1;
    }

    // Each round times the floor, an Undo and a Redo in turn, so all three see the same machine.
    const int rounds = 21;
    std::vector<double> floors, undos, redos;
    cVocabList scratch;
    for (int r = 0; r < rounds; ++r) {
        floors.push_back(timeRuns(1, [&] {
            if (!scratch.OpenFile(tk.openPath) || scratch.NumWords() != MaxWords)
                std::abort();
        }, [&] { scratch.ClearList(); }).median);
        undos.push_back(timeRuns(1, [&] {
            undo->trigger();
            QCoreApplication::processEvents(); // the page is painted too
        }).median);
        if (list.NumWords() != 0)
            std::abort();
        redos.push_back(timeRuns(1, [&] {
            redo->trigger();
            QCoreApplication::processEvents();
        }).median);
        if (list.NumWords() != MaxWords)
            std::abort();
    }
    const double floor = median(floors);
    const double u = median(undos);
    const double rd = median(redos);
    std::printf("undo of a %d-word import, %d rounds (medians; worst of each in brackets)\n", int(MaxWords), rounds);
    std::printf("  floor: OpenFile of the same words  %8.2f ms (%.2f)\n", floor, *std::max_element(floors.begin(), floors.end()));
    std::printf("  Edit > Undo                        %8.2f ms (%.2f)  ratio %.2f  goal under 100 ms: %s\n", u,
                *std::max_element(undos.begin(), undos.end()), u / floor, u < 100 ? "met" : "NOT MET");
    std::printf("  Edit > Redo                        %8.2f ms (%.2f)  ratio %.2f\n", rd,
                *std::max_element(redos.begin(), redos.end()), rd / floor);
    return 0;
}
