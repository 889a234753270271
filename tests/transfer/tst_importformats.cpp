/*
 * Checks reading of DIF, tab and CSV files into entries and writing of the text file, by feeding
 * byte strings and saved fixtures to the readers and comparing texts, counts and refusal reasons.
 * Qt Test runs a slot once for each row its _data partner adds, and each run builds its own tables
 * and strings, so no state passes between tests. DIF bytes go through parseDif, which reads them
 * two ways and fails when the two differ. Tab and CSV bytes are read as rows and, in one test,
 * also through the import's scanners, which must agree with the rows. Writing is checked by its
 * exact bytes or its byte-order mark, and then by reading the result back.
 */
#include "codepage1252.h"
#include "difbuilder.h"
#include "difreader.h"
#include "textfile.h"
#include "textreader.h"

#include <QFile>
#include <QTest>

using Rows = QList<QStringList>;
using Entries = QList<VocabEntry>;

namespace {

// QVERIFY returns with no value and so does not fit a helper that returns bytes; a missing fixture
// ends the whole run through qFatal instead.
QByteArray fixture(const QString &name)
{
    QFile f(QFINDTESTDATA("fixtures/" + name));
    // Opened without QIODevice::Text, so the CR LF pairs of the fixture reach the reader as they
    // stand. QFINDTESTDATA gives an empty path for a file it cannot find, and the open then fails
    // here too.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(name));
    return f.readAll();
}

// The four rows of the sheet every spreadsheet fixture was saved from.
const Entries kSheet{
    {"cat", "a small animal", "The cat sleeps."},
    {QStringLiteral("café"), "a place, for coffee", "He said \"hello\"."},
    {"verse", "first line\nsecond line", ""},
    {"seven", "7", "Seven days."},
};

// The file read as its lines and then its records, and checked against the
// import's one pass over it, which must give the same in every part; so each
// test of a DIF file tests both readings.
bool parseDif(const QByteArray &bytes, difreader::Table &table, QString &reason)
{
    // The one pass gives views into this string, so it has to live until they are copied below.
    const QString text = textreader::decode(bytes);
    QStringList lines;
    // parse runs only on lines that splitLines accepted. After a failed split the table keeps the
    // values the caller made it with, and the one pass must leave its own views equal to those.
    // Callers hand in a fresh table and an empty reason.
    const bool read = difreader::splitLines(text, lines, reason) && difreader::parse(lines, table, reason);
    difreader::TableViews views;
    QString onePassReason;
    const bool onePass = difreader::read(text, views, onePassReason);
    // Copied into plain entries so that the comparison is by text, in the same type as
    // table.records.
    Entries records;
    for (const textreader::EntryView &e : std::as_const(views.records))
        records.append(VocabEntry{e.word.toString(), e.definition.toString(), e.sentence.toString()});
    // This runs on refusals as well: both readings must give the same reason, the same records and
    // the same header numbers, not merely both fail.
    if (onePass != read || onePassReason != reason || records != table.records || views.swapped != table.swapped
        || views.cellCount != table.cellCount || views.recordGuard != table.recordGuard) {
        // A disagreement returns false just as a refusal does. The tests that expect a refusal
        // therefore compare the reason too, or a disagreement would pass for the refusal they
        // want.
        reason = QStringLiteral("the one pass reads it otherwise: %1 records, %2").arg(records.size()).arg(onePassReason);
        return false;
    }
    return read;
}

} // namespace

// Reading the files of other programs (DIF, text, CSV) and writing the text file.
class tst_ImportFormats : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spreadsheetDifFilesReadWhole_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Calc, Windows-1252") << "calc-1252.dif";
        QTest::newRow("Calc, UTF-8, doubled quotes") << "calc-utf8.dif";
        QTest::newRow("Gnumeric, UTF-8, quotes as they stand") << "gnumeric.dif";
    }
    void spreadsheetDifFilesReadWhole()
    {
        QFETCH(QString, file);
        difreader::Table table;
        QString reason;
        QVERIFY2(parseDif(fixture(file), table, reason), qPrintable(reason));
        QCOMPARE(table.records, kSheet);
        // Their line 5 counts the columns and line 8 the rows.
        QVERIFY(table.swapped);
        QCOMPARE(table.cellCount, 3);
        QCOMPARE(table.recordGuard, 4);
    }

    void firstLayoutReadsAsItAlwaysDid_data()
    {
        QTest::addColumn<int>("line5");
        QTest::addColumn<int>("line8");
        QTest::addColumn<Rows>("records");
        QTest::addColumn<Entries>("expected");
        const Rows three{{"cat", "a small animal", "The cat sleeps."}, {"dog", "a pet", "It barks."}};
        QTest::newRow("cell count 3") << 2 << 3 << three
                                      << Entries{{"cat", "a small animal", "The cat sleeps."}, {"dog", "a pet", "It barks."}};
        QTest::newRow("cell count 2") << 2 << 2 << Rows{{"cat", "a small animal"}, {"dog", "a pet"}}
                                      << Entries{{"cat", "a small animal", ""}, {"dog", "a pet", ""}};
        QTest::newRow("cell count 1") << 2 << 1 << Rows{{"cat"}, {"dog"}} << Entries{{"cat", "", ""}, {"dog", "", ""}};
        // A count of 4 does not read the first three cells: of cat, a, b, c only the word is kept.
        QTest::newRow("cell count 4 reads words only")
            << 1 << 4 << Rows{{"cat", "a", "b", "c"}} << Entries{{"cat", "", ""}};
        QTest::newRow("empty first cell is a record") << 1 << 3 << Rows{{"", "no word", "s"}} << Entries{{"", "no word", "s"}};
        QTest::newRow("doubled quote is one") << 1 << 2 << Rows{{"say", "\"\"hi\"\" twice"}}
                                              << Entries{{"say", "\"hi\" twice", ""}};
        // A guard of 0 gives no records although two follow in the data, and that is a success
        // with an empty table, not a refusal.
        QTest::newRow("line 5 holds 0") << 0 << 3 << three << Entries{};
        QTest::newRow("no record") << 1 << 3 << Rows{} << Entries{};
        // The first record holds one cell of the three promised. The next record's mark ends it,
        // its other fields stay empty, and dog still reads whole. A record cut short by the end of
        // the text is refused instead, as recordEdges shows.
        QTest::newRow("short record leaves fields empty")
            << 2 << 3 << Rows{{"cat"}, {"dog", "a pet", "It barks."}}
            << Entries{{"cat", "", ""}, {"dog", "a pet", "It barks."}};
    }
    void firstLayoutReadsAsItAlwaysDid()
    {
        QFETCH(int, line5);
        QFETCH(int, line8);
        QFETCH(Rows, records);
        difreader::Table table;
        QString reason;
        QVERIFY2(parseDif(difFile(line5, line8, records), table, reason), qPrintable(reason));
        QTEST(table.records, "expected");
        QVERIFY(!table.swapped);
    }

    void lineEndsOfEveryKind_data()
    {
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR") << QByteArray("\r");
    }
    void lineEndsOfEveryKind()
    {
        QFETCH(QByteArray, end);
        difreader::Table table;
        QString reason;
        QVERIFY(parseDif(difFile(1, 2, {{"cat", "a small animal"}}, end.constData()), table, reason));
        QCOMPARE(table.records, (Entries{{"cat", "a small animal", ""}}));
    }

    // Where a text ends when a doubled quote stands before a line end: the next
    // line decides, so both ways of writing quotes read right.
    void quotedTextsOverLineEnds_data()
    {
        // The cell is given raw, with its outer quotes, because the rows differ in just how those
        // quotes are written.
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QString>("expected");
        // The line ends in two quotes: the first belongs to the text and the second closes it,
        // since the line that follows is the next mark of the data. In the row for a doubled quote
        // before a line break, the same two quotes are one quote of the text, because the next
        // line is b and a closing quote, which starts no cell.
        QTest::newRow("text ending in a bare quote") << QByteArray("\"say \"hi\"\"") << "say \"hi\"";
        QTest::newRow("text ending in a doubled quote") << QByteArray("\"say \"\"hi\"\"\"") << "say \"hi\"";
        QTest::newRow("doubled quote before a line break") << QByteArray("\"a \"\"\nb\"") << "a \"\nb";
        QTest::newRow("CR LF inside the text") << QByteArray("\"one\r\ntwo\"") << "one\ntwo";
        QTest::newRow("doubled quote before a line in capitals")
            << QByteArray("\"a \"\"\nAB\nc\"") << "a \"\nAB\nc";
        // Inside quotes a line reading EOD is text and must not end the data.
        QTest::newRow("a line reading EOD inside") << QByteArray("\"x\nEOD\ny\"") << "x\nEOD\ny";
    }
    void quotedTextsOverLineEnds()
    {
        QFETCH(QByteArray, cell);
        // The @ cell holds a place. It is replaced together with the quotes around it, so the
        // row's own quotes are the only ones in the file.
        QByteArray bytes = difFile(1, 2, {{"w", "@"}}, "\n");
        bytes.replace("\"@\"", cell);
        difreader::Table table;
        QString reason;
        QVERIFY2(parseDif(bytes, table, reason), qPrintable(reason));
        // Checked before at(0) below, which needs a record to be there; QCOMPARE leaves the test
        // when it fails.
        QCOMPARE(table.records.size(), 1);
        QTEST(table.records.at(0).Definition, "expected");
    }

    // A text that ends in a doubled quote right before a line end, in a file
    // laid out as today's spreadsheets write it (line 5 the cells, line 8 the
    // records): every record keeps its three fields, whichever way the text
    // has to be read, or the file is refused; no field is dropped unsaid.
    void doubledQuoteAtALineEnd_data()
    {
        QTest::addColumn<QString>("written");  // the definition of the first record, as the file holds it
        QTest::addColumn<QString>("expected"); // as it is read
        QTest::addColumn<bool>("shortRecord"); // the second record lacks its sentence
        QTest::newRow("a digit and a comma after it")
            << "He said \"\"stop\"\"\n1, then go" << "He said \"stop\"\n1, then go" << false;
        // Ending the text at the doubled quote would make 1,0 a type line and the line with more
        // its value, which gives the record four cells: w1, the definition, more and s1. Reading
        // on gives the three the header promises.
        QTest::newRow("a type line after it inside the text")
            << "say \"\"hi\"\"\n1,0\nmore" << "say \"hi\"\n1,0\nmore" << false;
        QTest::newRow("a numeric type line after it inside the text")
            << "say \"\"hi\"\"\n0,7\nV" << "say \"hi\"\n0,7\nV" << false;
        // The opposite case: here the 1,0 that follows is the type line of s1. Reading on would
        // draw it and the sentence into the definition and leave the record short of its three
        // cells.
        QTest::newRow("the real type line after it, quotes as they stand")
            << "say \"hi\"" << "say \"hi\"" << false;
        QTest::newRow("a line in capitals after it") << "a \"\"\nSTOP\nb" << "a \"\nSTOP\nb" << false;
        // The line "1, then go" begins like a type line but is none, so the text goes on whatever
        // the cell counts say, and the two cells of w2 cause no refusal.
        QTest::newRow("a short record elsewhere") << "He said \"\"stop\"\"\n1, then go"
                                                  << "He said \"stop\"\n1, then go" << true;
    }
    void doubledQuoteAtALineEnd()
    {
        QFETCH(QString, written);
        QFETCH(QString, expected);
        QFETCH(bool, shortRecord);
        // difFile puts a cell between quotes without doubling the quotes inside it, so the written
        // column has to hold them as the file should.
        const Rows records{{"w1", written, "s1"},
                           shortRecord ? QStringList{"w2", "d2"} : QStringList{"w2", "d2", "s2"},
                           {"w3", "d3", "s3"},
                           {"w4", "d4", "s4"}};
        // Both line ends are tried because the choice depends on the line after the quote, which
        // has to be recognised with and without a CR.
        for (const char *end : {"\r\n", "\n"}) {
            QByteArray bytes = difFile(3, 4, records, end);
            // With CR LF this also turns the ends difFile wrote into CR CR LF, which the next
            // replace brings back to CR LF. With LF both replaces change nothing. The order
            // matters.
            bytes.replace("\n", end); // the line breaks inside the text too
            bytes.replace("\r\r\n", "\r\n");
            difreader::Table table;
            QString reason;
            QVERIFY2(parseDif(bytes, table, reason), qPrintable(reason));
            QVERIFY(table.swapped);
            QCOMPARE(table.cellCount, 3);
            // The expected definition keeps LF in both rounds, since a CR LF inside a quoted text
            // reads as one LF.
            const Entries wanted{{"w1", expected, "s1"}, {"w2", "d2", shortRecord ? "" : "s2"}, {"w3", "d3", "s3"},
                                 {"w4", "d4", "s4"}};
            QCOMPARE(table.records, wanted);
        }
    }
    // Two of these definitions have a line after a doubled quote that begins like a type line, "1,
    // then go" and "1,0". Taking either for a cell's type would end the definition at the quote
    // and shift the cells after it.
    void calcTextsEndingInADoubledQuote()
    {
        difreader::Table table;
        QString reason;
        QVERIFY2(parseDif(fixture("calc-quotes.dif"), table, reason), qPrintable(reason));
        QCOMPARE(table.records, (Entries{{"stop", "He said \"stop\"\n1, then go", "Stop at the line."},
                                         {"go", "to move on", "Go on, please."},
                                         {"wait", "to stay \"put\"\n1,0", "Wait here."}}));
    }
    void doubledQuoteInTheHeaderBeforeASectionName()
    {
        QByteArray bytes = difFile(3, 1, {{"w1", "d1", "s1"}});
        bytes.replace("0,1\r\n\"\"\r\nTUPLES", "0,1\r\n\"my \"\"list\"\"\r\nTUPLES");
        difreader::Table table;
        QString reason;
        QVERIFY2(parseDif(bytes, table, reason), qPrintable(reason));
        QCOMPARE(table.records, (Entries{{"w1", "d1", "s1"}}));
    }
    // The line after the doubled quote is a real type line, so the cell counts have to decide.
    // Ending the text there gives w1 three cells and reading on takes its sentence away, but w2
    // has two cells in either case, so neither reading fits.
    void doubledQuoteReadNeitherWayIsRefused()
    {
        // Quotes as they stand ("a "" is the text a "), and a record short of a
        // cell: no reading gives every record its three cells.
        QByteArray bytes = difFile(3, 3, {{"w1", "a \"", "s1"}, {"w2", "d2"}, {"w3", "d3", "s3"}});
        difreader::Table table;
        QString reason;
        QVERIFY(!parseDif(bytes, table, reason));
        QCOMPARE(reason, QString("a quoted text ends in a doubled quote at a line end, and neither way of reading "
                                 "it gives every record the cells the file's header promises"));
    }

    // Where a record stops being read cell by cell: at the text's end, and
    // past the cells the count reads, where the scan for the next record
    // looks at every line.
    void recordEdges_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Entries>("expected");
        QTest::addColumn<QString>("reason");
        const Rows two{{"cat", "a small animal", "The cat sleeps."}, {"dog", "a pet", "It barks."}};
        const QByteArray full = difFile(2, 3, two, "\n");
        // Everything up to the mark that ends the data: 12 header lines and 8 for each record (two
        // for its mark, two for each of its three cells), 28 lines in all.
        const QByteArray lastCell = full.left(full.indexOf("-1,0\nEOD"));
        const Entries both{{"cat", "a small animal", "The cat sleeps."}, {"dog", "a pet", "It barks."}};
        QTest::newRow("text ends after the last cell") << lastCell << both << QString();
        // The dangling type line comes after dog's three cells are complete, so nothing is missing
        // from a record and the file is accepted.
        QTest::newRow("text ends in a type line with no value") << lastCell + "1,0\n" << both << QString();
        QTest::newRow("text ends in a record's mark after a full record")
            << lastCell + "BOT\n" << Entries{} << "the record that starts on line 29 ends before its 3 cells";
        QTest::newRow("text ends a cell short")
            << lastCell.left(lastCell.lastIndexOf("1,0")) << Entries{}
            << "the record that starts on line 22 ends before its 3 cells";
        QByteArray marks = difFile(5, 1, {{"w", "BOT", "x"}}, "\n");
        marks.replace("\"BOT\"", "BOT");
        QTest::newRow("a mark in a cell past the ones read starts a record")
            << marks << Entries{{"w", "", ""}, {"x", "", ""}} << QString();
        QTest::newRow("the cell count taken from line 5 by a later record")
            << difFile(2, 2, {{"cat"}, {"dog", "a pet", "It barks."}}, "\n")
            << Entries{{"cat", "", ""}, {"dog", "a pet", ""}} << QString();
        QTest::newRow("no record read when the count is 0, however wide")
            << difFile(0, 1, {{"a", "b", "c", "d"}}, "\n") << Entries{} << QString();
    }
    void recordEdges()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        difreader::Table table;
        QString why;
        // A row with an empty reason is one that must be read; the others must be refused for
        // exactly that reason.
        QCOMPARE(parseDif(bytes, table, why), reason.isEmpty());
        QCOMPARE(why, reason);
        QTEST(table.records, "expected");
    }

    void numbersAreSwappedOnlyWhenTheCellsSaySo_data()
    {
        QTest::addColumn<int>("line5");
        QTest::addColumn<int>("line8");
        QTest::addColumn<int>("cells");
        QTest::addColumn<bool>("swapped");
        QTest::newRow("line 8 counts the cells") << 3 << 2 << 2 << false;
        QTest::newRow("line 5 counts the cells") << 2 << 3 << 2 << true;
        QTest::newRow("both equal") << 2 << 2 << 2 << false;
        QTest::newRow("neither") << 5 << 7 << 2 << false;
    }
    void numbersAreSwappedOnlyWhenTheCellsSaySo()
    {
        QFETCH(int, line5);
        QFETCH(int, line8);
        QFETCH(int, cells);
        difreader::Table table;
        QString reason;
        const QStringList record = QStringList{"a", "b", "c"}.mid(0, cells);
        QVERIFY(parseDif(difFile(line5, line8, {record, record, record}), table, reason));
        QTEST(table.swapped, "swapped");
    }

    void numericCells()
    {
        QByteArray bytes = difFile(3, 2, {{"w1", "@1"}, {"w2", "@2"}, {"w3", "@3"}}, "\n");
        // A numeric cell carries its value in the type line and an indicator below it, so both
        // lines of the text cell are replaced. The markers @1 to @3 make each pattern match a
        // single cell. V gives the number as written, 3.25, while TRUE gives the word TRUE and NA
        // an empty field.
        bytes.replace("1,0\n\"@1\"", "0,3.25\nV");
        bytes.replace("1,0\n\"@2\"", "0,1\nTRUE");
        bytes.replace("1,0\n\"@3\"", "0,0\nNA");
        difreader::Table table;
        QString reason;
        QVERIFY2(parseDif(bytes, table, reason), qPrintable(reason));
        QCOMPARE(table.records, (Entries{{"w1", "3.25", ""}, {"w2", "TRUE", ""}, {"w3", "", ""}}));
    }

    void damagedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The line numbers in the reasons count from this file: 12 header lines, the record's mark
        // on 13 and 14, and its cells on 15 to 20.
        const QByteArray good = difFile(1, 3, {{"cat", "a small animal", "The cat sleeps."}});
        QTest::newRow("empty") << QByteArray() << "it has only 0 lines, too few for a Data Interchange Format file";
        QTest::newRow("too short") << good.left(good.indexOf("DATA"))
                                   << "it has only 9 lines, too few for a Data Interchange Format file";
        QByteArray noNumber = good;
        noNumber.replace("TUPLES\r\n0,1", "TUPLES\r\n0,one");
        QTest::newRow("line 5 without number") << noNumber << "line 5 (\"0,one\") holds no whole number after a comma";
        QByteArray noComma = good;
        noComma.replace("VECTORS\r\n0,3", "VECTORS\r\n3");
        QTest::newRow("line 8 without comma") << noComma << "line 8 (\"3\") holds no whole number after a comma";
        // Cutting here leaves the type line of the third cell without its text. Eight bytes more,
        // as the last row takes, keep the opening quote and "The cat" but no closing quote.
        const qsizetype cut = good.indexOf("\"The cat");
        QTest::newRow("record runs past the end")
            << good.left(cut) << "the record that starts on line 14 ends before its 3 cells";
        const QByteArray two = difFile(2, 3, {{"cat", "a small animal", "The cat sleeps."}, {"dog", "a pet", "It barks."}});
        QTest::newRow("second record runs past the end")
            << two.left(two.indexOf("\"a pet")) << "the record that starts on line 22 ends before its 3 cells";
        QTest::newRow("quote never closed") << good.left(cut + 8) << "the quoted text on line 20 is never closed";
    }
    void damagedFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        difreader::Table table;
        QString reason;
        QVERIFY(!parseDif(bytes, table, reason));
        QTEST(reason, "reason");
        // A refusal hands back no records, not even the complete first one of the file whose
        // second record is cut off.
        QVERIFY(table.records.isEmpty());
    }

    void codePageIsFoundFromTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain ASCII") << QByteArray("cat") << "cat";
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9") << QStringLiteral("café");
        // The literal is split after the mark because a hex escape takes every hex digit that
        // follows it: joined up, the c, a and f of the word would become part of \xBF.
        QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9") << QStringLiteral("café");
        // E9 opens a sequence of several bytes in UTF-8 and a space cannot continue it, so the
        // text is read as Windows-1252, where E9 is é and 80 is €.
        QTest::newRow("Windows-1252") << QByteArray("caf\xE9 \x80") << QStringLiteral("café €");
        // C3 A9 alone would be é in UTF-8, but the E9 at the end is incomplete, and one bad
        // sequence sends all three bytes to Windows-1252.
        QTest::newRow("1252 that looks half like UTF-8") << QByteArray("\xC3\xA9\xE9") << QStringLiteral("Ã©é");
        // The same three bytes after a mark stay UTF-8: C3 A9 is é and the incomplete E9 becomes
        // the replacement character.
        QTest::newRow("byte order mark settles UTF-8") << QByteArray("\xEF\xBB\xBF" "\xC3\xA9\xE9") << QStringLiteral("é\uFFFD");
    }
    void codePageIsFoundFromTheBytes()
    {
        QFETCH(QByteArray, bytes);
        QTEST(textreader::decode(bytes), "text");
    }

    void tabRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Rows>("rows");
        // The two tabs after dog give two empty fields, which are kept. Rows are not padded
        // either: cat alone stays a row of one field.
        QTest::newRow("own text file")
            << "cat\ta small animal\tThe cat sleeps.\r\ndog\t\t\r\n"
            << Rows{{"cat", "a small animal", "The cat sleeps."}, {"dog", "", ""}};
        QTest::newRow("one, two and four fields, LF")
            << "cat\ndog\ta pet\nemu\ta bird\tIt runs.\textra\n"
            << Rows{{"cat"}, {"dog", "a pet"}, {"emu", "a bird", "It runs.", "extra"}};
        QTest::newRow("empty lines and no last line end")
            << "\r\ncat\r\n\r\n\ndog" << Rows{{"cat"}, {"dog"}};
        // Quotes and commas mean nothing in tab text, and the space after the comma stays in the
        // field.
        QTest::newRow("quotes and commas as they stand")
            << "\"cat\", \tsays \"miaow\"" << Rows{{"\"cat\", ", "says \"miaow\""}};
    }
    void tabRows()
    {
        QFETCH(QString, text);
        QTEST(textreader::tabRows(text), "rows");
    }

    void spreadsheetCsvFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Calc") << "calc.csv";
        QTest::newRow("Gnumeric") << "gnumeric.csv";
        QTest::newRow("Calc, semicolons") << "calc-semicolon.csv";
    }
    void spreadsheetCsvFiles()
    {
        QFETCH(QString, file);
        // csvRows is given no separator, so the fixture with semicolons tests the search for it as
        // well.
        const Rows rows = textreader::csvRows(textreader::decode(fixture(file)));
        Rows expected;
        for (const VocabEntry &e : kSheet)
            expected << QStringList{e.Word, e.Definition, e.Sentence};
        QCOMPARE(rows, expected);
    }

    void csvRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("one, two and four fields")
            << "cat\r\ndog,a pet\r\nemu,a bird,It runs.,extra\r\n"
            << Rows{{"cat"}, {"dog", "a pet"}, {"emu", "a bird", "It runs.", "extra"}};
        QTest::newRow("empty lines") << "\ncat\n\n\r\ndog\n" << Rows{{"cat"}, {"dog"}};
        QTest::newRow("spaces kept") << " cat , a pet " << Rows{{" cat ", " a pet "}};
        QTest::newRow("CR LF inside quotes") << "\"a\r\nb\",c" << Rows{{"a\nb", "c"}};
        // A quote opens a quoted field only at the field's start; further in it is an ordinary
        // character.
        QTest::newRow("stray quote") << "it\"s,x" << Rows{{"it\"s", "x"}};
        // An unclosed quote is no error here: the field runs to the end of the text and takes the
        // comma and the line end with it.
        QTest::newRow("unclosed quote") << "\"never closed,x\ny" << Rows{{"never closed,x\ny"}};
    }
    void csvRows()
    {
        QFETCH(QString, text);
        QTEST(textreader::csvRows(text), "rows");
    }

    void csvSeparatorIsFoundInTheFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("firstRow");
        QTest::newRow("commas") << "cat,a pet,It purrs.\ndog,a pet,It barks.\n" << ","
                                << QStringList{"cat", "a pet", "It purrs."};
        QTest::newRow("semicolons") << "cat;a pet;It purrs.\r\ndog;a pet;It barks.\r\n" << ";"
                                    << QStringList{"cat", "a pet", "It purrs."};
        QTest::newRow("tabs") << "cat\ta pet\tIt purrs.\ndog\ta pet\tIt barks." << "\t"
                              << QStringList{"cat", "a pet", "It purrs."};
        // Commas would split these rows unevenly, into 3, 2 and 2 fields, while semicolons give 3
        // in each.
        QTest::newRow("semicolons, commas in the texts")
            << "cat;small, furry;It purrs, then sleeps.\ndog;a pet;Yes, it barks.\nemu;a bird, tall;It runs.\n"
            << ";" << QStringList{"cat", "small, furry", "It purrs, then sleeps."};
        // Both separators split evenly here, semicolons into 3 fields a row and commas into 2, so
        // evenness alone cannot decide. The next row is the mirror case, with commas giving 3 and
        // semicolons 2.
        QTest::newRow("semicolons, one comma in every text")
            << "cat;small, furry;Purrs.\ndog;loyal, kind;Barks.\n" << ";" << QStringList{"cat", "small, furry", "Purrs."};
        QTest::newRow("commas, a semicolon in every sentence")
            << "cat,a pet,It purrs; then sleeps.\ndog,a pet,It barks; then runs.\n" << ","
            << QStringList{"cat", "a pet", "It purrs; then sleeps."};
        QTest::newRow("semicolons inside quotes do not count")
            << "\"a;b;c\",x\n\"d;e;f\",y\n" << "," << QStringList{"a;b;c", "x"};
        QTest::newRow("quoted line break, semicolons")
            << "\"cat\";\"first, line\nsecond, line\";\"s\"\n\"dog\";\"d\";\"s\"\n" << ";"
            << QStringList{"cat", "first, line\nsecond, line", "s"};
        // With no separator in the text, or no text at all, the answer is a comma.
        QTest::newRow("words only") << "cat\ndog\n" << "," << QStringList{"cat"};
        QTest::newRow("one row with semicolons") << "cat;a pet" << ";" << QStringList{"cat", "a pet"};
        QTest::newRow("empty") << "" << "," << QStringList{};
    }
    void csvSeparatorIsFoundInTheFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QStringList, firstRow);
        QCOMPARE(QString(textreader::csvSeparator(text)), separator);
        // value(0) gives an empty list when there are no rows, which the row for empty text relies
        // on; at(0) needs a row to exist.
        QCOMPARE(textreader::csvRows(text).value(0), firstRow);
    }

    // The import reads text files with scanners of its own that give views
    // into the text; they must give the very entries, and the same count of
    // rows wider than three fields, as the rows the readers above give.
    void importReadsTheRowsTheReadersGive_data()
    {
        QTest::addColumn<bool>("csv");
        QTest::addColumn<QByteArray>("bytes");
        // The entries are bytes rather than strings because some of them test the decoding:
        // Windows-1252, a mark, and broken UTF-8 after a mark.
        const QList<std::pair<const char *, QByteArray>> csv{
            {"every field quoted", "\"cat\",\"a pet\",\"It purrs.\"\r\n\"dog\",\"\",\"\"\r\n"},
            {"CR LF, lone CR and LF inside quotes", "\"a\r\nb\",\"c\rd\",\"e\nf\"\r\n\"\r\r\n\",x"},
            {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\",\"\"\"\"\"\"\"\n"},
            {"text after a closing quote", "\"abc\"def,ghi\"jkl\"\n\"x\"\"\"y\n"},
            {"stray and unclosed quotes", "it\"s,x\n\"never closed,x\ny"},
            {"more fields, empty or not", "a,b,c,,,\nd,e,f,,g\nh,i,j,\"\"\n,,,,\n"},
            {"empty lines and fields", "\n\r\n,\r\n,,\n\"\"\r\n"},
            {"ends inside a quote after a quote", "a,\"b\"\"\""},
            {"ends after a separator", "a,"},
            {"semicolons", "cat;small, furry;Purrs.\ndog;loyal, kind;Barks.\n"},
            {"UTF-8 after a mark", "\xEF\xBB\xBF\"caf\xC3\xA9\",\xEF\xBB\xBFx\n"},
            {"Windows-1252", "caf\xE9,\"\x80\x81\"\r\n"},
            {"broken UTF-8 after a mark", "\xEF\xBB\xBF\xC3,\"\xE2\x82\",x"},
            {"spaces kept", " cat , \"a pet\" , x "},
        };
        for (const auto &[name, bytes] : csv)
            QTest::addRow("CSV: %s", name) << true << bytes;
        const QList<std::pair<const char *, QByteArray>> tab{
            {"own text file", "cat\ta small animal\tThe cat sleeps.\r\ndog\t\t\r\n"},
            {"one, two, four and five fields", "cat\ndog\ta pet\nemu\ta\tb\textra\nfox\ta\tb\t\t\n"},
            {"empty lines, lone CR, no last line end", "\r\ncat\r\rdog\n\n\t\nemu"},
            {"tabs only", "\t\t\t\t\n\t"},
            {"a one-letter fourth field", "a\tb\tc\tx\r\n"},
            {"quotes as they stand", "\"cat\", \tsays \"miaow\"\n"},
        };
        for (const auto &[name, bytes] : tab)
            QTest::addRow("tab: %s", name) << false << bytes;
    }
    void importReadsTheRowsTheReadersGive()
    {
        QFETCH(bool, csv);
        QFETCH(QByteArray, bytes);
        // Kept in a variable of its own because the views that tabEntries gives point into it and
        // are read further down.
        const QString text = textreader::decode(bytes);
        const Rows rows = csv ? textreader::csvRows(text) : textreader::tabRows(text);
        // Not the alias Entries at the top, which is a plain list: this type holds the views in
        // entries and the count of wide rows in wider. csvEntries takes the undecoded bytes,
        // tabEntries the decoded text.
        textreader::Entries read;
        if (csv)
            textreader::csvEntries(bytes, read);
        else
            textreader::tabEntries(text, read);
        Entries entries;
        for (const textreader::EntryView &e : std::as_const(read.entries))
            entries.append({e.word.toString(), e.definition.toString(), e.sentence.toString()});
        // The expected entries are worked out from the rows, so this proves agreement only. The
        // texts themselves are pinned by the tabRows and csvRows tests.
        QCOMPARE(entries, textreader::entriesOf(rows));
        QCOMPARE(read.wider, textreader::rowsWithMoreColumns(rows));
    }

    void textFileBytes()
    {
        QByteArray bytes;
        QString reason;
        QVERIFY(textfile::serialize({{"cat", "a small animal", "The cat sleeps."}, {QStringLiteral("café"), "", ""}},
                                    bytes, reason));
        // Fields left empty still get their tabs, every line ends in CR LF, and é is the single
        // byte E9 with no mark in front.
        QCOMPARE(bytes, QByteArray("cat\ta small animal\tThe cat sleeps.\r\ncaf\xE9\t\t\r\n"));
        // The program's text file reads back as the same entries.
        const Rows back = textreader::tabRows(textreader::decode(bytes));
        QCOMPARE(back, (Rows{{"cat", "a small animal", "The cat sleeps."}, {QStringLiteral("café"), "", ""}}));
    }

    // Western bytes the import would read as UTF-8 go as UTF-8 after the mark;
    // all other Western lists keep the code page's bytes.
    void textFileReadsBackAsWritten_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("plain Western") << QStringLiteral("café") << false;
        // In Windows-1252 these two letters are the bytes C3 A9, which would read back as é. The
        // next row's letters are EF BB BF and would be taken for a mark and lost. The plain row
        // needs no mark, since E9 before a tab is not valid UTF-8.
        QTest::newRow("code page bytes that are valid UTF-8") << QStringLiteral("Ã©") << true;
        QTest::newRow("code page bytes like a byte-order mark") << QStringLiteral("ï»¿x") << true;
    }
    void textFileReadsBackAsWritten()
    {
        QFETCH(QString, word);
        QFETCH(bool, utf8);
        QByteArray bytes;
        QString reason;
        QVERIFY(textfile::serialize({{word, "d", "s"}}, bytes, reason));
        QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), utf8);
        // Without a mark the bytes must be exactly the code page's; with one, reading back below
        // is the check.
        if (!utf8)
            QCOMPARE(bytes, codepage1252::encode(word + QStringLiteral("\td\ts\r\n")));
        QCOMPARE(textreader::tabRows(textreader::decode(bytes)), (Rows{{word, "d", "s"}}));
    }

    // A list in other scripts: the same lines as UTF-8 after a byte-order mark.
    void textFileOfOtherScriptsIsUtf8()
    {
        QByteArray bytes;
        QString reason;
        const QList<VocabEntry> entries = {{"cat", "", ""},
                                           {QStringLiteral("γάτα"), QStringLiteral("кошка"), QStringLiteral("猫 😀 café")}};
        QVERIFY(textfile::serialize(entries, bytes, reason));
        QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF" "cat\t\t\r\n") + QStringLiteral("γάτα\tкошка\t猫 😀 café\r\n").toUtf8());
        const Rows back = textreader::tabRows(textreader::decode(bytes));
        QCOMPARE(back, (Rows{{"cat", "", ""}, {QStringLiteral("γάτα"), QStringLiteral("кошка"), QStringLiteral("猫 😀 café")}}));

        // A known value, to show that a refused list leaves the caller's bytes as they were. The
        // second half of a surrogate pair alone has no UTF-8 form, so the list cannot be written.
        bytes = "untouched";
        QVERIFY(!textfile::serialize({{"dog", "", QString(QChar(0xDC00))}}, bytes, reason));
        QVERIFY2(reason.contains("lone surrogate, U+DC00"), qPrintable(reason));
        QCOMPARE(bytes, QByteArray("untouched"));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include has to stay
// below the class, because the code in it needs the full declaration.
QTEST_GUILESS_MAIN(tst_ImportFormats)
#include "tst_importformats.moc"
