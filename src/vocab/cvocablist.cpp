#include "cvocablist.h"

#include "freeaside.h"
#include "listfile.h"
#include "listservices.h"
#include "numbertext.h"
#include "unicodetext.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <memory>
#include <cmath>
#include <vector>

namespace {

// A word in the form duplicates and searches compare: composed and case-folded,
// so a typed é finds a stored e with a combining accent and ς finds Σ.
QString lowerWord(const QString &word)
{
    return unicodetext::folded(word);
}

// The hash of a lowered word in the list's index (FNV-1a, then mixed so
// that the low bits, which pick the slot, depend on every character).
quint32 wordHash(QStringView lower)
{
    quint32 h = 2166136261u;
    for (const QChar c : lower) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h;
}

// A random number from 1 to m: floor(m * r) + 1 with r in [0, 1).
int randomFrom1To(ListServices *services, int m)
{
    const double r = services ? services->rnd() : 0.0;
    const int v = static_cast<int>(std::floor(m * r)) + 1;
    return v > m ? m : v; // r is below 1, so this only guards a faulty generator
}

} // namespace

QString fullListMessage()
{
    return QCoreApplication::translate("cVocabList", "Cannot add any more words. Maximum number of words= %1")
        .arg(displayNumber(MaxWords));
}

void cVocabList::bind(ListServices *services, const QString *fileName, bool *listChanged)
{
    m_services = services;
    m_fileName = fileName;
    m_listChanged = listChanged;
}

bool cVocabList::AddVocab(const QString &NewWord, const QString &NewDef, const QString &NewSen)
{
    if (refusedAsFull())
        return false;
    appendEntry(NewWord, NewDef, NewSen);
    // Words not folded yet are folded from the entries at the first lookup.
    if (LowerWordsBuilt) {
        LowerWords.append(NewWord == LastLookup ? LastLookupLower : lowerWord(NewWord));
        indexWord(LowerWords.constLast(), WordCount, true);
    }
    return true;
}

bool cVocabList::refusedAsFull() const
{
    if (WordCount < MaxWords)
        return false;
    if (m_services)
        m_services->showMessage(fullListMessage());
    return true;
}

void cVocabList::appendEntry(const QString &word, QStringView definition, QStringView sentence)
{
    ++WordCount;
    SearchPos = 0;
    CurrentIndex = WordCount;
    // Entries past WordCount cannot exist: every removal shrinks the sequence too.
    const qsizetype end = Loaded.bytes.size();
    if (editableRecords() && listfile::appendRecord(Loaded.bytes, word, definition, sentence)) {
        Loaded.starts.append(end);
        recordsChanged();
    } else {
        materialize();
        WordEntries.append(VocabEntry{word, definition.toString(), sentence.toString()});
    }
}

cVocabList::Imported cVocabList::importEntry(const QString &word, QStringView definition, QStringView sentence,
                                             bool lookUp, bool turkic)
{
    if (!lookUp) {
        if (refusedAsFull())
            return Imported::Full;
        appendEntry(word, definition, sentence);
        if (LowerWordsBuilt) {
            LowerWords.append(unicodetext::folded(word, turkic));
            indexWord(LowerWords.constLast(), WordCount, true);
        }
        return Imported::Added;
    }
    ensureLowerWords();
    buildIndex();
    QString lower = unicodetext::folded(word, turkic);
    // One look-up serves both: a word not in the list takes the free slot it
    // found when it is added.
    const quint32 hash = wordHash(lower);
    reserveSlots(IndexWords + 1);
    const qsizetype slot = findSlot(lower, hash);
    const WordSlot found = IndexSlots[slot];
    if (found.first != 0 && found.first <= WordCount) {
        LastLookup = word;
        LastLookupLower = std::move(lower);
        setCurrentWord(found.first);
        return Imported::Found;
    }
    if (refusedAsFull())
        return Imported::Full;
    appendEntry(word, definition, sentence);
    LowerWords.append(std::move(lower));
    if (found.first != 0) {
        indexWord(LowerWords.constLast(), WordCount, true);
        return Imported::Added;
    }
    if (NextSame.size() < size_t(WordCount))
        NextSame.resize(WordCount, 0);
    NextSame[WordCount - 1] = 0;
    IndexSlots[slot] = {hash, WordCount, WordCount};
    ++IndexWords;
    return Imported::Added;
}

void cVocabList::NewGeneration()
{
    // Counted over every list of the run, so no two lists share a number.
    static quint64 generations = 0;
    m_generation = ++generations;
}

void cVocabList::ClearList()
{
    // An empty list is a count of 0 and no records; added words become records.
    Loaded = listfile::Records{QByteArray(2, '\0'), {}, 0, {}};
    WordEntries.clear();
    LowerWords.clear();
    LowerWordsBuilt = true;
    dropIndex();
    WordCount = 0;
    CurrentIndex = 1;
    SearchPos = 0;
    NewGeneration();
}

void cVocabList::reserve(qsizetype n)
{
    if (holdsRecords())
        Loaded.starts.reserve(n);
    else
        WordEntries.reserve(n);
    if (LowerWordsBuilt)
        LowerWords.reserve(n);
    if (WordIndexBuilt) {
        reserveSlots(n);
        NextSame.reserve(n);
    }
}

void cVocabList::reserve(qsizetype n, qsizetype textUnits)
{
    reserve(n);
    // A record takes a byte a unit and six for its lengths.
    if (editableRecords() && n > WordCount)
        Loaded.bytes.reserve(Loaded.bytes.size() + textUnits + 6 * (n - WordCount));
}

void cVocabList::DeleteVocab()
{
    const qint16 c = CurrentIndex;
    if (c < 1 || WordCount <= 0)
        return;
    // A cursor past the end moves nothing into place, so the last entry goes.
    const int index = c <= WordCount ? c - 1 : WordCount - 1;
    if (!editableRecords())
        materialize();
    // Every later entry moves up one place: the index is built anew when next asked.
    dropIndex();
    if (holdsRecords()) {
        const qint64 start = Loaded.starts.at(index);
        const qint64 length = recordEnd(index) - start;
        Loaded.bytes.remove(start, length);
        Loaded.starts.removeAt(index);
        for (qsizetype i = index; i < Loaded.starts.size(); ++i)
            Loaded.starts[i] -= length;
    } else {
        WordEntries.removeAt(index);
    }
    if (LowerWordsBuilt)
        LowerWords.removeAt(index);
    --WordCount;
    NewGeneration();
    if (holdsRecords())
        recordsChanged();
    CurrentIndex = c <= 1 ? 1 : static_cast<qint16>(c - 1);
}

void cVocabList::replaceEntries(qint16 position, qsizetype count, const QList<VocabEntry> &with)
{
    makeEntries();
    const qsizetype size = WordEntries.size();
    const qsizetype at = qBound(qsizetype(0), qsizetype(position - 1), size);
    count = qBound(qsizetype(0), count, size - at);
    SearchPos = 0;
    if (count == with.size()) {
        // Same places: the index follows entry by entry.
        for (qsizetype i = 0; i < count; ++i) {
            const qint16 p = static_cast<qint16>(at + i + 1);
            indexWord(LowerWords.at(at + i), p, false);
            WordEntries[at + i] = with.at(i);
            LowerWords[at + i] = lowerWord(with.at(i).Word);
            indexWord(LowerWords.at(at + i), p, true);
        }
    } else if (at + count == size) {
        // At the end (an import, an added word): nothing after it moves.
        for (qsizetype i = at; i < size; ++i)
            indexWord(LowerWords.at(i), static_cast<qint16>(i + 1), false);
        WordEntries.resize(at);
        LowerWords.resize(at);
        WordEntries.append(with);
        LowerWords.reserve(WordEntries.size());
        for (const VocabEntry &e : with) {
            LowerWords.append(lowerWord(e.Word));
            indexWord(LowerWords.constLast(), static_cast<qint16>(LowerWords.size()), true);
        }
    } else {
        QList<VocabEntry> entries = WordEntries.mid(0, at);
        entries.reserve(size - count + with.size());
        entries.append(with);
        entries.append(WordEntries.mid(at + count));
        QList<QString> lower = LowerWords.mid(0, at);
        lower.reserve(entries.size());
        for (const VocabEntry &e : with)
            lower.append(lowerWord(e.Word));
        lower.append(LowerWords.mid(at + count));
        WordEntries = std::move(entries);
        LowerWords = std::move(lower);
        // Later entries moved: the index is built anew when next asked.
        dropIndex();
    }
    WordCount = static_cast<qint16>(WordEntries.size());
    CurrentIndex = static_cast<qint16>(at + 1);
    // Entries came or went: positions remembered on the list before hold no more.
    if (count != with.size())
        NewGeneration();
}

void cVocabList::Edit(const QString &NewWord, const QString &NewDef, const QString &NewSen)
{
    SearchPos = 0;
    if (!cursorOnEntry())
        return;
    if (!editableRecords() || !replaceRecord(CurrentIndex - 1, NewWord, NewDef, NewSen)) {
        materialize();
        WordEntries[CurrentIndex - 1] = VocabEntry{NewWord, NewDef, NewSen};
    }
    if (!LowerWordsBuilt)
        return;
    indexWord(LowerWords.at(CurrentIndex - 1), CurrentIndex, false);
    LowerWords[CurrentIndex - 1] = lowerWord(NewWord);
    indexWord(LowerWords.at(CurrentIndex - 1), CurrentIndex, true);
}

bool cVocabList::SaveFile(const QString &path)
{
    m_lastError.clear();
    if (WordCount <= 0)
        return true;
    // A list unchanged since it was read is its records, byte for byte.
    const bool written = holdsRecords() ? listfile::writeRecords(path, Loaded, m_lastError)
                                        : listfile::writeFile(path, WordEntries, m_lastError);
    if (!written)
        return false;
    if (m_listChanged)
        *m_listChanged = false;
    return true;
}

bool cVocabList::OpenFile(const QString &path)
{
    m_lastError.clear();
    listfile::Records loaded;
    QString notice;
    if (!listfile::readFile(path, loaded, m_lastError, &notice))
        return false;
    // Swap only now, so a failed read leaves the list as it was.
    letGo();
    WordCount = static_cast<qint16>(loaded.starts.size());
    // Each text is made when it is first asked for.
    Loaded = std::move(loaded);
    LowerWordsBuilt = WordCount == 0;
    CurrentIndex = 1;
    SearchPos = 0;
    NewGeneration();
    if (m_listChanged)
        *m_listChanged = false;
    // The list opened from its records; the learner should know why some texts show '?'.
    if (!notice.isEmpty() && m_services)
        m_services->showMessage(notice);
    return true;
}

void cVocabList::letGo()
{
    struct Old {
        QList<VocabEntry> entries;
        QList<QString> lower;
        listfile::Records records;
    };
    Old old{std::move(WordEntries), std::move(LowerWords), std::move(Loaded)};
    WordEntries = {};
    LowerWords = {};
    Loaded = {};
    dropIndex();
    // The new list is not kept waiting while the old one's texts are freed.
    if (old.entries.size() + old.lower.size() >= kFreeAsideFrom)
        freeAside(std::move(old));
}

void cVocabList::materialize() const
{
    if (!holdsRecords())
        return;
    WordEntries = listfile::entriesOf(Loaded);
    Loaded = listfile::Records();
}

void cVocabList::ensureLowerWords()
{
    if (LowerWordsBuilt)
        return;
    const bool turkic = unicodetext::turkicLocale();
    LowerWords.clear();
    LowerWords.reserve(WordCount);
    if (holdsRecords()) {
        for (qsizetype i = 0; i < Loaded.starts.size(); ++i)
            LowerWords.append(unicodetext::folded(listfile::text(Loaded, i, 0), turkic));
    } else {
        for (const VocabEntry &e : std::as_const(WordEntries))
            LowerWords.append(unicodetext::folded(e.Word, turkic));
    }
    LowerWordsBuilt = true;
}

qint64 cVocabList::recordEnd(qsizetype index) const
{
    return index + 1 < Loaded.starts.size() ? Loaded.starts.at(index + 1) : Loaded.bytes.size();
}

bool cVocabList::replaceRecord(qsizetype index, const QString &word, const QString &definition,
                               const QString &sentence)
{
    QByteArray record;
    if (!listfile::appendRecord(record, word, definition, sentence))
        return false;
    const qint64 start = Loaded.starts.at(index);
    const qint64 length = recordEnd(index) - start;
    Loaded.bytes.replace(start, length, record);
    const qint64 moved = record.size() - length;
    for (qsizetype i = index + 1; i < Loaded.starts.size(); ++i)
        Loaded.starts[i] += moved;
    return true;
}

void cVocabList::recordsChanged()
{
    qToLittleEndian(static_cast<quint16>(WordCount), Loaded.bytes.data());
}

VocabEntry cVocabList::entryAt(qint16 position) const
{
    if (position < 1 || position > WordCount)
        return {};
    if (holdsRecords())
        return {listfile::text(Loaded, position - 1, 0), listfile::text(Loaded, position - 1, 1),
                listfile::text(Loaded, position - 1, 2)};
    return WordEntries.at(position - 1);
}

void cVocabList::makeEntries()
{
    materialize();
    ensureLowerWords();
}

bool cVocabList::Exist(const QString &NewWord, qint16 startpos)
{
    ensureLowerWords();
    buildIndex();
    LastLookup = NewWord;
    LastLookupLower = lowerWord(NewWord);
    const WordSlot &at = IndexSlots[findSlot(LastLookupLower, wordHash(LastLookupLower))];
    const qint16 from = startpos < 1 ? 1 : startpos;
    qint16 p = at.first;
    while (p != 0 && p < from)
        p = NextSame[p - 1];
    if (p == 0 || p > WordCount)
        return false;
    setCurrentWord(p);
    return true;
}

void cVocabList::buildIndex()
{
    if (WordIndexBuilt)
        return;
    // Room for the entries an import has announced (reserve), so adding them does not rehash.
    const qsizetype room = qMax(LowerWords.size(), holdsRecords() ? Loaded.starts.capacity() : WordEntries.capacity());
    IndexSlots.clear();
    IndexWords = 0;
    NextSame.assign(LowerWords.size(), 0);
    NextSame.reserve(room);
    WordIndexBuilt = true;
    reserveSlots(room);
    for (qsizetype i = 0; i < LowerWords.size(); ++i)
        indexWord(LowerWords.at(i), static_cast<qint16>(i + 1), true);
}

void cVocabList::dropIndex()
{
    IndexSlots = {};
    NextSame = {};
    IndexWords = 0;
    WordIndexBuilt = false;
}

qsizetype cVocabList::findSlot(QStringView lower, quint32 hash) const
{
    const size_t mask = IndexSlots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const WordSlot &s = IndexSlots[i];
        if (s.first == 0 || (s.hash == hash && LowerWords.at(s.first - 1) == lower))
            return static_cast<qsizetype>(i);
    }
}

void cVocabList::reserveSlots(qsizetype words)
{
    // Called for each word added: a table with room to spare stays as it is.
    if (!IndexSlots.empty() && 2 * size_t(words) <= IndexSlots.size())
        return;
    size_t size = 16;
    while (size < 2 * size_t(words))
        size *= 2;
    if (size <= IndexSlots.size())
        return;
    std::vector<WordSlot> old = std::move(IndexSlots);
    IndexSlots.assign(size, WordSlot{});
    // Distinct words: each goes to the first free slot from its own.
    for (const WordSlot &s : old) {
        if (s.first == 0)
            continue;
        size_t i = s.hash & (size - 1);
        while (IndexSlots[i].first != 0)
            i = (i + 1) & (size - 1);
        IndexSlots[i] = s;
    }
}

void cVocabList::eraseSlot(qsizetype slot)
{
    // The slots after it that could not have their own move up, so no look-up
    // stops short at the gap.
    const size_t mask = IndexSlots.size() - 1;
    size_t gap = size_t(slot);
    for (size_t j = (gap + 1) & mask; IndexSlots[j].first != 0; j = (j + 1) & mask) {
        const size_t home = IndexSlots[j].hash & mask;
        // Whether home lies cyclically in (gap, j]: then the slot stays.
        const bool stays = gap <= j ? (home > gap && home <= j) : (home > gap || home <= j);
        if (!stays) {
            IndexSlots[gap] = IndexSlots[j];
            gap = j;
        }
    }
    IndexSlots[gap] = WordSlot{};
    --IndexWords;
}

void cVocabList::indexWord(const QString &lower, qint16 position, bool add)
{
    if (!WordIndexBuilt)
        return;
    const quint32 hash = wordHash(lower);
    if (add) {
        reserveSlots(IndexWords + 1);
        if (NextSame.size() < size_t(position))
            NextSame.resize(position, 0);
        const qsizetype slot = findSlot(lower, hash);
        WordSlot &s = IndexSlots[slot];
        qint16 &next = NextSame[position - 1];
        if (s.first == 0) {
            s = {hash, position, position};
            next = 0;
            ++IndexWords;
        } else if (position > s.last) {
            NextSame[s.last - 1] = position;
            next = 0;
            s.last = position;
        } else if (position < s.first) {
            next = s.first;
            s.first = position;
        } else {
            qint16 p = s.first;
            while (NextSame[p - 1] != 0 && NextSame[p - 1] < position)
                p = NextSame[p - 1];
            next = NextSame[p - 1];
            NextSame[p - 1] = position;
        }
        return;
    }
    const qsizetype slot = findSlot(lower, hash);
    WordSlot &s = IndexSlots[slot];
    if (s.first == 0)
        return;
    if (s.first == position) {
        const qint16 next = NextSame[position - 1];
        NextSame[position - 1] = 0;
        if (next == 0)
            eraseSlot(slot);
        else
            s.first = next;
        return;
    }
    qint16 p = s.first;
    while (NextSame[p - 1] != 0 && NextSame[p - 1] != position)
        p = NextSame[p - 1];
    if (NextSame[p - 1] != position)
        return;
    NextSame[p - 1] = NextSame[position - 1];
    NextSame[position - 1] = 0;
    if (s.last == position)
        s.last = p;
}

qint16 cVocabList::SearchWord(const QString &FindWord)
{
    ensureLowerWords();
    const QString wanted = lowerWord(FindWord);
    for (int p = SearchPos + 1 < 1 ? 1 : SearchPos + 1; p <= WordCount; ++p) {
        if (LowerWords.at(p - 1) == wanted) {
            SearchPos = static_cast<qint16>(p);
            CurrentIndex = SearchPos;
            return SearchPos;
        }
    }
    SearchPos = 0;
    return 0;
}

QString cVocabList::ScrambledWord()
{
    Scramble();
    return ScrambledText;
}

void cVocabList::Scramble()
{
    ScrambledText.clear();
    const QString w = Word();
    // Letters as the learner sees them: an accent stays on its letter and a
    // character beyond 16 bits is never split.
    const QList<qsizetype> bounds = unicodetext::letterBounds(w);
    const int n = static_cast<int>(bounds.size() - 1);
    bool accepted = false;
    while (!accepted) {
        LetterOrder = QList<int>(n, 0);
        // Which positions are placed already, so that a redraw costs no search
        // and a long word from a damaged list scrambles in linear time.
        std::vector<bool> placed(static_cast<size_t>(n) + 1, false);
        if (m_services)
            m_services->randomize();
        for (int i = 0; i < n; ++i) {
            int k;
            do {
                k = randomFrom1To(m_services, n);
            } while (placed[k]);
            placed[k] = true;
            LetterOrder[i] = k;
        }
        accepted = true;
        for (int p = 0; p + 2 < n && accepted; ++p) {
            if (LetterOrder[p] + 1 == LetterOrder[p + 1] && LetterOrder[p + 1] + 1 == LetterOrder[p + 2])
                accepted = false;
        }
    }
    ScrambledText.reserve(w.size());
    for (int k : std::as_const(LetterOrder))
        ScrambledText.append(QStringView(w).sliced(bounds[k - 1], bounds[k] - bounds[k - 1]));
}

QString cVocabList::currentText(int field) const
{
    if (!cursorOnEntry())
        return QString();
    if (holdsRecords())
        return listfile::text(Loaded, CurrentIndex - 1, field);
    const VocabEntry &e = WordEntries.at(CurrentIndex - 1);
    return field == 0 ? e.Word : field == 1 ? e.Definition : e.Sentence;
}

QString cVocabList::Word() const
{
    return currentText(0);
}

QString cVocabList::Definition() const
{
    return currentText(1);
}

QString cVocabList::Sentence() const
{
    return currentText(2);
}

const QList<VocabEntry> &cVocabList::entries() const
{
    materialize();
    return WordEntries;
}

QString cVocabList::length() const
{
    return QString::number(unicodetext::letterCount(Word()));
}
