#pragma once

#include <QList>
#include <QtGlobal>

// The words missed in one game, by their position in the list, each once, in
// the order they were first missed. A word missed and later solved in the
// same game stays: it was missed, and is worth practising again.
namespace learning {

class MissedWords {
public:
    // Adds a list position; false when it was already there (or is no position).
    bool add(qint16 position);
    void clear() { m_positions.clear(); }
    bool isEmpty() const { return m_positions.isEmpty(); }
    qsizetype size() const { return m_positions.size(); }
    bool contains(qint16 position) const { return m_positions.contains(position); }
    const QList<qint16> &positions() const { return m_positions; }

private:
    QList<qint16> m_positions;
};

// An order drawn over a pool of list positions: drawn holds 1-based indices
// into pool (slot 0 unused, as in the game's word order); the result holds the
// list positions they stand for, slot 0 still unused. An index outside the
// pool gives position 0, which no entry has.
QList<qint16> orderFromPool(const QList<qint16> &drawn, const QList<qint16> &pool);

} // namespace learning
