/*
 * Finds the one replacement that turns an entry list into another, and plays it forward or
 * backward through the same replaceEntries call.
 */
#include "listsplice.h"

#include "cvocablist.h"

ListSplice ListSplice::between(const QList<VocabEntry> &before, const QList<VocabEntry> &after)
{
    const qsizetype shorter = qMin(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    // The bound shorter - head stops the tail from counting entries the head took: [a, a] to [a]
    // gives head 1 and tail 0.
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    ListSplice change;
    change.position = static_cast<qint16>(head + 1);
    change.removed = before.mid(head, before.size() - head - tail);
    change.inserted = after.mid(head, after.size() - head - tail);
    return change;
}

void ListSplice::apply(cVocabList &list) const
{
    // Entries still only in the list are there because the change stands.
    Q_ASSERT(insertedInList == 0);
    list.replaceEntries(position, removed.size(), inserted);
}

void ListSplice::revert(cVocabList &list) const
{
    // Copied out before the replacement below drops them from the list, so that apply can insert
    // them again.
    if (insertedInList > 0) {
        inserted += list.entries().mid(position - 1 + inserted.size(), insertedInList);
        insertedInList = 0;
    }
    list.replaceEntries(position, inserted.size(), removed);
}
