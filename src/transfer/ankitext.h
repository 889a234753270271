#pragma once

#include "vocabentry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The list as text for Anki and spreadsheets: UTF-8, three header lines
// ("#separator:tab", "#html:false", "#columns:Word<TAB>Definition<TAB>Sentence"),
// then one line per entry, its three fields between tabs, each line ending in
// LF. A field that holds a tab, a quote or a line break, or a word starting
// with "#" (which Anki would take for a comment line), is put in quotes with
// its quotes doubled, so every entry stays one record.
namespace ankitext {

QByteArray serialize(const QList<VocabEntry> &entries);

// Replaces the file at path atomically. Errors name the file and the reason.
bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error);

} // namespace ankitext
