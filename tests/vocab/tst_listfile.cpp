#include "cvocablist.h"
#include "fakeservices.h"
#include "listfile.h"
#include "recordlimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

const QByteArray kCatFile = QByteArray::fromHex("0100"
                                                "0300636174"
                                                "0e006120736d616c6c20616e696d616c"
                                                "0f0054686520636174" "20736c656570732e");

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray text(const QByteArray &bytes)
{
    QByteArray out(2, '\0');
    out[0] = char(bytes.size() & 0xff);
    out[1] = char(bytes.size() >> 8);
    return out + bytes;
}

} // namespace

class tst_ListFile : public QObject {
    Q_OBJECT

    FakeServices services;
    QString fileName;
    bool listChanged = false;
    QTemporaryDir dir;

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
        QTest::newRow("one over") << QString(65536, QChar(0xE9)) << 65535 << true;
        QTest::newRow("70 000") << QString(70000, QLatin1Char('a')) << 65535 << true;
        QTest::newRow("a pair of units across the limit")
            << QString(65534, QLatin1Char('a')) + QStringLiteral("\U0001F600b") << 65534 << true;
    }
    void textsAreCutToFitARecord()
    {
        QFETCH(QString, text);
        QFETCH(int, kept);
        QFETCH(bool, cut);
        const QString before = text;
        QCOMPARE(recordlimit::cutToFit(text), cut);
        QCOMPARE(text.size(), kept);
        QVERIFY(before.startsWith(text));
        QVERIFY(recordlimit::recordBytes(text) <= recordlimit::kMaxTextBytes);
    }

    void init() { listChanged = true; }

    void catExampleIsFortyBytesBothWays()
    {
        QCOMPARE(kCatFile.size(), 40);
        cVocabList list = makeList({{"cat", "a small animal", "The cat sleeps."}});
        fileName = path("cat.vcb");
        QVERIFY(list.SaveFile());
        QCOMPARE(readAll(fileName), kCatFile);
        QVERIFY(!listChanged);

        cVocabList back = makeList({{"old", "", ""}, {"older", "", ""}});
        listChanged = true;
        back.setCurrentWord(2);
        QVERIFY(back.OpenFile());
        QCOMPARE(back.entries(), (QList<VocabEntry>{{"cat", "a small animal", "The cat sleeps."}}));
        QCOMPARE(back.CurrentWord(), qint16(1));
        QVERIFY(!listChanged);
    }

    void roundTripKeepsEverything()
    {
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
        QVERIFY(bytes.contains(QByteArray("\x80" "5 \x96 \x93", 6)));
        cVocabList back = makeList({});
        QVERIFY(back.OpenFile());
        QCOMPARE(back.entries(), entries);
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
        QTest::newRow("count 0 with tail") << QByteArray::fromHex("0000ffff") << QStringList{};
        QTest::newRow("extra bytes") << kCatFile + "garbage after the last entry" << QStringList{"cat"};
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
        list.SearchWord(QStringLiteral("before"));
        QVERIFY2(list.OpenFile(), qPrintable(list.LastError()));
        QStringList ws;
        for (const VocabEntry &e : list.entries())
            ws << e.Word;
        QTEST(ws, "words");
        QCOMPARE(list.NumWords(), qint16(ws.size()));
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
        QTest::newRow("empty") << "empty.vcb" << QByteArray("") << "empty";
        QTest::newRow("one byte") << "one.vcb" << QByteArray("\x01", 1) << "before its word count";
        QTest::newRow("negative count") << "neg.vcb" << QByteArray::fromHex("fbff") + text("a") + text("") + text("")
                                        << "negative (-5)";
        QTest::newRow("fewer records") << "short.vcb" << QByteArray::fromHex("0200") + kCatFile.mid(2)
                                       << "ends inside entry 2 of 2";
        QTest::newRow("length past end") << "past.vcb" << QByteArray::fromHex("01000300636174ff7f6162")
                                         << "definition of entry 1 of 1 runs past the end";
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
        QTest::newRow("character outside the code page")
            << QStringLiteral("naïve") << QStringLiteral("from Greek ψυχή") << "U+03C8";
        QTest::newRow("emoji") << QStringLiteral("smile 😀") << QString() << "U+1F600";
        QTest::newRow("text too long") << "long" << QString(65536, 'd') << "at most 65535";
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
        QTemporaryDir own;
        fileName = own.filePath("old.vcb");
        writeAll(fileName, kCatFile);
        cVocabList list = makeList({{"fine", "", ""}, {word, definition, ""}});
        QVERIFY(!list.SaveFile());
        QVERIFY2(list.LastError().contains(reason), qPrintable(list.LastError()));
        QVERIFY(list.LastError().contains(fileName));
        QVERIFY(list.LastError().contains("entry 2"));
        QCOMPARE(readAll(fileName), kCatFile);
        QVERIFY(listChanged);
        QCOMPARE(QDir(own.path()).entryList(QDir::Files), QStringList{"old.vcb"}); // no stray temporary file
    }

    void failedWriteIsReported_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("folder gone") << QStringLiteral("/nonexistent-folder-for-jumblix/list.vcb");
        QTest::newRow("disk full") << QStringLiteral("/dev/full");
        QTest::newRow("a folder") << QStringLiteral("/tmp");
        QTest::newRow("a pipe") << QStringLiteral("<fifo>"); // must fail, not wait for a reader
    }
    void failedWriteIsReported()
    {
        QFETCH(QString, target);
        if (target == QLatin1String("/dev/full") && !QFile::exists(target))
            QSKIP("this system has no /dev/full");
        QTemporaryDir own;
        if (target == QLatin1String("<fifo>")) {
            target = own.filePath("pipe.vcb");
            QVERIFY(::mkfifo(QFile::encodeName(target).constData(), 0600) == 0);
        }
        fileName = target;
        cVocabList list = makeList({{"cat", "a small animal", "The cat sleeps."}});
        QVERIFY(!list.SaveFile());
        QVERIFY2(list.LastError().startsWith(QStringLiteral("Cannot save the word list \"") + target),
                 qPrintable(list.LastError()));
        QVERIFY(listChanged);
    }
};

QTEST_GUILESS_MAIN(tst_ListFile)
#include "tst_listfile.moc"
