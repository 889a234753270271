#pragma once

#include "vocabentry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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

// Rows of comma-separated values as spreadsheets save them: quoted fields,
// doubled quotes, line breaks inside quotes (kept as "\n"). Spaces around a
// field are kept. Empty lines give no row.
QList<QStringList> csvRows(const QString &text);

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

} // namespace textreader
