#pragma once

#include "vocabentry.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVarLengthArray>

class ListServices;

// The most entries AddVocab accepts. One below the 16-bit ceiling, so that the
// number of the row a new word would take (count + 1) still fits in 16 bits.
inline constexpr qint16 MaxWords = 32766;

// What the learner is told when a word would go past MaxWords.
QString fullListMessage();

// One word list in memory, with a cursor on the current entry and the position
// where the last find stopped. Positions are 1-based.
//
// Cursor values outside 1..NumWords are stored as given (the main window can
// leave the cursor one past the end). Word, Definition and Sentence then return
// "", length returns "0" and Edit changes nothing, so no caller fails there.
class cVocabList {
public:
    // The no-argument list file members read the file name from *fileName (a
    // null fileName means the list has no file of its own); every file member
    // clears *listChanged after a good save or load, and a null listChanged
    // leaves the program's flag alone (scratch lists of import and export).
    void bind(ListServices *services, const QString *fileName, bool *listChanged);

    // Appends an entry; shows the limit message and returns false when the list is full.
    bool AddVocab(const QString &NewWord, const QString &NewDef, const QString &NewSen);
    void ClearList();
    // Makes room for n entries in all, so a long run of AddVocab does not grow the list piece by piece.
    void reserve(qsizetype n);
    void DeleteVocab();
    void Edit(const QString &NewWord, const QString &NewDef, const QString &NewSen);

    // Writes the list to path. Returns false, with LastError() naming the file
    // and the reason, when nothing could be written; the old file then stays
    // whole and ListChanged keeps its value. An empty list writes nothing.
    bool SaveFile(const QString &path);
    // Replaces the list with the file at path. On false nothing here changed
    // (entries, cursor, SearchPos, ListChanged) and LastError() says why. A
    // list whose Unicode trailer is damaged opens from its records, and the
    // learner is told so in one message.
    bool OpenFile(const QString &path);
    // The same for the bound file name.
    bool SaveFile() { return SaveFile(boundFileName()); }
    bool OpenFile() { return OpenFile(boundFileName()); }
    const QString &LastError() const { return m_lastError; }

    qint16 CurrentWord() const { return CurrentIndex; }
    void setCurrentWord(qint16 CurWord) { CurrentIndex = CurWord; }

    // Exist and SearchWord compare without regard to case or composition: both
    // sides in normalisation form C and case-folded (unicodetext::folded), then
    // compared exactly; nothing is trimmed.
    bool Exist(const QString &NewWord, qint16 startpos = 1);
    qint16 NumWords() const { return WordCount; }
    qint16 SearchWord(const QString &FindWord);
    QString ScrambledWord();

    QString Word() const;
    QString Definition() const;
    QString Sentence() const;
    // The word's length in letters as the learner sees them (grapheme clusters).
    QString length() const;

    // Changes whenever the list stops being the one its positions were read
    // from: it is cleared, opened or loses an entry, or an import starts a new
    // one. Positions remembered for later (a print range) hold only within one.
    quint64 Generation() const { return m_generation; }
    void NewGeneration();

    // The entries in order, position 1 first (read-only view for walkers and tests).
    const QList<VocabEntry> &entries() const { return WordEntries; }

private:
    bool cursorOnEntry() const { return CurrentIndex >= 1 && CurrentIndex <= WordCount; }
    const VocabEntry *current() const;
    QString boundFileName() const { return m_fileName ? *m_fileName : QString(); }
    void Scramble();

    QList<VocabEntry> WordEntries; // position p is WordEntries[p - 1]
    QList<QString> LowerWords;     // each entry's word folded once, for Exist and SearchWord
    // Where each lowered word stands, positions in ascending order, so Exist
    // goes straight to the first match (an import tests every new word against
    // the whole list). Built on the first Exist after a load, a clear or a
    // deletion (which moves positions); kept up to date by adding and editing.
    using Positions = QVarLengthArray<qint16, 2>;
    void indexWord(const QString &lower, qint16 position, bool add);
    QHash<QString, Positions> WordIndex;
    bool WordIndexBuilt = false;
    // The word Exist last looked up, lowered: an import adds right after asking.
    QString LastLookup;
    QString LastLookupLower;
    qint16 WordCount = 0;
    qint16 CurrentIndex = 0;
    QString ScrambledText;
    // Index i holds the word's letter number (a grapheme cluster, 1-based) of
    // scrambled letter i + 1; int, as a word from a damaged list may be longer
    // than 32767 letters.
    QList<int> LetterOrder;
    qint16 SearchPos = 0;

    ListServices *m_services = nullptr;
    const QString *m_fileName = nullptr;
    bool *m_listChanged = nullptr;
    QString m_lastError;
    quint64 m_generation = 0;
};
