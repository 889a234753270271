#include "scramblelogic.h"

#include "toolkit.h"
#include "unicodetext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scramble {
namespace {

bool isSeparator(QChar c)
{
    return kSeparators.contains(c);
}

// One pass over the whole sentence with one stem; blanked tells whether
// anything was replaced. The rest still to be searched is the sentence from
// `rest` on; each form remembers where it next occurs in it, so every form is
// searched for only once per occurrence and a long sentence takes linear time.
QString blankPass(const QString &sentence, const QString &capitalised, const QString &stem, bool &blanked)
{
    const QString stemUpper = stem.toUpper();
    const QString *forms[] = {&capitalised, &stem, &stemUpper};
    constexpr qsizetype kUnknown = -2;
    qsizetype next[] = {kUnknown, kUnknown, kUnknown}; // -1 once a form no longer occurs

    const qsizetype size = sentence.size();
    QString r;
    r.reserve(size);
    qsizetype rest = 0;
    blanked = false;
    for (;;) {
        // The first form that occurs anywhere in the rest is taken, even when
        // another occurs earlier; an empty form never counts as occurring.
        qsizetype p = -1;
        for (int f = 0; f < 3 && p < 0; ++f) {
            if (forms[f]->isEmpty())
                continue;
            if (next[f] == kUnknown || (next[f] >= 0 && next[f] < rest))
                next[f] = sentence.indexOf(*forms[f], rest);
            p = next[f];
        }
        if (p < 0) {
            r += QStringView(sentence).mid(rest);
            return r;
        }
        const bool startsWord = p == rest || isSeparator(sentence.at(p - 1));
        // The blank swallows the rest of the word: "run" in "running".
        qsizetype e = std::min(p + stem.size(), size);
        while (e < size && !isSeparator(sentence.at(e)))
            ++e;
        if (startsWord) {
            r += QStringView(sentence).mid(rest, p - rest);
            r += kBlank;
            blanked = true;
        } else {
            r += QStringView(sentence).mid(rest, e - rest); // a longer word that merely contains it stays
        }
        rest = e;
    }
}

} // namespace

QString sentenceClue(const QString &word, int length, const QString &sentence)
{
    if (sentence.isEmpty())
        return QString();
    // Stems drop whole letters, so an accent never stays behind without its letter.
    const QList<qsizetype> bounds = unicodetext::letterBounds(word);
    const int letters = static_cast<int>(bounds.size() - 1);
    const int n = std::clamp(length, 0, letters);
    const auto left = [&](int k) { return word.left(bounds[std::clamp(k, 0, letters)]); };
    const QString capitalised = n >= 1 ? left(1).toUpper() + word.mid(bounds[1], bounds[n] - bounds[1]) : QString();
    const QString stems[] = {word, left(n - 1), left(n - 3)};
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
