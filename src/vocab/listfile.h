#pragma once

#include "vocabentry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The word list file: a little-endian 16-bit entry count, then per entry the
// word, definition and sentence, each a 16-bit byte length and that many bytes
// in code page 1252. No header; bytes after the last entry are ignored.
namespace listfile {

// Lengths are read as unsigned, so texts of 32768..65535 bytes load too.
inline constexpr int kMaxTextBytes = 65535;

// Parses file bytes. On failure returns false with a reason such as
// "it ends inside word 3 of 10"; out is left untouched.
bool parse(const char *data, qsizetype size, QList<VocabEntry> &out, QString &reason);

// Builds file bytes. Fails with a reason, building nothing, when a text holds a
// character code page 1252 cannot store or is longer than kMaxTextBytes.
bool serialize(const QList<VocabEntry> &entries, QByteArray &out, QString &reason);

// Whole-file read and atomic write. Errors name the file and the reason.
bool readFile(const QString &path, QList<VocabEntry> &out, QString &error);
bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error);

} // namespace listfile
