#include "qttoolkit.h"

#include "instancechannel.h"
#include "paths.h"
#include "programmodule.h"
#include "qtprinter.h"
#include "soundplayer.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QMessageBox>
#include <QProgressDialog>

#include <chrono>

QStringList qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        filters << parts.at(i) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

QtToolkit::QtToolkit()
{
    m_random.reseed(static_cast<quint64>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

QtToolkit::~QtToolkit() = default;

MsgResult QtToolkit::msgBox(const QString &prompt, MsgButtons buttons)
{
    QMessageBox::StandardButtons set = QMessageBox::Ok;
    switch (buttons) {
    case MsgButtons::OK: set = QMessageBox::Ok; break;
    case MsgButtons::OKCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MsgButtons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
    case MsgButtons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, prompt, set, QApplication::activeWindow());
    // Prompts quote the learner's own words, which may look like markup ("<b>x</b>").
    box.setTextFormat(Qt::PlainText);
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return MsgResult::Cancel; // Cancel, or the close box
    }
}

FileDialogResult QtToolkit::runFileDialog(const FileDialogRequest &request, bool save)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.initialDir);
    dialog.setObjectName(save ? QStringLiteral("saveDialog") : QStringLiteral("openDialog"));
    // Qt's own dialog looks the same everywhere and can be driven in the end-to-end test.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(qtNameFilters(request.filter));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(request.defaultExt);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // The open dialog does not insist on an existing file; the reader reports a missing one.
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    FileDialogResult result;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return result;
    result.cancelled = false;
    result.filePath = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
    result.fileTitle = QFileInfo(result.filePath).fileName();
    return result;
}

FileDialogResult QtToolkit::showOpenDialog(const FileDialogRequest &request)
{
    return runFileDialog(request, false);
}

FileDialogResult QtToolkit::showSaveDialog(const FileDialogRequest &request)
{
    return runFileDialog(request, true);
}

namespace {

class DialogProgress : public Progress {
public:
    DialogProgress(const QString &label, int maximum)
        : m_label(label)
        , m_maximum(qMax(1, maximum))
        , m_dialog(labelFor(0), QCoreApplication::translate("QtToolkit", "Cancel"), 0, m_maximum,
                   QApplication::activeWindow())
    {
        m_dialog.setWindowTitle(kApplicationTitle);
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setMinimumDuration(500);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.setValue(0);
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // What a closed file dialog left on the screen is painted over now.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_sinceUpdate.start();
    }
    ~DialogProgress() override { QApplication::restoreOverrideCursor(); }

    void setValue(int done) override
    {
        // A few updates a second keep the windows painted and Cancel
        // answering, at next to no cost to the job.
        if (m_sinceUpdate.elapsed() < 200)
            return;
        m_sinceUpdate.start();
        if (m_label.contains(QLatin1String("%1")))
            m_dialog.setLabelText(labelFor(done));
        m_dialog.setValue(qBound(0, done, m_maximum));
        // Until the dialog shows, nothing can be clicked, only painted.
        if (!m_dialog.isVisible())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    bool wasCanceled() override { return m_dialog.wasCanceled(); }

private:
    QString labelFor(int done) const
    {
        QString text = m_label;
        if (text.contains(QLatin1String("%2")))
            return text.arg(done).arg(m_maximum);
        return text.contains(QLatin1String("%1")) ? text.arg(done) : text;
    }

    QString m_label;
    int m_maximum;
    QProgressDialog m_dialog;
    QElapsedTimer m_sinceUpdate;
};

} // namespace

std::unique_ptr<Progress> QtToolkit::startProgress(const QString &label, int maximum)
{
    return std::make_unique<DialogProgress>(label, maximum);
}

int QtToolkit::showModal(QDialog &dlg)
{
    return dlg.exec();
}

QDate QtToolkit::today()
{
    return QDate::currentDate();
}

namespace {

// The format with every year field widened to four digits; quoted text stays.
QString withFourDigitYear(const QString &format)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('y')) {
            while (i < format.size() && format.at(i) == QLatin1Char('y'))
                ++i;
            out += QStringLiteral("yyyy");
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

QString QtToolkit::shortDateText(const QDate &date)
{
    // The user's short date, but with the whole year: many short formats
    // give two digits, and a top-ten line must not leave the century open.
    const QLocale locale;
    return locale.toString(date, withFourDigitYear(locale.dateFormat(QLocale::ShortFormat)));
}

QDateTime QtToolkit::now()
{
    return QDateTime::currentDateTime();
}

void QtToolkit::randomize()
{
    m_random.reseed(static_cast<quint64>(std::chrono::system_clock::now().time_since_epoch().count()));
}

float QtToolkit::rnd()
{
    return m_random.next();
}

namespace {

// The player of the sound module; null when the module cannot be loaded.
std::unique_ptr<SoundPlayer> loadSoundPlayer()
{
    if (auto *module = qobject_cast<SoundModule *>(programmodule::load(kSoundModuleFile)))
        return std::unique_ptr<SoundPlayer>(module->createPlayer());
    qWarning("The game stays silent: its sound support cannot be loaded");
    return nullptr;
}

} // namespace

void QtToolkit::playSound(const QString &path, bool looping)
{
    // A new sound always ends the one playing, even when it cannot play itself.
    if (m_sound)
        m_sound->stop();
    // A track that is missing (or no regular file) stays silent: no error, no
    // fallback sound. A damaged one fails inside the sound effect, which loads
    // it in the background and stays silent too.
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || !file.isReadable())
        return;
    if (!m_sound && !m_soundMissing) {
        m_sound = loadSoundPlayer();
        m_soundMissing = !m_sound;
    }
    if (m_sound)
        m_sound->play(file.absoluteFilePath(), looping);
}

const QSoundEffect *QtToolkit::soundEffect() const
{
    return m_sound ? m_sound->effect() : nullptr;
}

void QtToolkit::stopSound()
{
    if (m_sound)
        m_sound->stop();
}

bool QtToolkit::anotherInstanceRunning()
{
    if (m_lock && m_lock->isLocked())
        return false;
    m_lock = std::make_unique<QLockFile>(paths::instanceLockFile());
    // A lock left by a run that crashed names a process that is gone; QLockFile
    // takes it over. Age alone never makes a lock stale.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return false;
    // Only a lock held by a live run counts; a folder that cannot hold the lock
    // must not keep the program from starting.
    return m_lock->error() == QLockFile::LockFailedError;
}

bool QtToolkit::handOver(const QString &path)
{
    return InstanceChannel::send(paths::instanceSocket(), path);
}

bool QtToolkit::acceptHandOvers(std::function<void(const QString &)> onFile)
{
    m_channel = std::make_unique<InstanceChannel>(paths::instanceSocket());
    QObject::connect(m_channel.get(), &InstanceChannel::fileHandedOver, m_channel.get(), std::move(onFile));
    if (m_channel->listen())
        return true;
    qWarning("Files opened while the program runs cannot reach it: %s", qPrintable(m_channel->errorString()));
    return false;
}

Printer &QtToolkit::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QtPrinter>();
    return *m_printer;
}
