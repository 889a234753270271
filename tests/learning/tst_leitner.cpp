/*
 * Checks the box arithmetic with each day passed in as an argument, so no result depends on the
 * date of the machine running it. The tables give answered() a card state, an answer and a day and
 * compare the box and due day it returns, then ask isDue() about days around a due day. The last
 * test puts learnerDay() in front of both: it turns a UTC moment and a time zone into the calendar
 * day they work with.
 */
#include "leitner.h"

#include <QTest>

using learning::CardState;

// The box moves and due days, on the learner's calendar wherever the learner is.
class tst_Leitner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The wait follows the box the card moves into, not the one it leaves: 1, 2, 4, 8 and 16 days
    // for boxes 1 to 5. Box 3 known goes to box 4 and waits eight days, while a wrong answer from
    // box 3 or 5 drops straight to box 1 and waits one.
    void answerMovesTheBoxAndSetsTheDueDay_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("knew");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("newBox");
        QTest::addColumn<QDate>("due");
        const QDate d(2026, 6, 10);
        QTest::newRow("box 1 knew: box 2, two days") << 1 << true << d << 2 << d.addDays(2);
        QTest::newRow("box 2 knew: box 3, four days") << 2 << true << d << 3 << d.addDays(4);
        QTest::newRow("box 3 knew: box 4, eight days") << 3 << true << d << 4 << d.addDays(8);
        QTest::newRow("box 4 knew: box 5, sixteen days") << 4 << true << d << 5 << d.addDays(16);
        QTest::newRow("box 5 knew: stays, sixteen days") << 5 << true << d << 5 << d.addDays(16);
        QTest::newRow("box 1 not yet: tomorrow") << 1 << false << d << 1 << d.addDays(1);
        QTest::newRow("box 5 not yet: back to 1, tomorrow") << 5 << false << d << 1 << QDate(2026, 6, 11);
        QTest::newRow("month end") << 1 << true << QDate(2026, 1, 31) << 2 << QDate(2026, 2, 2);
        QTest::newRow("into a leap day") << 1 << false << QDate(2028, 2, 28) << 1 << QDate(2028, 2, 29);
        QTest::newRow("over a non-leap February") << 1 << true << QDate(2027, 2, 28) << 2 << QDate(2027, 3, 2);
        QTest::newRow("year end, tomorrow") << 3 << false << QDate(2026, 12, 31) << 1 << QDate(2027, 1, 1);
        QTest::newRow("year end, sixteen days") << 4 << true << QDate(2026, 12, 20) << 5 << QDate(2027, 1, 5);
    }
    void answerMovesTheBoxAndSetsTheDueDay()
    {
        QFETCH(int, box);
        QFETCH(bool, knew);
        QFETCH(QDate, today);
        QFETCH(int, newBox);
        QFETCH(QDate, due);
        // The old due day lies three days back, so counting from it instead of from today would
        // show. For box 1 known on 10 June it is 7 June, which would give 9 June where the row
        // expects 12 June.
        const CardState next = learning::answered(CardState{box, today.addDays(-3)}, knew, today);
        QCOMPARE(next.box, newBox);
        QCOMPARE(next.due, due);
    }

    void aNewWordIsInBoxOneAndDueAtOnce()
    {
        const CardState fresh;
        QCOMPARE(fresh.box, 1);
        // A default state has no due day, so it has to count as due on whatever day is asked, even
        // one decades back.
        QVERIFY(learning::isDue(fresh, QDate(1990, 1, 1)));
        const CardState next = learning::answered(fresh, true, QDate(2026, 3, 1));
        QCOMPARE(next, (CardState{2, QDate(2026, 3, 3)}));
    }

    void dueFromItsDayOn_data()
    {
        QTest::addColumn<QDate>("due");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("isDue");
        QTest::newRow("the day before") << QDate(2027, 1, 1) << QDate(2026, 12, 31) << false;
        // The border is inclusive: this row fails if isDue() asks for a day strictly after the due
        // day.
        QTest::newRow("its day") << QDate(2027, 1, 1) << QDate(2027, 1, 1) << true;
        QTest::newRow("long overdue") << QDate(2027, 1, 1) << QDate(2027, 6, 1) << true;
    }
    void dueFromItsDayOn()
    {
        QFETCH(QDate, due);
        QFETCH(QDate, today);
        QFETCH(bool, isDue);
        QCOMPARE(learning::isDue(CardState{3, due}, today), isDue);
    }

    // An answer given at one moment and the question asked at another, both
    // read on the learner's clock in the learner's zone: a word answered
    // "not yet" late in the evening is due the next calendar morning, also
    // over a daylight-saving change, and a learner east or west of UTC gets
    // the day the wall clock shows.
    void daysFollowTheLearnersClock_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDateTime>("answeredAt");
        QTest::addColumn<QDateTime>("askedAt");
        QTest::addColumn<QDate>("dueDay");
        QTest::addColumn<bool>("dueWhenAsked");
        const auto utc = [](int y, int mo, int d, int h, int mi) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
        };
        // Berlin springs forward on 28 March 2027 at 01:00 UTC: that day has 23 hours.
        QTest::newRow("Berlin, evening before spring forward, next morning")
            << "Europe/Berlin" << utc(2027, 3, 27, 22, 50) << utc(2027, 3, 27, 23, 10) << QDate(2027, 3, 28) << true;
        QTest::newRow("Berlin, 23 hours later is still the due day")
            << "Europe/Berlin" << utc(2027, 3, 27, 22, 50) << utc(2027, 3, 28, 21, 50) << QDate(2027, 3, 28) << true;
        // Falls back on 31 October 2027 at 01:00 UTC: that day has 25 hours.
        QTest::newRow("Berlin, fall back, still the answer day")
            << "Europe/Berlin" << utc(2027, 10, 30, 22, 30) << utc(2027, 10, 30, 22, 59) << QDate(2027, 11, 1)
            << false;
        // The answer fell at 00:30 on 31 October in Berlin. With the extra hour, 24 hours later is
        // only 23:30 on that same day, so counting hours would make the word due a day early.
        QTest::newRow("Berlin, fall back, the day after the long day")
            << "Europe/Berlin" << utc(2027, 10, 30, 22, 30) << utc(2027, 11, 1, 0, 0) << QDate(2027, 11, 1) << true;
        // 03:00 UTC is 22:00 on 31 December in New York, so the answer belongs to the old year and
        // the word falls due at local midnight, 05:00 UTC. This row asks a minute before that, the
        // next one exactly then.
        QTest::newRow("New York, year end in the evening")
            << "America/New_York" << utc(2027, 1, 1, 3, 0) << utc(2027, 1, 1, 4, 59) << QDate(2027, 1, 1) << false;
        QTest::newRow("New York, New Year's morning")
            << "America/New_York" << utc(2027, 1, 1, 3, 0) << utc(2027, 1, 1, 5, 0) << QDate(2027, 1, 1) << true;
        QTest::newRow("Auckland, already the new year")
            << "Pacific/Auckland" << utc(2026, 12, 31, 11, 30) << utc(2026, 12, 31, 12, 0) << QDate(2027, 1, 2)
            << false;
        // At UTC+5:45 the answer falls at 23:45 and the question at exactly midnight. An offset
        // cut to 5:30 would put the question at 23:45 and miss the due day.
        QTest::newRow("Kathmandu, a quarter-hour zone")
            << "Asia/Kathmandu" << utc(2026, 6, 30, 18, 0) << utc(2026, 6, 30, 18, 15) << QDate(2026, 7, 1) << true;
    }
    void daysFollowTheLearnersClock()
    {
        QFETCH(QString, zone);
        QFETCH(QDateTime, answeredAt);
        QFETCH(QDateTime, askedAt);
        QFETCH(QDate, dueDay);
        QFETCH(bool, dueWhenAsked);
        const QTimeZone tz(zone.toLatin1());
        QVERIFY2(tz.isValid(), qPrintable(zone));
        const CardState next = learning::answered(CardState{}, false, learning::learnerDay(answeredAt, tz));
        QCOMPARE(next.due, dueDay);
        QCOMPARE(learning::isDue(next, learning::learnerDay(askedAt, tz)), dueWhenAsked);
    }
};

QTEST_GUILESS_MAIN(tst_Leitner)
#include "tst_leitner.moc"
