/*
 * Checks the Progress window against a history whose totals are worked out by hand: its figures,
 * the series its charts draw, their colours under two palettes, and its fit on the screen.
 * knownHistory() fills the shared list and history in memory, without files, and must run before
 * the window is made. Most tests construct the window directly on the stack; the last goes through
 * the main window's menu.
 */
#include "frmmain.h"
#include "frmprogress.h"
#include "testmain.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

// The Progress window's figures for a known history, its charts, and how it
// reads in a light and a dark desktop theme on the 800 x 600 screen.
class tst_frmProgress : public QObject, WindowFixture {
    Q_OBJECT

    // Each test makes its own window, on the stack.
    QWidget *windowUnderTest() const override { return nullptr; }

    // A brush's colour; a gradient's is where it starts.
    static QColor colourOf(const QBrush &brush)
    {
        return brush.gradient() && !brush.gradient()->stops().isEmpty() ? brush.gradient()->stops().first().second
                                                                         : brush.color();
    }

    // Eight words: two in box 1 due today and one new (box 1), two in box 2
    // (one due), one in box 4 and two in box 5; answers on four days, one of
    // them 30 days back, just outside the picture.
    void knownHistory()
    {
        const QDate today = tk->todayDate;
        for (int i = 1; i <= 8; ++i)
            m().CurrentList.AddVocab(QStringLiteral("w%1").arg(i), QStringLiteral("d%1").arg(i), QString());
        // The two arrays run in parallel, index i standing for word i + 1. A box of 0 marks a new
        // word, which gets no card, so its entry in dueIn is not used. Due today are w1 (0 days),
        // w2 (three days late), the new w3 and w4 (0 days): four words.
        const int boxes[] = {1, 1, 0, 2, 2, 4, 5, 5};
        const int dueIn[] = {0, -3, 0, 0, 2, 5, 9, 16};
        learning::History &h = m().Learning.history;
        for (int i = 0; i < 8; ++i) {
            if (boxes[i])
                h.cards.insert(learning::entryKey(m().CurrentList.entries().at(i)), {boxes[i], today.addDays(dueIn[i])});
        }
        h.answersPerDay.insert(today, 6);
        h.answersPerDay.insert(today.addDays(-1), 2);
        // Today and the 29 days before it make up the 30 days shown. The 50 answers one day
        // earlier are a large number on purpose: counting them would turn the total of 12 into 62.
        h.answersPerDay.insert(today.addDays(-29), 4);
        h.answersPerDay.insert(today.addDays(-30), 50);
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup()
    {
        // The palette belongs to the whole application. It is put back here and not in the theme
        // test, because a failing check leaves that test early.
        QApplication::setPalette(QApplication::style()->standardPalette());
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void figuresOfAKnownHistory()
    {
        knownHistory();
        frmProgress p;
        QCOMPARE(p.windowTitle(), QString("Progress"));
        // The index is the box number, so element 0 stays empty. Box 1 holds w1 and w2 and also
        // the new w3.
        QCOMPARE(p.wordsInBox(), (std::array<int, 6>{0, 3, 2, 0, 1, 2}));
        QCOMPARE(p.dueToday(), 4); // w1, w2, w3 (new) and w4
        QCOMPARE(p.answersPerDay().size(), 30);
        // The days run from oldest to newest: index 0 is 29 days ago, index 28 yesterday and index
        // 29 today.
        QCOMPARE(p.answersPerDay().first(), 4);
        QCOMPARE(p.answersPerDay().at(28), 2);
        QCOMPARE(p.answersPerDay().last(), 6);
        QCOMPARE(child<QLabel>(&p, "lblSummary")->text(),
                 QString("8 words, 4 due today; 12 answers in the last 30 days."));

        // The charts draw those figures.
        auto *boxes = child<QChartView>(&p, "chartBoxes")->chart();
        auto *bars = qobject_cast<QBarSeries *>(boxes->series().value(0));
        QVERIFY(bars);
        QList<qreal> heights;
        for (int i = 0; i < bars->barSets().value(0)->count(); ++i)
            heights << bars->barSets().value(0)->at(i);
        // Five bars for boxes 1 to 5, then a sixth for the 4 words due today.
        QCOMPARE(heights, (QList<qreal>{3, 2, 0, 1, 2, 4}));
        auto *days = child<QChartView>(&p, "chartDays")->chart();
        auto *line = qobject_cast<QLineSeries *>(days->series().value(0));
        QVERIFY(line);
        QCOMPARE(line->count(), 30);
        QCOMPARE(line->at(29).y(), 6.0);
        QCOMPARE(line->at(0).y(), 4.0);
        QVERIFY(line->at(0).x() < line->at(29).x());
    }

    void readableInLightAndDarkThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void readableInLightAndDarkThemes()
    {
        QFETCH(bool, dark);
        if (dark) {
            // Set before the window is made, so that its charts are built under the palette being
            // tested.
            QPalette p;
            p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
            p.setColor(QPalette::WindowText, Qt::white);
            p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
            p.setColor(QPalette::Text, Qt::white);
            QApplication::setPalette(p);
        }
        knownHistory();
        frmProgress p;
        for (const char *name : {"chartBoxes", "chartDays"}) {
            QChart *chart = child<QChartView>(&p, name)->chart();
            QCOMPARE(chart->theme(), dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
            // The background follows the theme, and the title stands out from it.
            const int title = colourOf(chart->titleBrush()).lightness();
            const int background = colourOf(chart->backgroundBrush()).lightness();
            // Lightness runs from 0 to 255, so 128 parts dark from light. Text must differ from
            // the background by more than 100, whichever of the two is lighter.
            QCOMPARE(background < 128, dark);
            QVERIFY2(qAbs(title - background) > 100, qPrintable(QStringLiteral("%1 on %2").arg(title).arg(background)));
            const int labels = colourOf(chart->axes(Qt::Horizontal).value(0)->labelsBrush()).lightness();
            QVERIFY2(qAbs(labels - background) > 100, qPrintable(QStringLiteral("%1 on %2").arg(labels).arg(background)));
        }
    }

    void fitsTheSmallScreen()
    {
        knownHistory();
        QScreen *screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->geometry().size(), QSize(800, 600));
        frmProgress p;
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // The frame geometry includes the title bar and borders, which the screen configuration at
        // the end of the file turns on. It is read once the window is exposed.
        QVERIFY2(screen->availableGeometry().contains(p.frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2").arg(p.frameGeometry().width()).arg(p.frameGeometry().height())));
        for (const char *name : {"chartBoxes", "chartDays"}) {
            const QWidget *chart = child(&p, name);
            QVERIFY(chart->height() >= 150);
            // Translates the chart's rectangle into the window's coordinates, so a chart that is
            // partly cut off fails even if its own size is large enough.
            QVERIFY(p.rect().contains(QRect(chart->mapTo(&p, QPoint()), chart->size())));
        }
    }

    void theGameMenuOpensItForAListWithWords()
    {
        // windowUnderTest() returns null in this class, so the test deletes this window itself.
        QPointer<frmMain> w = new frmMain;
        tk->expectMessage("Your current wordlist is empty");
        child<QAction>(w, "mnuProgress")->trigger();
        knownHistory();
        // Stays at -1 if the dialog's function never runs, which the comparison with 4 would
        // reveal.
        int due = -1;
        tk->expectModal("frmProgress", [&](QDialog &d) { due = static_cast<frmProgress &>(d).dueToday(); });
        child<QAction>(w, "mnuProgress")->trigger();
        QCOMPARE(due, 4);
        delete w.data();
    }
};

// One screen of 800 x 600 whose windows have frames.
JUMBLIX_TEST_MAIN_ON_SCREENS(tst_frmProgress, R"({ "windowFrameMargins": true, "screens": [
    {"name": "small", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96} ] })")

#include "tst_frmprogress.moc"
