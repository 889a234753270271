/*
 * Builds the per-user folders and file names the program works with from QStandardPaths, and
 * translates fixed Windows-style paths into them. The paths are put together anew on each call and
 * nothing is created until ensureFolders() runs.
 */
#include "paths.h"

#include <QDir>
#include <QStandardPaths>

namespace paths {

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Lexorn");
}

QString myListsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Lexorn/MyLists");
}

QString mapFixedPath(const QString &fixedPath)
{
    QString p = fixedPath;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Tells whether p is the folder itself or lies below it. The added backslash keeps a neighbour
    // such as "c:\Program Files\Lexorn2" from matching.
    const auto under = [&p](const QString &folder, QString &rest) {
        if (p.compare(folder, Qt::CaseInsensitive) == 0) {
            rest.clear();
            return true;
        }
        if (p.startsWith(folder + QLatin1Char('\\'), Qt::CaseInsensitive)) {
            rest = p.mid(folder.size() + 1);
            rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
            return true;
        }
        return false;
    };
    QString rest;
    // The lists folder lies inside the install folder, so it must be tried first. "C:/program
    // files/lexorn/History/a.bin" fails here, then leaves the rest "History/a.bin" below and
    // becomes dataFolder() + "/History/a.bin".
    if (under(kMyListsFolder, rest))
        return rest.isEmpty() ? myListsFolder() : myListsFolder() + QLatin1Char('/') + rest;
    if (under(kInstallFolder, rest))
        return rest.isEmpty() ? dataFolder() : dataFolder() + QLatin1Char('/') + rest;
    return fixedPath;
}

QString historyFolder()
{
    return dataFolder() + QStringLiteral("/History");
}

QString settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Jumblix/Jumblix.conf");
}

QString instanceLockFile()
{
    return dataFolder() + QStringLiteral("/jumblix.lock");
}

QString instanceSocket()
{
    // Qt makes sure the runtime folder is the user's own with mode 0700, and
    // makes one of that kind when the session gives none.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/jumblix.socket");
}

bool ensureFolders()
{
    return QDir().mkpath(dataFolder()) && QDir().mkpath(myListsFolder());
}

} // namespace paths
