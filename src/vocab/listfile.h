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
// "it ends inside entry 3 of 10"; out is left untouched. A damaged Unicode
// trailer is no failure: the record texts are read and *damagedTrailer, when
// given, is set to true.
bool parse(const char *data, qsizetype size, QList<VocabEntry> &out, QString &reason,
           bool *damagedTrailer = nullptr);

// Builds file bytes. Fails with a reason, building nothing, when a text holds
// a lone surrogate (half a character, which no file can carry) or takes more
// than kMaxTextBytes in its record.
bool serialize(const QList<VocabEntry> &entries, QByteArray &out, QString &reason);

// A list file as read, before its texts are made: the count and the records
// byte for byte, where each record starts, and a sound Unicode trailer after
// them with where each entry's texts start in it. A list keeps this form until
// it changes, so opening a large list makes no text it does not show.
struct Records {
    QByteArray bytes;     // the count and the records, and the trailer when there is one, nothing after them
    QList<qint64> starts; // where each record starts in bytes, position 1 first
    qint64 trailer = 0;   // where a sound trailer starts in bytes; 0 when the records' texts stand
    QList<qint64> exactStarts; // with a trailer: where each entry's first text (its length) lies in bytes
};

// Appends the record of one entry to bytes; false, leaving bytes as they
// were, when a text is outside the code page or longer than a record holds.
bool appendRecord(QByteArray &bytes, QStringView word, QStringView definition, QStringView sentence);

// The entries records hold, every text made.
QList<VocabEntry> entriesOf(const Records &records);
// Text field (0 word, 1 definition, 2 sentence) of the entry at index, from
// the trailer when records have one, else from the record.
QString text(const Records &records, qsizetype index, int field);
// Text field (0 word, 1 definition, 2 sentence) of the record at start in
// bytes, from its code page bytes.
QString recordText(const QByteArray &bytes, qint64 start, int field);

// Reading reads no more of the file than its records and a trailer after them
// take: a count of 0 before a gigabyte of zeros reads a few bytes, not the
// gigabyte. Errors name the file and the reason. A list read from the records
// because its trailer is damaged sets *notice (when given) to
// damagedTrailerMessage(path); otherwise *notice is cleared. Writing replaces
// the file atomically.
bool readFile(const QString &path, Records &out, QString &error, QString *notice = nullptr);
bool readFile(const QString &path, QList<VocabEntry> &out, QString &error, QString *notice = nullptr);
bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error);
// Writes records as read, which are the very bytes writeFile gives for their entries.
bool writeRecords(const QString &path, const Records &records, QString &error);

// The code page bytes of text field of the record at start in bytes, as they stand there.
QByteArrayView recordField(const QByteArray &bytes, qint64 start, int field);

} // namespace listfile
