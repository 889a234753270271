#pragma once

#include <QList>
#include <QtGlobal>

// The flash cards' rules that need no window: the deck and how long each
// phase of the automatic mode lasts.
namespace flashdeck {

// A deck holds at most this many cards, however long the list.
inline constexpr int kMaxCards = 1000;
// The word phase of the automatic mode always lasts this long.
inline constexpr int kWordPhaseMs = 3000;
inline constexpr int kMsPerCharacter = 200;
inline constexpr int kShortestDefinitionMs = 3000;
inline constexpr int kLongestDefinitionMs = 10000;

// The number of cards for a list of numWords words: all of them, but at most kMaxCards.
qint16 deckSize(int numWords);

// count distinct word numbers drawn from the whole list 1..numWords, in random
// order, through the toolkit's generator (reseeded from the clock once).
// Index 0 is unused, so the result holds positions 1..count. A count above
// numWords is cut down to it, since such a deck could never be filled.
QList<qint16> shuffledDeck(int count, int numWords);

// How long a definition of the given number of characters stays on its card:
// 200 ms a character, never less than 3000 ms nor more than 10000 ms.
int definitionMs(qsizetype characters);

// Moving through a deck of count cards wraps at both ends.
qint16 nextPosition(qint16 position, qint16 count);
qint16 previousPosition(qint16 position, qint16 count);

} // namespace flashdeck
