#pragma once

#include "listfile.h"

#include <QString>

// What one text of a list file's record can hold. A list never takes in a
// text longer than that, so it can always be saved.
namespace recordlimit {

// The most bytes one text of a record holds.
inline constexpr qsizetype kMaxTextBytes = listfile::kMaxTextBytes;

// Cuts text to the longest start of it that a record holds, never inside a
// character; true when it had to.
bool cutToFit(QString &text);
// The same for a view, which is shortened: nothing is copied.
bool cutToFit(QStringView &text);

} // namespace recordlimit
