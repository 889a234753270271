#pragma once

#include "fixed4.h"

#include <QString>

// How the print options read and show numbers.
namespace printnumbers {

// True when text, without spaces at its ends, reads as a finite number in the
// user's notation (or, failing that, in the plain one with a point); value then
// holds it.
bool readNumber(const QString &text, double &value);

// The nearest whole number, a half going to the even neighbour, kept within lo..hi.
int wholeNumber(double value, int lo, int hi);

// value held to four decimal places, a half going to the even neighbour.
Fixed4 toFixed4(double value);

// A margin as its box shows it: two decimals with the user's separator ("0.00").
QString marginText(Fixed4 margin);

// The spin position, in tenths of an inch, that stands for a margin.
int marginPosition(Fixed4 margin);

} // namespace printnumbers
