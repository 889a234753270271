#pragma once

#include <QList>
#include <QString>

// The game's rules that need no window: the word order, the sentence clue,
// the countdown of each level and where and when hint letters appear.
namespace scramble {

// The blank that stands for the word in a sentence clue.
inline const QString kBlank = QStringLiteral("_____");
// The only characters that end or start a word in a sentence clue.
inline const QString kSeparators = QStringLiteral(" .,;!?");

// The sentence with every occurrence of word (or of a stem of it) that starts
// a word blanked, the blank swallowing the ending up to the next separator.
// length is the word's length as the list reports it.
QString sentenceClue(const QString &word, int length, const QString &sentence);

// count distinct word numbers from 1..numWords in random order, drawn through
// the toolkit's generator, reseeded before every draw. Index 0 is unused, so
// the result holds positions 1..n. A count above numWords is cut down to it (a
// longer order could never be filled); no words give an empty order.
QList<qint16> shuffledWordOrder(int count, int numWords);

// A random number from 1 to m through the toolkit: floor(m * r) + 1.
int randomFrom1To(int m);

inline constexpr int kLowestLevel = 1;
inline constexpr int kHighestLevel = 10;
// Seconds to answer a word at the level (1..10; outside it the nearest end).
int secondsPerWord(int level);

// Seconds between hint letters for a word of length letters.
int hintInterval(int length);
// Buttons left free before the first letter so that the letters stand centred
// in the row of kHintButtons.
inline constexpr int kHintButtons = 30;
int hintOffset(int length);

// Adds to a 16-bit count, held at the 16-bit limits instead of wrapping.
qint16 addClamped(qint16 value, int add);

} // namespace scramble
