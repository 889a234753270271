#include "wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace wholefile {

bool write(const QString &path, const QByteArray &bytes, QString &error)
{
    if (path.isEmpty()) {
        error = QStringLiteral("no file name was given");
        return false;
    }
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        // A character device (such as /dev/null) is written in place; a folder,
        // a pipe or a socket is refused, since opening a pipe would wait forever.
        struct stat st;
        if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISCHR(st.st_mode)) {
            error = QStringLiteral("it is not a file");
            return false;
        }
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly) || device.write(bytes) != bytes.size() || !device.flush()) {
            error = device.errorString();
            return false;
        }
        return true;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool read(const QString &path, qint64 maxBytes, QByteArray &bytes, QString &error)
{
    if (path.isEmpty()) {
        error = QStringLiteral("no file name was given");
        return false;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QStringLiteral("the file does not exist");
        return false;
    }
    if (!info.isFile()) {
        error = QStringLiteral("it is not a file");
        return false;
    }
    if (info.size() > maxBytes) {
        error = QStringLiteral("it is too large (%1 bytes)").arg(info.size());
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace wholefile
