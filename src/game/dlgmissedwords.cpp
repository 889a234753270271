/*
 * Shows the missed words and ends with a result code; the caller starts the chosen practice.
 * Positions index Module1's CurrentList, which is read when the dialog is built and again on
 * saving, so that list must not change in between. Saving writes the word file first, then its
 * history, and leaves the dialog running.
 */
#include "dlgmissedwords.h"

#include "commondialog.h"
#include "listfile.h"
#include "module1.h"
#include "paths.h"
#include "toolkit.h"
#include "ui_dlgmissedwords.h"

namespace {

// The dialog's file dialog, which remembers its folder and file between games.
CommonDialog &saveDialog()
{
    static CommonDialog d;
    return d;
}

} // namespace

dlgMissedWords::dlgMissedWords(const QList<qint16> &positions, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::dlgMissedWords>())
    , m_positions(positions)
{
    ui->setupUi(this);
    const cVocabList &list = Module1::get().CurrentList;
    for (qint16 p : positions) {
        // Positions count from 1, entries from 0: position 3 reads at(2). Position 0 or one past
        // NumWords() is skipped, because at() must stay in range.
        if (p >= 1 && p <= list.NumWords())
            ui->lstMissed->addItem(list.entries().at(p - 1).Word);
    }
    ui->lblHeading->setText(positions.size() == 1 ? tr("You missed 1 word in this game:")
                                                  : tr("You missed %1 words in this game:").arg(positions.size()));
    ui->cmdPlayMissed->setDefault(true);
    connect(ui->cmdPlayMissed, &QPushButton::clicked, this, &dlgMissedWords::cmdPlayMissed_Click);
    connect(ui->cmdFlashMissed, &QPushButton::clicked, this, &dlgMissedWords::cmdFlashMissed_Click);
    connect(ui->cmdSaveMissed, &QPushButton::clicked, this, &dlgMissedWords::cmdSaveMissed_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    ui->cmdPlayMissed->setFocus();
}

// Defined here, where the Ui class is complete, as unique_ptr needs that to delete it.
dlgMissedWords::~dlgMissedWords() = default;

void dlgMissedWords::cmdPlayMissed_Click()
{
    done(PlayAgain);
}

void dlgMissedWords::cmdFlashMissed_Click()
{
    done(QuickFlash);
}

void dlgMissedWords::cmdSaveMissed_Click()
{
    CommonDialog &d = saveDialog();
    d.DialogTitle = tr("Save Missed Words As");
    d.Filter = listFileFilter();
    d.DefaultExt = QStringLiteral("vcb");
    d.OverwritePrompt = true;
    // The static object outlives each dialog, so a folder already set is kept.
    if (d.InitDir.isEmpty())
        d.InitDir = paths::mapFixedPath(paths::kMyListsFolder);
    if (!d.ShowSave() || d.FileName.isEmpty())
        return;

    const cVocabList &list = Module1::get().CurrentList;
    QList<VocabEntry> entries;
    for (qint16 p : std::as_const(m_positions)) {
        if (p >= 1 && p <= list.NumWords())
            entries.append(list.entries().at(p - 1));
    }
    QString error;
    if (!listfile::writeFile(d.FileName, entries, error)) {
        toolkit().msgBox(error, MsgButtons::OK);
        // Without a list file, no history is written.
        return;
    }
    // The words take their boxes along into the new list.
    if (!Module1::get().Learning.writeHistoryOf(d.FileName, entries, error))
        toolkit().msgBox(tr("The learning history of the new list could not be saved (%1).").arg(error),
                         MsgButtons::OK);
    // Also reached when only the history failed, since the list itself was written.
    toolkit().msgBox(tr("%1 has been saved.").arg(d.FileName), MsgButtons::OK);
}
