/*
 * Opens windows over the fixture's main window and checks what a screen reader and the Tab key
 * find in them. Two table-driven tests share one list of window names and get each window from
 * openWindow. The other two query the accessibility interfaces of the game's letter buttons and of
 * the word grid. init and cleanup run around each test and each table row, so each starts with a
 * fresh fixture.
 */
#include "everywindow.h"
#include "mainwindowfixture.h"
#include "testmain.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTableInterface>
#include <QListWidget>

// What a screen reader can say of each window: every control that can take
// the keyboard has a name, the game's letters speak themselves, the grid
// speaks its cells.
class tst_AccessibleNames : public QObject, MainWindowFixture {
    Q_OBJECT

    // The controls of window that take the focus but have no name to speak.
    static QStringList unnamed(QWidget *window)
    {
        QStringList out;
        for (QWidget *c : window->findChildren<QWidget *>()) {
            // isVisibleTo asks whether the control would show once the window does, so controls on
            // hidden pages are left out. A control with a focus proxy passes the focus on, and
            // names starting with qt_ belong to Qt's own inner widgets.
            if (c->focusPolicy() == Qt::NoFocus || !c->isVisibleTo(window) || c->isWindow()
                || c->focusProxy() || c->objectName().startsWith("qt_"))
                continue;
            QAccessibleInterface *acc = QAccessible::queryAccessibleInterface(c);
            // A control without an accessible interface counts as unnamed, and so does one whose
            // name is only spaces.
            if (!acc || acc->text(QAccessible::Name).trimmed().isEmpty())
                out << QStringLiteral("%1 (%2)").arg(c->objectName(), c->metaObject()->className());
        }
        return out;
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup()
    {
        // The fixture is shut down before the check, because QVERIFY2 returns from the function
        // when it fails.
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void everyFocusableControlHasAName_data()
    {
        QTest::addColumn<QString>("window");
        // Spell these as openWindow does: it answers a name it does not know with a frmSplash, so
        // a misspelt row would test the wrong window.
        for (const char *name : {"frmMain", "frmJumblix", "dlgQuickFlash", "dlgExport", "frmPrint", "dlgGameOver",
                                 "dlgIncorrectAnswer", "dlgWordExist", "dlgReview", "dlgMissedWords", "frmProgress",
                                 "frmSplash"})

            QTest::newRow(name) << name;
    }
    void everyFocusableControlHasAName()
    {
        QFETCH(QString, window);
        // The words must be there before the window is made, as dlgReview and dlgMissedWords are
        // built for positions 1 to 3.
        loadWords(3);
        std::unique_ptr<QWidget> owned;
        QWidget *shown = openWindow(window, w, owned);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QStringList missing = unnamed(shown);
        // Shared instances outlive this function, so they are closed before a failing check can
        // return. A window in owned is destroyed at the end of the scope, and the main window is
        // left to cleanup.
        if (shown != w && !owned)
            shown->close();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // Tab alone reaches every control of each window that takes the keyboard.
    void tabReachesEveryControl_data() { everyFocusableControlHasAName_data(); }
    void tabReachesEveryControl()
    {
        QFETCH(QString, window);
        if (window == "frmSplash")
            QSKIP("the splash takes no input");
        loadWords(3);
        std::unique_ptr<QWidget> owned;
        QWidget *shown = openWindow(window, w, owned);
        shown->show();
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        if (window == "frmMain")
            button("cmdNewWord")->click(); // the entry boxes take the keyboard now
        QSet<QWidget *> wanted;
        // Stricter than unnamed(): a control that takes focus only by click, or is disabled,
        // cannot be reached by Tab and is not expected.
        for (QWidget *c : shown->findChildren<QWidget *>()) {
            if ((c->focusPolicy() & Qt::TabFocus) && c->isVisibleTo(shown) && c->isEnabled() && !c->isWindow()
                && !c->focusProxy() && !c->objectName().startsWith("qt_"))
                wanted << c;
        }
        QVERIFY(!wanted.isEmpty());
        if (!shown->focusWidget())
            (*wanted.cbegin())->setFocus(Qt::TabFocusReason);
        QSet<QWidget *> reached;
        // Four wanted controls give 15 presses, enough for several rounds even with extra stops
        // between. The fixed limit also ends the loop when a control keeps Tab for itself; those
        // behind it then land in missed.
        for (int i = 0; i < 3 * wanted.size() + 3; ++i) {
            QWidget *f = shown->focusWidget();
            QVERIFY(f);
            reached << f;
            QTest::keyClick(f, Qt::Key_Tab);
        }
        QStringList missed;
        for (QWidget *c : std::as_const(wanted)) {
            if (!reached.contains(c))
                missed << c->objectName();
        }
        if (shown != w && !owned)
            shown->close();
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(", ")));
    }

    // A hint letter speaks the letter itself and where it stands in the word.
    void letterButtonsSpeakTheirLetters()
    {
        list().AddVocab("tiger", "a big cat", "The tiger sleeps.");
        w->FillGrid(1);
        frmJumblix *game = frmJumblix::instance(w);
        game->show();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        game->findChild<QPushButton *>("cmdStart")->click();
        for (int i = 0; i < 8; ++i) // the first hint comes after eight seconds
            QMetaObject::invokeMethod(game, "Timer1_Timer", Qt::DirectConnection);
        QStringList spoken;
        // Letters not yet hinted are hidden and skipped, so the single expected entry also proves
        // that just one of the five letters of "tiger" has appeared.
        for (int i = 1; i <= 30; ++i) {
            QPushButton *b = game->cmdLetters(i);
            if (!b->isVisible())
                continue;
            QAccessibleInterface *acc = QAccessible::queryAccessibleInterface(b);
            spoken << acc->text(QAccessible::Name) + " (" + acc->text(QAccessible::Description) + ")";
        }
        QCOMPARE(spoken, QStringList{"t (Letter 1 of 5)"});
        game->close();
    }

    // The grid tells a screen reader its name, its headers and each cell's text.
    void gridReportsItsCells()
    {
        loadWords(3);
        QAccessibleInterface *acc = QAccessible::queryAccessibleInterface(grid());
        QVERIFY(acc);
        QCOMPARE(acc->role(), QAccessible::Table);
        QCOMPARE(acc->text(QAccessible::Name), QString("Word list"));
        QAccessibleTableInterface *table = acc->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->columnCount(), 3);
        QVERIFY(table->rowCount() >= 24);
        // Accessible rows and columns count from 0 without the headers, so row 1, column 0 is the
        // second word.
        QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QString("w2"));
        QCOMPARE(table->cellAt(2, 1)->text(QAccessible::Name), QString("d3"));
        QCOMPARE(table->cellAt(0, 2)->text(QAccessible::Name), QString("s1"));
        QCOMPARE(table->columnDescription(1), QString("Definition"));
    }
};

JUMBLIX_TEST_MAIN(tst_AccessibleNames)
#include "tst_accessiblenames.moc"
