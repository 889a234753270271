#pragma once

#include "vocabentry.h"

#include <QList>

class cVocabList;

// One change to a list's entries: from position on, the entries removed gave
// way to the entries inserted. Taking the change back is the same replacement
// the other way round, so Undo and Redo share one kind of step.
struct ListSplice {
    qint16 position = 1;
    QList<VocabEntry> removed;
    mutable QList<VocabEntry> inserted;
    // Entries the change inserted that are still only in the list, from
    // position on, after those in inserted: a step made as the list changed
    // (an import) copies them only when it is first taken back.
    mutable qsizetype insertedInList = 0;

    // The change that turns before into after, narrowed to the entries between
    // the longest run both share at the start and the longest at the end.
    static ListSplice between(const QList<VocabEntry> &before, const QList<VocabEntry> &after);

    bool isEmpty() const { return removed.isEmpty() && inserted.isEmpty() && insertedInList == 0; }
    // Makes the change in list, or takes it back; the cursor ends on position.
    // Taking it back expects list as the change left it.
    void apply(cVocabList &list) const;
    void revert(cVocabList &list) const;
};
