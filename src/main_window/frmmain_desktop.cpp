// Files that reach the window from the desktop: the command line, another
// start of the program, a drop.
#include "frmmain.h"

#include "importkinds.h"
#include "wordimport.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// The one local file a drag carries, or "".
QString droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    return urls.constFirst().toLocalFile();
}

// A question, a dialog, a menu or the game is open: the window is not free.
bool windowBusy(const QWidget *main)
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return true;
    return !main->isVisible();
}

} // namespace

void frmMain::openGivenFile(const QString &path, FileFrom from)
{
    m_givenFiles.append({path, from});
    if (from == FileFrom::OtherStart) {
        // The learner asked for it just now: the window that takes it comes to the front.
        QWidget *front = QApplication::activeModalWidget();
        if (!front && isVisible())
            front = this;
        if (front) {
            if (front->isMinimized())
                front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
            front->raise();
            front->activateWindow();
        }
    }
    if (!m_givenFilesTimer.isActive()) {
        m_givenFilesTimer.setSingleShot(true);
        connect(&m_givenFilesTimer, &QTimer::timeout, this, &frmMain::takeGivenFiles, Qt::UniqueConnection);
        // Not inside the caller's event (a drop, a message on the socket).
        m_givenFilesTimer.start(0);
    }
}

void frmMain::takeGivenFiles()
{
    if (m_takingGivenFiles)
        return; // the loop below takes it when the file before is done
    if (windowBusy(this)) {
        m_givenFilesTimer.start(200);
        return;
    }
    m_takingGivenFiles = true;
    while (!m_givenFiles.isEmpty()) {
        const GivenFile given = m_givenFiles.takeFirst();
        const importkinds::ImportKind *kind = importkinds::kindOf(given.path);
        const bool listFile = kind && kind->import == &wordimport::ImportListFile;
        switch (given.from) {
        case FileFrom::CommandLine:
            // Nothing is open yet: no lesson to end, no changes to save.
            if (listFile) {
                loadListFile(given.path, QFileInfo(given.path).fileName());
                update();
                cmdAbort_Click();
            } else {
                importWords(given.path);
            }
            break;
        case FileFrom::OtherStart:
            if (listFile)
                openListCommand(given.path);
            else if (newList())
                importWords(given.path);
            break;
        case FileFrom::Drop:
            if (listFile)
                openListCommand(given.path);
            else
                importWords(given.path);
            break;
        }
    }
    m_takingGivenFiles = false;
}

void frmMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    openGivenFile(path, FileFrom::Drop);
}
