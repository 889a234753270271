#include "flashdeck.h"

#include "toolkit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace flashdeck {

qint16 deckSize(int numWords)
{
    return static_cast<qint16>(std::clamp(numWords, 0, kMaxCards));
}

QList<qint16> shuffledDeck(int count, int numWords)
{
    const int m = std::max(0, numWords);
    const int c = std::clamp(count, 0, m);
    QList<qint16> deck(c + 1, 0);
    // Which word numbers the deck already holds: a draw of one of them is
    // drawn again, so the deck never shows a word twice.
    std::vector<bool> taken(static_cast<size_t>(m) + 1, false);
    toolkit().randomize();
    for (int i = 1; i <= c; ++i) {
        int r;
        do {
            r = static_cast<int>(std::floor(m * static_cast<double>(toolkit().rnd()))) + 1;
            r = std::clamp(r, 1, m); // a draw is below 1; this only guards a faulty generator
        } while (taken[static_cast<size_t>(r)]);
        taken[static_cast<size_t>(r)] = true;
        deck[i] = static_cast<qint16>(r);
    }
    return deck;
}

int definitionMs(qsizetype characters)
{
    // Any length past the longest phase gets the longest; the product is formed
    // in 64 bits from a length cut down first, so no length can overflow it.
    const qint64 chars = std::clamp<qint64>(characters, 0, kLongestDefinitionMs);
    return static_cast<int>(std::clamp<qint64>(chars * kMsPerCharacter, kShortestDefinitionMs, kLongestDefinitionMs));
}

qint16 nextPosition(qint16 position, qint16 count)
{
    return position < count ? static_cast<qint16>(position + 1) : qint16(1);
}

qint16 previousPosition(qint16 position, qint16 count)
{
    return position > 1 ? static_cast<qint16>(position - 1) : std::max<qint16>(count, 1);
}

} // namespace flashdeck
