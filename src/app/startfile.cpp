#include "startfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace startfile {

QString localPath(const QString &argument, QString &error)
{
    error.clear();
    if (argument.isEmpty()) {
        error = QCoreApplication::translate("startfile", "No file was named to open.");
        return {};
    }
    // A name that looks like an address but is a file here ("a:b.vcb") stays a name.
    static const QRegularExpression uriStart(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (uriStart.match(argument).hasMatch() && !QFileInfo::exists(argument)) {
        const QUrl url(argument, QUrl::StrictMode);
        const bool local = url.isValid() && url.isLocalFile()
            && (url.host().isEmpty() || url.host() == QLatin1String("localhost"));
        if (!local) {
            error = QCoreApplication::translate("startfile", "\"%1\" is not a file on this computer, so it cannot be opened.")
                        .arg(argument);
            return {};
        }
        // Qt reads a host as a network share ("//localhost/..."); here it is this computer.
        return QDir::cleanPath(url.path());
    }
    return QDir::cleanPath(QFileInfo(argument).absoluteFilePath());
}

} // namespace startfile
