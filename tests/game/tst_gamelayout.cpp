#include "dlggameover.h"
#include "frmjumblix.h"
#include "testmain.h"
#include "windowfixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

// The game window and its dialogs on screens of 800x600, 1024x768 and
// 1920x1080 (three offscreen screens side by side, windows with frames):
// each fits its screen, and every control is inside it, whole and apart
// from the others.
class tst_GameLayout : public QObject, WindowFixture {
    Q_OBJECT

    std::unique_ptr<QWidget> mainWindow;
    QPointer<frmJumblix> game;
    QWidget *windowUnderTest() const override { return game; }

    static QScreen *screenOfSize(const QSize &size)
    {
        for (QScreen *s : QGuiApplication::screens()) {
            if (s->geometry().size() == size)
                return s;
        }
        qFatal("no offscreen screen of %dx%d", size.width(), size.height());
    }

    // The window lies in the screen's free area, frame included; each visible
    // control lies inside the window, is at least as big as it needs to be,
    // and no two controls one can click or type in overlap.
    // Widgets inside one named in folded are left out: they lie below the fold.
    static void checkFits(QWidget *window, QScreen *screen, const QString &folded = QString())
    {
        const QRect available = screen->availableGeometry();
        QVERIFY2(available.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 leaves the screen's %6x%7")
                                .arg(window->objectName())
                                .arg(window->frameGeometry().x() - available.x())
                                .arg(window->frameGeometry().y() - available.y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        QList<QWidget *> controls;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(window) || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            bool belowTheFold = false;
            for (QWidget *p = w; p && p != window; p = p->parentWidget())
                belowTheFold = belowTheFold || (!folded.isEmpty() && p->objectName() == folded);
            if (belowTheFold)
                continue;
            const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
            QVERIFY2(window->rect().contains(r), qPrintable(w->objectName() + QStringLiteral(" is cut off")));
            if (auto *b = qobject_cast<QPushButton *>(w)) {
                const QString caption = QString(b->text()).remove('&');
                QVERIFY2(b->fontMetrics().horizontalAdvance(caption) + b->iconSize().width() * !b->icon().isNull()
                             <= b->width() - 4,
                         qPrintable(b->objectName() + QStringLiteral(" is too narrow for its caption")));
                QVERIFY2(b->height() >= b->fontMetrics().height(),
                         qPrintable(b->objectName() + QStringLiteral(" is too low for its caption")));
                controls << w;
            } else if (auto *l = qobject_cast<QLabel *>(w); l && !l->wordWrap() && !l->text().isEmpty()) {
                QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(),
                         qPrintable(l->objectName() + QStringLiteral(" cuts off \"") + l->text() + '"'));
                QVERIFY2(l->fontMetrics().height() <= l->contentsRect().height(),
                         qPrintable(l->objectName() + QStringLiteral(" is too low for its text")));
            } else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QListWidget *>(w) || qobject_cast<QScrollBar *>(w)) {
                QVERIFY2(w->height() >= w->minimumSizeHint().height(),
                         qPrintable(w->objectName() + QStringLiteral(" is squeezed")));
                controls << w;
            }
        }
        for (int i = 0; i < controls.size(); ++i) {
            for (int j = i + 1; j < controls.size(); ++j) {
                const QRect a(controls[i]->mapTo(window, QPoint(0, 0)), controls[i]->size());
                const QRect b(controls[j]->mapTo(window, QPoint(0, 0)), controls[j]->size());
                QVERIFY2(!a.intersects(b), qPrintable(controls[i]->objectName() + QStringLiteral(" overlaps ")
                                                      + controls[j]->objectName()));
            }
        }
    }

    void open(QScreen *screen)
    {
        const QString definition = QString("a definition long enough to need two lines ").repeated(5).left(200);
        const QString sentence = QString("The tiger sleeps in the shade of a tree all day long. ").repeated(4).left(200);
        Module1::get().CurrentList.AddVocab("tiger", definition, sentence);
        mainWindow->setScreen(screen);
        mainWindow->move(screen->availableGeometry().topLeft());
        game = frmJumblix::instance(mainWindow.get());
        game->show();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QCoreApplication::processEvents();
        QCOMPARE(game->screen(), screen);
    }

private Q_SLOTS:
    void init()
    {
        start();
        mainWindow = std::make_unique<QWidget>();
    }
    void cleanup()
    {
        const QStringList problems = finish();
        mainWindow.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void screens_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("800x600") << QSize(800, 600) << true;
        QTest::newRow("1024x768") << QSize(1024, 768) << false;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << false;
    }

    void gameWindowFits_data() { screens_data(); }
    void gameWindowFits()
    {
        QFETCH(QSize, screen);
        QScreen *s = screenOfSize(screen);
        open(s);
        QTEST(game->isMaximized(), "maximised");
        checkFits(game, s); // ready: Start, the level bar

        game->findChild<QPushButton *>("cmdStart")->click();
        for (int i = 1; i <= 30; ++i) { // the whole row of hint letters
            game->cmdLetters(i)->setText("W");
            game->cmdLetters(i)->show();
        }
        checkFits(game, s); // playing: Enter, the word, a long definition and sentence
        game->findChild<QPushButton *>("cmdHide")->click();
        QCoreApplication::processEvents();
        checkFits(game, s); // Show in the place of Hide
        game->findChild<QPushButton *>("cmdShow")->click();
        QCoreApplication::processEvents();
        checkFits(game, s);

        // A word from a damaged list must not push the window off the screen.
        Module1::get().CurrentList.Edit(QString(3000, 'w'), QString(3000, 'd'), QString(3000, 's'));
        Module1::get().WordOrderPos = 0;
        game->findChild<QLineEdit *>("txtUserAnswer")->setText(Module1::get().CurrentList.Word());
        game->findChild<QPushButton *>("cmdEnter")->click();
        QCoreApplication::processEvents();
        QVERIFY(s->availableGeometry().contains(game->frameGeometry()));
    }

    void dialogsFit_data() { screens_data(); }
    void dialogsFit()
    {
        QFETCH(QSize, screen);
        QScreen *s = screenOfSize(screen);
        open(s);
        Module1::get().CurrentList.Edit(QString("abcdefghij").repeated(5), "a big cat", "The cat sleeps.");
        game->findChild<QPushButton *>("cmdStart")->click();

        tk->expectModal("dlgIncorrectAnswer", [&](QDialog &d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            checkFits(&d, s, "Frame1"); // folded: the whole answer of a word of 50 letters
            QVERIFY(d.findChild<QLabel *>("lblAnswerIs")->toolTip().isEmpty());
            d.findChild<QPushButton *>("cmdDown")->click();
            QCoreApplication::processEvents();
            checkFits(&d, s); // unfolded: the typing area and OK stay on the screen
            d.findChild<QLineEdit *>("txtUserAnswer")->setText(Module1::get().CurrentList.Word());
            d.findChild<QPushButton *>("cmdOK")->click();
        });
        game->findChild<QLineEdit *>("txtUserAnswer")->setText("zzz");
        game->findChild<QPushButton *>("cmdEnter")->click();

        Module1::get().GameScore = 12;
        tk->expectModal("dlgGameOver", [&](QDialog &d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            checkFits(&d, s); // the name box, Enter, and the goodbye heading
        });
        tk->expectModal("dlgMissedWords", [&](QDialog &d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            checkFits(&d, s); // the missed word and the three ways to practise it
        });
        game->findChild<QPushButton *>("cmdQuit")->click();
    }
};

// Three screens of the sizes under test, windows with frames.
JUMBLIX_TEST_MAIN_ON_SCREENS(tst_GameLayout, R"({ "windowFrameMargins": true, "screens": [
    {"name": "small", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96},
    {"name": "medium", "x": 800, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96},
    {"name": "large", "x": 1824, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96} ] })")

#include "tst_gamelayout.moc"
