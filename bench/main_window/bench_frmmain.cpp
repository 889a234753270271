// Main window costs at the smallest and the largest list: showing a page and
// one page-down step on 10 and on 32767 words, measured in turn in one run,
// and a Search that finds the last of 32767 words against a plain loop over
// words lowered beforehand.
#include "benchsetup.h"
#include "frmmain.h"
#include "listfile.h"
#include "module1.h"
#include "qttoolkit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "timing.h"

namespace {

// Median of `runs` timings of f in microseconds; prepare runs untimed before each.
double medianUs(int runs, const std::function<void()> &f, const std::function<void()> &prepare = {})
{
    return timeRuns(runs, f, prepare).median * 1e3;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    useThrowawayHome(home);
    QApplication app(argc, argv);
    QtToolkit qtToolkit;
    setToolkit(&qtToolkit);

    // AddVocab stops at 32766, so the largest list comes from a file.
    const QString small = home.filePath("small.vcb");
    const QString large = home.filePath("large.vcb");
    QString error;
    if (!listfile::writeFile(small, numberedEntries(10), error) || !listfile::writeFile(large, numberedEntries(32767), error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    frmMain *w = frmMain::instance();
    w->show();
    auto *bar = w->findChild<QScrollBar *>(QStringLiteral("VScroll1"));
    Module1 &m = Module1::get();
    const auto load = [&](const QString &path) {
        m.CurrentFileName = path;
        if (!m.CurrentList.OpenFile()) {
            std::fprintf(stderr, "%s\n", qPrintable(m.CurrentList.LastError()));
            std::exit(1);
        }
        m.LastShownWord = 1;
        w->FillGrid(1);
        bar->setValue(1);
    };

    const int runs = 300;
    const int rounds = 7;
    std::vector<double> fillSmall, fillLarge, pageSmall, pageLarge;
    const auto pageDown = [&] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); };
    const auto backToTop = [&] { bar->setValue(1); };
    for (int round = 0; round < rounds; ++round) {
        load(small);
        fillSmall.push_back(medianUs(runs, [&] { w->FillGrid(1); }));
        pageSmall.push_back(medianUs(runs, pageDown, backToTop));
        load(large);
        // A page in the middle of the list, and from the top.
        fillLarge.push_back(medianUs(runs, [&] { w->FillGrid(16000); }));
        pageLarge.push_back(medianUs(runs, pageDown, backToTop));
    }
    const double fs = median(fillSmall), fl = median(fillLarge), ps = median(pageSmall), pl = median(pageLarge);
    std::printf("FillGrid          10 words: %8.1f us   32767 words: %8.1f us   ratio %.2f (limit 2)\n", fs, fl, fl / fs);
    std::printf("page-down step    10 words: %8.1f us   32767 words: %8.1f us   ratio %.2f (limit 2)\n", ps, pl, pl / ps);

    // Search for the last word; each further click scans the whole list again
    // (the first call finds nothing after the last hit, the second starts over).
    load(large);
    auto *txtWord = w->findChild<QLineEdit *>(QStringLiteral("txtWord"));
    auto *cmdSearch = w->findChild<QPushButton *>(QStringLiteral("cmdSearch"));
    const QString last = QStringLiteral("word32767");
    cmdSearch->click(); // opens the word box
    txtWord->setText(last);
    cmdSearch->click();
    const auto retype = [&] { txtWord->setText(last); };

    QList<QString> lowered;
    lowered.reserve(m.CurrentList.NumWords());
    for (const VocabEntry &e : m.CurrentList.entries())
        lowered << e.Word.toLower();
    volatile int sink = 0;
    const auto plainLoop = [&] {
        const QString wanted = last.toLower();
        int found = 0;
        for (int i = 0; i < lowered.size(); ++i) {
            if (lowered.at(i) == wanted) {
                found = i + 1;
                break;
            }
        }
        sink = found;
    };
    const auto listSearch = [&] {
        qint16 p = m.CurrentList.SearchWord(last);
        if (p == 0)
            p = m.CurrentList.SearchWord(last);
        sink = p;
    };
    std::vector<double> loopT, listT, commandT;
    for (int round = 0; round < rounds; ++round) {
        loopT.push_back(medianUs(runs, plainLoop));
        listT.push_back(medianUs(runs, listSearch));
        commandT.push_back(medianUs(runs, [&] { cmdSearch->click(); }, retype));
    }
    if (m.CurrentList.CurrentWord() != 32767 || sink != 32767) {
        std::fprintf(stderr, "the search did not find the last word\n");
        return 1;
    }
    const double lo = median(loopT), li = median(listT), co = median(commandT);
    std::printf("plain loop over 32767 lowered words: %8.1f us\n", lo);
    std::printf("SearchWord finding word 32767:       %8.1f us   ratio %.2f (limit 5)\n", li, li / lo);
    std::printf("Search command finding word 32767:   %8.1f us   ratio %.2f (limit 5)\n", co, co / lo);
    delete w;
    return 0;
}
