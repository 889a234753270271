#pragma once

#include "vocabentry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The list as a KDE vocabulary file (KVTML 2), for the KDE learning programs:
// two columns, "Word" and "Definition". Per entry translation 0 holds the word
// as its text, the definition as its comment and the sentence as its example;
// translation 1 holds the definition as its text. Reading the file back gives
// the same entries exactly.
namespace kvtmlwriter {

// Builds the file's UTF-8 bytes, titled title. Fails with a reason, building
// nothing, when a text holds a character XML cannot carry (a control character
// other than tab and line breaks).
bool serialize(const QList<VocabEntry> &entries, const QString &title, QByteArray &out, QString &reason);

// Replaces the file at path atomically. Errors name the file and the reason.
bool writeFile(const QString &path, const QList<VocabEntry> &entries, QString &error);

} // namespace kvtmlwriter
