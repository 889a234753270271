#pragma once

#include "vocabentry.h"

#include <QList>
#include <QString>

// The kinds of file the list is written out as for other programs, each one
// row: the export dialog's title, the save dialog's filter and the writer.
// (The export into another word list is dlgExport's own: it appends.)
namespace exportkinds {

struct ExportKind {
    QString label;     // the save dialog filter's name, e.g. "KDE vocabulary"
    QString extension; // lower case, without the dot
    QString title;     // the export dialog's caption
    // Replaces the file at path with the entries; false with a message that
    // names the file and the reason.
    bool (*write)(const QString &path, const QList<VocabEntry> &entries, QString &error);

    // "KDE vocabulary (*.kvtml)|*.kvtml"
    QString filter() const;
};

const ExportKind &kvtml();
const ExportKind &ankiText();

} // namespace exportkinds
