/*
 * Checks the byte layout of the top-ten file and how it behaves when read, overwritten or hit by a
 * failing write. A local helper builds the expected record bytes independently of the tested code,
 * so a mistake made alike in writing and reading still shows. Ten records come first; when a name
 * does not fit one byte per letter, a trailer after them carries the real names. Bytes of an
 * older, longer file stay behind the new ones, so a reader has to tell a trailer that belongs to
 * the records from a stale one.
 */
#include "failingcalls.h"
#include "topten.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace {

// A record is an 8-byte day count, a 2-byte name length, the name bytes and a 2-byte score, the
// numbers little-endian. That makes 12 bytes plus the name, so "Ann" takes 15.
QByteArray record(double date, const QByteArray &name, qint16 score)
{
    QByteArray out(8, '\0');
    quint64 bits;
    // The bits of the double go into an integer of the same size, so that the byte order can be
    // set on any machine.
    std::memcpy(&bits, &date, 8);
    qToLittleEndian(bits, out.data());
    char two[2];
    qToLittleEndian(static_cast<quint16>(name.size()), two);
    out.append(two, 2).append(name);
    qToLittleEndian(score, two);
    return out.append(two, 2);
}

} // namespace

class tst_TopTenFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dayCounts()
    {
        // Day 0 is 30 December 1899, and the count is in whole days from there.
        QCOMPARE(dateToDayCount(QDate(1899, 12, 30)), 0.0);
        QCOMPARE(dateToDayCount(QDate(2004, 12, 17)), 38338.0);
        QCOMPARE(dayCountToDate(38338.0), QDate(2004, 12, 17));
        // Neither value can be turned into a day number, so the result must be an invalid date.
        QVERIFY(!dayCountToDate(std::numeric_limits<double>::quiet_NaN()).isValid());
        QVERIFY(!dayCountToDate(1e300).isValid());
    }

    void bytesOfATable()
    {
        TopTenTable table{};
        QByteArray empty = toptenfile::serialize(table);
        // Unused places are written too, as ten empty records of 12 bytes each.
        QCOMPARE(empty.size(), 120);
        QCOMPARE(empty, record(0, "", 0).repeated(10));

        table[0] = {38338, "Ann", 42};
        table[1] = {38338, "", 7};
        QByteArray bytes = toptenfile::serialize(table);
        QCOMPARE(bytes.size(), 123);
        // An empty name does not make a record empty: its date and score are still written, in 12
        // bytes after Ann's 15.
        QCOMPARE(bytes.left(15 + 12), record(38338, "Ann", 42) + record(38338, "", 7));

        // Written over a longer old file, the old bytes past the ten records stay.
        const QByteArray old = QByteArray(200, 'z');
        QCOMPARE(toptenfile::serialize(table, old), bytes + QByteArray(200 - 123, 'z'));
    }

    void readsWholeSoundRecordsOnly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("read");
        const QByteArray ann = record(38338, "Ann", 42);
        const QByteArray bob = record(38339, "Bob", 30);
        QTest::newRow("nothing") << QByteArray() << 0;
        QTest::newRow("one record") << ann << 1;
        // Thirteen of Bob's 15 bytes hold the date, the length and the whole name but no score, so
        // the record does not count.
        QTest::newRow("cut inside the second") << ann + bob.left(13) << 1;
        // Ten bytes end right after the length, which promises three letters that are not there.
        QTest::newRow("name past the end") << ann + bob.left(10) << 1;
        // Reading stops at the first unsound record, so Bob is not read although his own bytes are
        // whole.
        QTest::newRow("impossible date") << ann + record(std::numeric_limits<double>::infinity(), "x", 1) + bob << 1;
        QTest::newRow("eleven records") << ann.repeated(11) << 10;
    }
    void readsWholeSoundRecordsOnly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, read);
        TopTenTable table{};
        QCOMPARE(toptenfile::parse(bytes, table), read);
        if (read >= 1)
            QCOMPARE(table[0], (TopTenEntry{38338, "Ann", 42}));
        // Places that were not read keep their empty entries, with nothing left from a record that
        // was cut off.
        for (int i = read; i < 10; ++i)
            QCOMPARE(table[i], TopTenEntry{});
    }

    void fileRoundTripKeepsTail()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("top10.bin");
        TopTenTable table{};
        QString error;
        QVERIFY(toptenfile::readFile(path, table, error)); // missing: nothing read, no error
        QCOMPARE(table, TopTenTable{});

        table[0] = {38338, QStringLiteral("Zoë"), 12};
        QVERIFY(toptenfile::writeFile(path, table, error));
        TopTenTable back{};
        QVERIFY(toptenfile::readFile(path, back, error));
        QCOMPARE(back, table);

        table[0].Name = QStringLiteral("Z");
        // This table needs only 121 bytes, two fewer than the first one.
        QVERIFY(toptenfile::writeFile(path, table, error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.size(), 123); // the old, longer file's last bytes stay
    }

    void namesInEveryScriptRoundTrip()
    {
        TopTenTable table{};
        table[0] = {38338, QStringLiteral("Σοφία"), 90};
        table[1] = {38338, QStringLiteral("Дмитрий 😀"), 80};
        table[2] = {38338, QStringLiteral("Ann"), 70};
        table[3] = {38338, QStringLiteral("محمد"), 60};
        table[4] = {38338, QStringLiteral("İlkay ılgın"), 50};
        const QByteArray bytes = toptenfile::serialize(table);
        // Records first, each name as older readers see it.
        QCOMPARE(bytes.left(17 + 21 + 15), record(38338, "?????", 90) + record(38338, "??????? ?", 80)
                                               + record(38338, "Ann", 70));
        QVERIFY(bytes.endsWith("TEXTUTF8"));
        TopTenTable back{};
        // The records alone hold only question marks for the Greek name, so equal tables prove
        // that the trailer was used.
        QCOMPARE(toptenfile::parse(bytes, back), 10);
        QCOMPARE(back, table);

        // A table whose names all fit needs no trailer and keeps today's bytes.
        table = TopTenTable{};
        table[0] = {38338, QStringLiteral("Zoë"), 1};
        QCOMPARE(toptenfile::serialize(table), record(38338, "Zo\xeb", 1) + record(0, "", 0).repeated(9));
    }

    // An older program writes new records over the file and keeps the old
    // bytes past them, trailer included; that trailer no longer names the places.
    void trailerLeftBehindIsNotBelieved()
    {
        TopTenTable table{};
        table[0] = {38338, QStringLiteral("Σοφία"), 90};
        const QByteArray unicode = toptenfile::serialize(table);
        TopTenTable older{};
        // "Sofia" has five letters and the Greek name five question marks, so both records take 17
        // bytes and the old trailer stays exactly where it was.
        older[0] = {38339, QStringLiteral("Sofia"), 95}; // a record of the same size
        const QByteArray overwritten = toptenfile::serialize(older, unicode);
        QCOMPARE(overwritten.size(), unicode.size());
        TopTenTable back{};
        QCOMPARE(toptenfile::parse(overwritten, back), 10);
        QCOMPARE(back, older);

        // Three more letters move the end of the records from byte 125 to 128, over the start of
        // the old trailer, while its closing mark still ends the file.
        older[0].Name = QStringLiteral("Sofia P."); // records move: the trailer is no longer where it should be
        TopTenTable moved{};
        QCOMPARE(toptenfile::parse(toptenfile::serialize(older, unicode), moved), 10);
        QCOMPARE(moved, older);
    }

    void failedWriteKeepsTheOldTable()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("top10.bin");
        TopTenTable table{};
        table[0] = {38338, QStringLiteral("Ann"), 12};
        QString error;
        QVERIFY(toptenfile::writeFile(path, table, error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray old = f.readAll();
        f.close();

        table[1] = {38339, QStringLiteral("Bob"), 9};
        {
            // The failing calls live only inside this block, so the fault is over before the file
            // is read again.
            FailingCalls failing(FailingCalls::Write, ENOSPC);
            QVERIFY(!toptenfile::writeFile(path, table, error));
        }
        QCOMPARE(error, QStringLiteral("Cannot save the top-ten table \"%1\": No space left on device.").arg(path));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
    }

    void unwritableFolderIsReported()
    {
        QString error;
        QVERIFY(!toptenfile::writeFile(QStringLiteral("/nonexistent-folder-for-jumblix/top10.bin"), TopTenTable{},
                                       error));
        QVERIFY(error.contains(QStringLiteral("/nonexistent-folder-for-jumblix/top10.bin")));
    }
};

QTEST_GUILESS_MAIN(tst_TopTenFile)
#include "tst_toptenfile.moc"
