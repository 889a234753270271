#pragma once

#include "listsplice.h"

#include <QUndoCommand>

#include <functional>

class cVocabList;

// One step of Edit > Undo and Redo: a change the main window has already made
// to the open list (an added, updated or deleted word, a whole import). Undo
// takes it back, Redo makes it again; after either, shown is told the list
// position the change begins at, so the window can bring it into view.
class ListChangeCommand : public QUndoCommand {
public:
    using Shown = std::function<void(qint16 position)>;

    ListChangeCommand(const QString &text, cVocabList &list, ListSplice change, Shown shown);

    void undo() override;
    void redo() override;

private:
    cVocabList &m_list;
    ListSplice m_change;
    Shown m_shown;
    // The change stands in the list already when the command is pushed, and
    // pushing runs redo once: that first one has nothing to do.
    bool m_made = true;
};
