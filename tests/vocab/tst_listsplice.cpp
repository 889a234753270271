/*
 * Checks that a step computed by ListSplice::between, or noted by cVocabList while it is edited,
 * can be applied and reverted on a live list without losing anything. The table-driven tests write
 * lists as short strings, which entriesOf turns into entries and fill loads into a list. Each row
 * then runs apply and revert in turn and compares the full entries after each one, while
 * verifyLookup asks the list's own word search whether it agrees. Positions count from 1
 * throughout, as the list's current word does.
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
            // The sentence is made from the whole token, so "b=new" differs from "b" in definition
            // and sentence but not in word: {b, new, "b=new sen"} against {b, "def of b", "b
            // sen"}.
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
        // Exist moves the current word to the entry it finds, so callers that care about the
        // current word must compare it before calling this.
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString upper = entries.at(i).Word.toUpper();
            QVERIFY2(list.Exist(upper, 1), qPrintable(upper));
            QCOMPARE(list.entries().at(list.CurrentWord() - 1).Word.toUpper(), upper);
            // For equal words the bound is tightest at the first one: in a, b, a the check at i =
            // 0 allows only place 1, and the same search at i = 2 must again land on an "a" no
            // later than place 3.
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
        // The position may lie one past the old end: adding to two words gives 3.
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
        // The common start is matched before the common end. Here a, b match first, so the second
        // "a" at 3 is the one removed, not the first; the three equal words below give 3 for the
        // same reason.
        QTest::newRow("one of two equal words deleted")
            << QStringList{"a", "b", "a", "c"} << QStringList{"a", "b", "c"} << 3 << 1 << 0;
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
            // A new list for each pass, so the index left by the searches of one pass can't reach
            // the other.
            cVocabList list;
            fill(list, from);
            if (lookupFirst) // the index is then kept up to date instead of built anew
                QVERIFY(!list.Exist(QStringLiteral("nothing"), 1));
            change.apply(list);
            QCOMPARE(list.entries(), to);
            QCOMPARE(int(list.NumWords()), to.size());
            // Must come before verifyLookup, which moves the current word. The current word may
            // stand past the end: "equal neighbours" leaves two words and expects 3, and an
            // emptied list expects 1.
            QCOMPARE(int(list.CurrentWord()), position);
            verifyLookup(list, to, {});
            change.revert(list);
            QCOMPARE(list.entries(), from);
            QCOMPARE(int(list.NumWords()), from.size());
            verifyLookup(list, from, {});
            // Applying again after a revert shows that the change isn't used up by being taken
            // back.
            change.apply(list);
            QCOMPARE(list.entries(), to);
        }
    }

    // A change the list noted as it was made (an import's: words appended,
    // entries corrected on the way) is the step between gives for the lists
    // before and after, and goes both ways, in either form of the list.
    // Steps: "+w" appends w, "e3:w" edits entry 3 to w, "-3" deletes entry 3;
    // a word is written as entriesOf reads it.
    void notedChangeIsTheChangeBetween_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("words appended") << QStringList{"a", "b"} << QStringList{"+c", "+d"};
        QTest::newRow("nothing changed") << QStringList{"a", "b"} << QStringList{};
        QTest::newRow("to an empty list") << QStringList{} << QStringList{"+a", "+b"};
        QTest::newRow("corrected, then appended")
            << QStringList{"a", "b", "c", "d"} << QStringList{"e2:B=fixed", "+e", "+f"};
        QTest::newRow("corrected to the same texts") << QStringList{"a", "b", "c"} << QStringList{"e2:b", "+d"};
        // The removed side must keep the text from before the first edit: b, not the x in between.
        QTest::newRow("corrected twice") << QStringList{"a", "b", "c"} << QStringList{"e2:x", "e2:y", "+d"};
        // Edits that cancel out must drop from the step: the lists differ just by d, so the
        // position is 4 with nothing removed.
        QTest::newRow("corrected and back") << QStringList{"a", "b", "c"} << QStringList{"e2:x", "+d", "e2:b"};
        // Entry 2 wasn't in the old list, so correcting it removes nothing; the step just inserts
        // z.
        QTest::newRow("an appended word corrected") << QStringList{"a"} << QStringList{"+b", "e2:z"};
        // The lists are a, b, c and a, x, c, c. The last c counts as common, leaving b removed and
        // x, c inserted at 2.
        QTest::newRow("appended like the old end") << QStringList{"a", "b", "c"} << QStringList{"e2:x", "+c"};
        QTest::newRow("old end twice") << QStringList{"c", "b", "c", "c"} << QStringList{"e1:x", "+c", "+c"};
        // One step covers the whole span, untouched words included: b, c, d, e give way to x, c,
        // y, e, f at 2. The later entry is edited first, so the start has to move down.
        QTest::newRow("corrections far apart")
            << QStringList{"a", "b", "c", "d", "e"} << QStringList{"e4:y", "e2:x", "+f"};
        QTest::newRow("last corrected, nothing appended") << QStringList{"a", "b"} << QStringList{"e2:x"};
        QTest::newRow("a deletion on the way") << QStringList{"a", "b", "c"} << QStringList{"e1:x", "+d", "-2"};
    }
    void notedChangeIsTheChangeBetween()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, steps);
        // Code page words keep the list in records; others make it strings.
        for (const QString &script : {QString(), QStringLiteral("ж")}) {
            // The script goes before any "=", so it always becomes part of the word: with ж,
            // "B=fixed" turns into "Bж=fixed".
            const auto written = [&](QString w) {
                return w.insert(w.indexOf(QLatin1Char('=')) < 0 ? w.size() : w.indexOf(QLatin1Char('=')), script);
            };
            QStringList words;
            for (const QString &w : before)
                words << written(w);
            const QList<VocabEntry> from = entriesOf(words);
            cVocabList list;
            fill(list, from);
            // Begun after fill, so the loading itself isn't part of the noted change.
            list.beginNote();
            for (const QString &step : steps) {
                if (step.startsWith(QLatin1Char('+'))) {
                    const VocabEntry e = entriesOf({written(step.mid(1))}).at(0);
                    QVERIFY(list.AddVocab(e.Word, e.Definition, e.Sentence));
                } else if (step.startsWith(QLatin1Char('-'))) {
                    // DeleteVocab and Edit work on the current word, so it is set first. The
                    // number means the place in the list as it stands at that step, not in the
                    // starting list.
                    list.setCurrentWord(qint16(step.mid(1).toInt()));
                    list.DeleteVocab();
                } else {
                    const qsizetype colon = step.indexOf(QLatin1Char(':'));
                    const VocabEntry e = entriesOf({written(step.mid(colon + 1))}).at(0);
                    // For "e2:B=fixed" the colon is at 2, so the number is the one character after
                    // "e" and the text starts at 3.
                    list.setCurrentWord(qint16(step.mid(1, colon - 1).toInt()));
                    list.Edit(e.Word, e.Definition, e.Sentence);
                }
            }
            const ListSplice change = list.takeNote();
            const QList<VocabEntry> to = list.entries();
            const ListSplice expected = ListSplice::between(from, to);
            QCOMPARE(change.position, expected.position);
            QCOMPARE(change.removed, expected.removed);
            // A noted change may count new entries in insertedInList instead of holding them in
            // inserted, so only the sum can be compared until the first revert.
            QCOMPARE(change.inserted.size() + change.insertedInList, expected.inserted.size());
            QCOMPARE(change.isEmpty(), expected.isEmpty());

            // Reverted first, while the list still holds the new entries; afterwards inserted must
            // hold them all, which the apply below relies on.
            change.revert(list);
            QCOMPARE(list.entries(), from);
            QCOMPARE(change.inserted, expected.inserted);
            verifyLookup(list, from, {});
            change.apply(list);
            QCOMPARE(list.entries(), to);
            change.revert(list);
            QCOMPARE(list.entries(), from);
        }
    }

    void sameListsMakeNoChange()
    {
        const QList<VocabEntry> entries = entriesOf({"a", "b"});
        QVERIFY(ListSplice::between(entries, entries).isEmpty());
        QVERIFY(ListSplice::between({}, {}).isEmpty());
        // A difference outside the word itself is enough to make a change.
        QVERIFY(!ListSplice::between(entries, entriesOf({"a", "b=other"})).isEmpty());
    }

    void removedWordIsNoLongerFound()
    {
        cVocabList list;
        fill(list, entriesOf({"cat", "dog", "emu"}));
        // Searching before the change means the lookup has already been used when the word goes
        // away.
        QVERIFY(list.Exist(QStringLiteral("dog"), 1));
        const ListSplice change = ListSplice::between(list.entries(), entriesOf({"cat", "emu"}));
        change.apply(list);
        verifyLookup(list, list.entries(), {"dog"});
        // Words after the removed one move up: emu goes from 3 to 2, and after the revert dog is
        // at 2 again.
        QCOMPARE(list.SearchWord(QStringLiteral("EMU")), qint16(2));
        change.revert(list);
        QVERIFY(list.Exist(QStringLiteral("DOG"), 1));
        QCOMPARE(list.CurrentWord(), qint16(2));
    }
};

// Runs the tests without creating an application object. The .moc include has to follow because
// the Q_OBJECT class is defined in a .cpp.
QTEST_APPLESS_MAIN(tst_ListSplice)
#include "tst_listsplice.moc"
