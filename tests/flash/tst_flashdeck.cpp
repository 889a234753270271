/*
 * Checks the flash card functions by direct calls, with no window involved. Tables feed boundary
 * values to the timing, size and position functions, while the deck tests look at the list that
 * shuffledDeck returns: element 0 is a filler 0 and the cards start at index 1. Random numbers
 * come through the scripted toolkit, so a test can set tk->draws beforehand and predict the order
 * of the cards.
 */
#include "flashdeck.h"
#include "testfixture.h"
#include "testmain.h"

#include <QSet>

#include <limits>

// The deck of the flash cards and the timing of the automatic mode.
class tst_flashDeck : public QObject, TestFixture {
    Q_OBJECT

    static QSet<qint16> cards(const QList<qint16> &deck) { return QSet<qint16>(deck.begin() + 1, deck.end()); }

private Q_SLOTS:
    void init() { start(); }
    void cleanup()
    {
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void definitionPhaseFollowsTheLength_data()
    {
        QTest::addColumn<qint64>("characters");
        QTest::addColumn<int>("ms");
        QTest::newRow("empty") << qint64(0) << 3000;
        QTest::newRow("15") << qint64(15) << 3000;
        // The rows fit 200 ms a character held between 3000 and 10000: 15 * 200 is exactly the
        // lower limit, 16 * 200 = 3200 and 50 * 200 is the upper one.
        QTest::newRow("16") << qint64(16) << 3200;
        QTest::newRow("49") << qint64(49) << 9800;
        QTest::newRow("50") << qint64(50) << 10000;
        QTest::newRow("51") << qint64(51) << 10000;
        QTest::newRow("300") << qint64(300) << 10000;
        // Past what 16 or 32 bits could hold as milliseconds.
        QTest::newRow("200000") << qint64(200000) << 10000;
        // Multiplying this length by 200 in its own type would overflow, so the row passes only
        // when the cap does not depend on such a product.
        QTest::newRow("largest") << qint64(std::numeric_limits<qsizetype>::max()) << 10000;
    }
    void definitionPhaseFollowsTheLength()
    {
        QFETCH(qint64, characters);
        QTEST(flashdeck::definitionMs(static_cast<qsizetype>(characters)), "ms");
    }

    void deckSizeIsTheListUpToAThousand_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("cards");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("999") << 999 << 999;
        QTest::newRow("1000") << 1000 << 1000;
        QTest::newRow("1001") << 1001 << 1000;
        QTest::newRow("largest list") << 32767 << 1000;
    }
    void deckSizeIsTheListUpToAThousand()
    {
        QFETCH(int, words);
        QTEST(int(flashdeck::deckSize(words)), "cards");
    }

    void deckOfAThousandHoldsEveryWord()
    {
        const QList<qint16> deck = flashdeck::shuffledDeck(1000, 1000);
        QCOMPARE(deck.size(), 1001);
        QCOMPARE(deck.first(), qint16(0));
        QSet<qint16> all;
        for (int i = 1; i <= 1000; ++i)
            all << qint16(i);
        // A set drops duplicates, so 1000 cards can equal this set of 1000 only if each word
        // occurs once.
        QCOMPARE(cards(deck), all);
        QList<qint16> sorted = deck;
        std::sort(sorted.begin(), sorted.end());
        QVERIFY2(deck != sorted, "the deck is in list order, not shuffled");
        QCOMPARE(tk->randomizeCalls, 1); // seeded once from the clock
    }

    void longerListGivesAThousandDistinctWordsFromAllOfIt()
    {
        const QList<qint16> deck = flashdeck::shuffledDeck(1000, 1500);
        QCOMPARE(deck.size(), 1001);
        const QSet<qint16> drawn = cards(deck);
        QCOMPARE(drawn.size(), 1000);
        const auto [low, high] = std::minmax_element(deck.begin() + 1, deck.end());
        QVERIFY(*low >= 1);
        QVERIFY(*high <= 1500);
        // This fails only if the draw is exactly the words 1 to 1000, because 1000 distinct
        // numbers without one above 1000 leave no other choice.
        QVERIFY2(*high > 1000, "no word past the 1000th was ever drawn");
    }

    void drawsSpanTheWholeListAndRepeatsAreDrawnAgain()
    {
        // r = floor(numWords * draw) + 1; the second 0.5 repeats word 2 and is drawn again.
        tk->draws = {0.5f, 0.5f, 0.0f, 0.99f};
        // With three words 0.5 gives floor(1.5) + 1 = 2, 0.0 gives 1 and 0.99 gives floor(2.97) +
        // 1 = 3, so four draws fill three places.
        QCOMPARE(flashdeck::shuffledDeck(3, 3), QList<qint16>({0, 2, 1, 3}));
        tk->draws = {0.999f};
        QCOMPARE(flashdeck::shuffledDeck(1, 1500), QList<qint16>({0, 1499}));
    }

    void deckNeverAsksForMoreWordsThanTheListHas()
    {
        QCOMPARE(flashdeck::shuffledDeck(1, 1), QList<qint16>({0, 1}));
        // Five cards asked of two words give the filler and two cards. Drawing until five distinct
        // words turned up could never end.
        QCOMPARE(flashdeck::shuffledDeck(5, 2).size(), 3);
        QCOMPARE(flashdeck::shuffledDeck(3, 0), QList<qint16>({0}));
    }

    void movingWrapsAtBothEnds_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        // Positions count from 1 to count, matching the deck's indexes, so wrapping must skip the
        // filler at 0: after 3 of 3 comes 1, and before 1 comes 3.
        QTest::newRow("middle") << 2 << 3 << 3 << 1;
        QTest::newRow("last") << 3 << 3 << 1 << 2;
        QTest::newRow("first") << 1 << 3 << 2 << 3;
        QTest::newRow("one card") << 1 << 1 << 1 << 1;
        QTest::newRow("full deck") << 1000 << 1000 << 1 << 999;
    }
    void movingWrapsAtBothEnds()
    {
        QFETCH(int, position);
        QFETCH(int, count);
        QTEST(int(flashdeck::nextPosition(qint16(position), qint16(count))), "next");
        QTEST(int(flashdeck::previousPosition(qint16(position), qint16(count))), "previous");
    }
};

JUMBLIX_TEST_MAIN(tst_flashDeck)
#include "tst_flashdeck.moc"
