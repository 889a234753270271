// The game's per-word work against its 1000 ms tick: scrambling a long word,
// the sentence clue of a long sentence, and drawing a word order of 1000
// positions from the largest list. Uses the program's own generator and clock.
#include "module1.h"
#include "qttoolkit.h"
#include "scramblelogic.h"
#include "timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr double kTickMs = 1000.0;

bool report(const char *what, const Timing &f, double budgetShare)
{
    const double budget = kTickMs * budgetShare;
    const bool ok = f.worst < budget;
    std::printf("%-58s median %8.4f ms  worst %8.4f ms  (budget %.0f ms: %s)\n", what, f.median, f.worst, budget,
                ok ? "within" : "OVER");
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QtToolkit qtToolkit;
    setToolkit(&qtToolkit);
    const int runs = 1000;
    bool ok = true;

    // 50 different characters, so no arrangement is helped by repeats.
    const QString longWord = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX");
    cVocabList &list = Module1::get().CurrentList;
    list.ClearList();
    list.AddVocab(longWord, QStringLiteral("d"), QStringLiteral("s"));
    volatile qsizetype sink = 0;
    ok &= report("ScrambledWord, 50-character word", timeRuns(runs, [&] { sink = list.ScrambledWord().size(); }),
                 0.01);

    // 200 characters; the word's stems occur only inside longer words, so all
    // three passes run over the whole sentence.
    QString sentence;
    while (sentence.size() < 200)
        sentence += QStringLiteral("The undecided reindeer, undecidedly, redecided ");
    sentence.truncate(200);
    ok &= report("sentence clue, 200 characters, three passes (nothing blanked)",
                 timeRuns(runs, [&] { sink = scramble::sentenceClue(QStringLiteral("decide"), 6, sentence).size(); }),
                 0.01);
    QString blanked;
    while (blanked.size() < 200)
        blanked += QStringLiteral("Decide now, decide later; deciding is fine. ");
    blanked.truncate(200);
    ok &= report("sentence clue, 200 characters, many blanks",
                 timeRuns(runs, [&] { sink = scramble::sentenceClue(QStringLiteral("decide"), 6, blanked).size(); }),
                 0.01);

    ok &= report("word order, 1000 positions from 32767 words",
                 timeRuns(runs, [&] { sink = scramble::shuffledWordOrder(1000, 32767).size(); }), 0.05);
    ok &= report("word order, 1000 positions from 1000 words",
                 timeRuns(100, [&] { sink = scramble::shuffledWordOrder(1000, 1000).size(); }), 0.05);
    return ok ? 0 : 1;
}
