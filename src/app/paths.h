#pragma once

#include <QString>

// Where the program's fixed places lie on this system. Every fixed path the
// program uses comes from here.
namespace paths {

// Maps a fixed path under the install folder "c:\Program Files\Lexorn" (any
// letter case, either slash) onto this system: the install folder is the
// per-user data folder, its "MyLists" the visible documents folder
// ~/Documents/Lexorn/MyLists. Other paths come back unchanged.
QString mapFixedPath(const QString &fixedPath);

inline const QString kInstallFolder = QStringLiteral("c:\\Program Files\\Lexorn");
inline const QString kMyListsFolder = QStringLiteral("c:\\Program Files\\Lexorn\\MyLists");
inline const QString kTopTenFile = QStringLiteral("c:\\Program Files\\Lexorn\\top10.bin");

// The per-user data folder (normally ~/.local/share/Lexorn).
QString dataFolder();
// The learner's lists folder (normally ~/Documents/Lexorn/MyLists).
QString myListsFolder();
// The folder of the learning histories, one file for each list (normally
// ~/.local/share/Lexorn/History).
QString historyFolder();
// The program's remembered settings (normally ~/.config/Jumblix/Jumblix.conf).
QString settingsFile();
// The lock that keeps a second run of the program from starting.
QString instanceLockFile();

// The socket through which a second start hands its file to the run already
// open: in the user's runtime folder, which only the user can enter.
QString instanceSocket();

// Creates the data folder and the lists folder; returns false when either cannot be made.
bool ensureFolders();

} // namespace paths
