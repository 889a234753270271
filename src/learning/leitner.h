#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

// Spaced repetition by Leitner boxes: a word the learner knew moves up one box
// and waits longer before it is asked again; a word not known goes back to
// the first box. Days are the learner's calendar days, so a due date never
// shifts with a daylight-saving change or a trip into another time zone.
namespace learning {

inline constexpr int kFirstBox = 1;
inline constexpr int kLastBox = 5;

struct CardState {
    int box = kFirstBox;
    // The day the word is next asked; invalid for a word never answered,
    // which is due at once.
    QDate due;

    friend bool operator==(const CardState &, const CardState &) = default;
};

// Days until a word in box (after its move) is due again: 1, 2, 4, 8, 16.
int daysInBox(int box);

// The state after an answer given on today.
CardState answered(const CardState &state, bool knew, const QDate &today);

// A word is due on its due day and every day after it; a new word at once.
bool isDue(const CardState &state, const QDate &today);

// The learner's calendar day at the moment now, in the learner's time zone.
QDate learnerDay(const QDateTime &now, const QTimeZone &zone);

} // namespace learning
