#pragma once

#include "randomgenerator.h"
#include "recordingprinter.h"
#include "toolkit.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// A toolkit for tests: every message box, file dialog and modal dialog must have
// been announced, in order, with the answer to give. Anything unannounced is
// answered with Cancel (or a cancelled dialog) and recorded as a problem, so a
// test fails in its cleanup when a window asked something it should not have,
// or when an announced question never came.
class ScriptedToolkit : public Toolkit {
public:
    using ModalHandler = std::function<void(QDialog &)>;

    ScriptedToolkit();
    ~ScriptedToolkit() override;

    // Announcements, answered in the order given.
    void expectMessage(const QString &prompt, MsgResult answer = MsgResult::OK,
                       std::optional<MsgButtons> buttons = std::nullopt);
    void expectOpenDialog(const QString &chosenPath); // an empty path cancels
    void expectSaveDialog(const QString &chosenPath); // an empty path cancels
    // handler acts on the shown dialog (types, clicks); the dialog is then
    // closed if the handler did not close it.
    void expectModal(const QString &objectName, ModalHandler handler = {});

    // What was asked and not announced, and what was announced and not asked.
    QStringList problems() const;
    bool pending() const { return !m_queue.isEmpty(); }

    // Records of what the windows did.
    QStringList messages; // every prompt shown
    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    QStringList soundsPlayed; // "path" or "path (loop)"
    int soundStops = 0;
    QStringList soundLog; // plays and stops in order: "play path", "play path (loop)", "stop"
    int randomizeCalls = 0;

    // Draws returned by rnd() before the generator takes over.
    QList<float> draws;
    QDate todayDate = QDate(2004, 12, 17);
    bool otherInstance = false;
    bool otherInstanceTakesFiles = true; // what handOver answers
    QStringList handedOver; // paths this start handed to the other run
    // What the window was told to do with a file another start hands over
    // (empty until acceptHandOvers); a test calls it as that start would.
    std::function<void(const QString &)> handOverReceiver;
    RecordingPrinter recorder; // the printer, with fixed text widths
    Printer *realPrinter = nullptr; // when set, printed on instead (a test that prints a file)

    MsgResult msgBox(const QString &prompt, MsgButtons buttons) override;
    FileDialogResult showOpenDialog(const FileDialogRequest &request) override;
    FileDialogResult showSaveDialog(const FileDialogRequest &request) override;
    int showModal(QDialog &dlg) override;
    QDate today() override { return todayDate; }
    QString shortDateText(const QDate &date) override { return date.toString(QStringLiteral("MM/dd/yyyy")); }
    QDateTime now() override { return QDateTime(todayDate, QTime(12, 0)); }
    void randomize() override;
    float rnd() override;
    void playSound(const QString &path, bool looping) override;
    void stopSound() override;
    bool anotherInstanceRunning() override { return otherInstance; }
    bool handOver(const QString &path) override
    {
        handedOver << path;
        return otherInstanceTakesFiles;
    }
    bool acceptHandOvers(std::function<void(const QString &)> onFile) override
    {
        handOverReceiver = std::move(onFile);
        return true;
    }
    Printer &printer() override { return realPrinter ? *realPrinter : recorder; }

    // The progress shown: its label and maximum, every value it was given,
    // and whether it was closed; Cancel is clicked once the value reaches
    // cancelProgressAt (never when -1).
    struct ProgressShown {
        QString label;
        int maximum = 0;
        QList<int> values;
        bool closed = false;
    };
    QList<ProgressShown> progresses;
    int cancelProgressAt = -1;
    std::unique_ptr<Progress> startProgress(const QString &label, int maximum) override;

private:
    enum class Kind { Message, Open, Save, Modal };
    struct Expectation {
        Kind kind;
        QString text; // prompt, chosen path or dialog objectName
        MsgResult answer = MsgResult::OK;
        std::optional<MsgButtons> buttons;
        ModalHandler handler;
    };
    std::optional<Expectation> take(Kind kind, const QString &what);
    FileDialogResult fileDialog(Kind kind, const FileDialogRequest &request);

    QList<Expectation> m_queue;
    QStringList m_problems;
    RandomGenerator m_random{12345};
    Toolkit *m_previous = nullptr;
};
