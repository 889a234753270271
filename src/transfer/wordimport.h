#pragma once

#include "textreader.h"
#include "vocabentry.h"

#include <QList>
#include <QString>

class QWidget;

// Importing words into the open list from another file. Every incoming word
// the list already holds is put to the user in dlgWordExist (shown over owner),
// unless an earlier answer of the same import settled it; each import ends
// with a message that counts the words added. The open list's file name stays.
namespace wordimport {

// A word list file (.vcb): all of it or nothing when the list has no room.
void ImportListFile(const QString &path, QWidget *owner);
// A Data Interchange Format file; nothing is imported from a damaged one.
void ImportDifFile(const QString &path, QWidget *owner);
// Reads path's lines into the shared DifLines; false, with a message naming
// the file, when it cannot be read.
bool ReadDifLines(const QString &path);
// Text files with tab-separated and with comma-separated fields.
void ImportTabFile(const QString &path, QWidget *owner);
void ImportCsvFile(const QString &path, QWidget *owner);
// A KDE vocabulary file (KVTML 1 or 2); nothing is imported from a damaged one.
void ImportKvtmlFile(const QString &path, QWidget *owner);

// The step every kind of file but the word list ends with: the entries go into
// the open list one by one, each duplicate through the dialog, until they run
// out, an answer stops the import or the list is full; then the message that
// counts the words added. skipEmptyWords leaves out entries without a word.
// A text longer than a list file holds is cut to fit as it comes in, and one
// message says how many were; a note, if any, is shown before the count.
void importEntries(const QList<VocabEntry> &entries, bool skipEmptyWords, QWidget *owner,
                   const QString &note = QString());
// The same for entries whose texts a reader keeps (views into a file's text).
void importEntries(const QList<textreader::EntryView> &entries, bool skipEmptyWords, QWidget *owner,
                   const QString &note = QString());

// Tells the user path cannot be imported, for reason; nothing was imported.
void cannotImport(const QString &path, const QString &reason);

} // namespace wordimport
