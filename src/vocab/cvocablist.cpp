#include "cvocablist.h"

#include "listfile.h"
#include "listservices.h"
#include "numbertext.h"
#include "unicodetext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A word in the form duplicates and searches compare: composed and case-folded,
// so a typed é finds a stored e with a combining accent and ς finds Σ.
QString lowerWord(const QString &word)
{
    return unicodetext::folded(word);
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
    return QStringLiteral("Cannot add any more words. Maximum number of words= ") + displayNumber(MaxWords);
}

void cVocabList::bind(ListServices *services, const QString *fileName, bool *listChanged)
{
    m_services = services;
    m_fileName = fileName;
    m_listChanged = listChanged;
}

bool cVocabList::AddVocab(const QString &NewWord, const QString &NewDef, const QString &NewSen)
{
    if (WordCount >= MaxWords) {
        if (m_services)
            m_services->showMessage(fullListMessage());
        return false;
    }
    ++WordCount;
    SearchPos = 0;
    CurrentIndex = WordCount;
    // Entries past WordCount cannot exist: every removal shrinks the sequence too.
    WordEntries.append(VocabEntry{NewWord, NewDef, NewSen});
    LowerWords.append(NewWord == LastLookup ? LastLookupLower : lowerWord(NewWord));
    indexWord(LowerWords.constLast(), WordCount, true);
    return true;
}

void cVocabList::NewGeneration()
{
    // Counted over every list of the run, so no two lists share a number.
    static quint64 generations = 0;
    m_generation = ++generations;
}

void cVocabList::ClearList()
{
    WordEntries.clear();
    LowerWords.clear();
    WordIndex.clear();
    WordIndexBuilt = false;
    WordCount = 0;
    CurrentIndex = 1;
    SearchPos = 0;
    NewGeneration();
}

void cVocabList::reserve(qsizetype n)
{
    WordEntries.reserve(n);
    LowerWords.reserve(n);
    if (WordIndexBuilt)
        WordIndex.reserve(n);
}

void cVocabList::DeleteVocab()
{
    const qint16 c = CurrentIndex;
    if (c < 1 || WordCount <= 0)
        return;
    // A cursor past the end moves nothing into place, so the last entry goes.
    const int index = c <= WordCount ? c - 1 : WordCount - 1;
    // Every later entry moves up one place: the index is built anew when next asked.
    WordIndex.clear();
    WordIndexBuilt = false;
    WordEntries.removeAt(index);
    LowerWords.removeAt(index);
    --WordCount;
    NewGeneration();
    CurrentIndex = c <= 1 ? 1 : static_cast<qint16>(c - 1);
}

void cVocabList::Edit(const QString &NewWord, const QString &NewDef, const QString &NewSen)
{
    SearchPos = 0;
    if (!cursorOnEntry())
        return;
    WordEntries[CurrentIndex - 1] = VocabEntry{NewWord, NewDef, NewSen};
    indexWord(LowerWords.at(CurrentIndex - 1), CurrentIndex, false);
    LowerWords[CurrentIndex - 1] = lowerWord(NewWord);
    indexWord(LowerWords.at(CurrentIndex - 1), CurrentIndex, true);
}

bool cVocabList::SaveFile(const QString &path)
{
    m_lastError.clear();
    if (WordCount <= 0)
        return true;
    if (!listfile::writeFile(path, WordEntries, m_lastError))
        return false;
    if (m_listChanged)
        *m_listChanged = false;
    return true;
}

bool cVocabList::OpenFile(const QString &path)
{
    m_lastError.clear();
    QList<VocabEntry> loaded;
    QString notice;
    if (!listfile::readFile(path, loaded, m_lastError, &notice))
        return false;
    // Swap only now, so a failed read leaves the list as it was.
    WordEntries = std::move(loaded);
    LowerWords.clear();
    LowerWords.reserve(WordEntries.size());
    for (const VocabEntry &e : std::as_const(WordEntries))
        LowerWords.append(lowerWord(e.Word));
    WordIndex.clear();
    WordIndexBuilt = false;
    WordCount = static_cast<qint16>(WordEntries.size());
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

bool cVocabList::Exist(const QString &NewWord, qint16 startpos)
{
    if (!WordIndexBuilt) {
        WordIndex.reserve(qMax(LowerWords.size(), WordEntries.capacity()));
        for (qsizetype i = 0; i < LowerWords.size(); ++i)
            WordIndex[LowerWords.at(i)].append(static_cast<qint16>(i + 1));
        WordIndexBuilt = true;
    }
    LastLookup = NewWord;
    LastLookupLower = lowerWord(NewWord);
    const auto it = WordIndex.constFind(LastLookupLower);
    if (it == WordIndex.cend())
        return false;
    const qint16 from = startpos < 1 ? 1 : startpos;
    const auto hit = std::lower_bound(it->cbegin(), it->cend(), from);
    if (hit == it->cend() || *hit > WordCount)
        return false;
    setCurrentWord(*hit);
    return true;
}

void cVocabList::indexWord(const QString &lower, qint16 position, bool add)
{
    if (!WordIndexBuilt)
        return;
    if (add) {
        Positions &at = WordIndex[lower];
        at.insert(std::lower_bound(at.begin(), at.end(), position), position);
        return;
    }
    const auto it = WordIndex.find(lower);
    if (it == WordIndex.end())
        return;
    const auto p = std::lower_bound(it->begin(), it->end(), position);
    if (p != it->end() && *p == position)
        it->erase(p);
    if (it->isEmpty())
        WordIndex.erase(it);
}

qint16 cVocabList::SearchWord(const QString &FindWord)
{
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

const VocabEntry *cVocabList::current() const
{
    return cursorOnEntry() ? &WordEntries.at(CurrentIndex - 1) : nullptr;
}

QString cVocabList::Word() const
{
    const VocabEntry *e = current();
    return e ? e->Word : QString();
}

QString cVocabList::Definition() const
{
    const VocabEntry *e = current();
    return e ? e->Definition : QString();
}

QString cVocabList::Sentence() const
{
    const VocabEntry *e = current();
    return e ? e->Sentence : QString();
}

QString cVocabList::length() const
{
    return QString::number(unicodetext::letterCount(Word()));
}
