#pragma once

#include "vocabentry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

// The word list file: a little-endian 16-bit entry count, then per entry the
// word, definition and sentence, each a 16-bit byte length and that many bytes
// in code page 1252. No header; readers of this plain form ignore the bytes
// after the last entry. A list whose texts all fit the code page is exactly
// that; any other list keeps '?' in its records for what the code page cannot
// hold and carries every text exactly in a Unicode trailer after the last
// entry (unicodetrailer.h, docs/unicode-trailer.md).
namespace listfile {

// Lengths are read as unsigned, so texts of 32768..65535 bytes load too.
inline constexpr int kMaxTextBytes = 65535;

// How many bytes text takes in its record: one per character, a character
// outside the code page (an emoji too) being one '?'. A list file holds a
// text only when this is at most kMaxTextBytes.
qsizetype recordBytes(QStringView text);

// What a reader tells the learner when a list's Unicode trailer is damaged.
QString damagedTrailerMessage(const QString &path);

// Parses file bytes. On failure returns false with a reason such as
// "it ends inside word 3 of 10"; out is left untouched. A damaged Unicode
// trailer is no failure: the record texts are read and *damagedTrailer, when
// given, is set to true.
bool parse(const char *data, qsizetype size, QList<VocabEntry> &out, QString &reason,
           bool *damagedTrailer = nullptr);

// Builds file bytes. Fails with a reason, building nothing, when a text holds
// a lone surrogate (half a character, which no file can carry) or takes more
// than kMaxTextBytes in its record.
bool serialize(const QList<VocabEntry> &entries, QByteArray &out, QString &reason);

// Whole-file read and atomic write. Errors name the file and the reason. A
// list read from the records because its trailer is damaged sets *notice (when
// given) to damagedTrailerMessage(path); otherwise *notice is cleared.
bool readFile(const QString &path, QList<VocabEntry> &out, QString &error, QString *notice = nullptr);
bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error);

} // namespace listfile
