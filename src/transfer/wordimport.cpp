#include "wordimport.h"

#include "difreader.h"
#include "dlgwordexist.h"
#include "kvtmlreader.h"
#include "module1.h"
#include "numbertext.h"
#include "recordlimit.h"
#include "textreader.h"
#include "toolkit.h"
#include "wholefile.h"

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

void addEntry()
{
    Module1 &m = Module1::get();
    if (!m.CurrentList.AddVocab(m.ImportWord, m.ImportDef, m.ImportSen)) {
        // The list is full and said so; every further word would be refused too.
        m.StopImport = true;
        return;
    }
    ++m.ImportCount;
    m.ListChanged = true;
}

// One incoming entry, from ImportWord, ImportDef and ImportSen.
void processEntry(QWidget *owner)
{
    Module1 &m = Module1::get();
    if (m.CurrentList.NumWords() >= MaxWords) {
        addEntry(); // refused with the list's message, which ends the import
        return;
    }
    if (m.YesToAll) {
        addEntry();
        return;
    }
    if (!m.CurrentList.Exist(m.ImportWord, 1)) {
        addEntry();
        return;
    }
    // The matching entry is now the list's current word, which the dialog shows.
    if (!m.NoToAll) {
        dlgWordExist dialog(owner);
        toolkit().showModal(dialog);
    }
    if (m.AddAnyway || m.YesToAll)
        addEntry();
}

// Imports entries one after another until they run out or an answer stops it;
// returns how many of their texts had to be cut to fit a list file.
int processAll(const QList<VocabEntry> &entries, bool skipEmptyWords, QWidget *owner)
{
    Module1 &m = Module1::get();
    m.CurrentList.reserve(qMin<qsizetype>(m.CurrentList.NumWords() + entries.size(), MaxWords));
    int cut = 0;
    for (qsizetype i = 0; i < entries.size() && !m.StopImport; ++i) {
        const VocabEntry &e = entries.at(i);
        if (skipEmptyWords && e.Word.isEmpty())
            continue;
        m.ImportWord = e.Word;
        m.ImportDef = e.Definition;
        m.ImportSen = e.Sentence;
        for (QString *text : {&m.ImportWord, &m.ImportDef, &m.ImportSen})
            cut += recordlimit::cutToFit(*text);
        processEntry(owner);
    }
    return cut;
}

// The file's bytes for a text import, or false with the user told why not.
bool readText(const QString &path, QByteArray &bytes)
{
    QString reason;
    if (!wholefile::read(path, kMaxImportBytes, bytes, reason)) {
        cannotImport(path, reason);
        return false;
    }
    if (textreader::looksBinary(bytes)) {
        cannotImport(path, QStringLiteral("it is not a plain text file (save it as text in UTF-8 or Windows-1252)"));
        return false;
    }
    return true;
}

} // namespace

void importEntries(const QList<VocabEntry> &entries, bool skipEmptyWords, QWidget *owner, const QString &note)
{
    clearAnswers();
    const int cut = processAll(entries, skipEmptyWords, owner);
    // The list with its imported words is another list than before.
    if (Module1::get().ImportCount > 0)
        Module1::get().CurrentList.NewGeneration();
    if (cut > 0)
        toolkit().msgBox(
            (cut == 1 ? QStringLiteral("1 text was") : QStringLiteral("%1 texts were").arg(cut))
                + QStringLiteral(" longer than a word list file can hold (%1 bytes) and cut to that length.")
                      .arg(recordlimit::kMaxTextBytes),
            MsgButtons::OK);
    if (!note.isEmpty())
        toolkit().msgBox(note, MsgButtons::OK);
    toolkit().msgBox(displayNumber(Module1::get().ImportCount) + QStringLiteral(" words added"), MsgButtons::OK);
}

void cannotImport(const QString &path, const QString &reason)
{
    toolkit().msgBox(QStringLiteral("Cannot import \"%1\": %2. No words were imported.").arg(path, reason),
                     MsgButtons::OK);
}

void ImportListFile(const QString &path, QWidget *owner)
{
    Module1 &m = Module1::get();
    clearAnswers();
    m.ImportList.setCurrentWord(1);

    if (!m.ImportList.OpenFile(path)) {
        toolkit().msgBox(m.ImportList.LastError() + QStringLiteral(" No words were imported."), MsgButtons::OK);
        return;
    }

    if (m.CurrentList.NumWords() > MaxWords) {
        toolkit().msgBox(QStringLiteral("Cannot import any more words. Maximum number of words=") + displayNumber(MaxWords),
                         MsgButtons::OK);
        return;
    }
    if (int(m.CurrentList.NumWords()) + int(m.ImportList.NumWords()) > MaxWords) {
        toolkit().msgBox(QStringLiteral("Cannot import words because this will exceed maximum number of words. "
                                        "Maximum number of words=")
                             + displayNumber(MaxWords),
                         MsgButtons::OK);
        return;
    }

    m.CurrentList.reserve(m.CurrentList.NumWords() + m.ImportList.NumWords());
    while (m.ImportList.CurrentWord() <= m.ImportList.NumWords() && !m.StopImport) {
        // One entry made at a time: a list just read makes its texts when asked.
        VocabEntry e = m.ImportList.entryAt(m.ImportList.CurrentWord());
        if (!e.Word.isEmpty()) {
            m.ImportWord = std::move(e.Word);
            m.ImportDef = std::move(e.Definition);
            m.ImportSen = std::move(e.Sentence);
            processEntry(owner);
        }
        m.ImportList.setCurrentWord(static_cast<qint16>(m.ImportList.CurrentWord() + 1));
    }
    toolkit().msgBox(displayNumber(m.ImportCount) + QStringLiteral(" words imported"), MsgButtons::OK);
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
    // The lines are views into the file's text, not strings of their own: only
    // the cells' texts are made.
    Module1::get().DifLines.clear();
    QByteArray bytes;
    if (!readText(path, bytes))
        return;
    const QString text = textreader::decode(bytes);
    bytes = QByteArray();
    difreader::LineViews lines;
    QString reason;
    if (!difreader::splitLines(text, lines, reason)) {
        cannotImport(path, reason);
        return;
    }
    // The whole file is read before the first word goes in, so a damaged file adds nothing.
    difreader::Table table;
    if (!difreader::parse(lines.lines, table, reason)) {
        cannotImport(path, reason);
        return;
    }
    lines = {};
    importEntries(table.records, false, owner);
}

namespace {

// A text file's rows, split by rowsOf, as entries; as in a word list, a row
// without a word is no entry.
void importTextRows(const QString &path, QList<QStringList> (*rowsOf)(const QString &), QWidget *owner)
{
    QByteArray bytes;
    if (!readText(path, bytes))
        return;
    const QList<QStringList> rows = rowsOf(textreader::decode(bytes));
    const qsizetype wider = textreader::rowsWithMoreColumns(rows);
    const QString note = wider == 0 ? QString()
        : (wider == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(wider))
            + QStringLiteral(" of \"%1\" held more than three columns; only the first three (word, "
                             "definition, sentence) were imported, the others were left out.")
                  .arg(path);
    importEntries(textreader::entriesOf(rows), true, owner, note);
}

} // namespace

// Anki's text, when the file opens with its header lines; else the program's own.
QList<QStringList> tabFileRows(const QString &text)
{
    QList<QStringList> rows;
    if (!textreader::ankiRows(text, rows))
        rows = textreader::tabRows(text);
    return rows;
}

void ImportTabFile(const QString &path, QWidget *owner)
{
    importTextRows(path, tabFileRows, owner);
}

void ImportCsvFile(const QString &path, QWidget *owner)
{
    importTextRows(path, textreader::csvRows, owner);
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
