/*
 * Checks that the difference between two word lists can be applied to a live list, taken back and
 * applied again, with the entries, the word count and the word lookup right along the way. The
 * table rows write the lists as short strings, which a helper turns into full entries, and state
 * the single run of entries that the difference should name. Where a change is applied, the list
 * is in the state the change was computed from, since the places it names only fit that state.
 */
#include "cvocablist.h"
#include "listsplice.h"

#include <QTest>

// A change between two states of a list, made and taken back on a real list:
// both ways give the other state exactly, and the word lookup follows.
class tst_ListSplice : public QObject {
    Q_OBJECT

    // Entries from words; a word written "w=x" gets the definition x, else "def of w".
    static QList<VocabEntry> entriesOf(const QStringList &words)
    {
        QList<VocabEntry> out;
        for (const QString &w : words) {
            const QStringList parts = w.split(QLatin1Char('='));
            // The sentence takes the whole string, so "b=new" gives the word b, the definition new
            // and the sentence "b=new sen"; it differs from plain "b" in two fields.
            out << VocabEntry{parts.at(0), parts.value(1, QStringLiteral("def of ") + parts.at(0)), w + " sen"};
        }
        return out;
    }
    static void fill(cVocabList &list, const QList<VocabEntry> &entries)
    {
        list.ClearList();
        for (const VocabEntry &e : entries)
            list.AddVocab(e.Word, e.Definition, e.Sentence);
    }
    // Every word is found at its first place, and a word no longer there is not.
    static void verifyLookup(cVocabList &list, const QList<VocabEntry> &entries, const QStringList &gone)
    {
        // A failed check returns from this helper only: the failure is recorded, but the calling
        // test goes on.
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString upper = entries.at(i).Word.toUpper();
            QVERIFY2(list.Exist(upper, 1), qPrintable(upper));
            QCOMPARE(list.entries().at(list.CurrentWord() - 1).Word.toUpper(), upper);
            // In a, b, a the third entry is found at place 1, so the place found may be earlier
            // than the entry's own but not later.
            QVERIFY(list.CurrentWord() <= i + 1);
        }
        for (const QString &w : gone)
            QVERIFY2(!list.Exist(w, 1), qPrintable(w));
    }

private Q_SLOTS:
    void changeGoesBothWays_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("inserted");
        // Positions count from 1 and are the length of the common start plus one: two equal
        // entries here, so the change is at 3.
        QTest::newRow("word added") << QStringList{"a", "b"} << QStringList{"a", "b", "c"} << 3 << 0 << 1;
        QTest::newRow("first word to an empty list") << QStringList{} << QStringList{"a"} << 1 << 0 << 1;
        QTest::newRow("middle deleted") << QStringList{"a", "b", "c"} << QStringList{"a", "c"} << 2 << 1 << 0;
        QTest::newRow("first deleted") << QStringList{"a", "b", "c"} << QStringList{"b", "c"} << 1 << 1 << 0;
        QTest::newRow("last one deleted") << QStringList{"a"} << QStringList{} << 1 << 1 << 0;
        QTest::newRow("definition updated") << QStringList{"a", "b", "c"} << QStringList{"a", "b=new", "c"} << 2 << 1
                                            << 1;
        QTest::newRow("word updated") << QStringList{"a", "b", "c"} << QStringList{"a", "x", "c"} << 2 << 1 << 1;
        // An import: a duplicate corrected on the way, then words appended.
        QTest::newRow("import with a correction")
            << QStringList{"a", "b", "c", "d"} << QStringList{"a", "B=fixed", "c", "d", "e", "f"} << 2 << 3 << 5;
        QTest::newRow("one of two equal words deleted")
            << QStringList{"a", "b", "a", "c"} << QStringList{"a", "b", "c"} << 3 << 1 << 0;
        // The common start is matched before the common end, so among three equal words the change
        // names the third; matching from the end first would give 1.
        QTest::newRow("equal neighbours") << QStringList{"a", "a", "a"} << QStringList{"a", "a"} << 3 << 1 << 0;
        QTest::newRow("all replaced") << QStringList{"a", "b"} << QStringList{"x", "y", "z"} << 1 << 2 << 3;
    }
    void changeGoesBothWays()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(int, position);
        QFETCH(int, removed);
        QFETCH(int, inserted);
        const QList<VocabEntry> from = entriesOf(before);
        const QList<VocabEntry> to = entriesOf(after);
        const ListSplice change = ListSplice::between(from, to);
        QCOMPARE(int(change.position), position);
        QCOMPARE(change.removed.size(), removed);
        QCOMPARE(change.inserted.size(), inserted);

        for (bool lookupFirst : {false, true}) {
            cVocabList list;
            fill(list, from);
            if (lookupFirst) // the index is then kept up to date instead of built anew
                QVERIFY(!list.Exist(QStringLiteral("nothing"), 1));
            change.apply(list);
            QCOMPARE(list.entries(), to);
            QCOMPARE(int(list.NumWords()), to.size());
            // The current word lands on the place of the change, which can lie past the end: "last
            // one deleted" expects 1 on an empty list.
            QCOMPARE(int(list.CurrentWord()), position);
            verifyLookup(list, to, {});
            change.revert(list);
            QCOMPARE(list.entries(), from);
            QCOMPARE(int(list.NumWords()), from.size());
            verifyLookup(list, from, {});
            // The same object is applied again after being taken back, as a redo would do, so
            // neither direction may use up what it holds.
            change.apply(list);
            QCOMPARE(list.entries(), to);
        }
    }

    void sameListsMakeNoChange()
    {
        const QList<VocabEntry> entries = entriesOf({"a", "b"});
        QVERIFY(ListSplice::between(entries, entries).isEmpty());
        QVERIFY(ListSplice::between({}, {}).isEmpty());
        // The words are equal here, so comparing words alone would miss this change.
        QVERIFY(!ListSplice::between(entries, entriesOf({"a", "b=other"})).isEmpty());
    }

    void removedWordIsNoLongerFound()
    {
        cVocabList list;
        fill(list, entriesOf({"cat", "dog", "emu"}));
        QVERIFY(list.Exist(QStringLiteral("dog"), 1));
        const ListSplice change = ListSplice::between(list.entries(), entriesOf({"cat", "emu"}));
        change.apply(list);
        verifyLookup(list, list.entries(), {"dog"});
        // With dog gone, emu moves from place 3 to 2, and the search finds it whatever the case.
        QCOMPARE(list.SearchWord(QStringLiteral("EMU")), qint16(2));
        change.revert(list);
        QVERIFY(list.Exist(QStringLiteral("DOG"), 1));
        QCOMPARE(list.CurrentWord(), qint16(2));
    }
};

QTEST_APPLESS_MAIN(tst_ListSplice)
#include "tst_listsplice.moc"
