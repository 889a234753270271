#pragma once

#include "vocabentry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The list as a text file for other programs: one line per entry, the word, a
// tab, the definition, a tab, the sentence, CR LF; code page 1252; no quoting.
namespace textfile {

// Builds the file's bytes. Fails with a reason, building nothing, when a text
// holds a character code page 1252 cannot store.
bool serialize(const QList<VocabEntry> &entries, QByteArray &out, QString &reason);

// Replaces the file at path with the list's lines, atomically. Errors name the
// file and the reason.
bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error);

} // namespace textfile
