#pragma once

#include <QString>

class QWidget;

// Importing words into the open list from another file. Every incoming word
// the list already holds is put to the user in dlgWordExist (shown over owner),
// unless an earlier answer of the same import settled it; each import ends
// with a message that counts the words added. The open list's file name stays.
namespace wordimport {

enum class Kind { ListFile, Dif, TabText, Csv, Kvtml, Unknown };

// The kind of file by its name's own extension, in any letter case.
Kind kindOf(const QString &path);

// The message for a file of no kind the import reads.
QString unknownKindMessage(const QString &path);

// A word list file (.vcb): all of it or nothing when the list has no room.
void ImportListFile(const QString &path, QWidget *owner);
// A Data Interchange Format file; nothing is imported from a damaged one.
void ImportDifFile(const QString &path, QWidget *owner);
// Reads path's lines into the shared DifLines; false, with a message naming
// the file, when it cannot be read.
bool ReadDifLines(const QString &path);
// A text file with tab-separated (Kind::TabText) or comma-separated (Kind::Csv) fields.
void ImportTextFile(const QString &path, Kind kind, QWidget *owner);

// A KDE vocabulary file (.kvtml); nothing is imported from a damaged one.
void ImportKvtmlFile(const QString &path, QWidget *owner);

// Runs the import of path by its kind; unknown kinds get a message.
void importFile(const QString &path, QWidget *owner);

} // namespace wordimport
