#pragma once

#include "randomgenerator.h"
#include "toolkit.h"

#include <QString>
#include <QStringList>

#include <memory>

class InstanceChannel;
class QLockFile;
class QtPrinter;
class QSoundEffect;
class SoundPlayer;

// "desc|pattern|desc|pattern" as Qt's name filters: each "desc (patterns)",
// where "*.*" means every file (Qt's "*.*" would skip names without a dot).
QStringList qtNameFilters(const QString &filter);

// The real toolkit: Qt's message boxes, file dialogs, clock, sound and printers.
class QtToolkit : public Toolkit {
public:
    QtToolkit();
    ~QtToolkit() override;

    MsgResult msgBox(const QString &prompt, MsgButtons buttons) override;
    FileDialogResult showOpenDialog(const FileDialogRequest &request) override;
    FileDialogResult showSaveDialog(const FileDialogRequest &request) override;
    int showModal(QDialog &dlg) override;

    QDate today() override;
    QString shortDateText(const QDate &date) override;
    QDateTime now() override;

    void randomize() override;
    float rnd() override;

    void playSound(const QString &path, bool looping) override;
    void stopSound() override;
    // The effect that plays the sounds, once one has been asked for (null before).
    const QSoundEffect *soundEffect() const;

    bool anotherInstanceRunning() override;
    bool handOver(const QString &path) override;
    bool acceptHandOvers(std::function<void(const QString &)> onFile) override;

    Printer &printer() override;
    // A QProgressDialog over the active window, with a busy cursor.
    std::unique_ptr<Progress> startProgress(const QString &label, int maximum) override;

private:
    FileDialogResult runFileDialog(const FileDialogRequest &request, bool save);

    RandomGenerator m_random;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<InstanceChannel> m_channel;
    std::unique_ptr<SoundPlayer> m_sound;
    bool m_soundMissing = false; // the sound module could not be loaded
    std::unique_ptr<QtPrinter> m_printer;
};
