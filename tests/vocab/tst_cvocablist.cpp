/*
 * Drives cVocabList through its public calls and checks what they leave behind: the entries, the
 * 1-based cursor, and the separate position from which SearchWord goes on. A helper builds the
 * filled lists and binds them to the fixture's fake services, file name and changed flag, so a
 * message lands where a test can read it. Table tests come in pairs: a _data slot fills the rows,
 * and the slot of the same name runs once per row. The longer tests are ordered traces in which
 * later steps rely on the cursor or search position left by earlier ones, so their steps cannot be
 * swapped.
 */
#include "cvocablist.h"
#include "fakeservices.h"

#include <QTemporaryDir>
#include <QLocale>
#include <QTest>

namespace {

// Keeps only the words, in list order, so one comparison checks the number of entries, their order
// and their spelling together. Definitions and sentences are not compared through this.
QStringList words(const cVocabList &list)
{
    QStringList out;
    for (const VocabEntry &e : list.entries())
        out << e.Word;
    return out;
}

} // namespace

// The three members are shared by the lists a test builds: bind gets their addresses, so two lists
// in one test use the same file name and the same flag.
class tst_cVocabList : public QObject {
    Q_OBJECT

    FakeServices services;
    QString fileName;
    bool listChanged = false;

    // ClearList puts the cursor on 1 and each AddVocab moves it to the new entry, so the list
    // comes back with its cursor on the last word: 2 for {"a", "b"}, 1 for an empty list. Tests
    // that depend on the cursor therefore set it first. The bound addresses belong to the fixture,
    // not to the local list, so they still hold after the return by value.
    cVocabList listOf(const QStringList &ws)
    {
        cVocabList list;
        list.bind(&services, &fileName, &listChanged);
        list.ClearList();
        for (const QString &w : ws)
            list.AddVocab(w, w + QStringLiteral(" def"), w + QStringLiteral(" sen"));
        return list;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so messages from one row
    // cannot show up in the next. fileName and listChanged are not reset here.
    void init() { services = FakeServices{}; }

    // The two empty states differ: a new, unbound list has its cursor on 0, while ClearList leaves
    // it on 1. Both give an empty word, as neither cursor has an entry under it.
    void newAndClearedList()
    {
        cVocabList fresh;
        QCOMPARE(fresh.NumWords(), qint16(0));
        QCOMPARE(fresh.CurrentWord(), qint16(0));
        QCOMPARE(fresh.Word(), QString());

        cVocabList list = listOf({"a", "b"});
        list.ClearList();
        QCOMPARE(list.NumWords(), qint16(0));
        QCOMPARE(list.CurrentWord(), qint16(1));
        QCOMPARE(list.Word(), QString());
    }

    void addKeepsTextsAsGivenAndMovesCursor()
    {
        cVocabList list = listOf({});
        list.AddVocab(QStringLiteral("cat"), QStringLiteral("a small animal"), QString());
        QCOMPARE(list.NumWords(), qint16(1));
        QCOMPARE(list.CurrentWord(), qint16(1));
        QCOMPARE(list.Word(), QStringLiteral("cat"));
        list.AddVocab(QStringLiteral("  dog "), QString(), QStringLiteral(" barks "));
        QCOMPARE(list.CurrentWord(), qint16(2));
        QCOMPARE(list.Word(), QStringLiteral("  dog "));
        QCOMPARE(list.Sentence(), QStringLiteral(" barks "));
        // length() gives text, not a number, and counts the blanks: two in front, three letters
        // and one behind make 6.
        QCOMPARE(list.length(), QStringLiteral("6"));
        list.AddVocab(QStringLiteral("cat"), QString(), QString()); // duplicates are the caller's business
        QCOMPARE(words(list), QStringList({"cat", "  dog ", "cat"}));
    }

    // When an entry goes, the cursor steps back by one but not below 1: 3 becomes 2, 2 becomes 1,
    // and 1 stays 1. A cursor of 0 or less deletes nothing and keeps its value.
    void deleteMovesCursor_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("cursorAfter");
        QTest::newRow("first") << QStringList{"a", "b", "c"} << 1 << QStringList{"b", "c"} << 1;
        QTest::newRow("middle") << QStringList{"a", "b", "c"} << 2 << QStringList{"a", "c"} << 1;
        QTest::newRow("last") << QStringList{"a", "b", "c"} << 3 << QStringList{"a", "b"} << 2;
        QTest::newRow("only") << QStringList{"a"} << 1 << QStringList{} << 1;
        QTest::newRow("cursor 0") << QStringList{"a", "b"} << 0 << QStringList{"a", "b"} << 0;
        QTest::newRow("negative cursor") << QStringList{"a", "b"} << -3 << QStringList{"a", "b"} << -3;
        // A cursor one past the end moves nothing into place: the last entry goes.
        QTest::newRow("past the end") << QStringList{"a", "b", "c"} << 4 << QStringList{"a", "b"} << 3;
        QTest::newRow("empty list") << QStringList{} << 1 << QStringList{} << 1;
    }
    void deleteMovesCursor()
    {
        QFETCH(QStringList, before);
        QFETCH(int, cursor);
        cVocabList list = listOf(before);
        list.setCurrentWord(qint16(cursor));
        list.DeleteVocab();
        QTEST(words(list), "after");
        // The count the list reports must agree with the entries it really holds, also in the rows
        // where nothing is deleted.
        QCOMPARE(list.NumWords(), qint16(words(list).size()));
        QTEST(int(list.CurrentWord()), "cursorAfter");
    }

    // A hit moves the cursor to the entry found and a miss leaves it on 1. The search includes
    // startpos itself and runs to the end without wrapping, so "cat" from 4 gives 5 and from 6
    // gives nothing. A start below 1 counts as the first entry. Blanks matter and the whole word
    // must match.
    void existIsCaseInsensitiveAndExact_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<int>("startpos");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("cursorAfter");
        // list: dog, bird, cat, École, cat; cursor starts on 1
        QTest::newRow("upper case") << "CAT" << 1 << true << 3;
        QTest::newRow("further entry") << "cat" << 4 << true << 5;
        QTest::newRow("trailing space") << "cat " << 1 << false << 1;
        QTest::newRow("plural") << "cats" << 1 << false << 1;
        QTest::newRow("accented") << "école" << 1 << true << 4;
        QTest::newRow("start beyond list") << "cat" << 6 << false << 1;
        QTest::newRow("start below 1") << "dog" << -2 << true << 1;
        QTest::newRow("start 0") << "bird" << 0 << true << 2;
    }
    void existIsCaseInsensitiveAndExact()
    {
        QFETCH(QString, wanted);
        QFETCH(int, startpos);
        cVocabList list = listOf({"dog", "bird", "cat", QStringLiteral("École"), "cat"});
        // listOf leaves the cursor on 5. Setting it to 1 makes a miss, which must keep 1, differ
        // from a hit on the last entry.
        list.setCurrentWord(1);
        QTEST(list.Exist(wanted, qint16(startpos)), "found");
        QTEST(int(list.CurrentWord()), "cursorAfter");
    }

    // Duplicates and searches compare composed and case-folded, as learners of
    // other scripts expect; the texts themselves stay as entered.
    void existComparesComposedAndFolded_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<int>("found"); // position, 0 for none
        // list: dog, école with a combining accent, Σοφός, İstanbul, ılık, straße, ΟΔΟΣ, Ǆemal
        const auto row = [](const char *name, const char *locale, const QString &wanted, int found) {
            QTest::newRow(name) << QString::fromLatin1(locale) << wanted << found;
        };
        row("typed é finds e + U+0301", "en_US", QStringLiteral("École"), 2);
        row("decomposed finds decomposed", "en_US", QStringLiteral("E\u0301COLE"), 2);
        row("Greek capitals and final sigma", "en_US", QStringLiteral("ΣΟΦΌΣ"), 3);
        row("Greek final sigma typed as σ", "en_US", QStringLiteral("οδοσ"), 7);
        row("dotted capital İ is i", "en_US", QStringLiteral("istanbul"), 4);
        row("dotless ı is not i", "en_US", QStringLiteral("ilik"), 0);
        // The list holds "ılık" with dotless letters. Outside Turkish, "ILIK" folds to "ilik" and
        // misses; under tr_TR, in the next row, it folds to "ılık" and hits entry 5.
        row("capital I is i outside Turkish", "en_US", QStringLiteral("ILIK"), 0);
        row("capital I is ı in Turkish", "tr_TR", QStringLiteral("ILIK"), 5);
        row("capital İ is i in Turkish", "tr_TR", QStringLiteral("İSTANBUL"), 4);
        row("ß is ss", "de_DE", QStringLiteral("STRASSE"), 6);
        row("title-case digraph", "en_US", QStringLiteral("ǆemal"), 8);
        row("another accent is another word", "en_US", QStringLiteral("ècole"), 0);
    }
    void existComparesComposedAndFolded()
    {
        QFETCH(QString, locale);
        QFETCH(QString, wanted);
        QFETCH(int, found);
        // A default-constructed QLocale is the current default, so this keeps the value to put
        // back after the row has set its own.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const QStringList words = {"dog", QStringLiteral("e\u0301cole"), QStringLiteral("Σοφός"), QStringLiteral("İstanbul"),
                                   QStringLiteral("ılık"), QStringLiteral("straße"), QStringLiteral("ΟΔΟΣ"),
                                   QStringLiteral("ǅemal")};
        cVocabList list = listOf(words);
        list.setCurrentWord(1);
        const bool exists = list.Exist(wanted);
        // Exist may have moved the cursor, but SearchWord goes by its own position, which is still
        // at the start. Both calls must therefore settle on the same entry.
        const qint16 searched = list.SearchWord(wanted);
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the row's locale in force for later tests.
        QLocale::setDefault(before);
        QCOMPARE(exists, found > 0);
        QCOMPARE(int(searched), found);
        QCOMPARE(list.entries().at(1).Word, QStringLiteral("e\u0301cole")); // kept as entered
    }

    // Exist keeps its answer (first match from startpos) through every change,
    // whether it was asked before the change or only after it.
    void existFollowsEveryChange_data()
    {
        QTest::addColumn<bool>("askFirst");
        QTest::newRow("asked before the changes") << true;
        QTest::newRow("asked only after them") << false;
    }
    void existFollowsEveryChange()
    {
        QFETCH(bool, askFirst);
        cVocabList list = listOf({"dog", "cat", "bird"});
        if (askFirst)
            QVERIFY(!list.Exist(QStringLiteral("fish"), 1));

        list.AddVocab(QStringLiteral("Fish"), QString(), QString());
        QVERIFY(list.Exist(QStringLiteral("FISH"), 1));
        QCOMPARE(list.CurrentWord(), qint16(4));

        // Edit: the old word is gone, the new one found.
        list.setCurrentWord(2);
        list.Edit(QStringLiteral("cow"), QString(), QString());
        QVERIFY(!list.Exist(QStringLiteral("cat"), 1));
        QVERIFY(list.Exist(QStringLiteral("cow"), 1));
        QCOMPARE(list.CurrentWord(), qint16(2));
        // An edit that gives an earlier entry the word of a later one: first match, then the further one.
        list.setCurrentWord(1);
        // The list is now FISH, cow, bird, Fish. A search from 1 must stop at the edited entry 1,
        // and one from 2 must pass on to entry 4.
        list.Edit(QStringLiteral("FISH"), QString(), QString());
        QVERIFY(list.Exist(QStringLiteral("fish"), 1));
        QCOMPARE(list.CurrentWord(), qint16(1));
        QVERIFY(list.Exist(QStringLiteral("fish"), 2));
        QCOMPARE(list.CurrentWord(), qint16(4));
        list.setCurrentWord(1);
        list.Edit(QStringLiteral("dog"), QString(), QString());
        // Start 5 lies past the four entries, so this misses although "Fish" still stands at 4,
        // and the cursor stays on 1.
        QVERIFY(!list.Exist(QStringLiteral("fish"), 5));
        QCOMPARE(list.CurrentWord(), qint16(1));

        // One of two equal words deleted: the other is still found, at its new place.
        list.AddVocab(QStringLiteral("dog"), QString(), QString());
        list.setCurrentWord(1);
        // Before the delete the list is dog, cow, bird, Fish, dog. Removing entry 1 moves the
        // second "dog" from 5 to 4, so a remembered position would now be wrong.
        list.DeleteVocab();
        QVERIFY(list.Exist(QStringLiteral("dog"), 1));
        QCOMPARE(list.CurrentWord(), qint16(4));
        // Deletes the entry at 4, because the successful Exist above moved the cursor there.
        list.DeleteVocab();
        QVERIFY(!list.Exist(QStringLiteral("dog"), 1));
        QCOMPARE(words(list), (QStringList{"cow", "bird", "Fish"}));

        list.ClearList();
        QVERIFY(!list.Exist(QStringLiteral("cow"), 1));
        list.AddVocab(QStringLiteral("cow"), QString(), QString());
        QVERIFY(list.Exist(QStringLiteral("cow"), 1));
    }

    // OpenFile replaces the entries as a whole, so an answer Exist gave for the old list must not
    // survive it. Both lists read the shared fileName, which is why one can open what the other
    // saved.
    void existFollowsOpenFile()
    {
        QTemporaryDir dir;
        fileName = dir.filePath(QStringLiteral("l.vcb"));
        cVocabList saved = listOf({"ant", "bee"});
        QVERIFY(saved.SaveFile());
        cVocabList list = listOf({"cat"});
        QVERIFY(list.Exist(QStringLiteral("cat"), 1));
        QVERIFY(list.OpenFile());
        QVERIFY(!list.Exist(QStringLiteral("cat"), 1));
        QVERIFY(list.Exist(QStringLiteral("BEE"), 1));
        QCOMPARE(list.CurrentWord(), qint16(2));
        // The name is a fixture member and would otherwise still point into the temporary folder,
        // which is removed when this test returns.
        fileName.clear();
    }

    // Each call goes on after the last hit. Once no match is left it returns 0, and the call after
    // that starts from the top: 2, 5, 0, 2.
    void searchCyclesThroughMatches()
    {
        cVocabList list = listOf({"a", "cat", "b", "c", "CAT", "d"});
        list.setCurrentWord(1);
        QList<int> hits;
        for (int i = 0; i < 4; ++i)
            hits << list.SearchWord(QStringLiteral("Cat"));
        QCOMPARE(hits, QList<int>({2, 5, 0, 2}));
        QCOMPARE(list.CurrentWord(), qint16(2));
        QCOMPARE(list.SearchWord(QStringLiteral("zebra")), qint16(0));
        QCOMPARE(list.CurrentWord(), qint16(2)); // a miss leaves the cursor
    }

    // Shows which calls send SearchWord back to the top. With "cat" at 1 and 3, a second search
    // gives 3 if the position was kept and 1 if it was reset, so each result tells the two cases
    // apart.
    void searchPositionResets()
    {
        cVocabList list = listOf({"cat", "x", "cat"});
        QCOMPARE(list.SearchWord(QStringLiteral("cat")), qint16(1));
        list.Edit(QStringLiteral("cat"), QString(), QString());
        QCOMPARE(list.SearchWord(QStringLiteral("cat")), qint16(1)); // Edit starts the search again

        QCOMPARE(list.SearchWord(QStringLiteral("cat")), qint16(3));
        list.setCurrentWord(1);
        list.Exist(QStringLiteral("x"), 1); // neither Exist nor the cursor setter reset it
        QCOMPARE(list.SearchWord(QStringLiteral("cat")), qint16(0));

        QCOMPARE(list.SearchWord(QStringLiteral("cat")), qint16(1));
        list.setCurrentWord(3);
        list.DeleteVocab(); // a delete keeps the search position; the list now ends at 2
        // The position is still 1 and only "x" follows, so the result is 0. A reset would have
        // given 1 again.
        QCOMPARE(list.SearchWord(QStringLiteral("cat")), qint16(0));

        QCOMPARE(list.SearchWord(QStringLiteral("cat")), qint16(1));
        list.AddVocab(QStringLiteral("cat"), QString(), QString());
        QCOMPARE(list.SearchWord(QStringLiteral("cat")), qint16(1)); // so does an Add
    }

    void cursorOffTheListIsHarmless_data()
    {
        QTest::addColumn<int>("cursor");
        QTest::newRow("0") << 0;
        QTest::newRow("one past the end") << 3;
        QTest::newRow("far past the end") << 500;
        QTest::newRow("negative") << -1;
    }
    // With two entries in the list, each row's cursor has no entry under it. Reads must give empty
    // texts, length must give "0", and Edit must change nothing.
    void cursorOffTheListIsHarmless()
    {
        QFETCH(int, cursor);
        cVocabList list = listOf({"a", "b"});
        list.setCurrentWord(qint16(cursor));
        QCOMPARE(list.CurrentWord(), qint16(cursor)); // stored as given
        QCOMPARE(list.Word(), QString());
        QCOMPARE(list.Definition(), QString());
        QCOMPARE(list.Sentence(), QString());
        QCOMPARE(list.length(), QStringLiteral("0"));
        list.Edit(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"));
        QCOMPARE(words(list), QStringList({"a", "b"}));
        QCOMPARE(list.ScrambledWord(), QString());
    }

    void fullListRefusesWithMessage()
    {
        cVocabList list = listOf({});
        for (int i = 0; i < MaxWords; ++i)
            QVERIFY(list.AddVocab(QStringLiteral("w"), QString(), QString()));
        // The adds left the cursor on the last entry. Moving it to 7 shows that the refused add
        // does not touch it.
        list.setCurrentWord(7);
        QVERIFY(!list.AddVocab(QStringLiteral("one more"), QString(), QString()));
        QCOMPARE(list.NumWords(), MaxWords);
        QCOMPARE(list.CurrentWord(), qint16(7));
        QCOMPARE(services.messages,
                 QStringList{QStringLiteral("Cannot add any more words. Maximum number of words=  32766")});
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc include below must
// stay, since the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_cVocabList)
#include "tst_cvocablist.moc"
