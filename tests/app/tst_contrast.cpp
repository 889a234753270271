#include "contrast.h"
#include "testmain.h"

// Text colours chosen for contrast: the ratio as the accessibility guidelines
// define it, and the shade picked when a colour does not read on its background.
class tst_Contrast : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ratioFollowsTheGuidelines_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("expected");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("same colour") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
        // Values the guidelines' own examples give.
        QTest::newRow("grey 767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("white on yellow") << QColor(Qt::white) << QColor(255, 255, 0) << 1.07;
        QTest::newRow("white on light grey") << QColor(Qt::white) << QColor(Qt::lightGray) << 1.82; // #c0c0c0
    }
    void ratioFollowsTheGuidelines()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, expected);
        QVERIFY2(qAbs(contrast::ratio(a, b) - expected) < 0.01, qPrintable(QString::number(contrast::ratio(a, b))));
    }

    void textOnAFixedBackgroundReads_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("the marked row's yellow") << QColor(255, 255, 0) << QColor(Qt::black);
        QTest::newRow("the heading's light grey") << QColor(Qt::lightGray) << QColor(Qt::black);
        QTest::newRow("a dark background") << QColor(0x35, 0x35, 0x35) << QColor(Qt::white);
    }
    void textOnAFixedBackgroundReads()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QCOMPARE(contrast::textOn(background), text);
    }

    // A colour that reads stays as it is; one that does not becomes the
    // nearest shade of it that does, still recognisably itself.
    void readableKeepsTheHue_data()
    {
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("unchanged");
        QTest::newRow("blue on a light window") << QColor(Qt::blue) << QColor(0xef, 0xef, 0xef) << true;
        QTest::newRow("blue on a dark window") << QColor(Qt::blue) << QColor(0x35, 0x35, 0x35) << false;
        QTest::newRow("red on a dark window") << QColor(Qt::red) << QColor(0x24, 0x24, 0x24) << false;
        QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << false; // 4.0:1 only
        QTest::newRow("red on black") << QColor(Qt::red) << QColor(Qt::black) << true;
    }
    void readableKeepsTheHue()
    {
        QFETCH(QColor, wanted);
        QFETCH(QColor, background);
        QFETCH(bool, unchanged);
        const QColor got = contrast::readable(wanted, background);
        QVERIFY2(contrast::ratio(got, background) >= contrast::kReadable, qPrintable(got.name()));
        QCOMPARE(got == wanted, unchanged);
        if (!unchanged) {
            QCOMPARE(got.hsvHue(), wanted.hsvHue());
            // No further from the wanted colour than it must be: a little less
            // of the change no longer reads.
            QVERIFY(contrast::ratio(got, background) < contrast::kReadable + 0.1);
        }
    }

    // A theme whose selection is too light for its white text, and whose
    // tool tips are grey on grey: both come out readable; what read already stays.
    void paletteIsMadeReadable()
    {
        QPalette theme;
        theme.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        theme.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        theme.setColor(QPalette::Highlight, QColor(0x2f, 0x8b, 0xc4));
        theme.setColor(QPalette::HighlightedText, QColor(0xda, 0xe7, 0xef));
        theme.setColor(QPalette::ToolTipBase, QColor(0x80, 0x80, 0x80));
        theme.setColor(QPalette::ToolTipText, QColor(0x60, 0x60, 0x60));
        theme.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x50, 0x50, 0x50));
        const QPalette p = contrast::readablePalette(theme);
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            QCOMPARE(p.color(g, QPalette::WindowText), theme.color(g, QPalette::WindowText));
            QCOMPARE(p.color(g, QPalette::HighlightedText), theme.color(g, QPalette::HighlightedText));
            QVERIFY(contrast::ratio(p.color(g, QPalette::Highlight), p.color(g, QPalette::HighlightedText)) >= 4.5);
            QVERIFY(p.color(g, QPalette::Highlight).lightness() < theme.color(g, QPalette::Highlight).lightness());
            QVERIFY(contrast::ratio(p.color(g, QPalette::ToolTipText), p.color(g, QPalette::ToolTipBase)) >= 4.5);
        }
        QCOMPARE(p.color(QPalette::Disabled, QPalette::WindowText), QColor(0x50, 0x50, 0x50));
    }
};

JUMBLIX_TEST_MAIN(tst_Contrast)
#include "tst_contrast.moc"
