#include "wordimport.h"

#include "difreader.h"
#include "dlgwordexist.h"
#include "kvtmlreader.h"
#include "module1.h"
#include "numbertext.h"
#include "recordlimit.h"
#include "textreader.h"
#include "toolkit.h"
#include "unicodetext.h"
#include "wholefile.h"

#include <QCoreApplication>

namespace wordimport {
namespace {

// Larger than any file of 32767 words; a wrong pick in the dialog cannot exhaust memory.
constexpr qint64 kMaxImportBytes = 64 * 1024 * 1024;

void clearAnswers()
{
    Module1 &m = Module1::get();
    m.AddAnyway = false;
    m.YesToAll = false;
    m.NoToAll = false;
    m.StopImport = false;
    m.ImportCount = 0;
}

// The texts of the entry being imported, as views; a text cut to fit a list
// file stands in held.
struct Incoming {
    QString word;
    QStringView definition;
    QStringView sentence;
    QString held[2];
};

// The dialog and the list's own AddVocab take the entry from ImportWord,
// ImportDef and ImportSen; a plain addition needs no copy there.
void setImportTexts(const Incoming &e)
{
    Module1 &m = Module1::get();
    m.ImportWord = e.word;
    m.ImportDef = e.definition.toString();
    m.ImportSen = e.sentence.toString();
}

void counted(cVocabList::Imported result)
{
    Module1 &m = Module1::get();
    if (result == cVocabList::Imported::Full) {
        // The list is full and said so; every further word would be refused too.
        m.StopImport = true;
        return;
    }
    ++m.ImportCount;
    m.ListChanged = true;
}

// One incoming entry.
void processEntry(const Incoming &e, bool turkic, QWidget *owner)
{
    Module1 &m = Module1::get();
    if (m.CurrentList.NumWords() >= MaxWords || m.YesToAll) {
        // A full list refuses with its message, which ends the import.
        counted(m.CurrentList.importEntry(e.word, e.definition, e.sentence, false, turkic));
        return;
    }
    const cVocabList::Imported result = m.CurrentList.importEntry(e.word, e.definition, e.sentence, true, turkic);
    if (result != cVocabList::Imported::Found) {
        counted(result);
        return;
    }
    // The matching entry is now the list's current word, which the dialog shows.
    if (!m.NoToAll) {
        setImportTexts(e);
        dlgWordExist dialog(owner);
        toolkit().showModal(dialog);
    }
    if (m.AddAnyway || m.YesToAll) {
        if (m.NoToAll)
            setImportTexts(e);
        counted(m.CurrentList.AddVocab(m.ImportWord, m.ImportDef, m.ImportSen) ? cVocabList::Imported::Added
                                                                               : cVocabList::Imported::Full);
    }
}

// The longest start of text a list file holds, in held, when text is longer; true then.
bool cutToFit(QStringView &text, QString &held)
{
    // No character takes more than three bytes for each of its UTF-16 units.
    if (text.size() * 3 <= recordlimit::kMaxTextBytes)
        return false;
    held = text.toString();
    if (!recordlimit::cutToFit(held))
        return false;
    text = held;
    return true;
}

// An entry's word as a string of its own, shared when it is one already.
QString wordOf(const textreader::EntryView &e)
{
    return e.word.toString();
}

QString wordOf(const VocabEntry &e)
{
    return e.Word;
}

textreader::EntryView viewOf(const textreader::EntryView &e)
{
    return e;
}

textreader::EntryView viewOf(const VocabEntry &e)
{
    return {e.Word, e.Definition, e.Sentence};
}

// Imports entries one after another until they run out or an answer stops it;
// returns how many of their texts had to be cut to fit a list file.
template <typename Entry>
int processAll(const QList<Entry> &entries, bool skipEmptyWords, QWidget *owner)
{
    Module1 &m = Module1::get();
    qsizetype units = 0;
    for (const Entry &entry : entries) {
        const textreader::EntryView e = viewOf(entry);
        units += e.word.size() + e.definition.size() + e.sentence.size();
    }
    m.CurrentList.reserve(qMin<qsizetype>(m.CurrentList.NumWords() + entries.size(), MaxWords), units);
    const bool turkic = unicodetext::turkicLocale();
    int cut = 0;
    Incoming in;
    for (qsizetype i = 0; i < entries.size() && !m.StopImport; ++i) {
        const textreader::EntryView e = viewOf(entries.at(i));
        if (skipEmptyWords && e.word.isEmpty())
            continue;
        QStringView word = e.word;
        QString heldWord;
        if (cutToFit(word, heldWord)) {
            ++cut;
            in.word = std::move(heldWord);
        } else {
            in.word = wordOf(entries.at(i));
        }
        in.definition = e.definition;
        in.sentence = e.sentence;
        cut += cutToFit(in.definition, in.held[0]);
        cut += cutToFit(in.sentence, in.held[1]);
        processEntry(in, turkic, owner);
    }
    return cut;
}

// The import of entries from the first answer to the closing messages.
template <typename Entry>
void importAll(const QList<Entry> &entries, bool skipEmptyWords, QWidget *owner, const QString &note)
{
    clearAnswers();
    const int cut = processAll(entries, skipEmptyWords, owner);
    // The list with its imported words is another list than before.
    if (Module1::get().ImportCount > 0)
        Module1::get().CurrentList.NewGeneration();
    if (cut > 0)
        toolkit().msgBox(
            cut == 1 ? QCoreApplication::translate("wordimport", "1 text was longer than a word list file can hold "
                                                                 "(%1 bytes) and cut to that length.")
                           .arg(recordlimit::kMaxTextBytes)
                     : QCoreApplication::translate("wordimport", "%1 texts were longer than a word list file can "
                                                                 "hold (%2 bytes) and cut to that length.")
                           .arg(cut)
                           .arg(recordlimit::kMaxTextBytes),
            MsgButtons::OK);
    if (!note.isEmpty())
        toolkit().msgBox(note, MsgButtons::OK);
    toolkit().msgBox(QCoreApplication::translate("wordimport", "%1 words added")
                         .arg(displayNumber(Module1::get().ImportCount)),
                     MsgButtons::OK);
}

} // namespace

void importEntries(const QList<VocabEntry> &entries, bool skipEmptyWords, QWidget *owner, const QString &note)
{
    importAll(entries, skipEmptyWords, owner, note);
}

void importEntries(const QList<textreader::EntryView> &entries, bool skipEmptyWords, QWidget *owner,
                   const QString &note)
{
    importAll(entries, skipEmptyWords, owner, note);
}

namespace {

// The file's bytes for a text import, or false with the user told why not.
bool readText(const QString &path, QByteArray &bytes)
{
    QString reason;
    if (!wholefile::read(path, kMaxImportBytes, bytes, reason)) {
        cannotImport(path, reason);
        return false;
    }
    if (textreader::looksBinary(bytes)) {
        cannotImport(path, QCoreApplication::translate("wordimport", "it is not a plain text file (save it as text in "
                                                                     "UTF-8 or Windows-1252)"));
        return false;
    }
    return true;
}

} // namespace

void cannotImport(const QString &path, const QString &reason)
{
    toolkit().msgBox(QCoreApplication::translate("wordimport", "Cannot import \"%1\": %2. No words were imported.")
                         .arg(path, reason),
                     MsgButtons::OK);
}

void ImportListFile(const QString &path, QWidget *owner)
{
    Module1 &m = Module1::get();
    clearAnswers();
    m.ImportList.setCurrentWord(1);

    if (!m.ImportList.OpenFile(path)) {
        toolkit().msgBox(QCoreApplication::translate("wordimport", "%1 No words were imported.")
                             .arg(m.ImportList.LastError()),
                         MsgButtons::OK);
        return;
    }

    if (m.CurrentList.NumWords() > MaxWords) {
        toolkit().msgBox(QCoreApplication::translate("wordimport", "Cannot import any more words. Maximum number of "
                                                                   "words=%1")
                             .arg(displayNumber(MaxWords)),
                         MsgButtons::OK);
        return;
    }
    if (int(m.CurrentList.NumWords()) + int(m.ImportList.NumWords()) > MaxWords) {
        toolkit().msgBox(QCoreApplication::translate("wordimport", "Cannot import words because this will exceed "
                                                                   "maximum number of words. Maximum number of "
                                                                   "words=%1")
                             .arg(displayNumber(MaxWords)),
                         MsgButtons::OK);
        return;
    }

    m.CurrentList.reserve(m.CurrentList.NumWords() + m.ImportList.NumWords());
    const bool turkic = unicodetext::turkicLocale();
    Incoming in;
    while (m.ImportList.CurrentWord() <= m.ImportList.NumWords() && !m.StopImport) {
        // One entry made at a time: a list just read makes its texts when asked.
        VocabEntry e = m.ImportList.entryAt(m.ImportList.CurrentWord());
        if (!e.Word.isEmpty()) {
            in.word = std::move(e.Word);
            in.held[0] = std::move(e.Definition);
            in.held[1] = std::move(e.Sentence);
            in.definition = in.held[0];
            in.sentence = in.held[1];
            processEntry(in, turkic, owner);
        }
        m.ImportList.setCurrentWord(static_cast<qint16>(m.ImportList.CurrentWord() + 1));
    }
    toolkit().msgBox(QCoreApplication::translate("wordimport", "%1 words imported").arg(displayNumber(m.ImportCount)),
                     MsgButtons::OK);
}

bool ReadDifLines(const QString &path)
{
    Module1 &m = Module1::get();
    m.DifLines.clear();
    QByteArray bytes;
    if (!readText(path, bytes))
        return false;
    QString reason;
    if (!difreader::splitLines(textreader::decode(bytes), m.DifLines, reason)) {
        cannotImport(path, reason);
        return false;
    }
    return true;
}

void ImportDifFile(const QString &path, QWidget *owner)
{
    // The records are views into the file's text, not strings of their own:
    // only the texts the list keeps are made.
    Module1::get().DifLines.clear();
    QByteArray bytes;
    if (!readText(path, bytes))
        return;
    const QString text = textreader::decode(bytes);
    bytes = QByteArray();
    // The whole file is read before the first word goes in, so a damaged file adds nothing.
    difreader::TableViews table;
    QString reason;
    if (!difreader::read(text, table, reason)) {
        cannotImport(path, reason);
        return;
    }
    importEntries(table.records, false, owner);
}

namespace {

// What the user is told when rows held more than the three columns an entry has.
QString widerNote(const QString &path, qsizetype wider)
{
    return wider == 0 ? QString()
        : wider == 1 ? QCoreApplication::translate("wordimport", "1 row of \"%1\" held more than three columns; only "
                                                                 "the first three (word, definition, sentence) were "
                                                                 "imported, the others were left out.")
                           .arg(path)
                     : QCoreApplication::translate("wordimport", "%1 rows of \"%2\" held more than three columns; "
                                                                 "only the first three (word, definition, sentence) "
                                                                 "were imported, the others were left out.")
                           .arg(QString::number(wider), path);
}

} // namespace

// A text file's rows as entries; as in a word list, a row without a word is
// no entry. Anki's text, when the file opens with its header lines; else the
// program's own.
void ImportTabFile(const QString &path, QWidget *owner)
{
    QByteArray bytes;
    if (!readText(path, bytes))
        return;
    textreader::Entries file;
    {
        const QString text = textreader::decode(bytes);
        bytes = QByteArray();
        QList<QStringList> rows;
        if (textreader::ankiRows(text, rows)) {
            importEntries(textreader::entriesOf(rows), true, owner, widerNote(path, textreader::rowsWithMoreColumns(rows)));
            return;
        }
        textreader::tabEntries(text, file);
    }
    importEntries(file.entries, true, owner, widerNote(path, file.wider));
}

void ImportCsvFile(const QString &path, QWidget *owner)
{
    QByteArray bytes;
    if (!readText(path, bytes))
        return;
    textreader::Entries file;
    textreader::csvEntries(bytes, file);
    bytes = QByteArray();
    importEntries(file.entries, true, owner, widerNote(path, file.wider));
}

void ImportKvtmlFile(const QString &path, QWidget *owner)
{
    QByteArray bytes;
    QString reason;
    if (!wholefile::read(path, kMaxImportBytes, bytes, reason)) {
        cannotImport(path, reason);
        return;
    }
    // The whole file is read before the first word goes in, so a damaged file adds nothing.
    const kvtmlreader::Result file = kvtmlreader::read(bytes);
    if (!file.read) {
        cannotImport(path, file.reason);
        return;
    }
    importEntries(file.entries, true, owner);
}

} // namespace wordimport
