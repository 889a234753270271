/*
 * Stands in for a person at the program's windows by answering from one queue. The expect methods
 * append to it, and msgBox, fileDialog and showModal take from its head through take(), so the
 * order of announcements matters across all kinds of question. A mismatch adds a line to
 * m_problems and leaves the queue as it was, and problems() reports those lines with whatever is
 * still queued. Progress, random draws and sounds need no announcement and are handled beside the
 * queue.
 */
#include "scriptedtoolkit.h"

#include <QFileInfo>

namespace {

QString buttonsName(MsgButtons b)
{
    switch (b) {
    case MsgButtons::OK: return QStringLiteral("OK");
    case MsgButtons::OKCancel: return QStringLiteral("OK/Cancel");
    case MsgButtons::YesNo: return QStringLiteral("Yes/No");
    case MsgButtons::YesNoCancel: return QStringLiteral("Yes/No/Cancel");
    }
    return {};
}

} // namespace

ScriptedToolkit::ScriptedToolkit()
{
    // Kept so that the destructor can put it back; nested toolkits must therefore be destroyed in
    // reverse order.
    m_previous = setToolkit(this);
}

ScriptedToolkit::~ScriptedToolkit()
{
    setToolkit(m_previous);
}

void ScriptedToolkit::expectMessage(const QString &prompt, MsgResult answer, std::optional<MsgButtons> buttons)
{
    m_queue.append(Expectation{Kind::Message, prompt, answer, buttons, {}});
}

void ScriptedToolkit::expectOpenDialog(const QString &chosenPath)
{
    // For file dialogs the text is the answer to give, not something to match.
    m_queue.append(Expectation{Kind::Open, chosenPath, MsgResult::OK, std::nullopt, {}});
}

void ScriptedToolkit::expectSaveDialog(const QString &chosenPath)
{
    m_queue.append(Expectation{Kind::Save, chosenPath, MsgResult::OK, std::nullopt, {}});
}

void ScriptedToolkit::expectModal(const QString &objectName, ModalHandler handler)
{
    m_queue.append(Expectation{Kind::Modal, objectName, MsgResult::OK, std::nullopt, std::move(handler)});
}

QStringList ScriptedToolkit::problems() const
{
    QStringList all = m_problems;
    for (const Expectation &e : m_queue)
        all << QStringLiteral("announced but never shown: ") + e.text;
    return all;
}

std::optional<ScriptedToolkit::Expectation> ScriptedToolkit::take(Kind kind, const QString &what)
{
    // Only the head is compared. With message "A" queued before modal "dlgX", asking for dlgX
    // first records "unexpected: dlgX (expected: A)" and A stays at the head.
    if (m_queue.isEmpty() || m_queue.first().kind != kind
        || (kind != Kind::Open && kind != Kind::Save && m_queue.first().text != what)) {
        m_problems << QStringLiteral("unexpected: ") + what
                          + (m_queue.isEmpty() ? QString() : QStringLiteral(" (expected: ") + m_queue.first().text + ')');
        return std::nullopt;
    }
    // Removed before it is answered, so a modal's handler can announce and use up further
    // questions.
    return m_queue.takeFirst();
}

MsgResult ScriptedToolkit::msgBox(const QString &prompt, MsgButtons buttons)
{
    messages << prompt;
    const auto e = take(Kind::Message, prompt);
    if (!e)
        return MsgResult::Cancel;
    // Wrong buttons are recorded as a problem, yet the announced answer is still given.
    if (e->buttons && *e->buttons != buttons)
        m_problems << QStringLiteral("message \"%1\" had buttons %2, expected %3")
                          .arg(prompt, buttonsName(buttons), buttonsName(*e->buttons));
    return e->answer;
}

FileDialogResult ScriptedToolkit::fileDialog(Kind kind, const FileDialogRequest &request)
{
    const auto e = take(kind, (kind == Kind::Open ? QStringLiteral("open dialog ") : QStringLiteral("save dialog "))
                                  + request.title);
    FileDialogResult r;
    if (!e || e->text.isEmpty())
        return r;
    r.cancelled = false;
    r.filePath = e->text;
    // Like the real dialog, a name typed without an extension gets the default one.
    if (kind == Kind::Save && !request.defaultExt.isEmpty() && QFileInfo(r.filePath).suffix().isEmpty())
        r.filePath += QLatin1Char('.') + request.defaultExt;
    // Taken after the extension is added, so "week1" with default "txt" has the title "week1.txt".
    r.fileTitle = QFileInfo(r.filePath).fileName();
    return r;
}

FileDialogResult ScriptedToolkit::showOpenDialog(const FileDialogRequest &request)
{
    openRequests << request;
    return fileDialog(Kind::Open, request);
}

FileDialogResult ScriptedToolkit::showSaveDialog(const FileDialogRequest &request)
{
    saveRequests << request;
    return fileDialog(Kind::Save, request);
}

int ScriptedToolkit::showModal(QDialog &dlg)
{
    const auto e = take(Kind::Modal, dlg.objectName());
    if (!e)
        return QDialog::Rejected;
    // A handler that neither accepts nor rejects thus yields Rejected.
    dlg.setResult(QDialog::Rejected);
    // show() returns at once, unlike exec(), so the handler can run here without an event loop.
    dlg.show();
    if (e->handler)
        e->handler(dlg);
    if (dlg.isVisible())
        dlg.done(dlg.result());
    return dlg.result();
}

namespace {

// Writes into the toolkit's list by index, since a later append may move the entries. The entry
// must be appended before this is constructed, and the list must outlive it.
class ScriptedProgress : public Progress {
public:
    ScriptedProgress(QList<ScriptedToolkit::ProgressShown> &shown, int cancelAt)
        : m_shown(shown)
        , m_index(shown.size() - 1)
        , m_cancelAt(cancelAt)
    {
    }
    ~ScriptedProgress() override { m_shown[m_index].closed = true; }
    void setValue(int done) override
    {
        m_shown[m_index].values << done;
        // With cancelAt 3, a value of 2 changes nothing, while 3 or 5 cancels for good.
        if (m_cancelAt >= 0 && done >= m_cancelAt)
            m_cancelled = true;
    }
    bool wasCanceled() override { return m_cancelled; }

private:
    QList<ScriptedToolkit::ProgressShown> &m_shown;
    qsizetype m_index;
    int m_cancelAt;
    bool m_cancelled = false;
};

} // namespace

std::unique_ptr<Progress> ScriptedToolkit::startProgress(const QString &label, int maximum)
{
    progresses.append(ProgressShown{label, maximum, {}, false});
    return std::make_unique<ScriptedProgress>(progresses, cancelProgressAt);
}

void ScriptedToolkit::randomize()
{
    ++randomizeCalls;
    // Seeds 1, 2, 3 and so on, so draws differ between calls but repeat from run to run.
    m_random.reseed(static_cast<quint64>(randomizeCalls));
}

float ScriptedToolkit::rnd()
{
    if (!draws.isEmpty())
        return draws.takeFirst();
    return m_random.next();
}

void ScriptedToolkit::playSound(const QString &path, bool looping)
{
    soundsPlayed << (looping ? path + QStringLiteral(" (loop)") : path);
    soundLog << QStringLiteral("play ") + soundsPlayed.constLast();
}

void ScriptedToolkit::stopSound()
{
    ++soundStops;
    soundLog << QStringLiteral("stop");
}
