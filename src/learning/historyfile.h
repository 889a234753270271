#pragma once

#include "history.h"

#include <QByteArray>
#include <QString>

// The history file of one list. Little-endian: the 8 bytes "JMBXHIS1"; the
// list file's path (32-bit byte count, UTF-8); the list's 64-bit fingerprint;
// a 32-bit count of cards, each a 64-bit entry key, a box byte and the 32-bit
// Julian day it is due (0: never answered); a 32-bit count of days, each a
// 32-bit Julian day and a 32-bit count of answers; and a CRC-32 of every byte
// before it. Cards stand in ascending key order and days in ascending order,
// so a history has exactly one file form.
namespace historyfile {

// The file name of the history of the list file at listPath, the same for
// every spelling of that path.
QString fileNameFor(const QString &listPath);

QByteArray serialize(const learning::History &history);
// On failure returns false with the reason ("its checksum does not match");
// out is left untouched.
bool parse(const QByteArray &bytes, learning::History &out, QString &reason);
// Reads the list path and fingerprint at the start of a file's bytes (which
// may be cut short after them); false when they are not there.
bool peek(const QByteArray &bytes, QString &listPath, quint64 &fingerprint);

enum class ReadResult { Missing, Read, Damaged, Unreadable };
// Reads the history file at path into out; error says why for Damaged and
// Unreadable (out then stays as it was).
ReadResult readFile(const QString &path, learning::History &out, QString &error);
// Writes through the program's one atomic write routine; error names the
// file and the reason.
bool writeFile(const QString &path, const learning::History &history, QString &error);
// Renames a damaged file out of the way, to "<name>.damaged" (or
// "<name>.damaged-2" and on when that is taken). Returns the new path, or ""
// with error when it could not be moved.
QString setAside(const QString &path, QString &error);
// The history file in folder of a list that was moved or renamed: one whose
// list file no longer exists and whose fingerprint is the one given. "" when
// there is none.
QString findMoved(const QString &folder, quint64 fingerprint);

} // namespace historyfile
