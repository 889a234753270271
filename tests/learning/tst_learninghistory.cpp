#include "history.h"
#include "historyfile.h"
#include "missedwords.h"

#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <numeric>

using learning::CardState;
using learning::History;

namespace {

VocabEntry entry(const QString &word, const QString &definition = {}, const QString &sentence = {})
{
    return {word, definition.isEmpty() ? "meaning of " + word : definition, sentence};
}

QList<VocabEntry> entries(const QStringList &words)
{
    QList<VocabEntry> out;
    for (const QString &w : words)
        out << entry(w);
    return out;
}

// A history with a little of everything: cards in several boxes, a word
// never answered but recorded, and answers on a few days.
History sampleHistory()
{
    History h;
    h.listPath = QStringLiteral("/home/ann/Documents/Lexorn/MyLists/französisch.vcb");
    h.fingerprint = 0x0123456789abcdefULL;
    h.cards.insert(learning::entryKey(entry("cat")), {3, QDate(2026, 12, 20)});
    h.cards.insert(learning::entryKey(entry("dog")), {1, QDate(2026, 12, 19)});
    h.cards.insert(learning::entryKey(entry("owl")), {5, QDate(2027, 1, 4)});
    h.cards.insert(learning::entryKey(entry("yak")), {1, QDate()});
    h.answersPerDay.insert(QDate(2026, 12, 1), 12);
    h.answersPerDay.insert(QDate(2026, 12, 18), 3);
    return h;
}

// Bytes with their checksum made right again, so a test reaches the check behind it.
QByteArray withChecksum(QByteArray bytes)
{
    bytes.chop(4);
    // The checksum is the CRC-32 of everything before it; recompute it the
    // way any CRC-32 tool would.
    quint32 c = 0xffffffffU;
    for (char ch : std::as_const(bytes)) {
        c ^= static_cast<uchar>(ch);
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xedb88320U ^ (c >> 1) : c >> 1;
    }
    char tail[4];
    qToLittleEndian(c ^ 0xffffffffU, tail);
    return bytes.append(tail, 4);
}

// Where the first card starts in sampleHistory()'s bytes.
qsizetype firstCardOffset(const History &h)
{
    return 8 + 4 + h.listPath.toUtf8().size() + 8 + 4;
}

} // namespace

// The learning logic without any window: the missed-word set of a game, an
// order drawn from a pool, the keys that tie a history to its entries, the
// due words, the figures of progress, and the history file.
class tst_LearningHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void missedWordsCountEachWordOnce()
    {
        learning::MissedWords missed;
        QVERIFY(missed.isEmpty());
        QVERIFY(missed.add(4));
        QVERIFY(missed.add(2));
        QVERIFY(!missed.add(4)); // missed again: still once
        QVERIFY(!missed.add(0)); // no entry has position 0
        // Solving word 2 later in the game leaves it among the missed ones.
        QCOMPARE(missed.positions(), (QList<qint16>{4, 2}));
        QVERIFY(missed.add(7));
        QCOMPARE(missed.positions(), (QList<qint16>{4, 2, 7}));
        missed.clear();
        QVERIFY(missed.isEmpty());
        QVERIFY(missed.add(4));
    }

    void anOrderDrawnFromAPoolHoldsOnlyItsWords_data()
    {
        QTest::addColumn<QList<qint16>>("drawn");
        QTest::addColumn<QList<qint16>>("pool");
        QTest::addColumn<QList<qint16>>("order");
        QTest::newRow("three missed words") << QList<qint16>{0, 2, 3, 1} << QList<qint16>{17, 4, 9}
                                            << QList<qint16>{0, 4, 9, 17};
        QTest::newRow("one word") << QList<qint16>{0, 1} << QList<qint16>{250} << QList<qint16>{0, 250};
        QTest::newRow("an index past the pool") << QList<qint16>{0, 1, 3} << QList<qint16>{5, 6}
                                                << QList<qint16>{0, 5, 0};
        QTest::newRow("empty") << QList<qint16>{0} << QList<qint16>{} << QList<qint16>{0};
    }
    void anOrderDrawnFromAPoolHoldsOnlyItsWords()
    {
        QFETCH(QList<qint16>, drawn);
        QFETCH(QList<qint16>, pool);
        QFETCH(QList<qint16>, order);
        QCOMPARE(learning::orderFromPool(drawn, pool), order);
    }

    void keysDependOnWordAndDefinitionOnly()
    {
        using learning::entryKey;
        QCOMPARE(entryKey(entry("cat", "a pet", "I have a cat.")), entryKey(entry("cat", "a pet", "Other.")));
        QVERIFY(entryKey("cat", "a pet") != entryKey("Cat", "a pet"));
        QVERIFY(entryKey("cat", "a pet") != entryKey("cat", "a pet "));
        // The border between word and definition counts.
        QVERIFY(entryKey("ab", "c") != entryKey("a", "bc"));
        QVERIFY(entryKey("", "abcd") != entryKey("abcd", ""));
        // Written into every history file: the same on every run and machine,
        // so a change here would cut every learner off from their history.
        QCOMPARE(entryKey("cat", "a pet"), Q_UINT64_C(9558543880280128405));
    }

    // The history follows the entries, not their places: a reorder, an
    // import into another list, an edit and a deletion.
    void keysSurviveReorderEditDeleteAndImport()
    {
        const QDate today(2026, 12, 18);
        History h;
        QList<VocabEntry> list = entries({"cat", "dog", "owl"});
        h.answer(list[0], true, today);  // cat: box 2
        h.answer(list[1], false, today); // dog: box 1, tomorrow
        h.answer(list[1], true, today);  // dog: box 2

        std::reverse(list.begin(), list.end());
        QCOMPARE(h.state(list[2]).box, 2); // cat, now last
        QCOMPARE(h.state(list[0]).box, 1); // owl, never answered
        QVERIFY(!h.state(list[0]).due.isValid());

        // Imported into another list among new words, with another sentence.
        const QList<VocabEntry> other{entry("emu"), entry("dog", {}, "A new sentence."), entry("gnu")};
        QCOMPARE(h.state(other[1]), (CardState{2, today.addDays(2)}));
        QCOMPARE(h.state(other[0]), CardState{});

        // An edited word keeps its history under its new text...
        const VocabEntry edited = entry("kitten", "meaning of cat");
        h.rename(entry("cat"), edited);
        QCOMPARE(h.state(edited).box, 2);
        QCOMPARE(h.state(entry("cat")), CardState{});
        // ...but never takes over the history another entry already has.
        h.rename(edited, entry("dog"));
        QCOMPARE(h.state(edited).box, 2);
        QCOMPARE(h.cards.size(), 2);

        h.forget(entry("dog"));
        QCOMPARE(h.state(entry("dog")), CardState{});
        QCOMPARE(h.cards.size(), 1);
    }

    void fingerprintIsTheSameForTheSameEntriesInAnyOrder()
    {
        const QList<VocabEntry> a = entries({"cat", "dog", "owl"});
        const QList<VocabEntry> b = entries({"owl", "cat", "dog"});
        QCOMPARE(learning::listFingerprint(a), learning::listFingerprint(b));
        QVERIFY(learning::listFingerprint(a) != learning::listFingerprint(entries({"cat", "dog"})));
        QVERIFY(learning::listFingerprint(a) != learning::listFingerprint(entries({"cat", "dog", "emu"})));
        // A doubled entry is no cancelled one.
        QVERIFY(learning::listFingerprint(entries({"cat", "cat", "dog"})) != learning::listFingerprint(entries({"dog"})));
    }

    void dueWordsComeLongestOverdueFirstThenNewOnes()
    {
        const QDate today(2026, 12, 18);
        History h;
        const QList<VocabEntry> list = entries({"new1", "late2", "future", "late9", "new2", "today"});
        h.cards.insert(learning::entryKey(list[1]), {2, today.addDays(-2)});
        h.cards.insert(learning::entryKey(list[2]), {4, today.addDays(1)});
        h.cards.insert(learning::entryKey(list[3]), {3, today.addDays(-9)});
        h.cards.insert(learning::entryKey(list[5]), {1, today});
        QCOMPARE(h.duePositions(list, today), (QList<qint16>{4, 2, 6, 1, 5}));
        QCOMPARE(h.nextDue(list, today), today.addDays(-9)); // the longest overdue

        // Nothing due: the learner hears of the earliest day.
        const QList<VocabEntry> later{list[2], entry("also later")};
        h.cards.insert(learning::entryKey(later[1]), {5, today.addDays(9)});
        QVERIFY(h.duePositions(later, today).isEmpty());
        QCOMPARE(h.nextDue(later, today), today.addDays(1));
        QVERIFY(!h.nextDue({}, today).isValid());
    }

    void figuresOfProgress()
    {
        const QDate today(2026, 12, 18);
        History h = sampleHistory();
        const QList<VocabEntry> list = entries({"cat", "dog", "owl", "yak", "emu", "gnu"});
        const learning::BoxCounts c = h.counts(list, today);
        QCOMPARE(c.inBox[1], 4); // dog, yak, emu, gnu
        QCOMPARE(c.inBox[2], 0);
        QCOMPARE(c.inBox[3], 1);
        QCOMPARE(c.inBox[5], 1);
        QCOMPARE(c.due, 3); // yak, emu, gnu; dog is due tomorrow
        QCOMPARE(h.counts(list, today.addDays(2)).due, 5);

        const QList<int> days = h.answersOverDays(today, 30);
        QCOMPARE(days.size(), 30);
        QCOMPARE(days.last(), 3);
        QCOMPARE(days.at(30 - 18), 12); // 1 December is 17 days before the 18th
        QCOMPARE(std::accumulate(days.begin(), days.end(), 0), 15);
        // A day further back than the window is not shown, and is dropped
        // once older than the days kept.
        const QList<int> tenDays = h.answersOverDays(today, 10);
        QCOMPARE(tenDays.size(), 10);
        QCOMPARE(std::accumulate(tenDays.begin(), tenDays.end(), 0), 3);
        h.forgetDaysBefore(today, 10);
        QCOMPARE(h.answersPerDay.keys(), QList<QDate>{QDate(2026, 12, 18)});
    }

    void aHistoryFileReadsBackAsItWasWritten()
    {
        const History h = sampleHistory();
        const QByteArray bytes = historyfile::serialize(h);
        QCOMPARE(bytes.left(8), QByteArray("JMBXHIS1"));
        QCOMPARE(bytes.size(), firstCardOffset(h) + 4 * 13 + 4 + 2 * 8 + 4);
        History back;
        QString reason;
        QVERIFY2(historyfile::parse(bytes, back, reason), qPrintable(reason));
        QCOMPARE(back.listPath, h.listPath);
        QCOMPARE(back.fingerprint, h.fingerprint);
        QCOMPARE(back.cards, h.cards);
        QCOMPARE(back.answersPerDay, h.answersPerDay);
        // One history, one form: the same bytes again whatever order the cards were added in.
        QCOMPARE(historyfile::serialize(back), bytes);

        QString path;
        quint64 fingerprint = 0;
        QVERIFY(historyfile::peek(bytes.left(firstCardOffset(h) - 4), path, fingerprint));
        QCOMPARE(path, h.listPath);
        QCOMPARE(fingerprint, h.fingerprint);
    }

    void everyCutOfAHistoryFileIsRefused()
    {
        const QByteArray bytes = historyfile::serialize(sampleHistory());
        for (qsizetype n = 0; n < bytes.size(); ++n) {
            History out = sampleHistory();
            out.cards.clear();
            QString reason;
            QVERIFY2(!historyfile::parse(bytes.left(n), out, reason), qPrintable(QString::number(n)));
            QVERIFY(!reason.isEmpty());
            QVERIFY(out.cards.isEmpty()); // left untouched
        }
    }

    void damagedHistoryFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const History h = sampleHistory();
        const QByteArray good = historyfile::serialize(h);
        const qsizetype card = firstCardOffset(h);

        QByteArray flipped = good;
        flipped[card + 3] = char(flipped[card + 3] ^ 0x10);
        QTest::newRow("one bit flipped") << flipped << "its checksum does not match";

        QByteArray magic = good;
        magic[0] = 'X';
        QTest::newRow("another kind of file") << withChecksum(magic) << "it is not a history file of this program";

        QByteArray box0 = good;
        box0[card + 8] = 0;
        QTest::newRow("box 0") << withChecksum(box0) << "card 1 has an impossible box or day";
        QByteArray box6 = good;
        box6[card + 13 + 8] = 6;
        QTest::newRow("box 6") << withChecksum(box6) << "card 2 has an impossible box or day";

        QByteArray farDay = good;
        qToLittleEndian<qint32>(qint32(QDate(10000, 1, 1).toJulianDay()), farDay.data() + card + 9);
        QTest::newRow("a day past the year 9999") << withChecksum(farDay) << "card 1 has an impossible box or day";

        QByteArray swapped = good;
        const QByteArray first = good.mid(card, 13);
        swapped.replace(card, 13, good.mid(card + 13, 13));
        swapped.replace(card + 13, 13, first);
        QTest::newRow("cards out of order") << withChecksum(swapped) << "its cards are out of order";

        QByteArray manyCards = good;
        qToLittleEndian<quint32>(0x7fffffff, manyCards.data() + card - 4);
        QTest::newRow("more cards than bytes") << withChecksum(manyCards) << "it ends inside its cards";

        QByteArray extra = good;
        extra.insert(extra.size() - 4, "junk");
        QTest::newRow("bytes after the days") << withChecksum(extra) << "its days do not fill the rest of it";

        QByteArray path = good;
        path[12] = char(0xff);
        QTest::newRow("path not UTF-8") << withChecksum(path) << "its list path is not UTF-8";
    }
    void damagedHistoryFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        History out;
        QString why;
        QVERIFY(!historyfile::parse(bytes, out, why));
        QCOMPARE(why, reason);
    }

    void oneHistoryFileNameForEverySpellingOfAPath()
    {
        using historyfile::fileNameFor;
        QCOMPARE(fileNameFor("/tmp/lists/./a.vcb"), fileNameFor("/tmp/lists/a.vcb"));
        QCOMPARE(fileNameFor("/tmp/lists/x/../a.vcb"), fileNameFor("/tmp/lists/a.vcb"));
        QVERIFY(fileNameFor("/tmp/lists/a.vcb") != fileNameFor("/tmp/lists/b.vcb"));
        QVERIFY(fileNameFor("/tmp/lists/a.vcb").endsWith(".history"));
        // Dots in folder names play no part in the name.
        QCOMPARE(fileNameFor("/home/x/.local/a.b.vcb").count('.'), 1);
    }
};

QTEST_GUILESS_MAIN(tst_LearningHistory)
#include "tst_learninghistory.moc"
