#pragma once

#include <QString>
#include <QStringList>

// What the program keeps of the learner's doings between runs, in its own
// settings file (~/.config/Jumblix/Jumblix.conf): the lists opened or saved
// last and the folder the file dialogs start in. A damaged or unwritable file
// is read as empty and never stops a command.
namespace usersettings {

// The most list files File > Open Recent offers.
inline constexpr int kMaxRecentLists = 8;

// The list files last opened or saved, newest first, at most kMaxRecentLists.
QStringList recentLists();
// Puts path at the front (once).
void addRecentList(const QString &path);
void removeRecentList(const QString &path);

// The folder of the file last chosen in a file dialog, while it exists; "" otherwise.
QString dialogFolder();
void setDialogFolder(const QString &folder);

} // namespace usersettings
