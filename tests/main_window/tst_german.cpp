/*
 * Runs the windows with the German translation installed and checks three things: fixed texts,
 * letters that clash, and texts that do not fit. The translator is installed once, before the
 * first init() calls start(), so that windows take their texts from it as they are built.
 * clashes() and cut() return readable faults instead of failing themselves; the tests gather
 * these, close what they opened and then fail with the whole list. Dialogs and message boxes are
 * scripted through tk before the click that raises them.
 */
#include "everywindow.h"
#include "mainwindowfixture.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTranslator>

// The windows in German: their texts come from the translation, and within
// each window no two controls (nor two menus, nor two items of a menu) share
// the letter that Alt and it press.
class tst_German : public QObject, MainWindowFixture {
    Q_OBJECT

    QTranslator german;

    // Returns the letter after the first single ampersand in lower case, so that F and f count as
    // the same key. A doubled ampersand stands for a visible one and is stepped over: "A && &B"
    // gives b. Without a letter, or with an ampersand at the very end, the result is a null QChar.
    static QChar mnemonic(const QString &text)
    {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('&')) {
                if (text.at(i + 1) != QLatin1Char('&'))
                    return text.at(i + 1).toLower();
                ++i;
            }
        }
        return {};
    }
    // "letter: text" for each letter taken twice among texts.
    static QStringList clashes(const QStringList &texts)
    {
        QHash<QChar, QStringList> by;
        for (const QString &t : texts) {
            const QChar c = mnemonic(t);
            // Texts without a letter, such as those of menu separators, cannot clash and are left
            // out.
            if (!c.isNull())
                by[c] << t;
        }
        QStringList out;
        for (auto it = by.cbegin(); it != by.cend(); ++it) {
            // Two texts "&Neu" and "&Nein" would give "n: &Neu / &Nein".
            if (it.value().size() > 1)
                out << QString(it.key()) + ": " + it.value().join(" / ");
        }
        return out;
    }
    static QStringList buttonTexts(QWidget *window)
    {
        QStringList out;
        // Hidden buttons are included, so a letter also has to differ from that of a button that
        // is not shown at the moment.
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
            out << b->text();
        return out;
    }

    // The controls of window whose German text does not fit in them: too
    // narrow for it, or for a text that wraps, too low for its lines.
    static QStringList cut(QWidget *window)
    {
        QStringList out;
        for (QWidget *c : window->findChildren<QWidget *>()) {
            // isVisibleTo() leaves out controls hidden within the window. Names beginning with qt_
            // belong to the inner parts of Qt's own widgets.
            if (!c->isVisibleTo(window) || c->objectName().startsWith("qt_"))
                continue;
            // A wrapping label breaks its lines to the width it has, so its height decides, and
            // the width check below is skipped for it.
            if (auto *l = qobject_cast<QLabel *>(c); l && l->wordWrap() && !l->text().isEmpty()) {
                const int needs = l->heightForWidth(l->width());
                if (l->height() < needs)
                    out << QStringLiteral("%1 \"%2\" is %3 high, needs %4")
                               .arg(l->objectName(), l->text())
                               .arg(l->height())
                               .arg(needs);
                continue;
            }
            QString text;
            if (auto *b = qobject_cast<QAbstractButton *>(c))
                text = b->text();
            else if (auto *l = qobject_cast<QLabel *>(c))
                text = l->text();
            // Also passes over widgets that are neither button nor label, since text stays empty
            // for them.
            if (text.isEmpty())
                continue;
            // A push button's own hint keeps a least width that its text may not need.
            int needs = c->sizeHint().width();
            if (auto *b = qobject_cast<QPushButton *>(c)) {
                QString shown = b->text();
                // Drops the ampersand that marks the letter, as it takes no room on the button,
                // and turns a doubled one into one.
                shown.replace(QRegularExpression("&(.)"), "\\1");
                // The smaller of the hint and the measured text counts. A text of 60 with a margin
                // of 4 and no icon needs 60 + 8 + 0 + 4 = 72, even if the hint asks for 80.
                needs = qMin(needs, b->fontMetrics().horizontalAdvance(shown)
                                        + 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin)
                                        + (b->icon().isNull() ? 0 : b->iconSize().width() + 4) + 4);
            }
            if (c->width() < needs)
                out << QStringLiteral("%1 \"%2\" is %3 wide, needs %4").arg(c->objectName(), text).arg(c->width()).arg(needs);
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without the translation each check would compare against English texts; a failure here
        // makes Qt Test skip the test functions.
        QVERIFY2(german.load(QStringLiteral("jumblix_de"), QStringLiteral(JUMBLIX_TRANSLATIONS_DIR)),
                 "no jumblix_de.qm beside the program");
        QCoreApplication::installTranslator(&german);
    }
    void cleanupTestCase() { QCoreApplication::removeTranslator(&german); }
    void init() { start(); }
    void cleanup()
    {
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void mainWindowSpeaksGerman()
    {
        QCOMPARE(action("mnuOpen")->text(), QString("Ö&ffnen..."));
        QCOMPARE(child<QMenu>("mnuOpenRecent")->title(), QString("&Zuletzt geöffnet"));
        QCOMPARE(button("cmdNewWord")->text(), QString("&Neues Wort"));
        // Row 0 of the grid is its heading.
        QCOMPARE(grid()->cellText(0, 1), QString("Vokabel"));
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: (Unbenannt)"));
    }

    void mainWindowMnemonicsAreUniqueAndNothingIsCut()
    {
        // Buttons and menu titles are pooled, because Alt with a letter reaches both while no menu
        // is open. The items of a menu compete just with each other, so each menu is checked on
        // its own below.
        QStringList top = buttonTexts(w);
        for (QAction *a : w->menuBar()->actions())
            top << a->text();
        QStringList faults = clashes(top);
        for (QMenu *menu : w->menuBar()->findChildren<QMenu *>()) {
            QStringList items;
            for (QAction *a : menu->actions())
                items << a->text();
            faults << clashes(items);
        }
        faults << cut(w);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void dialogsSpeakGermanUniqueMnemonicsNothingCut_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        // Each row names the window for openWindow() and the title it must carry in German.
        QTest::newRow("frmJumblix") << "frmJumblix" << "Jumblix spielen";
        QTest::newRow("dlgQuickFlash") << "dlgQuickFlash" << "Karteikarten";
        QTest::newRow("dlgExport") << "dlgExport" << "Wörter exportieren";
        QTest::newRow("dlgExportKvtml") << "dlgExportKvtml" << "Wörter als KDE-Vokabeldatei exportieren";

        QTest::newRow("frmPrint") << "frmPrint" << "Drucken";
        QTest::newRow("dlgGameOver") << "dlgGameOver" << "Und der Champion ist ...";
        QTest::newRow("dlgIncorrectAnswer") << "dlgIncorrectAnswer" << "Falsche Antwort";
        QTest::newRow("dlgWordExist") << "dlgWordExist" << "Wort schon vorhanden";
        QTest::newRow("dlgReview") << "dlgReview" << "Fällige Wörter wiederholen";
        QTest::newRow("dlgMissedWords") << "dlgMissedWords" << "Verfehlte Wörter";
        QTest::newRow("frmProgress") << "frmProgress" << "Fortschritt";

    }
    void dialogsSpeakGermanUniqueMnemonicsNothingCut()
    {
        QFETCH(QString, window);
        QFETCH(QString, title);
        loadWords(3);
        std::unique_ptr<QWidget> owned;
        // openWindow() leaves owned empty when the window is not the test's to delete; such a
        // window is closed by hand further down.
        QWidget *shown = openWindow(window, w, owned);
        shown->show();
        // Sizes are measured after the window is on screen, when its layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QString shownTitle = shown->windowTitle();
        const QStringList faults = clashes(buttonTexts(shown)) + cut(shown);
        // Closed before the checks, because a failing one returns at once and would leave the
        // window open for the next row.
        if (!owned)
            shown->close();
        QCOMPARE(shownTitle, title);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // What the message boxes say, from the window itself, from the list file's
    // reader beneath it and from the table of kinds the import reads: whole
    // German sentences, the names and reasons in their places.
    void messagesSpeakGerman_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("said"); // "%1" stands for the file; "<dialog>" is where it is chosen
        QTest::newRow("delete on an empty list")
            << "mnuDeleteWord" << QString() << QStringList{"Löschen nicht möglich: Deine aktuelle Wortliste ist leer."};
        QTest::newRow("open a file that is gone")
            << "mnuOpen" << "gone.vcb"
            << QStringList{"Aktuelle Lektion beenden?", "<dialog>",
                           "Die Wortliste „%1“ kann nicht geöffnet werden: die Datei gibt es nicht."};
        // The message gives the bare file name, so it is spelled out here without a place marker.
        // The file is never created, so the refusal cannot rest on its contents.
        QTest::newRow("import a file of no kind")
            << "mnuImport" << "words.xls"
            << QStringList{"<dialog>",
                           "„words.xls“ kann nicht importiert werden: Wörter werden importiert aus Wortlisten (.vcb), "
                           "Data-Interchange-Format-Dateien (.dif), Textdateien (.txt, .tsv), kommagetrennten Werten "
                           "(.csv) und KDE-Vokabeldateien (.kvtml)."};
    }
    void messagesSpeakGerman()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QStringList, said);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // gone.vcb is not created in the fresh folder, which is what makes opening it fail.
        const QString path = dir.filePath(file);
        // Queues the steps in the order they are to appear. arg() is applied just where a marker
        // stands, as Qt warns about a text that has none.
        for (const QString &step : std::as_const(said)) {
            if (step == "<dialog>")
                tk->expectOpenDialog(path);
            else
                tk->expectMessage(step.contains("%1") ? step.arg(path) : step);
        }
        action(qPrintable(command))->trigger();
        // File dialogs are not messages: for the missing file, three steps less one dialog leave
        // two.
        QCOMPARE(tk->messages.size(), said.size() - said.count("<dialog>"));
    }


    // The top-ten table's heading, which the game sets by the way it opens it.
    void topTenHeadingsFit_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("heading");
        QTest::newRow("Top 10") << "cmdViewTop10" << "Hast du es unter die besten zehn geschafft?";
        QTest::newRow("Quit") << "cmdQuit" << "Tschüss! Danke fürs Spielen von The Jumblix!!!";
    }
    void topTenHeadingsFit()
    {
        QFETCH(QString, button);
        QFETCH(QString, heading);
        loadWords(3);
        frmJumblix *game = frmJumblix::instance(w);
        game->show();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        QString shown;
        QStringList faults;
        // Capturing by reference works because the handler runs inside the click below, while
        // these locals still exist. It hands its findings out, as a failing check in it would end
        // the handler and not the test.
        tk->expectModal("dlgGameOver", [&](QDialog &table) {
            QVERIFY(QTest::qWaitForWindowExposed(&table));
            shown = table.findChild<QLabel *>("lblTitle")->text();
            faults = cut(&table);
        });
        game->findChild<QPushButton *>(button)->click();
        // Leaving through cmdQuit may already have closed the game.
        if (game->isVisible())
            game->close();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QCOMPARE(shown, heading);
    }

    // The game's clue line and the review's counter, set as the game goes.

    void gameAndReviewTextsSpeakGerman()
    {
        loadWords(3);
        frmJumblix *game = frmJumblix::instance(w);
        game->show();
        QVERIFY(QTest::qWaitForWindowExposed(game));
        const QString clue = game->findChild<QLabel *>("lblClue")->text();
        // The clue is read first and compared after closing, so a mismatch does not leave the game
        // open.
        game->close();
        QCOMPARE(clue, QString("Bitte klicke auf Start, um zu beginnen."));
        // The numbers 2 and 3 are the words to review. The counter runs over these two, not over
        // list positions, and so begins at 1 of 2.
        dlgReview review({2, 3}, w);
        QCOMPARE(review.findChild<QLabel *>("lblProgress")->text(), QString("Wort 1 von 2"));
    }

};

JUMBLIX_TEST_MAIN(tst_German)
#include "tst_german.moc"
