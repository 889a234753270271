// The list file commands of the File menu and the window's end.
#include "frmmain.h"

#include "module1.h"
#include "paths.h"
#include "toolkit.h"
#include "usersettings.h"
#include "ui_frmmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>

namespace {


// An empty list is never written (a list file always holds at least one word).
QString nothingWritten(const QString &path)
{
    return QCoreApplication::translate("frmMain", "The list is empty, so nothing was written to %1.").arg(path);
}

} // namespace

void frmMain::mnuNew_Click()
{
    newList();
}

bool frmMain::newList()
{
    Module1 &m = Module1::get();
    if (toolkit().msgBox(tr("End current lesson?"), MsgButtons::OKCancel) == MsgResult::Cancel)
        return false;
    if (m.ListChanged) {
        const MsgResult r = toolkit().msgBox(tr("Do you want to save changes?"), MsgButtons::YesNoCancel);
        if (r == MsgResult::Cancel)
            return false;
        if (r == MsgResult::Yes) {
            mnuSave_Click();
            // A cancelled Save As still clears the list, but a save that could not
            // write keeps it: the learner was told and may try another file.
            if (m_saveFailed)
                return false;
        }
    }

    m.CurrentList.ClearList();
    m.Learning.listCleared();
    forgetHistory();
    m.LoadedFileName.clear();
    m.CurrentFileName.clear();
    m.CurrentFileTitle.clear();
    showTitle(true);

    clearGrid();
    m.HighlightedRow = 0;
    m_editedEntry = 0;

    EnableEntryFields();
    ui->txtWord->setFocus();
    ui->cmdAdd->hide();
    ui->cmdNewWord->show();
    ui->cmdNewWord->setEnabled(true);
    m.AddingWord = true;
    m.EditingWord = false;
    m.ListChanged = false;
    return true;
}

void frmMain::mnuOpen_Click()
{
    openListCommand(QString());
}

void frmMain::openListCommand(const QString &path)
{
    Module1 &m = Module1::get();
    if (toolkit().msgBox(tr("End current lesson?"), MsgButtons::OKCancel) == MsgResult::Cancel)
        return;
    if (m.ListChanged) {
        if (toolkit().msgBox(tr("Do you want to save changes?"), MsgButtons::YesNo) == MsgResult::Yes) {
            mnuSave_Click();
            if (!m.LastSaveDone)
                return;
        }
    }
    if (path.isEmpty())
        OpenListFile();
    else
        loadListFile(path, QFileInfo(path).fileName());
    update();
    cmdAbort_Click();
}

void frmMain::OpenListFile()
{
    Cdlg.DialogTitle = tr("Open File");
    Cdlg.InitDir = paths::mapFixedPath(paths::kMyListsFolder);
    Cdlg.Filter = listFileFilter();
    Cdlg.FileName.clear();
    Cdlg.OverwritePrompt = false;
    if (!Cdlg.ShowOpen())
        return;
    loadListFile(Cdlg.FileName, Cdlg.FileTitle);
}

void frmMain::loadListFile(const QString &path, const QString &title)
{
    Module1 &m = Module1::get();
    const QString chosen = path;
    // Only the file the list is tied to now is not read again, so its unsaved
    // changes stay. A list saved under another name since it was loaded is
    // that file's list: the one chosen is read, or the next Save would put
    // the other file's words into it.
    if (!m.LoadedFileName.isEmpty() && m.LoadedFileName == chosen && m.CurrentFileName == chosen) {
        m.CurrentFileTitle = title;
        return;
    }
    if (!m.CurrentList.OpenFile(chosen)) {
        // The list stays, so it keeps the file it belongs to.
        toolkit().msgBox(m.CurrentList.LastError(), MsgButtons::OK);
        return;
    }
    m.CurrentFileName = chosen;
    m.CurrentFileTitle = title;
    m.LoadedFileName = chosen;
    m.Learning.listOpened(chosen, m.CurrentList);
    forgetHistory();
    showTitle(false);
    m_editedEntry = 0;
    rememberList(chosen);

    m.LastShownWord = 1;
    ui->VScroll1->setValue(1);
    FillGrid(1);
    m.CurrentList.setCurrentWord(1);
    ClearEntryFields();
    EnableEntryFields();
    m.ListChanged = false;
    ui->mnuSave->setEnabled(false);
}

void frmMain::mnuSave_Click()
{
    Module1 &m = Module1::get();
    if (m.CurrentFileName.isEmpty()) {
        mnuSaveAs_Click();
        return;
    }
    m_saveFailed = !m.CurrentList.SaveFile();
    if (m_saveFailed) {
        m.LastSaveDone = false;
        toolkit().msgBox(m.CurrentList.LastError(), MsgButtons::OK);
        return;
    }
    m.Learning.listSaved(m.CurrentFileName, m.CurrentList.entries());
    ui->mnuSave->setEnabled(false);
    markSaved();
    if (m.CurrentList.NumWords() > 0) // an empty list writes no file to come back to
        rememberList(m.CurrentFileName);
    toolkit().msgBox(m.CurrentList.NumWords() > 0 ? tr("%1 has been saved.").arg(m.CurrentFileName)
                                                  : nothingWritten(m.CurrentFileName),
                     MsgButtons::OK);
    m.ListChanged = false;
    m.LastSaveDone = true;
}

void frmMain::mnuSaveAs_Click()
{
    Module1 &m = Module1::get();
    m_saveFailed = false;
    Cdlg.DialogTitle = tr("Save File As");
    Cdlg.Filter = listFileFilter();
    Cdlg.DefaultExt = QStringLiteral("vcb");
    Cdlg.OverwritePrompt = true;
    // Before any file was chosen, the dialog starts where Open does.
    if (Cdlg.InitDir.isEmpty())
        Cdlg.InitDir = paths::mapFixedPath(paths::kMyListsFolder);
    if (!Cdlg.ShowSave()) {
        m.LastSaveDone = false;
        return;
    }
    if (Cdlg.FileName.isEmpty()) {
        m.LastSaveDone = false;
        return;
    }
    if (!m.CurrentList.SaveFile(Cdlg.FileName)) {
        // The list keeps the file it had; the new name is not taken.
        m_saveFailed = true;
        m.LastSaveDone = false;
        toolkit().msgBox(m.CurrentList.LastError(), MsgButtons::OK);
        return;
    }
    m.CurrentFileName = Cdlg.FileName;
    m.CurrentFileTitle = Cdlg.FileTitle;
    m.Learning.listSaved(m.CurrentFileName, m.CurrentList.entries());
    ui->mnuSave->setEnabled(false);
    markSaved();
    m.ListChanged = false;
    showTitle(false);
    m.LastSaveDone = true;
    if (m.CurrentList.NumWords() == 0)
        toolkit().msgBox(nothingWritten(m.CurrentFileName), MsgButtons::OK);
    else
        rememberList(m.CurrentFileName);
    focusNextControl();
}

bool frmMain::Form_Terminate()
{
    Module1 &m = Module1::get();
    if (m.ListChanged
        && toolkit().msgBox(tr("Your changes have not been saved.  Do you want to save them?"),
                            MsgButtons::YesNo)
            == MsgResult::Yes) {
        bool failed;
        if (!m.CurrentFileName.isEmpty()) {
            failed = !m.CurrentList.SaveFile();
            if (!failed)
                m.Learning.listSaved(m.CurrentFileName, m.CurrentList.entries());
            if (failed)
                toolkit().msgBox(m.CurrentList.LastError(), MsgButtons::OK);
            else if (m.CurrentList.NumWords() == 0)
                toolkit().msgBox(nothingWritten(m.CurrentFileName), MsgButtons::OK);
            else
                usersettings::addRecentList(m.CurrentFileName);
        } else {
            mnuSaveAs_Click(); // a cancelled dialog ends the program unsaved, as asked
            failed = m_saveFailed;
        }
        // A save that could not write never leaves the learner only ways that
        // lose the list: another file, leaving unsaved, or back to the window.
        while (failed) {
            const MsgResult r = toolkit().msgBox(tr("Your changes could not be saved.  Do you want to save them in "
                                                    "another file?  (Cancel goes back to the list.)"),
                                                 MsgButtons::YesNoCancel);
            if (r == MsgResult::Cancel)
                return false;
            if (r == MsgResult::No)
                break;
            mnuSaveAs_Click();
            failed = !m.LastSaveDone;
        }
    }
    m_terminated = true;
    if (!m.MusicOff)
        toolkit().stopSound();
    return true;
}

void frmMain::closeGameWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w != this && w->objectName() == QLatin1String("frmJumblix"))
            w->close();
    }
}

void frmMain::mnuExit_Click()
{
    if (!Form_Terminate())
        return;
    closeGameWindow();
    close();
    QCoreApplication::quit();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (!m_terminated && !Form_Terminate()) {
        event->ignore();
        return;
    }
    closeGameWindow();
    event->accept();
}
