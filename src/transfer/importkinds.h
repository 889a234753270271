#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The kinds of file the import reads. Each kind is one row of one table; the
// import dialog's filter, the kind of a chosen file, the message for a file of
// no kind and the dispatch all come from it. A new kind is a reader (a file
// that turns the file into entries) and one row whose import hands them to
// wordimport::importEntries.
namespace importkinds {

struct ImportKind {
    QString label;          // the dialog filter's name, e.g. "Data Interchange Format"
    QString description;    // how the unknown-kind message names these files
    QStringList extensions; // lower case, without the dot; the first is the usual one
    void (*import)(const QString &path, QWidget *owner);
};

// Every kind, in the order the import dialog lists them.
const QList<ImportKind> &all();

// The kind of file by its name's own extension, in any letter case; null for none.
const ImportKind *kindOf(const QString &path);

// The import dialog's filter: every kind, then all files.
QString filter();

// The message for a file of no kind the import reads.
QString unknownKindMessage(const QString &path);

// Runs the import of path by its kind; a file of no kind gets the message.
void importFile(const QString &path, QWidget *owner);

} // namespace importkinds
