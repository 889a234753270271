/*
 * Checks the rule functions against results the tests work out for themselves: sets of permitted
 * arrangements, a slower clue search, or tables of numbers. Scrambles go through the shared
 * CurrentList of Module1, while the clue, word order, timing and ranking functions are called
 * directly. Where the exact random sequence matters, a test queues numbers in tk->draws before the
 * call and afterwards checks how often the generator was reseeded. init() starts the fixture
 * before each data row, and cleanup() finishes it and turns the problems it reports into a
 * failure.
 */
#include "scramblelogic.h"
#include "testfixture.h"
#include "testmain.h"
#include "toptenranking.h"
#include "unicodetext.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <numeric>

// ranking_data() passes whole tables as test columns, which Qt Test stores by metatype.
Q_DECLARE_METATYPE(TopTenTable)

// The game's rules without windows: scrambling, the sentence clue, the word
// order, hint timing and the top-ten ranking.
class tst_GameLogic : public QObject, TestFixture {
    Q_OBJECT

    static QSet<QString> permutations(QString s)
    {
        QSet<QString> all;
        // next_permutation stops at the last order in sorting sequence, so starting from an
        // unsorted word would miss the earlier ones: from "cat" it would never reach "act".
        std::sort(s.begin(), s.end());
        do
            all.insert(s);
        while (std::next_permutation(s.begin(), s.end()));
        return all;
    }

    // Every form the list's scramble gives for word over many reads.
    static QSet<QString> scrambles(const QString &word, int reads)
    {
        // Clearing first leaves word as the only entry, so no form can come from a word added by
        // an earlier call.
        cVocabList &list = Module1::get().CurrentList;
        list.ClearList();
        list.AddVocab(word, "d", "s");
        QSet<QString> seen;
        // Callers compare the result with the full set of allowed forms, so reads must be far
        // larger than that set. "abcd" has 24 - 3 = 21 forms, and 3000 reads leave a negligible
        // chance of missing one if they are drawn evenly.
        for (int i = 0; i < reads; ++i)
            seen.insert(list.ScrambledWord());
        return seen;
    }

    // The sentence clue the slow, plain way: every search starts again at the
    // front of the rest of the sentence, which is cut off after each occurrence.
    static QString plainClue(const QString &w, const QString &s)
    {
        if (s.isEmpty())
            return s;
        const QString seps = QStringLiteral(" .,;!?");
        // Built from the whole word, not from the stem, so the shorter passes below still look for
        // the full capitalised word first.
        const QString cap = w.left(1).toUpper() + w.mid(1);
        // left() with a negative length returns the whole string, so a two-letter word is simply
        // tried again in the third pass. For a three-letter word the third stem is empty and is
        // skipped below.
        for (const QString &t : {w, w.left(w.size() - 1), w.left(w.size() - 3)}) {
            if (t.isEmpty())
                continue;
            QString x = s, r;
            bool blanked = false;
            for (;;) {
                // The order of the forms counts, not their place in the sentence. In "run fast.
                // Run." the capitalised form at 10 is taken first, so the earlier "run" is copied
                // unblanked and can't be found again once the front is cut off.
                qsizetype p = x.indexOf(cap);
                if (p < 0)
                    p = x.indexOf(t);
                if (p < 0)
                    p = x.indexOf(t.toUpper());
                if (p < 0) {
                    r += x;
                    break;
                }
                const bool starts = p == 0 || seps.contains(x.at(p - 1));
                qsizetype e = p + t.size();
                // Takes the rest of the word along, so that "Running" leaves no "ning" behind the
                // blank.
                while (e < x.size() && !seps.contains(x.at(e)))
                    ++e;
                // A match inside a word is copied through to that word's end. With "tend" in " to
                // attend." the match is at 6 after a "t", so " to attend" is kept and the search
                // goes on from ".".
                r += starts ? x.left(p) + QStringLiteral("_____") : x.left(e);
                blanked = blanked || starts;
                x = x.mid(e);
            }
            // A stem counts only if it blanked something; otherwise r is dropped and the next
            // shorter stem starts afresh on the full sentence.
            if (blanked)
                return r;
        }
        return s;
    }

    // Fills the table from the top and leaves the other places zeroed. Each record gets its own
    // date and name, so ranking() can tell moved records apart even when their scores are equal.
    // The index is not checked, so pass no more scores than the table has places.
    static TopTenTable table(std::initializer_list<int> scores)
    {
        TopTenTable t{};
        int i = 0;
        for (int s : scores) {
            t[i] = TopTenEntry{38000.0 + i, QStringLiteral("P%1").arg(i + 1), qint16(s)};
            ++i;
        }
        return t;
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup()
    {
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void scrambleNeverKeepsThreeNeighbours_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("never");
        QTest::newRow("cat") << "cat" << QStringList{"cat"};
        // "dabc" holds the run a-b-c and "bcda" the run b-c-d. Words under three letters can't
        // hold such a run, so even their own spelling is allowed.
        QTest::newRow("abcd") << "abcd" << QStringList{"abcd", "dabc", "bcda"};
        QTest::newRow("to") << "to" << QStringList{};
        QTest::newRow("a") << "a" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void scrambleNeverKeepsThreeNeighbours()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, never);
        QSet<QString> expected = word.isEmpty() ? QSet<QString>{QString()} : permutations(word);
        for (const QString &n : never)
            expected.remove(n);
        // Every allowed arrangement turns up, and nothing else does.
        QCOMPARE(scrambles(word, 3000), expected);
    }

    // Letters as the learner sees them move as one: an accent stays on its
    // letter, an emoji or a flag is never split, an Indic syllable stays whole.
    void scrambleMovesWholeLetters_data()
    {
        QTest::addColumn<QStringList>("letters");
        QTest::newRow("combining accents") << QStringList{QStringLiteral("e\u0301"), "t", QStringLiteral("e\u0301")};
        QTest::newRow("beyond 16 bits") << QStringList{QStringLiteral("😀"), "a", QStringLiteral("𝄞"), "b"};
        QTest::newRow("emoji with skin tone, flag") << QStringList{QStringLiteral("👍🏽"), QStringLiteral("🇩🇪"), "x"};
        QTest::newRow("Devanagari") << QStringList{QStringLiteral("कि"), QStringLiteral("ता"), QStringLiteral("ब")};
        QTest::newRow("Arabic") << QStringList{QStringLiteral("ك"), QStringLiteral("ت"), QStringLiteral("ا"), QStringLiteral("ب")};
        QTest::newRow("Hebrew with points") << QStringList{QStringLiteral("שָׁ"), QStringLiteral("לֹ"), QStringLiteral("ם")};
        QTest::newRow("Korean syllables decomposed")
            << QStringList{QStringLiteral("\u1112\u1161\u11AB"), QStringLiteral("\u1100\u1173\u11AF")};
    }
    void scrambleMovesWholeLetters()
    {
        QFETCH(QStringList, letters);
        // Every order of the letters with no three in their word's order.
        QList<int> order(letters.size());
        // Positions are permuted rather than letters, since equal letters can't show a run. With
        // the accented e, t, accented e, order 0,1,2 is rejected but 2,1,0 spells the same text,
        // so the word itself is expected.
        std::iota(order.begin(), order.end(), 0);
        QSet<QString> expected;
        do {
            bool run = false;
            for (qsizetype p = 0; p + 2 < order.size(); ++p)
                run = run || (order[p] + 1 == order[p + 1] && order[p + 1] + 1 == order[p + 2]);
            // In a do-while loop, continue jumps to the condition, so next_permutation still moves
            // on to the next order.
            if (run)
                continue;
            QString form;
            for (int k : order)
                form += letters.at(k);
            expected.insert(form);
        } while (std::next_permutation(order.begin(), order.end()));
        QCOMPARE(scrambles(letters.join(QString()), 2000), expected);
        // The length is counted in whole letters: two decomposed Korean syllables give "2", though
        // they take six characters.
        QCOMPARE(Module1::get().CurrentList.length(), QString::number(letters.size()));
    }

    void scrambleRejectsARunAndRedrawsRepeats()
    {
        Module1::get().CurrentList.AddVocab("cat", "d", "s");
        // First attempt 1,2,3 keeps the word: rejected; the second draws 3, 3 again, 2, 1.
        tk->draws = {0.0f, 0.4f, 0.8f, 0.8f, 0.9f, 0.5f, 0.1f};
        // With three letters, a draw times three, rounded down, plus one gives the positions noted
        // above: 0.4 gives 2, 0.9 gives 3. The two attempts use up all seven draws, which the last
        // check confirms.
        QCOMPARE(Module1::get().CurrentList.ScrambledWord(), QString("tac"));
        QCOMPARE(tk->randomizeCalls, 2); // once per attempt, not per redraw
        QVERIFY(tk->draws.isEmpty());
    }

    void longWordIsScrambledWhole()
    {
        // Longer than a 16-bit position can count, as a damaged list may hold.
        QString word;
        // The characters run from 0x4E00 to 0x9C1F, below the surrogates, so each is a letter of
        // its own. Each occurs exactly twice in the 40000, which is why the sorted strings are
        // compared and not sets.
        for (int i = 0; i < 40000; ++i)
            word += QChar(0x4E00 + i % 20000);
        cVocabList &list = Module1::get().CurrentList;
        list.AddVocab(word, "d", "s");
        const QString scrambled = list.ScrambledWord();
        QVERIFY(scrambled != word);
        QString a = word, b = scrambled;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        QVERIFY(a == b); // every character once, none lost or made up
    }

    void sentenceClue_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("clue");
        QTest::newRow("second occurrence inside a word") << "tend" << "I tend to attend." << "I _____ to attend.";
        QTest::newRow("capitalised, ending swallowed")
            << "run" << "Running is fun, and I run daily." << "_____ is fun, and I _____ daily.";
        QTest::newRow("capitalised form looked for first") << "run" << "run fast. Run." << "run fast. _____.";
        QTest::newRow("stem without last letter") << "happy" << "She smiled happily." << "She smiled _____.";
        QTest::newRow("stem without last three") << "decide" << "We made a decision." << "We made a _____.";
        QTest::newRow("nothing found") << "go" << "She went home." << "She went home.";
        QTest::newRow("only inside a longer word") << "act" << "They react fast." << "They react fast.";
        QTest::newRow("every stem only inside words")
            << "decide" << "The undecided reindeer, undecidedly, redecided" << "The undecided reindeer, undecidedly, redecided";
        QTest::newRow("empty sentence") << "cat" << "" << "";
        QTest::newRow("upper-case stem") << "nasa" << "I love NASA!" << "I love _____!";
        // The colon is not among the separators, so "cat" counts as the middle of "Pets:cat".
        QTest::newRow("after a colon nothing starts") << "cat" << "Pets:cat, dog" << "Pets:cat, dog";
        QTest::newRow("each separator ends the blank")
            << "cat" << "cat.cat,cat;cat!cat?cat" << "_____._____,_____;_____!_____?_____";
        QTest::newRow("one-letter word") << "a" << "a b a." << "_____ b _____.";
        QTest::newRow("empty word") << "" << "Some text." << "Some text.";
        QTest::newRow("Greek, capitalised") << QStringLiteral("λόγος") << QStringLiteral("Ο Λόγος μένει.")
                                            << QStringLiteral("Ο _____ μένει.");
        // The third stem does the work here: the word without its last letter is not in the
        // sentence, but without its last three it begins the verb, whose ending is then swallowed.
        QTest::newRow("Cyrillic stem") << QStringLiteral("читать") << QStringLiteral("Я читал книгу.")
                                       << QStringLiteral("Я _____ книгу.");
        QTest::newRow("stem drops a whole letter with its accent")
            << QStringLiteral("cafe\u0301") << QStringLiteral("Le cafe cafe\u0301tier.") << QStringLiteral("Le cafe _____.");
        // Dropping one letter must remove both 16-bit halves of the emoji, leaving "ab", which
        // begins both words. Half an emoji left on the stem would match neither.
        QTest::newRow("stem drops an emoji whole")
            << QStringLiteral("ab😀") << QStringLiteral("abc ab.") << QStringLiteral("_____ _____.");
    }
    void sentenceClue()
    {
        QFETCH(QString, word);
        QFETCH(QString, sentence);
        // The function needs the number of letters, not of 16-bit units: "ab😀" has three letters
        // but a size of 4.
        QTEST(scramble::sentenceClue(word, int(unicodetext::letterCount(word)), sentence), "clue");
    }

    void sentenceClueMatchesThePlainSearch()
    {
        // The clue remembers where each form occurs next instead of searching
        // the rest of the sentence again after every occurrence; on many
        // sentences of a few letters it must give what the plain search gives.
        const QString letters = QStringLiteral("ruRUn .,x");
        const QStringList words = {"run", "ru", "Run", "nu", "r", "urn", "runx"};
        // The fixed seed gives the same sentences on every run, so a failure can be repeated.
        QRandomGenerator rng(7);
        for (int i = 0; i < 20000; ++i) {
            QString sentence;
            // Lengths run from 0 to 24, so empty sentences are covered too.
            const int len = rng.bounded(25);
            for (int k = 0; k < len; ++k)
                sentence += letters.at(rng.bounded(letters.size()));
            const QString &word = words.at(rng.bounded(words.size()));
            const QString expected = plainClue(word, sentence);
            // These words are plain ASCII, so size() equals the letter count, and plainClue() may
            // cut its stems by characters.
            const QString got = scramble::sentenceClue(word, int(word.size()), sentence);
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("word \"%1\", sentence \"%2\": \"%3\", expected \"%4\"")
                                     .arg(word, sentence, got, expected)));
        }
    }

    void shuffleDrawsDistinctWordNumbers_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("expected");
        QTest::newRow("all of 5") << 5 << 5 << 5;
        QTest::newRow("1000 of 1500") << 1000 << 1500 << 1000;
        QTest::newRow("more asked than words") << 8 << 3 << 3;
        QTest::newRow("no words") << 5 << 0 << 0;
    }
    void shuffleDrawsDistinctWordNumbers()
    {
        QFETCH(int, count);
        QFETCH(int, words);
        QFETCH(int, expected);
        const QList<qint16> order = scramble::shuffledWordOrder(count, words);
        // Slot 0 is a filler and the word numbers start at index 1, hence one more element than
        // words drawn.
        QCOMPARE(order.size(), expected + 1);
        QSet<qint16> seen;
        for (int i = 1; i < order.size(); ++i) {
            QVERIFY(order[i] >= 1 && order[i] <= words);
            seen.insert(order[i]);
        }
        QCOMPARE(seen.size(), expected);
    }

    void shuffleReseedsBeforeEveryDraw()
    {
        // 0.1 -> 1, 0.1 again -> 1 (taken, redrawn), 0.9 -> 3, 0.5 -> 2.
        tk->draws = {0.1f, 0.1f, 0.9f, 0.5f};
        QCOMPARE(scramble::shuffledWordOrder(3, 3), QList<qint16>({0, 1, 3, 2}));
        // Three places took four draws, and the repeated one was reseeded as well. ScrambledWord()
        // differs: it reseeds once per attempt.
        QCOMPARE(tk->randomizeCalls, 4);
    }

    void hintTiming_data()
    {
        // The rows fit interval = 30 / length + 2 and offset = 15 - length / 2, each rounded.
        // Length 4 gives 9.5, rounded to 10, and 13; length 12 gives 4.5, rounded to 4, and 9.
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("offset");
        // Halves go to the even neighbour in both.
        QTest::newRow("1") << 1 << 32 << 14;
        QTest::newRow("2") << 2 << 17 << 14;
        QTest::newRow("3") << 3 << 12 << 14;
        QTest::newRow("4") << 4 << 10 << 13;
        QTest::newRow("5") << 5 << 8 << 12;
        QTest::newRow("6") << 6 << 7 << 12;
        QTest::newRow("8") << 8 << 6 << 11;
        QTest::newRow("9") << 9 << 5 << 10;
        QTest::newRow("11") << 11 << 5 << 10;
        QTest::newRow("12") << 12 << 4 << 9;
        QTest::newRow("20") << 20 << 4 << 5;
        QTest::newRow("21") << 21 << 3 << 4;
        QTest::newRow("29") << 29 << 3 << 0;
        QTest::newRow("30") << 30 << 3 << 0;
        // From 30 letters on the offset stays at 0 instead of turning negative. The interval is
        // just over 2.5 here and rounds to 3, while 60 letters give exactly 2.5 and round to 2.
        QTest::newRow("59") << 59 << 3 << 0;
        QTest::newRow("60") << 60 << 2 << 0;
    }
    void hintTiming()
    {
        QFETCH(int, length);
        QTEST(scramble::hintInterval(length), "interval");
        QTEST(scramble::hintOffset(length), "offset");
    }

    void countsHoldAtTheSixteenBitLimits()
    {
        // The sum 32770 would wrap to a negative number in 16 bits; it must stop at the limit
        // instead.
        QCOMPARE(scramble::addClamped(32760, 10), qint16(32767));
        QCOMPARE(scramble::addClamped(32767, 1), qint16(32767));
        QCOMPARE(scramble::addClamped(-32760, -10), qint16(-32768));
        QCOMPARE(scramble::addClamped(100, 4), qint16(104));
    }

    void ranking_data()
    {
        QTest::addColumn<TopTenTable>("before");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("rank");
        QTest::addColumn<QList<int>>("scoresAfter");
        QTest::newRow("empty table") << TopTenTable{} << 7 << 1 << QList<int>{7, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("equal goes below") << table({50, 40, 40, 30}) << 40 << 4
                                          << QList<int>{50, 40, 40, 40, 30, 0, 0, 0, 0, 0};
        QTest::newRow("new best") << table({50, 40}) << 60 << 1 << QList<int>{60, 50, 40, 0, 0, 0, 0, 0, 0, 0};
        // An equal score ranks below the one already there, so a tie with the tenth would be
        // eleventh. Rank 0 means that the score got no place.
        QTest::newRow("tenth equal stays out") << table({50, 45, 40, 35, 30, 25, 20, 15, 10, 5}) << 5 << 0
                                               << QList<int>{50, 45, 40, 35, 30, 25, 20, 15, 10, 5};
        QTest::newRow("tenth beaten") << table({50, 45, 40, 35, 30, 25, 20, 15, 10, 5}) << 6 << 10
                                      << QList<int>{50, 45, 40, 35, 30, 25, 20, 15, 10, 6};
        QTest::newRow("full table, second") << table({50, 45, 40, 35, 30, 25, 20, 15, 10, 5}) << 48 << 2
                                            << QList<int>{50, 48, 45, 40, 35, 30, 25, 20, 15, 10};
    }
    void ranking()
    {
        QFETCH(TopTenTable, before);
        QFETCH(int, score);
        QFETCH(int, rank);
        QFETCH(QList<int>, scoresAfter);
        const double today = 38338;
        TopTenTable t = before;
        // insertScore() changes t in place and returns a rank counted from 1, so the new record is
        // at index rank - 1.
        QCOMPARE(topten::insertScore(t, qint16(score), today), rank);
        QList<int> scores;
        for (const TopTenEntry &e : t)
            scores << e.Score;
        QCOMPARE(scores, scoresAfter);
        if (rank == 0) {
            QCOMPARE(t, before);
            return;
        }
        // The new place is today's, with no name yet; the places below hold
        // the records that stood one above them.
        QCOMPARE(t[rank - 1], (TopTenEntry{today, QString(), qint16(score)}));
        // A first score in an empty table also dates the nine places below it today, with score 0,
        // so there they are not copies of the old records.
        const bool wasEmpty = before[0].Score == 0;
        // Index rank is the place just below the new record. For rank 4, t[4] must equal
        // before[3], and the old tenth record drops out. With rank 10 the loop does nothing.
        for (int p = rank; p < 10; ++p)
            QCOMPARE(t[p], wasEmpty ? (TopTenEntry{today, QString(), 0}) : before[p - 1]);
        for (int p = 0; p < rank - 1; ++p)
            QCOMPARE(t[p], before[p]);
    }

    void lineTexts()
    {
        const TopTenEntry e{38338, QStringLiteral("Ann"), 42};
        QCOMPARE(topten::lineText("12/17/2004", e), QString("12/17/2004   42 :   Ann"));
        QCOMPARE(topten::lineTextWithoutName("12/17/2004", e), QString("12/17/2004   42 : "));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it; without that, its meta-object code would be missing at link time.
JUMBLIX_TEST_MAIN(tst_GameLogic)
#include "tst_gamelogic.moc"
