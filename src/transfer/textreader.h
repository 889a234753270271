#pragma once

#include "vocabentry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Reading the text files that other programs write: the code page guess every
// import shares, and the rows of tab-separated and comma-separated files.
namespace textreader {

// Text of bytes from another program: after a UTF-8 byte order mark the bytes
// are UTF-8 (a broken sequence becomes U+FFFD); without one, bytes that are
// valid UTF-8 and not plain ASCII are read as UTF-8, all others as code page
// 1252 (one character per byte, nothing lost).
QString decode(const QByteArray &bytes);

// True when bytes hold a NUL, which no text file of a word list does (a
// program's binary file, or text saved as UTF-16).
bool looksBinary(const QByteArray &bytes);

// One row per line, fields split at each tab exactly as they stand (no
// quoting, as the program's own text file writes them). CR LF, LF and a lone
// CR end a line; empty lines give no row.
QList<QStringList> tabRows(const QString &text);

// The separator a comma-separated file uses: a comma, a semicolon (as
// spreadsheets save in many languages) or a tab, whichever stands outside
// quotes on the most of the first lines, then on the most of them the same
// number of times, then the most times; a comma when none does.
QChar csvSeparator(const QString &text);

// Rows of comma-separated values as spreadsheets save them, split at the
// separator the file uses: quoted fields, doubled quotes, line breaks inside
// quotes (kept as "\n"). Spaces around a field are kept. Empty lines give no row.
QList<QStringList> csvRows(const QString &text);

// How many rows hold text beyond their third field, which no entry has room for.
qsizetype rowsWithMoreColumns(const QList<QStringList> &rows);

// The rows of a text file that opens with Anki's header lines ("#separator:tab",
// "#html:false", "#columns:...", "#deck column:2", ...), as Anki writes and
// reads them: the header lines skipped; fields split at the named separator
// (a tab when none is named); a field in quotes may hold separators, line
// breaks (kept exactly as written) and doubled quotes; a line starting with
// "#" is a comment; empty lines give no row. The columns the header names for
// Anki's own use (guid, notetype, deck, tags) are dropped, and with
// "#html:true" each field's markup becomes plain text (<br> a line break).
// False, giving no rows, when the text has no such header.
bool ankiRows(const QString &text, QList<QStringList> &rows);

// The entries the rows give: one field is a word, two a word and its
// definition, three or more the word, definition and sentence.
QList<VocabEntry> entriesOf(const QList<QStringList> &rows);

// The first of p..end that is a, b or c; end when none is. Files hold
// millions of characters, so eight are looked at in one step.
const char16_t *nextOf(const char16_t *p, const char16_t *end, char16_t a, char16_t b, char16_t c);
// The same for four characters.
const char16_t *nextOf(const char16_t *p, const char16_t *end, char16_t a, char16_t b, char16_t c, char16_t d);

// An entry whose texts stand in text a reader keeps (a file's decoded text,
// or a buffer of the texts it had to build), so that importing a large file
// makes no string for each text. Valid as long as that text is.
struct EntryView {
    QStringView word;
    QStringView definition;
    QStringView sentence;
};

// A file's entries as views, with what they stand in and how many rows held
// text beyond their third field.
struct Entries {
    QString text;
    QList<QString> built;
    QList<EntryView> entries;
    qsizetype wider = 0;
};

// entriesOf(tabRows(text)) and rowsWithMoreColumns of those rows, as views
// into text (kept in out).
void tabEntries(const QString &text, Entries &out);

// entriesOf(csvRows(decode(bytes))) and rowsWithMoreColumns of those rows,
// the texts in one buffer.
void csvEntries(const QByteArray &bytes, Entries &out);

} // namespace textreader
