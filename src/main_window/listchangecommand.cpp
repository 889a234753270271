/*
 * Carries out one undo step: a stored splice is reverted or applied to the list first and its
 * position reported after, while m_made tells whether the change currently stands.
 */
#include "listchangecommand.h"

#include "cvocablist.h"

ListChangeCommand::ListChangeCommand(const QString &text, cVocabList &list, ListSplice change, Shown shown)
    : QUndoCommand(text)
    , m_list(list)
    , m_change(std::move(change))
    , m_shown(std::move(shown))
{
}

void ListChangeCommand::undo()
{
    m_change.revert(m_list);
    m_made = false;
    if (m_shown)
        m_shown(m_change.position);
}

void ListChangeCommand::redo()
{
    if (m_made)
        return;
    m_change.apply(m_list);
    m_made = true;
    if (m_shown)
        m_shown(m_change.position);
}
