// Word entry, deletion and search: the command buttons of the lower half.
#include "frmmain.h"

#include "module1.h"
#include "numbertext.h"
#include "toolkit.h"
#include "ui_frmmain.h"

namespace {

// The text without the spaces at either end. Only spaces: a tab or a
// non-breaking space the learner put there stays.
QString trimSpaces(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

// What Update stores from a box: the entry's own text while the learner left
// it as it was, else the box's text trimmed.
QString updatedText(const QString &now, const QString &before)
{
    return now == before ? before : trimSpaces(now);
}

} // namespace

void frmMain::cmdNewWord_Click()
{
    Module1 &m = Module1::get();
    ClearEntryFields();
    ui->cmdAbort->setEnabled(true);
    m.EditingWord = false;
    ui->cmdNewWord->hide();
    ui->cmdAdd->setEnabled(true);
    ui->cmdAdd->show();
    ui->cmdAdd->setText(tr("&Add"));
    ui->cmdSearch->setEnabled(false);
    ui->cmdDelete->setEnabled(false);
    const int n = m.CurrentList.NumWords();
    if (n > 0)
        ui->VScroll1->setValue(n <= 22 ? 1 : n - 21);
    PrepareNewRow();
    m.AddingWord = true;
    EnableEntryFields();
    if (ui->txtWord->isEnabled())
        ui->txtWord->setFocus();
}

void frmMain::cmdAdd_Click()
{
    Module1 &m = Module1::get();
    cVocabList &list = m.CurrentList;
    if (m.AddingWord && list.NumWords() >= MaxWords) {
        toolkit().msgBox(fullListMessage(), MsgButtons::OK);
        return;
    }
    const QString word = ui->txtWord->text();
    const QString definition = ui->txtDefinition->text();
    const QString sentence = ui->txtSentence->text();

    if (word.isEmpty()) {
        if (ui->txtWord->isEnabled())
            ui->txtWord->setFocus();
    } else if (m.EditingWord && !(m_editedEntry >= 1 && m_editedEntry <= list.NumWords())) {
        // The opened entry has gone from the list; what the learner typed
        // stays in the boxes and can still be added as a new word.
        m.EditingWord = false;
        m.AddingWord = true;
        ui->cmdAdd->setText(tr("&Add"));
        toolkit().msgBox(tr("The word you were editing is no longer in the list. Press Add to add your text as a "
                            "new word, or Abort to leave it."),
                         MsgButtons::OK);
    } else if (m.EditingWord) {
        // The opened entry, wherever a fill or another command left the cursor.
        list.setCurrentWord(m_editedEntry);
        const VocabEntry before = list.entryAt(m_editedEntry);
        list.Edit(updatedText(word, before.Word), updatedText(definition, before.Definition),
                  updatedText(sentence, before.Sentence));
        m.Learning.entryEdited(before, list.entries().at(m_editedEntry - 1));
        m.ListChanged = true;
        const VocabEntry after = list.entryAt(m_editedEntry);
        if (!(after == before))
            recordChange(tr("Update '%1'").arg(after.Word),
                         ListSplice{m_editedEntry, {before}, {after}});
        ui->MSFlexGrid1->setGridRow(m.ClickedRow);
        FillGrid(m.RowWord[1]);
        m.EditingWord = false;
        m_editedEntry = 0;
        ui->cmdAdd->setText(tr("&Add"));
        ui->cmdAdd->setEnabled(false);
        ui->cmdAdd->hide();
        ui->cmdNewWord->setEnabled(true);
        ui->cmdNewWord->show();
        setDefaultButton(ui->cmdNewWord);
        ClearEntryFields();
        DisableEntryFields();
    } else if (m.AddingWord) {
        bool add = true;
        if (list.Exist(word, 1))
            add = toolkit().msgBox(tr("Word already exist.  Add word anyway?"), MsgButtons::YesNo)
                == MsgResult::Yes;
        if (add && list.AddVocab(word, definition, sentence)) {
            m.ListChanged = true;
            recordChange(tr("Add '%1'").arg(word),
                         ListSplice{list.NumWords(), {}, {list.entryAt(list.NumWords())}});
            const int n = list.NumWords();
            int top;
            if (n > 22) {
                top = n - 21;
                m.SelectedRow = 1;
            } else {
                top = 1;
                m.SelectedRow = static_cast<qint16>(n);
            }
            ui->VScroll1->setValue(n);
            FillGrid(clamp16(top));
            NumberRows(clamp16(top));
        }
        ui->cmdAdd->show();
        setDefaultButton(ui->cmdAdd);
        ui->cmdNewWord->hide();
        ClearEntryFields();
        if (ui->txtWord->isEnabled())
            ui->txtWord->setFocus();
        PrepareNewRow();
    }
    if (m.ListChanged)
        ui->mnuSave->setEnabled(true);
}

void frmMain::cmdDelete_Click()
{
    Module1 &m = Module1::get();
    cVocabList &list = m.CurrentList;
    const qint16 top = TopWordNumber();
    const qint16 position = list.CurrentWord();
    const QString w = list.Word();
    // A cursor off the entries (a click on an empty numbered row, a page past
    // the end) has no word to delete; the list would drop its last one instead.
    const bool onEntry = position >= 1 && position <= list.NumWords();
    if (!onEntry || w != ui->txtWord->text()) {
        toolkit().msgBox(tr("Please select a word to delete or execute a search first."), MsgButtons::OK);
        return;
    }
    if (toolkit().msgBox(tr("Are you sure you want to delete '%1' ?").arg(w),
                         MsgButtons::YesNo)
        != MsgResult::Yes)
        return;

    ui->MSFlexGrid1->removeItem(m.SelectedRow);
    const VocabEntry deleted = list.entryAt(position);
    list.DeleteVocab();
    m.Learning.entryDeleted(deleted, list.entries());
    recordChange(tr("Delete '%1'").arg(w), ListSplice{position, {deleted}, {}});
    // The entry open for editing moves up with the list, or is gone.
    const bool editedGone = m.EditingWord && position == m_editedEntry;
    if (position == m_editedEntry)
        m_editedEntry = 0;
    else if (position < m_editedEntry)
        --m_editedEntry;
    if (list.NumWords() > 0)
        FillGrid(top);
    NumberRows(top);
    ui->MSFlexGrid1->viewport()->update();
    m.ListChanged = true;
    ClearEntryFields();
    if (editedGone) {
        // Nothing is left to update: back to idle, where New Word starts the next word.
        m.EditingWord = false;
        ui->cmdAdd->setText(tr("&Add"));
        ui->cmdAdd->hide();
        ui->cmdNewWord->setEnabled(true);
        ui->cmdNewWord->show();
        ui->cmdSearch->setEnabled(true);
        ui->cmdDelete->setEnabled(false);
        ui->cmdAbort->setEnabled(false);
        DisableEntryFields();
        ui->cmdNewWord->setFocus();
    }
}

void frmMain::mnuDeleteWord_Click()
{
    if (Module1::get().CurrentList.NumWords() < 1) {
        toolkit().msgBox(tr("Cannot delete: Your current wordlist is empty."), MsgButtons::OK);
        return;
    }
    cmdDelete_Click();
}

void frmMain::cmdSearch_Click()
{
    Module1 &m = Module1::get();
    cVocabList &list = m.CurrentList;
    ui->cmdAdd->setEnabled(false);
    ui->cmdNewWord->setEnabled(false);
    ui->cmdAbort->setEnabled(true);
    if (!ui->txtWord->text().isEmpty()) {
        const QString f = trimSpaces(ui->txtWord->text());
        qint16 p = list.SearchWord(f);
        if (p == 0)
            p = list.SearchWord(f); // from the top again after the last match
        if (p == 0) {
            toolkit().msgBox(tr("%1 is not in the list.").arg(f), MsgButtons::OK);
        } else {
            UnhighlightRow();
            int top;
            if (list.NumWords() > 22) {
                top = p;
                m.HighlightedRow = 1;
                m.SelectedRow = 1;
            } else {
                top = 1;
                m.SelectedRow = p;
                m.HighlightedRow = p;
            }
            const int fills = m_fills;
            ui->VScroll1->setValue(top);
            // The bar may already stand there while the page shows other words.
            if (m_fills == fills)
                FillGrid(clamp16(top));
            HighlightRow();
            list.setCurrentWord(p);
            ui->txtWord->setText(list.Word());
            ui->txtSentence->setText(list.Sentence());
            ui->txtDefinition->setText(list.Definition());
            ui->cmdDelete->setEnabled(true);
        }
    } else {
        UnhighlightRow();
    }
    if (!ui->txtWord->isEnabled())
        ui->txtWord->setEnabled(true);
    ui->txtWord->setFocus();
}

void frmMain::cmdAbort_Click()
{
    Module1 &m = Module1::get();
    ui->cmdAbort->setEnabled(false);
    ui->cmdAdd->hide();
    ui->cmdNewWord->setEnabled(true);
    ui->cmdNewWord->show();
    ui->cmdSearch->setEnabled(true);
    ui->cmdDelete->setEnabled(false);
    DisableEntryFields();
    m.SelectedRow = clamp16(m.SelectedRow - 1);
    UnhighlightRow();
    ClearEntryFields();
    focusNextControl();
}
