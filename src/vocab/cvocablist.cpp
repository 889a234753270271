#include "cvocablist.h"

#include "codepage1252.h"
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
#include <cstring>
#include <vector>

namespace {

// A word in the form duplicates and searches compare: composed and case-folded,
// so a typed é finds a stored e with a combining accent and ς finds Σ.
QString lowerWord(const QString &word)
{
    return unicodetext::folded(word);
}

// The hash of a lowered word in the list's index: four characters at a time,
// each step mixed so that the low bits, which pick the slot, depend on every
// character.
quint32 wordHash(QStringView lower)
{
    const char16_t *p = lower.utf16();
    qsizetype n = lower.size();
    quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(n);
    for (; n >= 4; p += 4, n -= 4) {
        quint64 v;
        std::memcpy(&v, p, sizeof v);
        h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    quint64 v = 0;
    std::memcpy(&v, p, size_t(n) * sizeof(char16_t));
    h = (h ^ v) * 0x94D049BB133111EBull;
    h ^= h >> 29;
    return quint32(h) ^ quint32(h >> 32);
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
        if (NewWord == LastLookup)
            LowerWords.append(LastLookupLower);
        else
            LowerWords.appendFolded(NewWord, unicodetext::turkicLocale());
        indexWord(LowerWords.at(WordCount - 1), WordCount, true);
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

void cVocabList::appendEntry(QStringView word, QStringView definition, QStringView sentence)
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
        WordEntries.append(VocabEntry{word.toString(), definition.toString(), sentence.toString()});
    }
}

void cVocabList::appendEntry(VocabEntry &&entry)
{
    if (editableRecords()) {
        appendEntry(entry.Word, entry.Definition, entry.Sentence);
        return;
    }
    ++WordCount;
    SearchPos = 0;
    CurrentIndex = WordCount;
    materialize();
    WordEntries.append(std::move(entry));
}

void cVocabList::appendRecord(QByteArrayView record)
{
    ++WordCount;
    SearchPos = 0;
    CurrentIndex = WordCount;
    Loaded.starts.append(Loaded.bytes.size());
    Loaded.bytes.append(record);
    recordsChanged();
}

template <typename Fold, typename Append, typename WordText>
cVocabList::Imported cVocabList::importFolded(bool lookUp, Fold fold, Append append, WordText wordText)
{
    if (lookUp) {
        ensureLowerWords();
        buildIndex();
    }
    // The folded word stands last in LowerWords, one past the entries, until
    // the entry is added or turned away.
    if (LowerWordsBuilt)
        fold();
    if (!lookUp) {
        if (refusedAsFull()) {
            if (LowerWordsBuilt)
                LowerWords.truncate(WordCount);
            return Imported::Full;
        }
        append();
        if (LowerWordsBuilt)
            indexWord(LowerWords.at(WordCount - 1), WordCount, true);
        return Imported::Added;
    }
    const QStringView lower = LowerWords.at(WordCount);
    // One look-up serves both: a word not in the list takes the free slot it
    // found when it is added.
    const quint32 hash = wordHash(lower);
    reserveSlots(IndexWords + 1);
    const qsizetype slot = findSlot(lower, hash);
    const WordSlot found = IndexSlots[slot];
    if (found.first != 0 && found.first <= WordCount) {
        LastLookup = wordText();
        LastLookupLower = lower.toString();
        LowerWords.truncate(WordCount);
        setCurrentWord(found.first);
        return Imported::Found;
    }
    if (refusedAsFull()) {
        LowerWords.truncate(WordCount);
        return Imported::Full;
    }
    append();
    if (found.first != 0) {
        indexWord(LowerWords.at(WordCount - 1), WordCount, true);
        return Imported::Added;
    }
    if (NextSame.size() < size_t(WordCount))
        NextSame.resize(WordCount, 0);
    NextSame[WordCount - 1] = 0;
    IndexSlots[slot] = {hash, WordCount, WordCount};
    ++IndexWords;
    return Imported::Added;
}

cVocabList::Imported cVocabList::importEntry(QStringView word, QStringView definition, QStringView sentence,
                                             bool lookUp, bool turkic)
{
    return importFolded(
        lookUp, [&] { LowerWords.appendFolded(word, turkic); }, [&] { appendEntry(word, definition, sentence); },
        [&] { return word.toString(); });
}

cVocabList::Imported cVocabList::importEntry(const cVocabList &from, qint16 position, bool lookUp, bool turkic)
{
    // A record of a list without a trailer holds its texts exactly, and
    // records that can take one take it as it stands.
    if (!editableRecords() || !from.editableRecords() || position < 1 || position > from.WordCount) {
        // The texts made once, and kept as they are by a list of strings.
        VocabEntry e = from.entryAt(position);
        return importFolded(
            lookUp, [&] { LowerWords.appendFolded(e.Word, turkic); }, [&] { appendEntry(std::move(e)); },
            [&] { return e.Word; });
    }
    const qint64 start = from.Loaded.starts.at(position - 1);
    const QByteArrayView record(from.Loaded.bytes.constData() + start, from.recordEnd(position - 1) - start);
    return importFolded(
        lookUp, [&] { LowerWords.appendFolded(listfile::recordField(from.Loaded.bytes, start, 0), turkic); },
        [&] { appendRecord(record); }, [&] { return listfile::recordText(from.Loaded.bytes, start, 0); });
}

bool cVocabList::wordEmpty(qint16 position) const
{
    if (position < 1 || position > WordCount)
        return true;
    if (!holdsRecords())
        return WordEntries.at(position - 1).Word.isEmpty();
    if (Loaded.trailer == 0)
        return listfile::recordField(Loaded.bytes, Loaded.starts.at(position - 1), 0).isEmpty();
    return listfile::text(Loaded, position - 1, 0).isEmpty();
}

void cVocabList::NewGeneration()
{
    // Counted over every list of the run, so no two lists share a number.
    static quint64 generations = 0;
    m_generation = ++generations;
}

void cVocabList::ClearList()
{
    noteWhole();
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

void cVocabList::reserveImport(const cVocabList &from)
{
    const qsizetype n = qMin<qsizetype>(qsizetype(WordCount) + from.WordCount, MaxWords);
    reserve(n);
    // Records copied as they stand take what they took there.
    if (editableRecords() && from.editableRecords())
        Loaded.bytes.reserve(Loaded.bytes.size() + from.Loaded.bytes.size());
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
    noteWhole();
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
    noteWhole();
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
            LowerWords.set(at + i, lowerWord(with.at(i).Word));
            indexWord(LowerWords.at(at + i), p, true);
        }
    } else if (at + count == size) {
        // At the end (an import, an added word): nothing after it moves.
        for (qsizetype i = at; i < size; ++i)
            indexWord(LowerWords.at(i), static_cast<qint16>(i + 1), false);
        WordEntries.resize(at);
        LowerWords.truncate(at);
        WordEntries.append(with);
        LowerWords.reserve(WordEntries.size());
        const bool turkic = unicodetext::turkicLocale();
        for (const VocabEntry &e : with) {
            LowerWords.appendFolded(e.Word, turkic);
            indexWord(LowerWords.at(LowerWords.size() - 1), static_cast<qint16>(LowerWords.size()), true);
        }
    } else {
        QList<VocabEntry> entries = WordEntries.mid(0, at);
        entries.reserve(size - count + with.size());
        entries.append(with);
        entries.append(WordEntries.mid(at + count));
        FoldedWords lower;
        lower.reserve(entries.size());
        for (qsizetype i = 0; i < at; ++i)
            lower.append(LowerWords.at(i));
        const bool turkic = unicodetext::turkicLocale();
        for (const VocabEntry &e : with)
            lower.appendFolded(e.Word, turkic);
        for (qsizetype i = at + count; i < size; ++i)
            lower.append(LowerWords.at(i));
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
    noteEdit();
    if (!editableRecords() || !replaceRecord(CurrentIndex - 1, NewWord, NewDef, NewSen)) {
        materialize();
        WordEntries[CurrentIndex - 1] = VocabEntry{NewWord, NewDef, NewSen};
    }
    if (!LowerWordsBuilt)
        return;
    indexWord(LowerWords.at(CurrentIndex - 1), CurrentIndex, false);
    LowerWords.set(CurrentIndex - 1, lowerWord(NewWord));
    indexWord(LowerWords.at(CurrentIndex - 1), CurrentIndex, true);
}

void cVocabList::beginNote()
{
    m_note = Note();
    m_note.on = true;
    m_note.countBefore = WordCount;
}

void cVocabList::noteEdit()
{
    if (m_note.on && !m_note.whole && CurrentIndex <= m_note.countBefore)
        m_note.firstTexts.try_emplace(CurrentIndex, entryAt(CurrentIndex));
}

void cVocabList::noteWhole()
{
    if (!m_note.on || m_note.whole)
        return;
    // Until now entries were only edited or appended: the first countBefore,
    // with their first texts, are the list as it was.
    m_note.before.reserve(m_note.countBefore);
    for (qint16 p = 1; p <= m_note.countBefore; ++p)
        m_note.before.append(notedEntry(m_note, p));
    m_note.firstTexts.clear();
    m_note.whole = true;
}

VocabEntry cVocabList::notedEntry(const Note &note, qint16 position) const
{
    const auto first = note.firstTexts.find(position);
    return first != note.firstTexts.end() ? first->second : entryAt(position);
}

ListSplice cVocabList::takeNote()
{
    Note note = std::move(m_note);
    m_note = Note();
    if (!note.on)
        return {};
    if (note.whole)
        return ListSplice::between(note.before, entries());
    // Only edited entries can differ among those that stood before, so the
    // shared start ends at the first that changed, or at the old end.
    qsizetype head = note.countBefore;
    for (const auto &[position, first] : note.firstTexts) {
        if (!(first == entryAt(position))) {
            head = position - 1;
            break;
        }
    }
    ListSplice change;
    change.position = static_cast<qint16>(head + 1);
    change.removed.reserve(note.countBefore - head);
    for (qsizetype i = head; i < note.countBefore; ++i)
        change.removed.append(notedEntry(note, static_cast<qint16>(i + 1)));
    // The shared end, as between finds it: the old entries against the list's last ones.
    const qsizetype inserted = WordCount - head;
    const qsizetype shorter = qMin(change.removed.size(), inserted);
    qsizetype tail = 0;
    while (tail < shorter
           && change.removed.at(change.removed.size() - 1 - tail) == entryAt(static_cast<qint16>(WordCount - tail)))
        ++tail;
    change.removed.resize(change.removed.size() - tail);
    change.insertedInList = inserted - tail;
    return change;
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
    noteWhole();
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
        listfile::Records records;
    };
    Old old{std::move(WordEntries), std::move(Loaded)};
    WordEntries = {};
    LowerWords.clear();
    Loaded = {};
    dropIndex();
    // The new list is not kept waiting while the old one's texts are freed;
    // folded words and records are a few buffers, freed at once.
    if (old.entries.size() >= kFreeAsideFrom)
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
    if (holdsRecords() && Loaded.trailer == 0) {
        for (qsizetype i = 0; i < Loaded.starts.size(); ++i)
            LowerWords.appendFolded(listfile::recordField(Loaded.bytes, Loaded.starts.at(i), 0), turkic);
    } else if (holdsRecords()) {
        for (qsizetype i = 0; i < Loaded.starts.size(); ++i)
            LowerWords.appendFolded(listfile::text(Loaded, i, 0), turkic);
    } else {
        for (const VocabEntry &e : std::as_const(WordEntries))
            LowerWords.appendFolded(e.Word, turkic);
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

void cVocabList::indexWord(QStringView lower, qint16 position, bool add)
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

void cVocabList::FoldedWords::makeRoom(qsizetype units)
{
    const qsizetype need = m_units.size() + units;
    if (need > m_units.capacity())
        m_units.reserve(qMax(need, m_units.capacity() + m_units.capacity() / 2));
}

void cVocabList::FoldedWords::append(QStringView lower)
{
    makeRoom(lower.size());
    m_spans.push_back({m_units.size(), lower.size()});
    m_units.append(lower);
}

void cVocabList::FoldedWords::appendFolded(QStringView text, bool turkic)
{
    makeRoom(text.size());
    const qsizetype start = m_units.size();
    unicodetext::appendFolded(text, turkic, m_units);
    m_spans.push_back({start, m_units.size() - start});
}

void cVocabList::FoldedWords::appendFolded(QByteArrayView codePage, bool turkic)
{
    // Plain ASCII bytes are their own characters: lowered straight into the buffer.
    const qsizetype n = codePage.size();
    makeRoom(n);
    const qsizetype start = m_units.size();
    m_units.resize(start + n);
    char16_t *dst = reinterpret_cast<char16_t *>(m_units.data()) + start;
    for (const char b : codePage) {
        const auto c = static_cast<unsigned char>(b);
        if (c >= 0x80 || (turkic && c == 'I')) {
            m_units.truncate(start);
            appendFolded(codepage1252::decode(codePage.data(), n), turkic);
            return;
        }
        *dst++ = c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : char16_t(c);
    }
    m_spans.push_back({start, n});
}

void cVocabList::FoldedWords::set(qsizetype i, QStringView lower)
{
    Span &s = m_spans[size_t(i)];
    if (lower.size() <= s.size) {
        std::copy(lower.begin(), lower.end(), m_units.data() + s.start);
        m_unused += s.size - lower.size();
        s.size = lower.size();
        return;
    }
    makeRoom(lower.size());
    m_unused += s.size;
    s = {m_units.size(), lower.size()};
    m_units.append(lower);
    compactIfSparse();
}

void cVocabList::FoldedWords::removeAt(qsizetype i)
{
    m_unused += m_spans[size_t(i)].size;
    m_spans.erase(m_spans.begin() + i);
    compactIfSparse();
}

void cVocabList::FoldedWords::truncate(qsizetype words)
{
    while (size() > words) {
        // A word last in the buffer (the usual case: one just put there) gives its room back.
        const Span s = m_spans.back();
        m_spans.pop_back();
        if (s.start + s.size == m_units.size())
            m_units.truncate(s.start);
        else
            m_unused += s.size;
    }
    if (m_spans.empty())
        clear();
    else
        compactIfSparse();
}

void cVocabList::FoldedWords::clear()
{
    m_units = QString();
    m_spans = {};
    m_unused = 0;
}

void cVocabList::FoldedWords::reserve(qsizetype words, qsizetype units)
{
    m_spans.reserve(size_t(words));
    if (units > 0)
        m_units.reserve(m_units.size() + units);
}

void cVocabList::FoldedWords::compactIfSparse()
{
    // Rebuilt only when more than half of a buffer of some size is unused, so
    // a long run of edits costs a copy now and then, not one each.
    if (m_unused < 4096 || 2 * m_unused <= m_units.size())
        return;
    QString units;
    units.reserve(m_units.size() - m_unused);
    for (Span &s : m_spans) {
        const qsizetype start = units.size();
        units.append(QStringView(m_units).sliced(s.start, s.size));
        s.start = start;
    }
    m_units = std::move(units);
    m_unused = 0;
}
