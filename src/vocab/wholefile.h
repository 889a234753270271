#pragma once

#include <QByteArray>
#include <QString>

// Reading and writing a file in one go, for the program's small files.
namespace wholefile {

// Replaces path's content with bytes atomically: the old file stays whole
// unless the new one was written completely. An existing character device is
// written in place; any other target that is not a regular file is refused.
// On failure error holds the system's reason.
bool write(const QString &path, const QByteArray &bytes, QString &error);

// Reads a regular file whole; refuses anything that is not a regular file or is
// larger than maxBytes, so a wrong choice in a file dialog cannot exhaust memory.
bool read(const QString &path, qint64 maxBytes, QByteArray &bytes, QString &error);

} // namespace wholefile
