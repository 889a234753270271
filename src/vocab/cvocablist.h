#pragma once

#include "listfile.h"
#include "listsplice.h"
#include "vocabentry.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <map>
#include <vector>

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
    // The same, with room for texts of textUnits 16-bit units in all besides (an import's).
    void reserve(qsizetype n, qsizetype textUnits);
    // The same for the import of from's entries.
    void reserveImport(const cVocabList &from);
    void DeleteVocab();
    // Puts with in the place of the count entries from position on (1-based;
    // position NumWords + 1 appends), moving the later entries as needed, and
    // leaves the cursor on position. Undo and Redo use it to take a change back.
    void replaceEntries(qint16 position, qsizetype count, const QList<VocabEntry> &with);
    void Edit(const QString &NewWord, const QString &NewDef, const QString &NewSen);

    // Noting a change as it is made, for its step of Undo: from beginNote on,
    // the list keeps the count it had and the first texts of each entry it
    // had that is edited, and copies the whole list only if entries move or
    // go. takeNote ends it and gives the change, the same ListSplice::between
    // gives for the list before and after; entries appended stay only in the
    // list (ListSplice::insertedInList). So an import, which appends and may
    // correct a few duplicates, costs for Undo what it changed.
    void beginNote();
    ListSplice takeNote();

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

    // One entry of an import, which adds many in a row: Exist(word) and, when
    // that finds nothing, AddVocab, with the word folded and looked up once;
    // turkic is unicodetext::turkicLocale(), asked once for the whole run.
    // Without lookUp the entry is added as AddVocab adds it. Found leaves the
    // cursor on the matching entry, as Exist does; Full is AddVocab's refusal,
    // message and all.
    enum class Imported { Added, Found, Full };
    Imported importEntry(QStringView word, QStringView definition, QStringView sentence, bool lookUp, bool turkic);
    // The same for the entry at position (1-based) of from, a list file
    // being imported: its record is copied as it stands when both lists keep
    // records of their own, and no text of it is made.
    Imported importEntry(const cVocabList &from, qint16 position, bool lookUp, bool turkic);
    // Whether the word of the entry at position (1-based) is empty; makes no
    // text but, in a list with a Unicode trailer, the word.
    bool wordEmpty(qint16 position) const;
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

    // The entries in order, position 1 first (read-only view for walkers and
    // tests). A list just opened makes every text here, once.
    const QList<VocabEntry> &entries() const;
    // The entry at position (1-based), or an empty one off the list; makes no other entry.
    VocabEntry entryAt(qint16 position) const;

private:
    bool cursorOnEntry() const { return CurrentIndex >= 1 && CurrentIndex <= WordCount; }
    QString currentText(int field) const;
    QString boundFileName() const { return m_fileName ? *m_fileName : QString(); }
    void Scramble();

    // A list opened from a file or cleared keeps its entries as the file's
    // records (Loaded: the count and the records, and a Unicode trailer after
    // them, byte for byte) and makes a text when it is asked for, from the
    // trailer when there is one; WordEntries is then empty. Adding, editing and
    // deleting change the records in place. A text the code page cannot hold,
    // a text too long for a record, a change to a list with a trailer, Undo's
    // replacement or a call of entries() makes every entry (materialize), and
    // the list keeps that form until the next open or clear.
    bool holdsRecords() const { return !Loaded.bytes.isNull(); }
    bool editableRecords() const { return holdsRecords() && Loaded.trailer == 0; }
    // Appends the entry to whichever form the list is in and puts the cursor
    // on it; the folded word is the caller's to add.
    void appendEntry(QStringView word, QStringView definition, QStringView sentence);
    void appendEntry(VocabEntry &&entry);
    // The same for a record as it stands, onto records that can take it.
    void appendRecord(QByteArrayView record);
    // importEntry's steps for any form of entry: fold puts its word folded
    // at the end of LowerWords, append adds it, wordText makes its word.
    template <typename Fold, typename Append, typename WordText>
    Imported importFolded(bool lookUp, Fold fold, Append append, WordText wordText);
    void buildIndex();
    void materialize() const;
    void ensureLowerWords();
    // Every entry made and every word folded, before a change.
    void makeEntries();
    qint64 recordEnd(qsizetype index) const;
    // Puts the entry's record in place of the one at index; false, changing
    // nothing, when a text cannot be held as a record's as it stands.
    bool replaceRecord(qsizetype index, const QString &word, const QString &definition, const QString &sentence);
    // Writes WordCount into the records' count.
    void recordsChanged();
    // Hands the entries to another thread to free, leaving the list empty.
    void letGo();
    // Lists shorter than this are freed here: handing them on would cost more.
    static constexpr qsizetype kFreeAsideFrom = 2048;

    // What beginNote keeps.
    struct Note {
        bool on = false;
        qint16 countBefore = 0;
        std::map<qint16, VocabEntry> firstTexts; // by position, up to countBefore
        bool whole = false;                      // entries moved: before is the list as it was
        QList<VocabEntry> before;
    };
    // Edit is about to change the entry at the cursor.
    void noteEdit();
    // Entries are about to move, go or be replaced.
    void noteWhole();
    // The entry at position as it stood when note began (positions up to its
    // countBefore, while entries have only been edited or appended).
    VocabEntry notedEntry(const Note &note, qint16 position) const;
    Note m_note;

    mutable listfile::Records Loaded;
    mutable QList<VocabEntry> WordEntries; // position p is WordEntries[p - 1]
    // Every entry's folded word, one after another in one buffer, so that a
    // list of thousands of words makes no string for each.
    class FoldedWords {
    public:
        qsizetype size() const { return qsizetype(m_spans.size()); }
        QStringView at(qsizetype i) const
        {
            const Span s = m_spans[size_t(i)];
            return QStringView(m_units.constData() + s.start, s.size);
        }
        void append(QStringView lower);
        // Appends text folded as unicodetext::folded folds it.
        void appendFolded(QStringView text, bool turkic);
        // The same for a text given as code page bytes.
        void appendFolded(QByteArrayView codePage, bool turkic);
        void set(qsizetype i, QStringView lower);
        void removeAt(qsizetype i);
        void truncate(qsizetype words);
        void clear();
        // Room for words in all, units 16-bit units of them besides those held.
        void reserve(qsizetype words, qsizetype units = 0);

    private:
        struct Span {
            qsizetype start;
            qsizetype size;
        };
        // Room for units more at the end, the buffer growing by half at least.
        void makeRoom(qsizetype units);
        // Drops the units no word uses any more when they are more than those in use.
        void compactIfSparse();
        QString m_units;
        std::vector<Span> m_spans;
        qsizetype m_unused = 0; // units of words replaced or removed
    };
    FoldedWords LowerWords; // each entry's word folded once, for Exist and SearchWord
    // False from an open until the first lookup: changes meanwhile leave
    // LowerWords alone, and the lookup folds the words as they then stand.
    bool LowerWordsBuilt = true;
    // Where each lowered word stands, so Exist goes straight to the first
    // match (an import tests every new word against the whole list). Built on
    // the first Exist after a load, a clear or a deletion (which moves
    // positions); kept up to date by adding and editing. An open-addressed
    // table holds each distinct lowered word's hash and its first and last
    // positions (the word itself is LowerWords' at the first), and NextSame
    // links each position to the next one with the same word, in ascending
    // order. A look-up compares texts only where the hashes agree.
    struct WordSlot {
        quint32 hash = 0;
        qint16 first = 0; // 0: a free slot
        qint16 last = 0;
    };
    void indexWord(QStringView lower, qint16 position, bool add);
    // The slot of lower, or the free slot where it would go.
    qsizetype findSlot(QStringView lower, quint32 hash) const;
    // Room for words distinct lowered words, the table at most half full.
    void reserveSlots(qsizetype words);
    // Shows the limit message and says true when the list holds MaxWords already.
    bool refusedAsFull() const;
    void eraseSlot(qsizetype slot);
    void dropIndex();
    std::vector<WordSlot> IndexSlots; // a power of two long, or empty
    std::vector<qint16> NextSame;     // position p's next at p - 1; 0 ends
    qsizetype IndexWords = 0;         // slots in use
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
