// The game's per-word work against its 1000 ms tick: scrambling a long word,
// the sentence clue of a long sentence, and drawing a word order of 1000
// positions from the largest list; and words and sentences of 30000
// characters, each within 50 ms. Uses the program's own generator and clock.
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

bool reportWithin(const char *what, const Timing &f, double budgetMs)
{
    const bool ok = f.worst < budgetMs;
    std::printf("%-66s median %8.4f ms  worst %8.4f ms  (budget %.0f ms: %s)\n", what, f.median, f.worst, budgetMs,
                ok ? "within" : "OVER");
    return ok;
}

bool report(const char *what, const Timing &f, double budgetShare)
{
    return reportWithin(what, f, kTickMs * budgetShare);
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

    // A damaged or imported list can hold a word or a sentence of tens of
    // thousands of characters; neither may freeze the window.
    constexpr double kLongTextBudgetMs = 50.0;
    const int longRuns = 50;
    QString hugeWord;
    while (hugeWord.size() < 30000)
        hugeWord += longWord;
    hugeWord.truncate(30000);
    list.ClearList();
    list.AddVocab(hugeWord, QStringLiteral("d"), QStringLiteral("s"));
    list.setCurrentWord(1);
    ok &= reportWithin("ScrambledWord, 30000-character word",
                       timeRuns(longRuns, [&] { sink = list.ScrambledWord().size(); }), kLongTextBudgetMs);

    const auto longSentence = [](const QString &piece) {
        QString s;
        while (s.size() < 30000)
            s += piece;
        s.truncate(30000);
        return s;
    };
    struct ClueCase {
        const char *what;
        QString word;
        QString sentence;
    };
    const ClueCase clueCases[] = {
        {"sentence clue, 30000 characters, three passes (nothing blanked)", QStringLiteral("decide"),
         longSentence(QStringLiteral("The undecided reindeer, undecidedly, redecided "))},
        {"sentence clue, 30000 characters, 7500 blanks, no capital form", QStringLiteral("run"),
         longSentence(QStringLiteral("run "))},
        {"sentence clue, 30000 characters, 6000 words that only contain it", QStringLiteral("run"),
         longSentence(QStringLiteral("xrun "))},
        {"sentence clue, 30000 characters, mixed blanks", QStringLiteral("decide"),
         longSentence(QStringLiteral("Decide now, decide later; deciding is fine. "))},
        {"sentence clue, 30000-character word in its sentence", hugeWord,
         QStringLiteral("A ") + hugeWord + QStringLiteral(" b.")},
    };
    for (const ClueCase &c : clueCases) {
        const int length = static_cast<int>(c.word.size());
        ok &= reportWithin(c.what,
                           timeRuns(longRuns, [&] { sink = scramble::sentenceClue(c.word, length, c.sentence).size(); }),
                           kLongTextBudgetMs);
    }

    ok &= report("word order, 1000 positions from 32767 words",
                 timeRuns(runs, [&] { sink = scramble::shuffledWordOrder(1000, 32767).size(); }), 0.05);
    ok &= report("word order, 1000 positions from 1000 words",
                 timeRuns(100, [&] { sink = scramble::shuffledWordOrder(1000, 1000).size(); }), 0.05);
    return ok ? 0 : 1;
}
