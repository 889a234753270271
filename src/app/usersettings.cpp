/*
 * Reads and writes the recent lists and the dialog folder through a settings object opened for
 * each call, so no state is held in memory. What is read is checked before it is handed out, and a
 * change is read, altered and written back whole.
 */
#include "usersettings.h"

#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace usersettings {

namespace {

const QString kRecent = QStringLiteral("recent/lists");
const QString kDialogFolder = QStringLiteral("dialogs/folder");

QSettings settings()
{
    return QSettings(paths::settingsFile(), QSettings::IniFormat);
}

// Only absolute paths, each once, as many as are offered: whatever else a
// hand-edited or damaged file holds is dropped.
QStringList cleaned(const QStringList &paths)
{
    QStringList out;
    for (const QString &p : paths) {
        if (p.isEmpty() || !QDir::isAbsolutePath(p) || p.contains(QChar(0)))
            continue;
        const QString clean = QDir::cleanPath(p);
        // Compared after cleaning, so "/a/../b.vcb" and "/b.vcb" count as one.
        if (!out.contains(clean))
            out << clean;
        if (out.size() == kMaxRecentLists)
            break;
    }
    return out;
}

void store(const QStringList &lists)
{
    QSettings s = settings();
    s.setValue(kRecent, lists);
    s.sync(); // an unwritable file leaves the lists as they were on disk; nothing to tell
}

} // namespace

QStringList recentLists()
{
    const QVariant value = settings().value(kRecent);
    return cleaned(value.toStringList());
}

void addRecentList(const QString &path)
{
    if (path.isEmpty())
        return;
    QStringList lists = recentLists();
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Removed before it is prepended, so a list opened again moves to the front. With eight others
    // stored, cleaned() then drops the oldest.
    lists.removeAll(clean);
    lists.prepend(clean);
    store(cleaned(lists));
}

void removeRecentList(const QString &path)
{
    QStringList lists = recentLists();
    // The path is not made absolute here, so it has to be given as recentLists() returns it.
    if (lists.removeAll(QDir::cleanPath(path)) > 0)
        store(lists);
}

QString dialogFolder()
{
    const QString folder = settings().value(kDialogFolder).toString();
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return {};
    return folder;
}

void setDialogFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    QSettings s = settings();
    s.setValue(kDialogFolder, QDir::cleanPath(folder));
    s.sync();
}

} // namespace usersettings
