// The File menu's commands that move words between the open list and other
// files: Import, Export, the exports for other programs and Create Text File.
#include "frmmain.h"

#include "dlgexport.h"
#include "exportkinds.h"
#include "importkinds.h"
#include "module1.h"
#include "paths.h"
#include "textfile.h"
#include "toolkit.h"
#include "ui_frmmain.h"

#include <QDir>
#include <QFileInfo>


void frmMain::mnuImport_Click()
{
    Cdlg.Filter = importkinds::filter();
    Cdlg.DialogTitle = tr("Import words");
    Cdlg.FileName.clear();
    if (Cdlg.InitDir.isEmpty())
        Cdlg.InitDir = paths::mapFixedPath(paths::kMyListsFolder);
    if (!Cdlg.ShowOpen())
        return;
    importWords(Cdlg.FileName);
}

void frmMain::importWords(const QString &path)
{
    Module1 &m = Module1::get();
    // The whole import is one step of Undo, a corrected duplicate included.
    // The list notes what the import changes, so neither the list's texts are
    // made nor the list copied: it keeps the form it had for the import.
    const qint16 countBefore = m.CurrentList.NumWords();
    m.CurrentList.beginNote();
    importkinds::importFile(path, this);
    recordChange(tr("Import %1").arg(QFileInfo(path).fileName()), m.CurrentList.takeNote());

    if (m.ListChanged)
        ui->mnuSave->setEnabled(true);
    // The first new word, or the top when none came in; the bar agrees.
    const int added = m.CurrentList.NumWords() - countBefore;
    showPosition(added > 0 ? static_cast<qint16>(countBefore + 1) : qint16(1), false);
    m.CurrentList.setCurrentWord(1);
    ui->MSFlexGrid1->setGridRow(0);
}

void frmMain::mnuExport_Click()
{
    exportTo(nullptr);
}

void frmMain::mnuExportKvtml_Click()
{
    exportTo(&exportkinds::kvtml());
}

void frmMain::mnuExportAnki_Click()
{
    exportTo(&exportkinds::ankiText());
}

void frmMain::exportTo(const exportkinds::ExportKind *kind)
{
    if (Module1::get().CurrentList.NumWords() < 1) {
        toolkit().msgBox(tr("Cannot export: Your current wordlist is empty"), MsgButtons::OK);
        return;
    }
    dlgExport dialog(this, kind);
    toolkit().showModal(dialog);
}

void frmMain::mnuCreateTextFile_Click()
{
    Module1 &m = Module1::get();
    cVocabList &list = m.CurrentList;
    if (list.NumWords() < 1) {
        toolkit().msgBox(tr("File not created: Your current wordlist is empty."), MsgButtons::OK);
        return;
    }
    Cdlg.DefaultExt = QStringLiteral("txt");
    Cdlg.DialogTitle = tr("Create Text File");
    Cdlg.Filter = tr("Text (*.txt)") + QStringLiteral("|*.txt");
    Cdlg.OverwritePrompt = true;
    // Proposed: the list's own name with the text extension, beside its file.
    if (!m.CurrentFileName.isEmpty()) {
        const QFileInfo own(m.CurrentFileName);
        Cdlg.FileName = own.dir().filePath(own.completeBaseName() + QStringLiteral(".txt"));
    } else {
        Cdlg.FileName.clear();
    }
    if (!Cdlg.ShowSave() || Cdlg.FileName.isEmpty()) {
        m.LastSaveDone = false;
        return;
    }

    // The list is walked to its end, as every writer of it does.
    for (int p = 1; p <= list.NumWords(); ++p)
        list.setCurrentWord(static_cast<qint16>(p));
    QString error;
    if (!textfile::writeFile(Cdlg.FileName, list.entries(), error)) {
        m.LastSaveDone = false;
        toolkit().msgBox(error, MsgButtons::OK);
        return;
    }
    showTitle(false);
    m.LastSaveDone = true;
}
