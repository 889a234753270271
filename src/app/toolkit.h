#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;
class Printer;

// The title every message box carries.
inline const QString kApplicationTitle = QStringLiteral("Jumblix");

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgResult { OK, Cancel, Yes, No };

// What a file-open or file-save dialog is asked to show.
struct FileDialogRequest {
    QString title;
    QString filter; // "desc|pattern|desc|pattern"
    QString defaultExt; // added to a name typed without an extension (save only)
    QString initialDir;
    QString fileName;
    bool confirmOverwrite = false; // ask before an existing file is replaced (save only)
};

struct FileDialogResult {
    bool cancelled = true;
    QString filePath;  // full path
    QString fileTitle; // file name without folder
};

// The progress of a long job, shown as a dialog with Cancel once the job has
// run for about half a second. Gone when destroyed.
class Progress {
public:
    virtual ~Progress() = default;
    // done of the maximum so far; also where the windows repaint and a click
    // on Cancel is taken, so a job calls it often (it is cheap).
    virtual void setValue(int done) = 0;
    virtual bool wasCanceled() = 0;
};

// The platform services the windows rely on. QtToolkit is the real one; tests
// install a scripted one. Windows reach it through toolkit().
class Toolkit {
public:
    virtual ~Toolkit() = default;

    virtual MsgResult msgBox(const QString &prompt, MsgButtons buttons = MsgButtons::OK) = 0;
    virtual FileDialogResult showOpenDialog(const FileDialogRequest &request) = 0;
    virtual FileDialogResult showSaveDialog(const FileDialogRequest &request) = 0;
    // Shows dlg modally and returns when it has closed; the result is QDialog's.
    virtual int showModal(QDialog &dlg) = 0;

    virtual QDate today() = 0;
    virtual QString shortDateText(const QDate &date) = 0; // the user's short date format
    virtual QDateTime now() = 0;

    // Mixes the clock into the generator's state; draws after it never repeat
    // earlier ones, even when the clock reads the same as before.
    virtual void randomize() = 0;
    virtual float rnd() = 0; // 0 <= r < 1

    virtual void playSound(const QString &path, bool looping) = 0;
    virtual void stopSound() = 0;

    // True when another run of the program holds the per-user lock.
    virtual bool anotherInstanceRunning() = 0;
    // Hands path to that other run; true when it took it. (A toolkit that
    // knows no other runs reaches none.)
    virtual bool handOver(const QString &path)
    {
        Q_UNUSED(path);
        return false;
    }
    // From now on the files later starts hand over arrive through onFile (the
    // run that holds the lock). False when no later start can reach this run.
    virtual bool acceptHandOvers(std::function<void(const QString &)> onFile)
    {
        Q_UNUSED(onFile);
        return false;
    }

    // The printer the print job prints on (its settings last for the run).
    virtual Printer &printer() = 0;

    // Starts showing a long job's progress. label may hold %1 (done) and %2
    // (the maximum). This default shows nothing and is never cancelled.
    virtual std::unique_ptr<Progress> startProgress(const QString &label, int maximum);
};

// The toolkit installed at start-up (or by a test).
Toolkit &toolkit();
// Installs t (not owned); returns the previous one.
Toolkit *setToolkit(Toolkit *t);
