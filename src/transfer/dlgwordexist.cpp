/*
 * Shows an incoming word beside the matching entry of the open list and turns the button pressed
 * into flags on the shared Module1 object. Construction reads the list's current entry and the
 * ImportWord, ImportDef and ImportSen values, so both must be set before the dialog is made. Each
 * of the five answers goes through unload, which closes with the same result code every time, so
 * the outcome has to be read from the flags. Allow Modify and Update work apart from that: they
 * change the list entry and leave the dialog open for an answer.
 */
#include "dlgwordexist.h"

#include "module1.h"
#include "recordlimit.h"
#include "toolkit.h"
#include "ui_dlgwordexist.h"


dlgWordExist::dlgWordExist(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::dlgWordExist>())
{
    ui->setupUi(this);
    connect(ui->cmdYes, &QPushButton::clicked, this, &dlgWordExist::cmdYes_Click);
    connect(ui->cmdNo, &QPushButton::clicked, this, &dlgWordExist::cmdNo_Click);
    connect(ui->cmdYesToAll, &QPushButton::clicked, this, &dlgWordExist::cmdYesToAll_Click);
    connect(ui->cmdNoToAll, &QPushButton::clicked, this, &dlgWordExist::cmdNoToAll_Click);
    connect(ui->cmdAbort, &QPushButton::clicked, this, &dlgWordExist::cmdAbort_Click);
    connect(ui->cmdAllowModify, &QPushButton::clicked, this, &dlgWordExist::cmdAllowModify_Click);
    connect(ui->cmdUpdate, &QPushButton::clicked, this, &dlgWordExist::cmdUpdate_Click);
    // The answer that leaves the list as it is has the keyboard first.
    ui->cmdNo->setFocus();
    Form_Load();
}

// Defined here, where Ui::dlgWordExist is a complete type, because the unique_ptr needs that to
// delete it.
dlgWordExist::~dlgWordExist() = default;

void dlgWordExist::Form_Load()
{
    Module1 &m = Module1::get();
    const cVocabList &list = m.CurrentList;
    m_position = list.CurrentWord();
    ui->lblWordExist->setText(tr("'%1' already exist. Add anyway?").arg(list.Word()));
    // Adds to the title setupUi gave, so a second run on the same dialog would append the number
    // again.
    ui->frmCurWord->setTitle(ui->frmCurWord->title() + QLatin1Char(' ') + QString::number(m_position));
    ui->txtCurWord->setText(list.Word());
    ui->txtCurDef->setPlainText(list.Definition());
    ui->txtCurSen->setPlainText(list.Sentence());
    ui->txtCurWord->setReadOnly(true);
    ui->txtCurDef->setReadOnly(true);
    ui->txtCurSen->setReadOnly(true);
    ui->txtImportWord->setText(m.ImportWord);
    ui->txtImportDef->setPlainText(m.ImportDef);
    ui->txtImportSen->setPlainText(m.ImportSen);
    ui->txtImportWord->setCursorPosition(0);
    ui->txtCurWord->setCursorPosition(0);
    // Both start as false, so Abort, which sets neither, leaves them that way. NoToAll and
    // StopImport are not reset here.
    m.AddAnyway = false;
    m.YesToAll = false;
    ui->cmdAllowModify->setEnabled(true);
    ui->cmdUpdate->setEnabled(false);
}

void dlgWordExist::unload(bool repaintOwner)
{
    done(QDialog::Accepted);
    if (repaintOwner && parentWidget())
        parentWidget()->update();
}

void dlgWordExist::cmdYes_Click()
{
    Module1 &m = Module1::get();
    m.AddAnyway = true;
    m.StopImport = false;
    unload(true);
}

void dlgWordExist::cmdNo_Click()
{
    Module1 &m = Module1::get();
    m.AddAnyway = false;
    m.StopImport = false;
    unload(false);
}

void dlgWordExist::cmdYesToAll_Click()
{
    Module1 &m = Module1::get();
    // AddAnyway stays false here, so code that reads the answer has to test YesToAll as well.
    m.YesToAll = true;
    m.StopImport = false;
    unload(true);
}

void dlgWordExist::cmdNoToAll_Click()
{
    Module1 &m = Module1::get();
    m.AddAnyway = false;
    m.YesToAll = false;
    m.StopImport = false;
    m.NoToAll = true;
    unload(true);
}

void dlgWordExist::cmdAbort_Click()
{
    Module1::get().StopImport = true;
    unload(true);
}

void dlgWordExist::cmdAllowModify_Click()
{
    ui->txtCurWord->setReadOnly(false);
    ui->txtCurDef->setReadOnly(false);
    ui->txtCurSen->setReadOnly(false);
    ui->cmdAllowModify->setEnabled(false);
    ui->cmdUpdate->setEnabled(true);
    ui->txtCurWord->setFocus();
}

void dlgWordExist::cmdUpdate_Click()
{
    if (toolkit().msgBox(tr("Are you sure you want to change the content of this word?"),
                         MsgButtons::OKCancel)
        != MsgResult::OK)
        return;
    Module1 &m = Module1::get();
    // The entry shown, even if something moved the cursor meanwhile.
    m.CurrentList.setCurrentWord(m_position);
    // Taken by value before Edit, because entryEdited is given both the old and the new entry.
    const VocabEntry before = m.CurrentList.entryAt(m_position);
    QString texts[3] = {ui->txtCurWord->text().trimmed(), ui->txtCurDef->toPlainText().trimmed(),
                        ui->txtCurSen->toPlainText().trimmed()};
    // The list keeps only what a list file can hold; the boxes then show it.
    for (QString &text : texts)
        recordlimit::cutToFit(text);
    m.CurrentList.Edit(texts[0], texts[1], texts[2]);
    if (m_position >= 1 && m_position <= m.CurrentList.NumWords())
        m.Learning.entryEdited(before, m.CurrentList.entryAt(m_position));
    // Set after a confirmed update even when the texts are the same as before.
    m.ListChanged = true;
    // The boxes show what the list now holds, so the learner sees what was stored.
    ui->txtCurWord->setText(m.CurrentList.Word());
    ui->txtCurDef->setPlainText(m.CurrentList.Definition());
    ui->txtCurSen->setPlainText(m.CurrentList.Sentence());
    ui->txtCurWord->setCursorPosition(0);
}

// Ends in done through unload rather than in QDialog::reject, so the dialog finishes as Accepted
// and this override is not entered again.
void dlgWordExist::reject()
{
    // Escape and the close box leave the list as it is, as No does.
    cmdNo_Click();
}
