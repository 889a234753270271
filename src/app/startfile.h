#pragma once

#include <QString>

// The file a start of the program is given (by the command line, a file
// manager or another start).
namespace startfile {

// The local path an argument names: a path, relative to the working folder or
// absolute, or a file:// URI. Returns "" and sets error to a message for the
// learner when it names nothing on this computer.
QString localPath(const QString &argument, QString &error);

} // namespace startfile
