// Edit > Undo and Redo: every change to the open list (an added, updated or
// deleted word, a whole import) is one step a learner can take back.
#include "frmmain.h"

#include "listchangecommand.h"
#include "module1.h"
#include "ui_frmmain.h"

#include <QKeyEvent>

void frmMain::connectHistory()
{
    connect(ui->mnuUndo, &QAction::triggered, this, &frmMain::mnuUndo_Click);
    connect(ui->mnuRedo, &QAction::triggered, this, &frmMain::mnuRedo_Click);
    connect(&m_history, &QUndoStack::canUndoChanged, ui->mnuUndo, &QAction::setEnabled);
    connect(&m_history, &QUndoStack::canRedoChanged, ui->mnuRedo, &QAction::setEnabled);
    // The boxes keep Ctrl+Z for their own typing while they have some.
    ui->txtWord->installEventFilter(this);
}

void frmMain::recordChange(const QString &text, ListSplice change)
{
    if (change.isEmpty())
        return;
    m_history.push(new ListChangeCommand(text, Module1::get().CurrentList, std::move(change),
                                         [this](qint16 position) { showChange(position); }));
}

void frmMain::forgetHistory()
{
    m_history.clear();
}

void frmMain::markSaved()
{
    m_history.setClean();
}

void frmMain::mnuUndo_Click()
{
    stepHistory(true);
}

void frmMain::mnuRedo_Click()
{
    stepHistory(false);
}

void frmMain::stepHistory(bool back)
{
    if (back ? !m_history.canUndo() : !m_history.canRedo())
        return;
    Module1 &m = Module1::get();
    // An entry open for adding, updating or a search ends first, as Abort
    // ends it: the step may move or remove the very entry it was on.
    if (m.AddingWord || m.EditingWord || ui->cmdAbort->isEnabled())
        cmdAbort_Click();
    m.AddingWord = false;
    m.EditingWord = false;
    m_editedEntry = 0;
    if (back)
        m_history.undo();
    else
        m_history.redo();
    // Back at the state the file holds, nothing is left to save.
    m.ListChanged = !m_history.isClean();
    ui->mnuSave->setEnabled(m.ListChanged);
}

void frmMain::showChange(qint16 position)
{
    showPosition(position, true);
    cVocabList &list = Module1::get().CurrentList;
    list.setCurrentWord(static_cast<qint16>(qBound(1, int(position), qMax(1, int(list.NumWords())))));
}

bool frmMain::boxTakesKey(QObject *box, const QKeyEvent *key) const
{
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = key->matches(QKeySequence::Redo);
    if (!undo && !redo)
        return true;
    if (box == ui->txtWord)
        return undo ? ui->txtWord->isUndoAvailable() : ui->txtWord->isRedoAvailable();
    const auto *text = qobject_cast<const QPlainTextEdit *>(box);
    if (!text)
        return true;
    return undo ? text->document()->isUndoAvailable() : text->document()->isRedoAvailable();
}
