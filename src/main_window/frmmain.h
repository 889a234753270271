#pragma once

#include "commondialog.h"
#include "listsplice.h"

#include <QMainWindow>
#include <QTimer>
#include <QUndoStack>

class QKeyEvent;
class QMenu;
class QPushButton;

namespace exportkinds {
struct ExportKind;
}

#include <memory>

namespace Ui {
class frmMain;
}

// The main window: the word grid in the upper half, the entry boxes and the
// command buttons in the lower half, and the menus. One instance per run.
// Geometry: positions computed in code (layOut) from the screen; the ones in
// frmmain.ui are only the designed starting point.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The window, created (and loaded) on first reference.
    static frmMain *instance();

    // The window's file dialog, which keeps its settings between commands.
    CommonDialog Cdlg;

    // Grid procedures used by the commands (public so tests can drive them).
    void FillGrid(qint16 start);
    void NumberRows(qint16 start);
    qint16 TopWordNumber();
    void PrepareNewRow();
    void HighlightRow();
    void UnhighlightRow();
    void ClearEntryFields();
    void EnableEntryFields();
    void DisableEntryFields();

    // Where a file to open came from: the command line of this start, another
    // start (the file manager, say) or a drop onto the window.
    enum class FileFrom { CommandLine, OtherStart, Drop };
    // Opens a file given from outside the window. A list file opens as File >
    // Open opens the file chosen, with its questions (none on the command
    // line: nothing is open yet). A file of another kind is imported: into a
    // new untitled list, after File > New's questions, from the command line
    // or another start; into the open list from a drop. A file arriving while
    // a dialog, a question or the game is open waits until the window is free.
    void openGivenFile(const QString &path, FileFrom from);

    // Offers to save unsaved changes before the window ends (also run by Exit).
    // False when the learner chose to go back to the list after a failed save.
    bool Form_Terminate();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    // Opening the game (frmmain_play.cpp).
    void cmdPlayScramble_Click();
    void mnuPlayScramble_Click();

    // Quick Flash and the mood items (frmmain_flash.cpp).
    void cmdQuickFlash_Click();
    void mnuQuickFlash_Click();
    void mnuReviewDue_Click();
    void mnuProgress_Click();
    void mnuUpbeat_Click();
    void mnuSoothing_Click();
    void mnuMusicOff_Click();

    void Form_Load();
    void Form_GotFocus();
    void txtDefinition_Change();
    void txtSentence_Change();

    // The grid and its scroll bar (frmmain_grid.cpp).
    void VScroll1_Change();
    void MSFlexGrid1_Click(int row, int col);
    void txtWord_ReturnPressed();

    // Word entry, deletion and search (frmmain_entry.cpp).
    void cmdNewWord_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void mnuDeleteWord_Click();
    void cmdSearch_Click();
    void cmdAbort_Click();

    // The list file commands (frmmain_files.cpp).
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuExit_Click();

    // Edit > Undo and Redo (frmmain_undo.cpp).
    void mnuUndo_Click();
    void mnuRedo_Click();

    // Printing (frmmain_print.cpp).
    void mnuPrint_Click();
    // Import, Export and Create Text File (frmmain_transfer.cpp).
    void mnuImport_Click();
    void mnuExport_Click();
    void mnuCreateTextFile_Click();
    // The whole list or a range as a file for other programs.
    void mnuExportKvtml_Click();
    void mnuExportAnki_Click();

private:
    // A list position as the grid's position column shows it: one leading space.
    static QString positionText(int position);
    void fitToScreen();
    // New, Open, Save, Save As, Print, Exit and Find on the desktop's standard keys.
    void useStandardKeys();
    // Lays the controls out for a client area of the given pixels.
    void layOut(int width, int height);
    void resetGridHeader();
    // An empty page: the header, numbered rows from 1, nothing in them.
    void clearGrid();
    void setDefaultButton(QPushButton *button);
    // Clicks the usable default button, if any; true when one was clicked.
    bool pressDefaultButton();
    void OpenListFile();
    // File > Open with path standing for the dialog's answer ("" shows the dialog).
    void openListCommand(const QString &path);
    // Reads the list file at path into the open list and shows it (title: its file name).
    void loadListFile(const QString &path, const QString &title);
    // File > New; false when the learner stopped it.
    bool newList();
    // File > Import of the file at path, after its dialog.
    void importWords(const QString &path);
    // Opens the files given from outside that wait, once the window is free.
    void takeGivenFiles();
    // File > Open Recent (frmmain_recent.cpp): made once, filled from the
    // settings; a list opened or saved is remembered at its front.
    void setUpRecentLists();
    void fillRecentLists();
    void openRecentList(const QString &path);
    void rememberList(const QString &path);
    // The export dialog for kind (null: into another word list).
    void exportTo(const exportkinds::ExportKind *kind);
    // The window title: "(Untitled)" for a list never tied to a file (start,
    // New), otherwise the list's CurrentFileTitle, which an untitled list that
    // wrote only a text file leaves empty.
    void showTitle(bool untitled);
    // Puts the keyboard on the control the learner uses next.
    void focusNextControl();
    void closeGameWindow();
    void connectFlashAndMood();
    // The history of list changes (frmmain_undo.cpp). A command that changed
    // the open list records the change as one step; New and Open forget them
    // all, a save marks the state the file now holds.
    void connectHistory();
    void recordChange(const QString &text, ListSplice change);
    void forgetHistory();
    void markSaved();
    void stepHistory(bool back);
    // After Undo or Redo: the page that shows position, the cursor on it.
    void showChange(qint16 position);
    // Brings list position into view on a full page, the scroll bar with it;
    // keepPage leaves the page shown when position is on it already.
    void showPosition(qint16 position, bool keepPage);
    // True when an entry box has its own typing to take back (or make again),
    // so Ctrl+Z belongs to the box and not to the list.
    bool boxTakesKey(QObject *box, const QKeyEvent *key) const;

    // Marks the mood chosen in the Mood Setting menu, the upbeat one, the
    // soothing one (neither) or no music.
    void chooseMood(bool upbeat, bool musicOff);

    // List position of the entry a grid click opened for editing (0: none).
    // Update stores into it even when a fill or another command moved the cursor.
    qint16 m_editedEntry = 0;
    // The last Save or Save As tried to write and could not (a cancelled
    // dialog is no failure): the callers must not go on as if it had saved.
    bool m_saveFailed = false;
    // Counts fills, so a command that sets the scroll bar can tell whether
    // the change refilled the page.
    int m_fills = 0;
    // The unsaved-changes question has been settled for this window's end.
    bool m_terminated = false;

    QUndoStack m_history;
    struct GivenFile {
        QString path;
        FileFrom from;
    };
    QList<GivenFile> m_givenFiles;
    QTimer m_givenFilesTimer;
    QMenu *m_recentMenu = nullptr;
    bool m_takingGivenFiles = false;

    std::unique_ptr<Ui::frmMain> ui;
};
