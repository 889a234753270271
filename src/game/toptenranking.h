#pragma once

#include "topten.h"

#include <QString>

// Ranking a game's score in the top-ten table. Places are 1..10, best first;
// a score equal to one already there goes below it.
namespace topten {

inline constexpr int kPlaces = 10;

// The table counts as empty when its first place is free.
bool isEmpty(const TopTenTable &table);

// The place a score would take (1..10), or 0 when it does not beat place 10.
int rankFor(const TopTenTable &table, qint16 score);

// Puts score in at its place with the date today, moving the places below it
// down by one and dropping the last. The new place has no name until the
// player enters one. An empty table is first made ten free places dated today. Returns the place, or 0 when the score did not make the table.
int insertScore(TopTenTable &table, qint16 score, double today);

// Every place free: no name, score 0, dated today.
void resetTable(TopTenTable &table, double today);

// "12/17/2004   42 :   Ann": the date as dateText, the score and the name.
QString lineText(const QString &dateText, const TopTenEntry &entry);
// The line of a new score before its name is entered: "12/17/2004   42 : ".
QString lineTextWithoutName(const QString &dateText, const TopTenEntry &entry);

} // namespace topten
