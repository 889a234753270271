#include "scramblelogic.h"

#include "toolkit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scramble {
namespace {

bool isSeparator(QChar c)
{
    return kSeparators.contains(c);
}

// Position (0-based) of the first form that occurs anywhere in x, tried in the
// order given; an empty form never counts as occurring.
qsizetype findFirstForm(const QString &x, const QString &capitalised, const QString &stem,
                        const QString &stemUpper)
{
    for (const QString *form : {&capitalised, &stem, &stemUpper}) {
        if (form->isEmpty())
            continue;
        const qsizetype p = x.indexOf(*form);
        if (p >= 0)
            return p;
    }
    return -1;
}

// One pass over the whole sentence with one stem; blanked tells whether
// anything was replaced.
QString blankPass(const QString &sentence, const QString &capitalised, const QString &stem, bool &blanked)
{
    const QString stemUpper = stem.toUpper();
    QString x = sentence;
    QString r;
    blanked = false;
    for (;;) {
        const qsizetype p = findFirstForm(x, capitalised, stem, stemUpper);
        if (p < 0) {
            r += x;
            return r;
        }
        const bool startsWord = p == 0 || isSeparator(x.at(p - 1));
        // The blank swallows the rest of the word: "run" in "running".
        qsizetype e = p + stem.size();
        while (e < x.size() && !isSeparator(x.at(e)))
            ++e;
        if (startsWord) {
            r += x.left(p);
            r += kBlank;
            blanked = true;
        } else {
            r += x.left(e); // a longer word that merely contains it stays
        }
        x = x.mid(e);
    }
}

} // namespace

QString sentenceClue(const QString &word, int length, const QString &sentence)
{
    if (sentence.isEmpty())
        return QString();
    const int n = std::clamp(length, 0, static_cast<int>(word.size()));
    const QString capitalised = n >= 1 ? word.left(1).toUpper() + word.mid(1, n - 1) : QString();
    const QString stems[] = {word, word.left(std::max(0, n - 1)), word.left(std::max(0, n - 3))};
    for (const QString &stem : stems) {
        if (stem.isEmpty())
            continue;
        bool blanked = false;
        const QString clue = blankPass(sentence, capitalised, stem, blanked);
        if (blanked)
            return clue;
    }
    return sentence;
}

int randomFrom1To(int m)
{
    const int v = static_cast<int>(std::floor(m * static_cast<double>(toolkit().rnd()))) + 1;
    return std::clamp(v, 1, std::max(1, m)); // r is below 1; this only guards a faulty generator
}

QList<qint16> shuffledWordOrder(int count, int numWords)
{
    const int m = std::max(0, numWords);
    const int c = std::clamp(count, 0, m);
    QList<qint16> order(c + 1, 0);
    for (int i = 1; i <= c; ++i) {
        int v;
        bool taken;
        do {
            toolkit().randomize();
            v = randomFrom1To(m);
            taken = std::find(order.cbegin() + 1, order.cbegin() + i, v) != order.cbegin() + i;
        } while (taken);
        order[i] = static_cast<qint16>(v);
    }
    return order;
}

int secondsPerWord(int level)
{
    static constexpr int kSeconds[] = {30, 25, 20, 15, 10, 9, 8, 7, 6, 5};
    return kSeconds[std::clamp(level, kLowestLevel, kHighestLevel) - 1];
}

int hintInterval(int length)
{
    // Half seconds go to the even neighbour: 4 letters wait 10 seconds, 12 letters 4.
    const int l = std::max(1, length);
    return static_cast<int>(std::nearbyint(30.0 / l + 2.0));
}

int hintOffset(int length)
{
    if (length >= kHintButtons)
        return 0;
    return static_cast<int>(std::nearbyint((kHintButtons - std::max(0, length)) / 2.0));
}

qint16 addClamped(qint16 value, int add)
{
    const long long sum = static_cast<long long>(value) + add;
    return static_cast<qint16>(std::clamp<long long>(sum, std::numeric_limits<qint16>::min(),
                                                     std::numeric_limits<qint16>::max()));
}

} // namespace scramble
