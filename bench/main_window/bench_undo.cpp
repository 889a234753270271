// Undo and Redo of the largest import: 32766 words imported through the main
// window's Import into an empty list, then Edit > Undo and Edit > Redo, each
// against the floor of reading the same words from a list file with OpenFile,
// measured in turn in one run. The goal: Undo under 100 ms.
#include "benchsetup.h"
#include "frmmain.h"
#include "listfile.h"
#include "module1.h"
#include "qtprinter.h"
#include "timing.h"
#include "toolkit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Answers every message with OK and every open dialog with the file to import.
class BenchToolkit final : public Toolkit {
public:
    QString file;
    MsgResult msgBox(const QString &, MsgButtons) override { return MsgResult::OK; }
    FileDialogResult showOpenDialog(const FileDialogRequest &) override
    {
        return {false, file, QFileInfo(file).fileName()};
    }
    FileDialogResult showSaveDialog(const FileDialogRequest &) override { return {}; }
    int showModal(QDialog &dlg) override { return dlg.result(); }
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    useThrowawayHome(home);
    QApplication app(argc, argv);
    BenchToolkit tk;
    setToolkit(&tk);

    const QList<VocabEntry> entries = numberedEntries(MaxWords);
    tk.file = home.filePath(QStringLiteral("words.vcb"));
    QString error;
    if (!listfile::writeFile(tk.file, entries, error)) {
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
            if (!scratch.OpenFile(tk.file) || scratch.NumWords() != MaxWords)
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
