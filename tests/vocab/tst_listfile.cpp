/*
 * Checks how word lists are stored in files and read back: the exact bytes of the records, the
 * UTF-8 trailer that follows them when a text does not fit the code page, and what happens to
 * damaged files and failed saves. Most tests make a cVocabList tied to one shared file name and
 * changed flag, save or open it, and compare the bytes, entries, cursor, flag and messages with
 * values worked out separately. Others call the listfile, recordlimit and unicodetrailer functions
 * directly, often changing a good file's bytes and making its checksum again so that a single
 * fault remains. The tests share one temporary folder, and init() resets the flag and the messages
 * before each row.
 */
#include "codepage1252.h"
#include "cvocablist.h"
#include "fakeservices.h"
#include "listfile.h"
#include "recordlimit.h"
#include "unicodetrailer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// One entry in the plain format: a 16-bit count, then three texts, each after a 16-bit length, low
// byte first. The sizes add up as 2 + (2+3) + (2+14) + (2+15) = 40 bytes.
const QByteArray kCatFile = QByteArray::fromHex("0100"
                                                "0300636174"
                                                "0e006120736d616c6c20616e696d616c"
                                                "0f0054686520636174" "20736c656570732e");

// A file that cannot be opened gives a marker text instead of an empty array, so a comparison with
// an empty or expected file fails visibly.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// QVERIFY and QCOMPARE return from the function they stand in, which is why this returns void. A
// failure here marks the test as failed, but the caller still goes on. The file is closed, and so
// flushed, when f goes out of scope.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Builds one text as a record holds it: the length in two bytes, low byte first, then the bytes.
// 40000 is 0x9C40 and gives 40 9c. There is no check of the size, so a text over 65535 bytes would
// get a wrong length.
QByteArray text(const QByteArray &bytes)
{
    QByteArray out(2, '\0');
    out[0] = char(bytes.size() & 0xff);
    out[1] = char(bytes.size() >> 8);
    return out + bytes;
}

// What a reader of the plain format makes of a file: the N records, each byte
// one Latin-1 character (enough for the ASCII and '?' these tests look at).
QList<VocabEntry> plainReading(const QByteArray &file)
{
    QList<VocabEntry> out;
    // The casts to quint8 matter where char is signed: a byte such as 0xff would otherwise extend
    // to a negative int and spoil the other half. Nothing checks that at + 1 lies inside the file,
    // so this reading is meant for well-formed files.
    const auto u16 = [&](qsizetype at) { return quint8(file[at]) | quint8(file[at + 1]) << 8; };
    const int count = u16(0);
    qsizetype pos = 2;
    for (int i = 0; i < count; ++i) {
        // The three texts come in the order word, definition, sentence, and pos moves past the two
        // length bytes and the text each time. Whatever follows the last record is left unread, as
        // a reader that knows nothing of trailers would leave it.
        QString t[3];
        for (QString &one : t) {
            const int n = u16(pos);
            one = QString::fromLatin1(file.mid(pos + 2, n));
            pos += 2 + n;
        }
        out.append({t[0], t[1], t[2]});
    }
    return out;
}

// A list in several scripts, for the damage cases.
const QList<VocabEntry> kScripts = {
    {QStringLiteral("ψυχή"), QStringLiteral("soul"), QStringLiteral("Η ψυχή μου.")},
    {QStringLiteral("кот"), QStringLiteral("cat"), QStringLiteral("Кот спит.")},
};
const QList<VocabEntry> kScriptsAsRecords = {
    {QStringLiteral("????"), QStringLiteral("soul"), QStringLiteral("? ???? ???.")},
    {QStringLiteral("???"), QStringLiteral("cat"), QStringLiteral("??? ????.")},
};

// The peak resident size of this process so far, in KiB.
long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The kernel's line has the label, white space, a number and a unit. Dropping the six
    // characters of the label and trimming leaves the number as the first part. This is a
    // high-water mark that does not go down when memory is freed, so callers compare two readings.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

// One object of this class serves every test, so its fields carry over from one test to the next
// unless init() or the test sets them.
class tst_ListFile : public QObject {
    Q_OBJECT

    FakeServices services;
    // Lists made by makeList() hold the address of this name and of listChanged. Setting the name
    // after a list is made therefore changes where that list saves and opens.
    QString fileName;
    bool listChanged = false;
    // Shared by the tests and removed with the object. Rows of one test often reuse a file name,
    // so a file left by an earlier row may still be there when the next one starts.
    QTemporaryDir dir;

    // The list must be bound to the services, the file name and the flag before it is cleared and
    // filled. The result stays tied to this object's fields, so two lists made here share one file
    // name and one changed flag.
    cVocabList makeList(const QList<VocabEntry> &entries)
    {
        cVocabList list;
        list.bind(&services, &fileName, &listChanged);
        list.ClearList();
        for (const VocabEntry &e : entries)
            list.AddVocab(e.Word, e.Definition, e.Sentence);
        return list;
    }
    QString path(const QString &name) const { return dir.filePath(name); }

private Q_SLOTS:
    // A text comes in cut to what a record holds, never inside a character.
    void textsAreCutToFitARecord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kept"); // UTF-16 units
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << QString("cat") << 3 << false;
        QTest::newRow("at the limit") << QString(65535, QLatin1Char('a')) << 65535 << false;
        // The letter é lies outside ASCII but takes one byte in the code page, so the limit is
        // reached at 65535 letters and not at half as many, as it would be in UTF-8.
        QTest::newRow("one over") << QString(65536, QChar(0xE9)) << 65535 << true;
        QTest::newRow("70 000") << QString(70000, QLatin1Char('a')) << 65535 << true;
        // The emoji takes units 65534 and 65535, counted from 0. A cut at 65535 units would keep
        // the first half of the pair alone, so the text is cut one unit earlier, to 65534.
        QTest::newRow("a pair of units across the limit")
            << QString(65534, QLatin1Char('a')) + QStringLiteral("\U0001F600b") << 65534 << true;
    }
    void textsAreCutToFitARecord()
    {
        QFETCH(QString, text);
        QFETCH(int, kept);
        QFETCH(bool, cut);
        // cutToFit() shortens its argument in place, so a copy is kept to show that what remains
        // is the unchanged beginning of the text.
        const QString before = text;
        QCOMPARE(recordlimit::cutToFit(text), cut);
        QCOMPARE(text.size(), kept);
        QVERIFY(before.startsWith(text));
        QVERIFY(listfile::recordBytes(text) <= recordlimit::kMaxTextBytes);
    }

    // Runs before every row of every test. The flag starts as true so that a successful save or
    // open can be seen to clear it and a failed one to leave it.
    void init()
    {
        listChanged = true;
        services.messages.clear();
    }

    void catExampleIsFortyBytesBothWays()
    {
        QCOMPARE(kCatFile.size(), 40);
        cVocabList list = makeList({{"cat", "a small animal", "The cat sleeps."}});
        fileName = path("cat.vcb");
        QVERIFY(list.SaveFile());
        QCOMPARE(readAll(fileName), kCatFile);
        QVERIFY(!listChanged);

        // Starts with two other entries and the cursor on the second, so opening must both replace
        // the entries and bring the cursor back to 1.
        cVocabList back = makeList({{"old", "", ""}, {"older", "", ""}});
        // The save above cleared the flag. Without setting it again, the last check would pass
        // even if OpenFile() did not touch it.
        listChanged = true;
        back.setCurrentWord(2);
        QVERIFY(back.OpenFile());
        QCOMPARE(back.entries(), (QList<VocabEntry>{{"cat", "a small animal", "The cat sleeps."}}));
        QCOMPARE(back.CurrentWord(), qint16(1));
        QVERIFY(!listChanged);
    }

    void roundTripKeepsEverything()
    {
        // Covers what a tidy-minded reader or writer could lose: leading and trailing spaces, a
        // repeated word, empty texts, and U+0081, a control character that is kept as the single
        // byte 0x81.
        const QList<VocabEntry> entries = {
            {"cat", "", ""},
            {" cat ", "  spaced  ", "trailing "},
            {"cat", "dup", "dup"},
            {QStringLiteral("café"), QStringLiteral("€5 – “quoted” ‘x’"), QString(QChar(0x81))},
        };
        cVocabList list = makeList(entries);
        fileName = path("round.vcb");
        QVERIFY(list.SaveFile());
        const QByteArray bytes = readAll(fileName);
        QVERIFY(bytes.contains(QByteArray("caf\xe9", 4)));  // one byte per character
        // The literal is split after \x80 because the digit 5 would otherwise be read as part of
        // the hex escape. The length of 6 counts 80, '5', a space, 96, a space and 93.
        QVERIFY(bytes.contains(QByteArray("\x80" "5 \x96 \x93", 6)));
        cVocabList back = makeList({});
        QVERIFY(back.OpenFile());
        QCOMPARE(back.entries(), entries);
        // Saving what was just read must give the same bytes, so opening and saving a list without
        // changes does not alter its file.
        QVERIFY(back.SaveFile());
        QCOMPARE(readAll(fileName), bytes);
    }

    void smallerListReplacesLargerFile()
    {
        QList<VocabEntry> ten;
        for (int i = 0; i < 10; ++i)
            ten.append({QStringLiteral("word%1").arg(i), "definition", "sentence"});
        fileName = path("shrink.vcb");
        QVERIFY(makeList(ten).SaveFile());
        // The file already holds ten records. Writing three over its beginning without shortening
        // it would leave old bytes behind, and the comparison with the exact serialized bytes
        // would show them.
        cVocabList three = makeList(ten.first(3));
        QVERIFY(three.SaveFile());
        QByteArray expected;
        QString reason;
        QVERIFY(listfile::serialize(ten.first(3), expected, reason));
        QCOMPARE(readAll(fileName), expected);
    }

    void emptyListWritesNothing()
    {
        fileName = path("kept.vcb");
        writeAll(fileName, kCatFile);
        // Saving an empty list reports success but leaves the disk alone: an existing file keeps
        // its old entries, and a missing one is not created.
        cVocabList empty = makeList({});
        QVERIFY(empty.SaveFile());
        QCOMPARE(readAll(fileName), kCatFile);
        QVERIFY(listChanged); // nothing was saved, so nothing changed

        fileName = path("never.vcb");
        QVERIFY(empty.SaveFile());
        QVERIFY(!QFile::exists(fileName));
    }

    void readsWhatGoodFilesHold_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("count 0") << QByteArray::fromHex("0000") << QStringList{};
        // With a count of 0 nothing after the count is read as a record, so the ffff here is not
        // taken for a text length.
        QTest::newRow("count 0 with tail") << QByteArray::fromHex("0000ffff") << QStringList{};
        QTest::newRow("extra bytes") << kCatFile + "garbage after the last entry" << QStringList{"cat"};
        // 40000 read as a signed 16-bit number would be -25536, so this row fails if the length
        // loses its unsigned type on the way.
        const QByteArray longDef(40000, 'x'); // the length field read unsigned
        QTest::newRow("text over 32767 bytes")
            << QByteArray::fromHex("0100") + text("big") + text(longDef) + text("") << QStringList{"big"};
    }
    void readsWhatGoodFilesHold()
    {
        QFETCH(QByteArray, bytes);
        fileName = path("good.vcb");
        writeAll(fileName, bytes);
        cVocabList list = makeList({{"before", "", ""}});
        // Moves the search on to entry 1 of the old list. If opening did not reset the search, the
        // last check would look past entry 1 and miss the first word of the new list.
        list.SearchWord(QStringLiteral("before"));
        QVERIFY2(list.OpenFile(), qPrintable(list.LastError()));
        QStringList ws;
        for (const VocabEntry &e : list.entries())
            ws << e.Word;
        QTEST(ws, "words");
        QCOMPARE(list.NumWords(), qint16(ws.size()));
        // The cursor is expected at 1 after every successful open, even for the rows whose file
        // holds no entries.
        QCOMPARE(list.CurrentWord(), qint16(1));
        QVERIFY(!listChanged);
        if (!ws.isEmpty())
            QCOMPARE(list.SearchWord(ws.first()), qint16(1)); // the search starts again
    }

    void damagedFilesChangeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // null: do not create the file
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing.vcb" << QByteArray() << "does not exist";
        // An empty array made from "" is not null, so the test creates a file of no bytes. The row
        // above passes a null array, and its file is not created at all.
        QTest::newRow("empty") << "empty.vcb" << QByteArray("") << "empty";
        QTest::newRow("one byte") << "one.vcb" << QByteArray("\x01", 1) << "before its word count";
        // The count is read as signed, unlike the text lengths: fbff is 0xFFFB, which is -5.
        QTest::newRow("negative count") << "neg.vcb" << QByteArray::fromHex("fbff") + text("a") + text("") + text("")
                                        << "negative (-5)";
        // The count says 2 but one record follows, so reading gets through entry 1 and must then
        // drop it again. The list in memory may not end up with half of a file.
        QTest::newRow("fewer records") << "short.vcb" << QByteArray::fromHex("0200") + kCatFile.mid(2)
                                       << "ends inside entry 2 of 2";
        // The word "cat" is whole, then the definition claims 0x7fff = 32767 bytes while two are
        // left. The length has to be checked against what remains before it is used.
        QTest::newRow("length past end") << "past.vcb" << QByteArray::fromHex("01000300636174ff7f6162")
                                         << "definition of entry 1 of 1 runs past the end";
        // The largest signed count, 32767, with no bytes after it. The error must name entry 1,
        // where the data ends.
        QTest::newRow("huge count, tiny file") << "huge.vcb" << QByteArray::fromHex("ff7f") << "entry 1 of 32767";
    }
    void damagedFilesChangeNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        fileName = path(name);
        if (!bytes.isNull())
            writeAll(fileName, bytes);
        cVocabList list = makeList({{"keep", "me", "please"}, {"and", "me", ""}});
        list.setCurrentWord(2);
        QCOMPARE(list.SearchWord(QStringLiteral("keep")), qint16(1));
        // Sets the cursor again after the search, so that Word() giving "and" further down shows
        // that the failed open left the cursor at 2.
        list.setCurrentWord(2);
        QVERIFY(!list.OpenFile());
        QVERIFY2(list.LastError().contains(fileName), qPrintable(list.LastError()));
        QVERIFY2(list.LastError().contains(reason), qPrintable(list.LastError()));
        QCOMPARE(list.NumWords(), qint16(2));
        QCOMPARE(list.Word(), QStringLiteral("and"));
        QCOMPARE(list.SearchWord(QStringLiteral("keep")), qint16(0)); // search position kept (was 1)
        QVERIFY(listChanged);
    }

    void folderIsNotAList()
    {
        // A folder's path exists but holds no list, and an empty name points to nothing. Both
        // opens must fail and leave the one entry in place.
        fileName = dir.path();
        cVocabList list = makeList({{"keep", "", ""}});
        QVERIFY(!list.OpenFile());
        QVERIFY(list.LastError().contains("not a file"));
        fileName.clear();
        QVERIFY(!list.OpenFile());
        QCOMPARE(list.NumWords(), qint16(1));
    }

    void failedSaveKeepsOldFileAndFlag_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text too long") << "long" << QString(65536, 'd') << "at most 65535";
        // The Cyrillic word makes this list need a trailer. The definition is still limited by its
        // record, where each letter takes one byte, so 65536 letters are one too many even though
        // the trailer has wider lengths.
        QTest::newRow("Cyrillic text too long in its record")
            << QStringLiteral("длинный") << QString(65536, QChar(0x0434)) << "at most 65535";
        // A high surrogate must be followed by a low one. Here an x follows, so the text is not
        // valid UTF-16 and has no UTF-8 form to store.
        QTest::newRow("lone high surrogate")
            << "broken" << QString(QChar(0xD83D)) + QStringLiteral("x") << "a lone surrogate, U+D83D";
        QTest::newRow("lone low surrogate at the end")
            << "broken" << QStringLiteral("x") + QChar(0xDE00) << "a lone surrogate, U+DE00";
    }
    void failedSaveKeepsOldFileAndFlag()
    {
        QFETCH(QString, word);
        QFETCH(QString, definition);
        QFETCH(QString, reason);
        // A folder for this row alone, so the listing at the end can be compared with exactly one
        // name.
        QTemporaryDir own;
        fileName = own.filePath("old.vcb");
        writeAll(fileName, kCatFile);
        cVocabList list = makeList({{"fine", "", ""}, {word, definition, ""}});
        QVERIFY(!list.SaveFile());
        QVERIFY2(list.LastError().contains(reason), qPrintable(list.LastError()));
        QVERIFY(list.LastError().contains(fileName));
        // The first entry is good and the fault is in the second, so the message must count
        // entries from 1 and point at the right one.
        QVERIFY(list.LastError().contains("entry 2"));
        QCOMPARE(readAll(fileName), kCatFile);
        QVERIFY(listChanged);
        QCOMPARE(QDir(own.path()).entryList(QDir::Files), QStringList{"old.vcb"}); // no stray temporary file
    }

    void everyScriptRoundTrips_data()
    {
        QTest::addColumn<QList<VocabEntry>>("entries");
        QTest::addColumn<QString>("plainWord"); // the first word as a reader of the plain format sees it
        // The second argument serves as both the row's name and the entry's definition, so it has
        // to differ from row to row.
        const auto one = [](const char *word, const char *def, const char *plain) {
            QTest::newRow(def) << QList<VocabEntry>{{QString::fromUtf8(word), QString::fromUtf8(def), "x"}}
                               << QString::fromUtf8(plain);
        };
        one("ψυχή", "Greek", "????");
        one("кошка", "Cyrillic", "?????");
        one("źdźbło", "Polish", "?d?b?o");
        one("İstanbul ılık", "Turkish dotted and dotless i", "?stanbul ?l?k");
        one("كتاب", "Arabic", "????");
        one("ספר", "Hebrew", "???");
        one("किताब", "Devanagari", "?????");
        one("书本", "Chinese", "??");
        one("ほん", "Japanese", "??");
        one("smile 😀", "emoji, one character beyond 16 bits", "smile ?");
        one("𝄞𠀀", "characters beyond 16 bits", "??");
        // The accent here is a character of its own, U+0301, which the code page does not have. It
        // becomes a '?' after a plain e; the two are not joined into é, which would fit.
        one("cafe\u0301 ñ", "combining accent", "cafe? ñ");
        one("Ǆ ǅ ǆ", "three cases of one letter", "? ? ?");
        // Not through one(): QString::fromUtf8 would drop the U+FEFF this row is about.
        QTest::newRow("a text that begins with U+FEFF")
            << QList<VocabEntry>{{QChar(0xFEFF) + QStringLiteral("mark"), QString(QChar(0xFEFF)), "x"}} << "?mark";
        // One Greek word is enough to give the whole list a trailer. The entries that fit the code
        // page must come back unchanged beside it, empty texts and U+0081 included.
        QTest::newRow("mixed list")
            << QList<VocabEntry>{{"cat", "a small animal", "The cat sleeps."},
                                 {QStringLiteral("γάτα"), QStringLiteral("cat, in Greek"), ""},
                                 {"", "", QStringLiteral("€ – “quoted”")},
                                 {QStringLiteral("gato"), "", QString(QChar(0x81))}}
            << "cat";
        // The QString constructor repeats a single unit, and an emoji needs two, so each filler
        // unit is replaced by the whole pair. That makes 131070 units but 65535 characters, and at
        // one '?' each they just fill a record.
        QTest::newRow("65535 emoji fill one record")
            << QList<VocabEntry>{{"many", QString(65535, QChar(0xD83D)).replace(QChar(0xD83D), QStringLiteral("😀")), ""}}
            << "many";
    }
    void everyScriptRoundTrips()
    {
        QFETCH(QList<VocabEntry>, entries);
        fileName = path("scripts.vcb");
        cVocabList list = makeList(entries);
        QVERIFY2(list.SaveFile(), qPrintable(list.LastError()));
        const QByteArray bytes = readAll(fileName);
        QVERIFY(bytes.endsWith("TEXTUTF8"));

        cVocabList back = makeList({{"old", "", ""}});
        QVERIFY2(back.OpenFile(), qPrintable(back.LastError()));
        QCOMPARE(back.entries(), entries);
        QVERIFY(services.messages.isEmpty());
        QVERIFY(back.SaveFile());
        QCOMPARE(readAll(fileName), bytes);

        // Older readers stop after the records and see '?' for what they cannot show.
        const QList<VocabEntry> plain = plainReading(bytes);
        QCOMPARE(plain.size(), entries.size());
        QTEST(plain.first().Word, "plainWord");
        // Each character beyond the code page takes one byte in the record, so a definition's
        // record length is its number of characters and not its number of UTF-16 units.
        for (qsizetype i = 0; i < entries.size(); ++i)
            QCOMPARE(plain[i].Definition.size(), listfile::recordBytes(entries[i].Definition));
    }

    void fittingListHasNoTrailer()
    {
        QByteArray bytes;
        QString reason;
        // U+008D and U+009D have no printable character in the code page but are stored as the
        // bytes 8d and 9d, so they alone do not call for a trailer. The comparison is of the whole
        // file, so a single byte after the records would fail it.
        const QList<VocabEntry> western = {{QStringLiteral("Straße"), QStringLiteral("€ – “street”"), "x"},
                                           {"", "", QString(QChar(0x8D)) + QChar(0x9D)}};
        QVERIFY(listfile::serialize(western, bytes, reason));
        QCOMPARE(bytes, QByteArray::fromHex("0200") + text("Stra\xdf" "e") + text("\x80 \x96 \x93street\x94")
                            + text("x") + text("") + text("") + text("\x8d\x9d"));
    }

    // The layout the documentation gives, worked by hand (the checksum by a plain bitwise CRC-32C).
    void trailerLayoutIsTheDocumentedOne()
    {
        // First the count and the three records, with the Greek letter as 3f. Then the opening
        // tag, a 2-byte version, a 4-byte entry count, and for each text a 4-byte length and its
        // UTF-8 bytes (here cf 88, then two empty texts). The 4-byte checksum and the closing tag
        // end it. Numbers have their low byte first.
        const QByteArray expected = QByteArray::fromHex(
            "0100" "01003f" "0000" "0000"
            "5445585455544638" "0100" "01000000" "02000000cf88" "00000000" "00000000"
            "782f82a4" "5445585455544638");
        QByteArray bytes;
        QString reason;
        QVERIFY(listfile::serialize({{QStringLiteral("ψ"), "", ""}}, bytes, reason));
        QCOMPARE(bytes.toHex(), expected.toHex());
        QCOMPARE(unicodetrailer::crc32c("123456789", 9), 0xE3069283u); // the standard check value
    }

    // The checksum of a long input is taken in three runs and joined; it must
    // be the one a byte at a time gives, at every length about the joins.
    void checksumOfLongInputsIsTheBytewiseOne()
    {
        // A slow but simple reference: each byte is mixed in at the low end and shifted out bit by
        // bit. The register starts with every bit set and is inverted at the end.
        const auto bitwise = [](const QByteArray &b) {
            quint32 crc = 0xFFFFFFFF;
            for (const char ch : b) {
                crc ^= quint8(ch);
                for (int k = 0; k < 8; ++k)
                    crc = (crc & 1) ? (crc >> 1) ^ 0x82F63B78u : crc >> 1;
            }
            return ~crc;
        };
        QByteArray data(40000, Qt::Uninitialized);
        quint32 x = 12345;
        // Unsigned arithmetic wraps at 32 bits, which this generator relies on, and the fixed
        // start gives the same data on every run. The top eight bits are used.
        for (char &c : data)
            c = char((x = x * 1103515245 + 12345) >> 24);
        for (const qsizetype size : {qsizetype(12287), qsizetype(12288), qsizetype(12289), qsizetype(12295),
                                     qsizetype(24007), qsizetype(40000)}) {
            const QByteArray part = data.left(size);
            QCOMPARE(unicodetrailer::crc32c(part.constData(), size), bitwise(part));
            // Continued from the checksum of a first piece, as the writers do.
            const quint32 head = unicodetrailer::crc32c(part.constData(), 777);
            // The third argument is the checksum of the bytes before. Splitting at 777 also makes
            // the second piece begin at an odd offset, and the result must equal the checksum
            // taken in one go.
            QCOMPARE(unicodetrailer::crc32c(part.constData() + 777, size - 777, head), bitwise(part));
        }
    }

    // The trailer's texts are written and checked many bytes a step where
    // they hold ASCII and two-byte letters, one character at a time elsewhere;
    // every width the processor offers is tried. The bytes written must be
    // those one character at a time gives, and every single byte changed, in
    // the trailer's texts or in their records, must be believed exactly when
    // a strict UTF-8 decoder and the code page agree that the trailer text is
    // valid and the record its form.
    void trailerCheckAgreesWithAStrictDecoder_data()
    {
        QTest::addColumn<int>("steps");
        QTest::newRow("widest steps") << 64;
        QTest::newRow("sixteen bytes a step") << 16;
        QTest::newRow("one character at a time") << 1;
    }
    void trailerCheckAgreesWithAStrictDecoder()
    {
        QFETCH(int, steps);
        // Mixes characters of one, two, three and four UTF-8 bytes, a combining accent, and à and
        // €, which the code page does have. Repeating it three times gives 243 bytes, enough for
        // several steps of 64.
        const QString mixed = QStringLiteral("Кот спит, γάτα κοιμάται, قطة تنام, e\u0301 à € 😀 ok; ")
                                  .repeated(3);
        // limitSteps() returns the limit that was in force, and the destructor puts it back. A
        // failing QCOMPARE returns from the test at once, so a plain call at the end could be
        // skipped and the limit would stay for later tests.
        struct Restore {
            int steps;
            ~Restore() { unicodetrailer::limitSteps(steps); }
        } restore{unicodetrailer::limitSteps(1)};
        // Prefixes of 0..3 letters move every character across the steps' edges.
        for (int shift = 0; shift < 4; ++shift) {
            const QList<VocabEntry> entries = {{QString(shift, u'a') + mixed, QStringLiteral("кошка"), mixed}};
            QByteArray good;
            QString reason;
            // The reference file is written one character at a time, then the same list is written
            // with the row's step width. Any difference is then due to the wide steps.
            unicodetrailer::limitSteps(1);
            QVERIFY(listfile::serialize(entries, good, reason));
            unicodetrailer::limitSteps(steps);
            QByteArray wide;
            QVERIFY(listfile::serialize(entries, wide, reason));
            QCOMPARE(wide.toHex(), good.toHex());
            const qsizetype at = good.indexOf("TEXTUTF8");
            // The trailer ends with a 4-byte checksum and the 8-byte closing tag, so the checksum
            // begins 12 bytes before the end.
            const qsizetype crcAt = good.size() - 12;
            // The trailer's word: after the head, its 4-byte length, then its bytes.
            const qsizetype wordAt = at + 14 + 4;
            const qsizetype wordBytes = entries[0].Word.toUtf8().size();
            const qsizetype recordAt = 4; // the count, then the word's 16-bit length
            const qsizetype recordBytes = listfile::recordBytes(entries[0].Word);
            // Takes its own copy of the file and makes the checksum again over everything from the
            // opening tag up to the checksum. Without that, every change would be refused for its
            // checksum and the check of the texts would not be reached. The result is the word
            // read, or a marker for a refused or damaged file.
            const auto believed = [&](QByteArray b) {
                const quint32 crc = unicodetrailer::crc32c(b.constData() + at, crcAt - at);
                for (int k = 0; k < 4; ++k)
                    b[crcAt + k] = char(crc >> (8 * k));
                QList<VocabEntry> read;
                QString why;
                bool damaged = false;
                if (!listfile::parse(b.constData(), b.size(), read, why, &damaged))
                    return QString(QStringLiteral("<refused>"));
                return damaged ? QString(QStringLiteral("<damaged>")) : read[0].Word;
            };
            const auto expected = [&](const QByteArray &b) {
                // By default the decoder drops a U+FEFF at the start of its input. The flag keeps
                // it as a character, so the decoded word stays comparable with its record.
                QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
                // The decoding happens when its result is turned into the QString, so hasError()
                // can be asked only after this line.
                const QString word = strict(b.mid(wordAt, wordBytes));
                // A change may still be believed. К is d0 9a, and with bf as its second byte it
                // becomes п, which is valid and is also '?' in the record. Changing it to a letter
                // the code page has would no longer match that '?'.
                if (strict.hasError() || codepage1252::encode(word) != b.mid(recordAt, recordBytes))
                    return QString(QStringLiteral("<damaged>"));
                return word;
            };
            QCOMPARE(believed(good), entries[0].Word);
            // Picks bytes for the different roles in UTF-8: ASCII, continuation bytes (80, BF),
            // first bytes of two, three and four byte characters, and C0, F5 and FF, which do not
            // occur in valid UTF-8.
            const char values[] = {' ', '?', 'a', char(0x80), char(0xBF), char(0xC0), char(0xC3), char(0xCC),
                                   char(0xD0), char(0xDF), char(0xE0), char(0xED), char(0xF0), char(0xF5), char(0xFF)};
            int checked = 0;
            for (qsizetype i = 0; i < wordBytes; ++i) {
                for (const char v : values) {
                    QByteArray b = good;
                    if (b[wordAt + i] == v)
                        continue;
                    b[wordAt + i] = v;
                    QCOMPARE(believed(b), expected(b));
                    ++checked;
                }
            }
            for (qsizetype i = 0; i < recordBytes; ++i) {
                // Changes the record instead of the trailer text. A '?' put in place of a letter
                // the code page has must be noticed just as an x in place of a '?' is.
                for (const char v : {'?', 'x', ' '}) {
                    QByteArray b = good;
                    if (b[recordAt + i] == v)
                        continue;
                    b[recordAt + i] = v;
                    QCOMPARE(believed(b), expected(b));
                    ++checked;
                }
            }
            // Guards against loops that compare nothing. Without a prefix the word has 243 bytes,
            // each equal to at most one of the 15 values, so at least 3402 changes are tried
            // there.
            QVERIFY(checked > 1000);
        }
    }

    // A trailer text whose last letter lost its last byte (the length cut to
    // match, the checksum made again) ends in half a letter: never believed,
    // wherever that half falls among the steps.
    void textCutInsideItsLastLetterIsDamaged_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("bytes"); // of the cut text
        for (const int steps : {64, 16, 1}) {
            // The lengths lie on and beside the edges of steps of 16 and 64 bytes. With 1 the text
            // is nothing but half a letter, and with 65 the half letter stands alone after a full
            // step of 64.
            for (const int bytes : {1, 16, 20, 63, 64, 65, 128})
                QTest::addRow("%d bytes, steps of %d", bytes, steps) << steps << bytes;
        }
    }
    void textCutInsideItsLastLetterIsDamaged()
    {
        QFETCH(int, steps);
        QFETCH(int, bytes);
        struct Restore {
            int steps;
            ~Restore() { unicodetrailer::limitSteps(steps); }
        } restore{unicodetrailer::limitSteps(steps)};
        // ASCII, then one Cyrillic letter of two bytes, whose first byte is the text's last once cut.
        const QString word = QString(bytes - 1, u'a') + QStringLiteral("я");
        QByteArray file;
        QString reason;
        QVERIFY(listfile::serialize({{word, "", ""}}, file, reason));
        const qsizetype at = file.indexOf("TEXTUTF8");
        const qsizetype lengthAt = at + 14;
        // The whole word is bytes - 1 letters of one byte plus one of two. The largest case is
        // 129, so the low byte of the length holds the full value and changing that byte is
        // enough.
        QCOMPARE(int(quint8(file[lengthAt])), bytes + 1);
        file[lengthAt] = char(bytes);
        // The text starts 4 bytes after its length, so this is the letter's second byte.
        // Everything behind it moves up by one, which is why the place of the checksum is worked
        // out again from the new size.
        file.remove(lengthAt + 4 + bytes, 1);
        const qsizetype crcAt = file.size() - 12;
        const quint32 crc = unicodetrailer::crc32c(file.constData() + at, crcAt - at);
        for (int k = 0; k < 4; ++k)
            file[crcAt + k] = char(crc >> (8 * k));
        QList<VocabEntry> read;
        bool damaged = false;
        QVERIFY(listfile::parse(file.constData(), file.size(), read, reason, &damaged));
        QVERIFY(damaged);
        // The file still opens, but the word comes from its record, where the last letter is a
        // '?'.
        QCOMPARE(read.first().Word, QString(bytes - 1, u'a') + u'?');
    }

    void recordBytesCountCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("Western") << QStringLiteral("café €") << 6;
        // The accent counts by itself, as nothing is composed before counting: e and U+0301 make
        // two bytes.
        QTest::newRow("combining accent is its own character") << QStringLiteral("e\u0301") << 2;
        QTest::newRow("emoji is one") << QStringLiteral("a😀b") << 3;
        QTest::newRow("lone surrogate is one") << QString(QChar(0xD800)) << 1;
    }
    void recordBytesCountCharacters()
    {
        QFETCH(QString, text);
        QTEST(int(listfile::recordBytes(text)), "bytes");
    }

    void damagedTrailerOpensFromRecords_data()
    {
        QByteArray good;
        QString reason;
        QVERIFY(listfile::serialize(kScripts, good, reason));
        const qsizetype at = good.indexOf("TEXTUTF8");
        QVERIFY(at > 0);
        const qsizetype end = good.size();
        // Re-signs a changed trailer, so only the change itself is wrong.
        const auto resign = [&](QByteArray b) {
            const quint32 crc = unicodetrailer::crc32c(b.constData() + at, end - 12 - at);
            for (int k = 0; k < 4; ++k)
                b[end - 12 + k] = char(crc >> (8 * k));
            return b;
        };
        // Offsets count from the opening tag: the version is at 8, the entry count at 10, the
        // first text's length at 14 and its bytes from 18. The new bytes replace as many old ones,
        // so nothing else moves.
        const auto set = [&](qsizetype offset, const QByteArray &with, bool sign) {
            QByteArray b = good;
            b.replace(at + offset, with.size(), with);
            return sign ? resign(b) : b;
        };
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("tag") << set(0, "X", false);
        QTest::newRow("tag, re-signed") << set(0, "X", true);
        QTest::newRow("version") << set(8, QByteArray::fromHex("0200"), true);
        QTest::newRow("count one more") << set(10, QByteArray::fromHex("03000000"), true);
        QTest::newRow("count one less") << set(10, QByteArray::fromHex("01000000"), true);
        // The first word, ψυχή, takes 8 bytes in UTF-8. A length of 9 takes in the first byte of
        // the next length, and every later field is then read from the wrong place.
        QTest::newRow("a length") << set(14, QByteArray::fromHex("09000000"), true);
        QTest::newRow("a length past the end") << set(14, QByteArray::fromHex("ffffff7f"), true);
        // Replaces the second byte of ψ and keeps the old checksum, while the next two rows have a
        // matching checksum and must be caught by looking at the texts.
        QTest::newRow("a text byte") << set(19, "x", false);
        QTest::newRow("invalid UTF-8") << set(18, QByteArray::fromHex("c0"), true);
        QTest::newRow("a text the records do not hold") << set(18, "xx", true);
        QTest::newRow("checksum") << set(end - at - 12, "\x01", false);
        QTest::newRow("closing tag") << set(end - at - 8, "x", false);
        // The cuts fall inside the opening tag, just after it, inside the entry count, after the
        // first letter of the first text, before the checksum, and one byte before the end.
        for (const qsizetype cut : {qsizetype(3), qsizetype(8), qsizetype(12), qsizetype(20), end - at - 12, end - at - 1})
            QTest::newRow(qPrintable(QStringLiteral("cut short after %1 bytes").arg(cut))) << good.left(at + cut);
    }
    void damagedTrailerOpensFromRecords()
    {
        QFETCH(QByteArray, bytes);
        fileName = path("damaged.vcb");
        writeAll(fileName, bytes);
        cVocabList list = makeList({{"old", "", ""}});
        // Damage to the trailer does not fail the open, since the records are whole. The user gets
        // one message, and the flag is cleared as after any other successful open.
        QVERIFY2(list.OpenFile(), qPrintable(list.LastError()));
        QCOMPARE(list.entries(), kScriptsAsRecords);
        QCOMPARE(services.messages, QStringList{listfile::damagedTrailerMessage(fileName)});
        QVERIFY(services.messages.first().contains(
            "some characters could not be read; the list shows them as ?"));
        QVERIFY(!listChanged);
    }

    void otherBytesAfterRecordsAreNoTrailer()
    {
        fileName = path("tail.vcb");
        QByteArray good;
        QString reason;
        QVERIFY(listfile::serialize(kScripts, good, reason));
        // The trailer is found right after the records and ends with its own closing tag, so bytes
        // behind it neither hide nor damage it.
        writeAll(fileName, good + "anything after the closing tag");
        cVocabList list = makeList({});
        QVERIFY(list.OpenFile());
        QCOMPARE(list.entries(), kScripts);
        writeAll(fileName, kCatFile + "TEXTUTF");
        QVERIFY(list.OpenFile());
        QCOMPARE(list.Word(), QStringLiteral("cat"));
        QCOMPARE(services.messages.size(), 1); // a start cut inside the tag is a damaged trailer
        services.messages.clear();
        // These bytes leave the tag at the fifth character, so they are unrelated data and no
        // message is shown, unlike the cut tag above.
        writeAll(fileName, kCatFile + "TEXT-UTF8 is not our tag");
        QVERIFY(list.OpenFile());
        QVERIFY(services.messages.isEmpty());
    }

    // A list just opened keeps its file's records and changes them in place:
    // every member must see what a list whose entries are all made sees.
    // The same for a list whose texts come from its trailer, made when shown.
    void openedListActsAsItsEntries_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("trailer");
        for (const bool trailer : {false, true}) {
            const auto row = [&](const char *name, const char *change) {
                QTest::addRow("%s%s", name, trailer ? ", list with a trailer" : "") << QString::fromLatin1(change)
                                                                                  << trailer;
            };
            row("none", "none");
            row("add", "add");
            row("add outside the code page", "add other script");
            row("edit outside the code page", "edit other script");
            row("delete the last", "delete last");
            row("edit", "edit");
            row("delete", "delete");
            row("replace", "replace");
            row("clear", "clear");
        }
    }
    void openedListActsAsItsEntries()
    {
        QFETCH(QString, change);
        QFETCH(bool, trailer);
        // Small and capital forms of the same word, é and €, empty texts and outer spaces give the
        // searches and comparisons below something to disagree on.
        QList<VocabEntry> entries = {{QStringLiteral("Café"), QStringLiteral("a place for coffee"), QString()},
                                     {QStringLiteral("cat"), QString(), QStringLiteral("The cat sleeps.")},
                                     {QStringLiteral("€uro"), QStringLiteral("money \x81\x9d"), QStringLiteral(" x ")},
                                     {QStringLiteral("CAT"), QStringLiteral("again"), QString()}};
        if (trailer) {
            // Both changed texts lie beyond the code page, so the saved file gets a trailer. They
            // also hold U+FEFF at an end or a beginning, where a decoder might drop it.
            entries[1].Definition = QStringLiteral("кошка, γάτα, قطة, 😀, e\u0301, \uFEFF");
            entries[2].Sentence = QChar(0xFEFF) + QStringLiteral("Кот спит на диване, а собака — в саду.");
        }
        fileName = path("opened.vcb");
        QVERIFY(makeList(entries).SaveFile());
        const QByteArray bytes = readAll(fileName);
        cVocabList expected = makeList(entries);
        (void)expected.entries(); // every entry made: the form the records must match
        cVocabList list = makeList({{"before", "", ""}});
        QVERIFY(list.OpenFile());
        // Applies the same change to both lists. It starts with the cursor on entry 2, so an edit
        // or delete acts on "cat", and ends with it on entry 1, so both lists go on from the same
        // place. "none" matches no branch and changes nothing.
        const auto apply = [&](cVocabList &l) {
            l.setCurrentWord(2);
            if (change == "add")
                l.AddVocab(QStringLiteral("dog"), QStringLiteral("barks"), QString());
            else if (change == "add other script")
                l.AddVocab(QStringLiteral("кот"), QStringLiteral("cat"), QString());
            else if (change == "edit other script")
                l.Edit(QStringLiteral("Кошка"), QStringLiteral("cat"), QString());
            else if (change == "delete last")
                (l.setCurrentWord(4), l.DeleteVocab());
            else if (change == "edit")
                l.Edit(QStringLiteral("kitten"), QStringLiteral("a young cat"), QString());
            else if (change == "delete")
                l.DeleteVocab();
            else if (change == "replace")
                l.replaceEntries(2, 2, {{QStringLiteral("emu"), QString(), QString()}});
            else if (change == "clear")
                l.ClearList();
            l.setCurrentWord(1);
        };
        apply(expected);
        apply(list);
        QCOMPARE(list.NumWords(), expected.NumWords());
        // Walked by the cursor, before anything asks for the whole list.
        for (qint16 p = 1; p <= expected.NumWords(); ++p) {
            list.setCurrentWord(p);
            expected.setCurrentWord(p);
            QCOMPARE(list.Word(), expected.Word());
            QCOMPARE(list.Definition(), expected.Definition());
            QCOMPARE(list.Sentence(), expected.Sentence());
            QCOMPARE(list.length(), expected.length());
        }
        // The other list decides what counts as a match, so this holds for capitals beyond ASCII
        // as well. Two of the words are found in the rows that add or edit in another script and
        // are missing from the others.
        for (const QString &w : {QStringLiteral("CAFÉ"), QStringLiteral("cat"), QStringLiteral("€URO"),
                                 QStringLiteral("КОТ"), QStringLiteral("кошка")}) {
            QCOMPARE(list.Exist(w, 1), expected.Exist(w, 1));
            QCOMPARE(list.CurrentWord(), expected.CurrentWord());
            // Four searches in a row go through both "cat" and "CAT" and beyond the last match, so
            // the place where a search goes on and its end are compared too.
            for (int i = 0; i < 4; ++i)
                QCOMPARE(list.SearchWord(w), expected.SearchWord(w));
        }
        const QString saved = path("saved.vcb");
        QVERIFY(list.SaveFile(saved) || list.NumWords() == 0);
        // Makes sure the row tests what it names: the file that was opened has a trailer exactly
        // when the row asks for one.
        QCOMPARE(bytes.endsWith("TEXTUTF8"), trailer);
        if (change == "none")
            QCOMPARE(readAll(saved), bytes);
        // Saving an empty list writes no file, so after "clear" there is nothing new to compare,
        // and saved.vcb may still be the one from an earlier row.
        if (list.NumWords() > 0) {
            QVERIFY(expected.SaveFile(path("expected.vcb")));
            QCOMPARE(readAll(saved), readAll(path("expected.vcb")));
        }
        QCOMPARE(list.entries(), expected.entries());
    }

    // A list file is read as far as its records (and a trailer after them)
    // go, so a gigabyte after them costs no memory.
    void readsOnlyWhatTheRecordsTake_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("end"); // the file's last bytes
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("messages");
        QByteArray scripts;
        QString reason;
        QVERIFY(listfile::serialize(kScripts, scripts, reason));
        QTest::newRow("count 0, then zeros") << QByteArray::fromHex("0000") << QByteArray() << QStringList{} << 0;
        QTest::newRow("one entry, then zeros") << kCatFile << QByteArray() << QStringList{"cat"} << 0;
        QTest::newRow("trailer, then zeros") << scripts << QByteArray()
                                             << QStringList{kScripts[0].Word, kScripts[1].Word} << 0;
        // The bytes after the records are zeros, yet the file ends with the closing tag. That
        // counts as a trailer whose beginning was damaged, so the entry is read from its record
        // and one message is shown.
        QTest::newRow("zeros, closing tag at the end") << kCatFile << QByteArray("TEXTUTF8") << QStringList{"cat"} << 1;
    }
    void readsOnlyWhatTheRecordsTake()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, end);
        fileName = path("gigabyte.vcb");
        {
            // The block closes the file before its size is taken and the list is opened.
            QFile f(fileName);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(head), head.size());
            // A sparse file: a gigabyte that reads as zeros and takes no disk.
            QVERIFY(f.resize((qint64(1) << 30) - end.size()));
            // After the resize the file is longer than what was written, so the position is moved
            // to its end. The last bytes then bring the size to exactly 2 to the 30th.
            QVERIFY(f.seek(f.size()));
            QCOMPARE(f.write(end), end.size());
        }
        QCOMPARE(QFileInfo(fileName).size(), qint64(1) << 30);
        cVocabList list = makeList({{"before", "", ""}});
        const long before = peakKiB();
        QVERIFY2(list.OpenFile(), qPrintable(list.LastError()));
        const long grown = peakKiB() - before;
        // The allowance of 16 MiB is far below the file's gigabyte, so reading the file whole
        // would show, while ordinary growth of the process does not.
        QVERIFY2(grown < 16 * 1024, qPrintable(QStringLiteral("the peak grew by %1 KiB").arg(grown)));
        QStringList ws;
        for (const VocabEntry &e : list.entries())
            ws << e.Word;
        QTEST(ws, "words");
        QTEST(int(services.messages.size()), "messages");
        QFile::remove(fileName);
    }

    // Lists of many pieces are written as they are made: the bytes are the
    // records of the code page form and, for a list beyond it, the trailer the
    // whole-buffer builder gives, whether the list shows that it needs the
    // trailer at its first text, after a piece of plain records was stored
    // (a start over), or has a character beyond 16 bits late on (its records
    // end earlier than one byte per unit: a start over with the place counted).
    void largeListsAreWrittenAsTheWholeBufferBuildsThem_data()
    {
        QTest::addColumn<QString>("late");
        QTest::addColumn<QString>("alphabet");
        QTest::newRow("Western") << QString() << QStringLiteral("abcdéèàçßöü");
        QTest::newRow("Cyrillic") << QString() << QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
        QTest::newRow("Western, then Greek late") << QStringLiteral("ψυχή") << QStringLiteral("abcdéèàçßöü");
        QTest::newRow("Western, then an emoji late") << QStringLiteral("🙂") << QStringLiteral("abcdéèàçßöü");
        QTest::newRow("Cyrillic, then an emoji late") << QStringLiteral("a🙂b") << QStringLiteral("абвгд");
    }
    void largeListsAreWrittenAsTheWholeBufferBuildsThem()
    {
        QFETCH(QString, late);
        QFETCH(QString, alphabet);
        QList<VocabEntry> entries;
        // The texts have 40, 77 and 114 characters. With three 2-byte lengths an entry takes 237
        // bytes, and 14000 of them make 3318000 bytes, above the 3 MiB the check below asks for.
        for (int i = 0; i < 14000; ++i) {
            QString t[3];
            for (int f = 0; f < 3; ++f) {
                // Every ninth character is a space, and the letter depends on the entry, the place
                // and the field, so a piece written twice or in the wrong order changes the bytes.
                for (int k = 0; k < 40 + 37 * f; ++k)
                    t[f] += k % 9 == 8 ? QChar(' ') : alphabet.at((i * 7 + k * 13 + f) % alphabet.size());
            }
            entries.append({t[0], t[1], t[2]});
        }
        // Entry 8500 begins about 2 million bytes into the records, so the writer has already
        // dealt with a long run of plain texts when it meets this one.
        if (!late.isEmpty())
            entries[8500].Definition += late; // past the first megabyte of records
        QByteArray expected = QByteArray(2, '\0');
        expected[0] = char(entries.size() & 0xFF);
        expected[1] = char(entries.size() >> 8);
        // These are views into the entries' own strings, so the entries must stay unchanged until
        // build() has used them.
        QList<QStringView> texts;
        bool beyond = false;
        for (const VocabEntry &e : entries) {
            for (const QString *t : {&e.Word, &e.Definition, &e.Sentence}) {
                expected += text(codepage1252::encode(*t));
                texts.append(*t);
                // A result of 0 or more is the place of a character the code page lacks. One such
                // text in the list is enough for the file to need a trailer.
                beyond = beyond || codepage1252::firstUnencodable(*t) >= 0;
            }
        }
        if (beyond)
            expected += unicodetrailer::build(entries.size(), texts);
        QVERIFY(expected.size() > (3 << 20));

        QString error;
        QVERIFY2(listfile::writeFile(path("large.vcb"), entries, error), qPrintable(error));
        QCOMPARE(readAll(path("large.vcb")).toHex(), expected.toHex());
        QByteArray built;
        // The same list built in memory must match too, so the streaming writer and the
        // whole-buffer builder cannot drift apart.
        QVERIFY(listfile::serialize(entries, built, error));
        QCOMPARE(built.toHex(), expected.toHex());
        QList<VocabEntry> back;
        QString notice;
        QVERIFY2(listfile::readFile(path("large.vcb"), back, error, &notice), qPrintable(error));
        // An empty notice shows that the trailer was accepted and the texts did not fall back to
        // the '?' forms of the records.
        QVERIFY(notice.isEmpty());
        QVERIFY(back == entries);
    }

    // A text the file cannot hold found after pieces were stored leaves the old file.
    void aRefusedTextLateInALargeListKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("reason");
        QTest::newRow("too long") << QString(70000, QChar('x')) << "is 70000 characters long";
        QTest::newRow("a lone surrogate") << QString(QChar(0xD800)) << "a lone surrogate";
    }
    void aRefusedTextLateInALargeListKeepsTheOldFile()
    {
        QFETCH(QString, bad);
        QFETCH(QString, reason);
        // The first list fits the code page until its last text. The second needs a trailer from
        // its first word on, so the refusal is met on both ways of writing.
        for (const QString &script : {QStringLiteral("word"), QStringLiteral("слово")}) {
            QList<VocabEntry> entries;
            for (int i = 0; i < 20000; ++i)
                entries.append({script + QString::number(i), QString(60, QChar('d')), QString(60, QChar('s'))});
            // At least 131 bytes for each earlier entry put about 2.6 million bytes before this
            // text, so the refusal comes when much of the new file has been made.
            entries.last().Sentence = bad;
            writeAll(path("old.vcb"), kCatFile);
            QString error;
            QVERIFY(!listfile::writeFile(path("old.vcb"), entries, error));
            QVERIFY2(error.contains(reason) && error.contains("entry 20000"), qPrintable(error));
            QCOMPARE(readAll(path("old.vcb")), kCatFile);
            // The pattern begins with a dot, and names of that kind are listed only with
            // QDir::Hidden. An empty result shows that no temporary file of that name stayed
            // behind.
            QCOMPARE(QDir(dir.path()).entryList(QStringList{".old.vcb*"}, QDir::Files | QDir::Hidden), QStringList());
        }
    }

    void failedWriteIsReported_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("folder gone") << QStringLiteral("/nonexistent-folder-for-jumblix/list.vcb");
        // This device can be opened, but every write to it fails as if no room were left, so the
        // error comes from the write and not from the open.
        QTest::newRow("disk full") << QStringLiteral("/dev/full");
        QTest::newRow("a folder") << QStringLiteral("/tmp");
        QTest::newRow("a pipe") << QStringLiteral("<fifo>"); // must fail, not wait for a reader
    }
    void failedWriteIsReported()
    {
        QFETCH(QString, target);
        if (target == QLatin1String("/dev/full") && !QFile::exists(target))
            QSKIP("this system has no /dev/full");
        // The pipe needs a folder that exists while the row runs, so its path is made here and
        // goes away with the folder.
        QTemporaryDir own;
        if (target == QLatin1String("<fifo>")) {
            target = own.filePath("pipe.vcb");
            QVERIFY(::mkfifo(QFile::encodeName(target).constData(), 0600) == 0);
        }
        fileName = target;
        cVocabList list = makeList({{"cat", "a small animal", "The cat sleeps."}});
        QVERIFY(!list.SaveFile());
        // The message must name the path that was asked for, not that of a temporary file, and the
        // flag must stay set because the entries are still unsaved.
        QVERIFY2(list.LastError().startsWith(QStringLiteral("Cannot save the word list \"") + target),
                 qPrintable(list.LastError()));
        QVERIFY(listChanged);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ListFile)
#include "tst_listfile.moc"
