#pragma once

#include "leitner.h"
#include "vocabentry.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <array>

// What the learner has learnt of one list: the Leitner state of its entries,
// each found by its word and definition (so reordering, import and export
// never hand one entry's history to another), and how many answers were given
// on each day. An entry with no record is new: box 1, due at once.
namespace learning {

// An entry's key: a 64-bit digest of its word and definition, the same on
// every machine and every run. The sentence is no part of it.
quint64 entryKey(const QString &word, const QString &definition);
inline quint64 entryKey(const VocabEntry &e) { return entryKey(e.Word, e.Definition); }

// A digest of a list's words and definitions that does not depend on their
// order: two lists holding the same entries have the same fingerprint.
quint64 listFingerprint(const QList<VocabEntry> &entries);

// The same fingerprint taken one entry at a time, for a list that does not
// hold its entries side by side: add each entry once, in any order.
class ListFingerprint {
public:
    void add(const VocabEntry &e)
    {
        m_sum += entryKey(e);
        ++m_count;
    }
    quint64 value() const;

private:
    quint64 m_sum = 0;
    quint64 m_count = 0;
};

// How many of a list's entries stand in each box (index 1..5; 0 unused) and
// how many are due on the day asked about.
struct BoxCounts {
    std::array<int, 6> inBox{};
    int due = 0;
};

// The cards of a history, in ascending key order: a file's cards are taken
// as they stand, with no table to build, and looked up by halving.
class CardTable {
public:
    struct Card {
        quint64 key;
        CardState state;
        friend bool operator==(const Card &, const Card &) = default;
    };

    // The card of key, or null when the entry was never answered.
    const CardState *find(quint64 key) const;
    CardState value(quint64 key) const;
    bool contains(quint64 key) const { return find(key) != nullptr; }
    void insert(quint64 key, const CardState &state);
    void remove(quint64 key);
    // Adds a card after every card there; false (adding nothing) when its
    // key is not greater than the last one's.
    bool append(quint64 key, const CardState &state);
    void reserve(qsizetype n) { m_cards.reserve(n); }
    void clear() { m_cards.clear(); }
    qsizetype size() const { return m_cards.size(); }
    bool isEmpty() const { return m_cards.isEmpty(); }
    QList<Card>::const_iterator begin() const { return m_cards.cbegin(); }
    QList<Card>::const_iterator end() const { return m_cards.cend(); }

    friend bool operator==(const CardTable &, const CardTable &) = default;

private:
    QList<Card>::iterator lowerBound(quint64 key);
    QList<Card>::const_iterator lowerBound(quint64 key) const;
    QList<Card> m_cards;
};

class History {
public:
    // The list file this history belongs to, and its fingerprint when the
    // history was last tied to it; both let a moved list find it again.
    QString listPath;
    quint64 fingerprint = 0;

    // Every entry answered at least once, by key.
    CardTable cards;
    // Answers given on each day (days with none are not kept).
    QMap<QDate, int> answersPerDay;

    void clear();

    CardState state(const VocabEntry &e) const { return cards.value(entryKey(e)); }
    // Records an answer: the box move, the due day, and one more answer today.
    CardState answer(const VocabEntry &e, bool knew, const QDate &today);
    // An edited entry keeps its history under its new word and definition,
    // unless the new ones already have a history of their own.
    void rename(const VocabEntry &from, const VocabEntry &to);
    void forget(const VocabEntry &e);

    // The positions (1-based) of the entries due on today: those answered
    // before, longest overdue first, then the new ones; each group in list order.
    QList<qint16> duePositions(const QList<VocabEntry> &entries, const QDate &today) const;
    // The earliest day any entry of the list falls due (invalid for an empty
    // list); a new entry is due today.
    QDate nextDue(const QList<VocabEntry> &entries, const QDate &today) const;
    BoxCounts counts(const QList<VocabEntry> &entries, const QDate &today) const;
    // Answers given on each of the days days up to today, oldest first.
    QList<int> answersOverDays(const QDate &today, int days) const;
    // Drops the day counts older than keepDays before today.
    void forgetDaysBefore(const QDate &today, int keepDays);
};

} // namespace learning
