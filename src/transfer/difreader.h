#pragma once

#include "textreader.h"
#include "vocabentry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The Data Interchange Format files spreadsheets save, read as word lists: one
// record per word, its first cells the word, the definition and the sentence.
namespace difreader {

// The file's lines, line 1 first. CR LF, a lone CR and a lone LF end a line,
// except inside a quoted text, which runs on over line ends (kept as "\n") up to
// its closing quote. A quoted text stays as written, quotes and all. A doubled
// quote right before a line end closes the text when the next line is a cell's
// type line ("-1,0", "1,0", "0,<number>") or a header section name, for the
// writers that do not double quotes; when that leaves a record with other than
// the header's number of cells, every doubled quote is read as one quote
// instead. Returns false, with a reason, when a quoted text is never closed or
// neither reading gives every record its cells.
bool splitLines(const QString &text, QStringList &lines, QString &reason);

// The same lines as views, for an import of a large file: each into text, or,
// for a quoted text that ran over a line end, into built. They stay valid as
// long as text and built do.
struct LineViews {
    QList<QStringView> lines;
    QList<QString> built;
};
bool splitLines(const QString &text, LineViews &lines, QString &reason);

struct Table {
    // Line 5 (the VECTORS count) and line 8 (the TUPLES count), read as the
    // record count and the cell count, which is how the word lists this import
    // was first made for numbered them. The format's definition, and every
    // spreadsheet today, counts columns in VECTORS and rows in TUPLES, the other
    // way round; swapped says the two were taken so.
    int recordGuard = 0;
    int cellCount = 0;
    bool swapped = false;
    QList<VocabEntry> records;
};

// The records of a file split into lines. The word is the first cell; with a
// cell count of 2 the definition is the second, with 3 the sentence the third;
// any other count gives words only. Returns false, with a reason, when the file
// is too short, lacks its two numbers or ends inside a record.
bool parse(const QStringList &lines, Table &table, QString &reason);
bool parse(const QList<QStringView> &lines, Table &table, QString &reason);

// The same table with its records as views into the lines, or into built for
// a text whose doubled quotes were made one; valid as long as both are.
struct TableViews {
    int recordGuard = 0;
    int cellCount = 0;
    bool swapped = false;
    QList<textreader::EntryView> records;
    QList<QString> built;
};
bool parse(const QList<QStringView> &lines, TableViews &table, QString &reason);

// splitLines and then parse, as an import of a large file wants them: the
// same table, reason and result, in one pass over text that makes no list of
// lines and no string but for a text over line ends or with doubled quotes.
// The records stay valid as long as text and table.built do.
bool read(const QString &text, TableViews &table, QString &reason);

} // namespace difreader
