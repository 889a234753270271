#pragma once

#include "vocabentry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The list as a text file for other programs: one line per entry, the word, a
// tab, the definition, a tab, the sentence, CR LF; no quoting. Code page 1252
// when every character fits it; otherwise the same lines as UTF-8 after a
// byte-order mark, which the text import reads as UTF-8. So that the import
// reads the program's own file back as written, the 1252 bytes also go as
// UTF-8 after the mark when the import would take them for UTF-8 (they begin
// like the mark, or are valid UTF-8 beyond ASCII).
namespace textfile {

// Builds the file's bytes. Fails with a reason, building nothing, only when a
// text holds half a surrogate pair, which no encoding can carry.
bool serialize(const QList<VocabEntry> &entries, QByteArray &out, QString &reason);

// Replaces the file at path with the list's lines, atomically. Errors name the
// file and the reason.
bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error);

} // namespace textfile
