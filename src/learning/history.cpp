/*
 * Turns vocabulary entries into 64-bit keys and keeps the learner's progress under those keys. A
 * word and definition are hashed to a key, the key finds a card in a sorted list by binary search,
 * and answers replace that card and raise the day's count. Queries take the caller's list of
 * entries and look up each one's card, so positions come from that list and are never stored here.
 * Changing the hashing changes the keys, and cards kept under the old ones would no longer be
 * found.
 */
#include "history.h"

#include <algorithm>

namespace learning {

namespace {

// FNV-1a over whole 64-bit words of the texts' UTF-16 code units, with a
// final mix: stable across machines and runs, and a few times faster than
// going byte by byte.
constexpr quint64 kPrime = 0x100000001b3ULL;

quint64 mixText(quint64 h, const QString &s)
{
    const ushort *p = s.utf16();
    const qsizetype n = s.size();
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        // The first unit takes the lowest bits by shifting, not by a memory copy, so byte order
        // does not affect the key.
        const quint64 chunk = quint64(p[i]) | quint64(p[i + 1]) << 16 | quint64(p[i + 2]) << 32
            | quint64(p[i + 3]) << 48;
        h = (h ^ chunk) * kPrime;
    }
    // The one to three units left over go in singly: a text of 6 units takes one chunk and two of
    // these steps.
    for (; i < n; ++i)
        h = (h ^ p[i]) * kPrime;
    // The length ends the text, so "ab"+"c" and "a"+"bc" differ.
    return (h ^ quint64(n)) * kPrime;
}

quint64 finish(quint64 h)
{
    // Each step can be undone, so mixing never makes two different inputs equal.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

} // namespace

quint64 entryKey(const QString &word, const QString &definition)
{
    // The word's hash seeds the definition's, so swapping the two texts gives another key.
    return finish(mixText(mixText(0xcbf29ce484222325ULL, word), definition));
}

quint64 ListFingerprint::value() const
{
    // A sum of the keys, which no order changes; the count is mixed in so
    // that a doubled entry is not cancelled out.
    return finish(m_sum ^ (m_count * kPrime));
}

quint64 listFingerprint(const QList<VocabEntry> &entries)
{
    ListFingerprint f;
    for (const VocabEntry &e : entries)
        f.add(e);
    return f.value();
}

QList<CardTable::Card>::iterator CardTable::lowerBound(quint64 key)
{
    return std::lower_bound(m_cards.begin(), m_cards.end(), key, [](const Card &c, quint64 k) { return c.key < k; });
}

QList<CardTable::Card>::const_iterator CardTable::lowerBound(quint64 key) const
{
    return std::lower_bound(m_cards.cbegin(), m_cards.cend(), key,
                            [](const Card &c, quint64 k) { return c.key < k; });
}

const CardState *CardTable::find(quint64 key) const
{
    // The search may stop at the next greater key or at the end, hence both checks. The pointer
    // leads into the list and holds only until the table changes.
    const auto it = lowerBound(key);
    return it != m_cards.cend() && it->key == key ? &it->state : nullptr;
}

CardState CardTable::value(quint64 key) const
{
    const CardState *s = find(key);
    return s ? *s : CardState{};
}

void CardTable::insert(quint64 key, const CardState &state)
{
    const auto it = lowerBound(key);
    if (it != m_cards.end() && it->key == key)
        it->state = state;
    else
        m_cards.insert(it, Card{key, state});
}

void CardTable::remove(quint64 key)
{
    const auto it = lowerBound(key);
    if (it != m_cards.end() && it->key == key)
        m_cards.erase(it);
}

bool CardTable::append(quint64 key, const CardState &state)
{
    // Lookups by halving need strictly ascending keys: after 5 and 9, both 9 and 7 are refused.
    if (!m_cards.isEmpty() && m_cards.constLast().key >= key)
        return false;
    m_cards.append(Card{key, state});
    return true;
}

void History::clear()
{
    listPath.clear();
    fingerprint = 0;
    cards.clear();
    answersPerDay.clear();
}

CardState History::answer(const VocabEntry &e, bool knew, const QDate &today)
{
    const quint64 key = entryKey(e);
    // An entry without a card starts from a default state.
    const CardState next = answered(cards.value(key), knew, today);
    cards.insert(key, next);
    ++answersPerDay[today];
    return next;
}

void History::rename(const VocabEntry &from, const VocabEntry &to)
{
    const quint64 oldKey = entryKey(from);
    const quint64 newKey = entryKey(to);
    // When the new key is taken, the old card also stays where it is.
    if (oldKey == newKey || cards.contains(newKey))
        return;
    const CardState *found = cards.find(oldKey);
    if (!found)
        return;
    // Copied before the removal, which would leave the pointer stale.
    const CardState s = *found;
    cards.remove(oldKey);
    cards.insert(newKey, s);
}

void History::forget(const VocabEntry &e)
{
    // Entries with the same word and definition share one card, so this forgets it for all of
    // them.
    cards.remove(entryKey(e));
}

QList<qint16> History::duePositions(const QList<VocabEntry> &entries, const QDate &today) const
{
    struct Due {
        QDate day;
        qint16 position;
    };
    QList<Due> answeredBefore;
    QList<qint16> fresh;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const CardState *it = cards.find(entryKey(entries.at(i)));
        const qint16 position = static_cast<qint16>(i + 1);
        // A card without a valid due day is treated as new.
        if (!it || !it->due.isValid())
            fresh.append(position);
        else if (it->due <= today)
            answeredBefore.append({it->due, position});
    }
    // Stability keeps list order within a day: positions 1, 2, 3 due on the 3rd, 1st and 3rd come
    // out as 2, 1, 3.
    std::stable_sort(answeredBefore.begin(), answeredBefore.end(),
                     [](const Due &a, const Due &b) { return a.day < b.day; });
    QList<qint16> out;
    out.reserve(answeredBefore.size() + fresh.size());
    for (const Due &d : answeredBefore)
        out.append(d.position);
    out.append(fresh);
    return out;
}

QDate History::nextDue(const QList<VocabEntry> &entries, const QDate &today) const
{
    QDate earliest;
    for (const VocabEntry &e : entries) {
        const CardState *it = cards.find(entryKey(e));
        // An overdue entry keeps its past day, so the result can lie before today.
        const QDate day = !it || !it->due.isValid() ? today : it->due;
        if (!earliest.isValid() || day < earliest)
            earliest = day;
    }
    return earliest;
}

BoxCounts History::counts(const QList<VocabEntry> &entries, const QDate &today) const
{
    BoxCounts out;
    for (const VocabEntry &e : entries) {
        const CardState s = cards.value(entryKey(e));
        // The bound keeps a box number out of range from indexing outside the array.
        ++out.inBox[qBound(kFirstBox, s.box, kLastBox)];
        if (isDue(s, today))
            ++out.due;
    }
    return out;
}

QList<int> History::answersOverDays(const QDate &today, int days) const
{
    QList<int> out;
    out.reserve(days);
    // For 3 days, back runs 2, 1, 0; a day without answers gives 0 and is not added to the map.
    for (int back = days - 1; back >= 0; --back)
        out.append(answersPerDay.value(today.addDays(-back)));
    return out;
}

void History::forgetDaysBefore(const QDate &today, int keepDays)
{
    // The day exactly keepDays back is kept. The map is sorted by date, so the loop can stop at
    // the first day that stays.
    const QDate first = today.addDays(-keepDays);
    while (!answersPerDay.isEmpty() && answersPerDay.firstKey() < first)
        answersPerDay.erase(answersPerDay.begin());
}

} // namespace learning
