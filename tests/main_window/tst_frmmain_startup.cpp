/*
 * Checks the state in which the main window opens: title, module state, grid, captions, menus,
 * layout at common window sizes, and the top-ten table. What a test needs beforehand, be it old
 * module state, a file or an expected message, is set up before frmMain is constructed, because
 * construction resets the module and reads the table. The window is a local in each test and goes
 * away with it, while Module1 is shared and outlives it.
 */
#include "flexgrid.h"
#include "frmmain.h"
#include "testmain.h"
#include "topten.h"
#include "twips.h"
#include "windowfixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

class tst_frmMainStartup : public QObject, WindowFixture {
    Q_OBJECT

    // Each test makes its own main window, after the shared state it starts from.
    QWidget *windowUnderTest() const override { return nullptr; }

    static QString topTenPath() { return paths::mapFixedPath(paths::kTopTenFile); }

private Q_SLOTS:
    void init() { start(); }
    void cleanup()
    {
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void opensUntitledAndIdle()
    {
        // Leaves traces of an earlier session in the shared module, so the checks below show that
        // constructing the window resets them and does not merely find them empty.
        Module1::get().ListChanged = true;
        Module1::get().CurrentFileName = "/somewhere/old.vcb";
        frmMain w;
        QCOMPARE(w.windowTitle(), QString("Lexorn- The Jumblix: (Untitled)"));
        const Module1 &m = Module1::get();
        QCOMPARE(m.CurrentList.NumWords(), qint16(0));
        // With no words the cursor stands at 1, the place the first word will take.
        QCOMPARE(m.CurrentList.CurrentWord(), qint16(1));
        QVERIFY(m.CurrentFileName.isEmpty() && m.LoadedFileName.isEmpty());
        QVERIFY(!m.ListChanged && !m.AddingWord && !m.EditingWord);
        QCOMPARE(m.LastShownWord, qint16(1));
        QCOMPARE(m.SelectedRow, qint16(1));
        QCOMPARE(m.HighlightedRow, qint16(0));

        auto *grid = child<FlexGrid>(&w, "MSFlexGrid1");
        // 25 rows are the header and a page of 24; 4 columns are the position and the three parts
        // of an entry. Only rows 1 to 23 are numbered at the start, and row 24 stays blank.
        QCOMPARE(grid->rows(), 25);
        QCOMPARE(grid->cols(), 4);
        const QStringList headers{"Vocabulary Word", "Definition", "Sentence"};
        for (int c = 1; c <= 3; ++c) {
            QCOMPARE(grid->cellText(0, c), headers[c - 1]);
            QVERIFY(grid->cellBold(0, c));
        }
        for (int r = 1; r <= 23; ++r) {
            QCOMPARE(grid->cellText(r, 0), QStringLiteral(" %1").arg(r));
            QCOMPARE(grid->cellText(r, 1), QString());
        }
        QCOMPARE(grid->cellText(24, 0), QString());

        // isVisible() is false for any child of a hidden window, so visibility can be checked only
        // from here on.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(child<QPushButton>(&w, "cmdNewWord")->isVisible());
        QVERIFY(!child<QPushButton>(&w, "cmdAdd")->isVisible());
        for (const char *box : {"txtWord", "txtDefinition", "txtSentence"}) {
            QWidget *b = child<QWidget>(&w, box);
            QVERIFY2(!b->isEnabled(), box);
        }
        // These are the captions before any counting. A count joins them once text is entered.
        QCOMPARE(child<QGroupBox>(&w, "FrameDef")->title(), QString("Definition:"));
        QCOMPARE(child<QGroupBox>(&w, "FrameSen")->title(), QString("Sentence"));
        QCOMPARE(child<QLabel>(&w, "Label1")->text(), QString("Word:"));
    }

    void buttonsCarryTheirCaptionsAndStates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        QTest::newRow("new word") << "cmdNewWord" << "&New Word" << true << true;
        // cmdAdd is enabled but hidden: it shares its role with cmdNewWord, and what changes at
        // first is which of the two can be seen.
        QTest::newRow("add") << "cmdAdd" << "&Add" << true << false;
        QTest::newRow("delete") << "cmdDelete" << "&Delete" << false << true;
        QTest::newRow("search") << "cmdSearch" << "&Search" << true << true;
        QTest::newRow("abort") << "cmdAbort" << "A&bort" << false << true;
        QTest::newRow("play") << "cmdPlayScramble" << "&Play Jumblix" << false << true;
        QTest::newRow("flash") << "cmdQuickFlash" << "&Quick Flash" << false << true;
    }
    void buttonsCarryTheirCaptionsAndStates()
    {
        QFETCH(QString, name);
        frmMain w;
        w.show();
        auto *b = w.findChild<QPushButton *>(name);
        QVERIFY(b);
        QTEST(b->text(), "caption");
        QTEST(b->isEnabled(), "enabled");
        QTEST(b->isVisible(), "visible");
    }

    void menusCarryTheirItems()
    {
        frmMain w;
        // Turns a menu into one string per entry: object name, caption, and a mark for each state
        // that is not the usual one. Whole lists are compared, so an extra, missing or moved item
        // fails as well as a wrong caption.
        const auto items = [](QMenu *menu) {
            QStringList out;
            for (QAction *a : menu->actions()) {
                if (a->isSeparator())
                    out << "-";
                else
                    out << a->objectName() + "=" + a->text() + (a->isEnabled() ? "" : " (disabled)")
                               + (a->isVisible() ? "" : " (hidden)") + (a->isChecked() ? " (checked)" : "");
            }
            return out;
        };
        auto *bar = w.menuBar();
        QStringList titles;
        for (QAction *a : bar->actions())
            titles << a->text();
        QCOMPARE(titles, QStringList({"&File", "&Edit", "&Game"}));
        QCOMPARE(items(child<QMenu>(&w, "mnuFile")),
                 QStringList({"mnuNew=&New", "mnuOpen=&Open...", "mnuOpenRecentAction=Open &Recent (disabled)",
                              "mnuSave=&Save (disabled)", "mnuSaveAs=Save &As...",
                              "mnuCreateTextFile=Create Text File", "-", "mnuPrint=&Print Text...", "-",
                              "mnuExport=&Export...", "mnuExportKvtml=Export as &KDE Vocabulary...",
                              "mnuExportAnki=Export as &Text for Anki...", "mnuImport=&Import...", "-", "mnuExit=E&xit"}));
        QCOMPARE(items(child<QMenu>(&w, "mnuEdit")),
                 (QStringList{"mnuUndo=&Undo (disabled)", "mnuRedo=&Redo (disabled)", "-", "mnuDeleteWord=&Delete Word"}));
        // Play and Quick Flash are enabled in the menu even with an empty list, while the buttons
        // of the same captions start disabled.
        QCOMPARE(items(child<QMenu>(&w, "mnuGame")),
                 QStringList({"mnuMusicAction=&Mood Setting (disabled) (hidden)", "mnuPlayScramble=&Play Jumblix",
                              "mnuQuickFlash=Quick &Flash", "-", "mnuReviewDue=&Review due words",
                              "mnuProgress=Pro&gress"}));
        QCOMPARE(items(child<QMenu>(&w, "mnuMusic")),
                 QStringList({"mnuUpbeat=Upbeat (disabled)", "mnuSoothing=Soothing (disabled)",
                              "mnuMusicOff=Music Off (disabled) (checked)"}));
    }

    // The client area a window manager leaves on common screens: the screen
    // less a title bar and the frame.
    void everyControlFitsTheWindow_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("800x600") << QSize(800 - 2, 600 - 26);
        QTest::newRow("1024x768") << QSize(1024 - 2, 768 - 26);
        // The panel takes another 40 pixels: 1080 - 26 - 40 = 1014 are left for the height.
        QTest::newRow("1920x1080, a panel at the bottom") << QSize(1920 - 2, 1080 - 26 - 40);
        QTest::newRow("1920x1080") << QSize(1920 - 2, 1080 - 26);
    }
    void everyControlFitsTheWindow()
    {
        QFETCH(QSize, client);
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The window opens maximized, so it goes back to normal before it is given a size of its
        // own.
        w.showNormal();
        w.resize(client);
        QCoreApplication::processEvents();
        // Fails if something in the window demands more room than the screen offers, since a
        // larger minimum size would override the resize.
        QCOMPARE(w.size(), client);
        QWidget *central = w.centralWidget();

        // Each control lies inside the window and inside what holds it, and
        // no two controls side by side overlap.
        const QList<QWidget *> all = central->findChildren<QWidget *>();
        for (QWidget *c : all) {
            // Skips unnamed widgets, Qt's own inner parts, and controls hidden within the window,
            // which may share a place with a visible one.
            if (c->objectName().isEmpty() || c->objectName().startsWith("qt_") || !c->isVisibleTo(&w))
                continue;
            const QRect inParent(c->pos(), c->size());
            QVERIFY2(c->parentWidget()->rect().contains(inParent),
                     qPrintable(c->objectName() + " is cut off by " + c->parentWidget()->objectName()));
            const QRect inWindow(c->mapTo(central, QPoint(0, 0)), c->size());
            QVERIFY2(central->rect().contains(inWindow), qPrintable(c->objectName() + " is outside the window"));
            // Only widgets with the same parent are compared: a control lies on top of its own
            // parent by nature, and positions under different parents have different origins.
            for (QWidget *d : all) {
                if (d != c && d->parentWidget() == c->parentWidget() && !d->objectName().isEmpty()
                    && !d->objectName().startsWith("qt_") && d->isVisibleTo(&w))
                    QVERIFY2(!inParent.intersects(QRect(d->pos(), d->size())),
                             qPrintable(c->objectName() + " overlaps " + d->objectName()));
            }
            if (auto *b = qobject_cast<QPushButton *>(c))
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName() + " cuts its caption"));
        }

        // A whole page of 24 rows shows, without the grid's own scroll bars.
        auto *grid = child<FlexGrid>(&w, "MSFlexGrid1");
        QVERIFY(grid->height() >= central->height() / 2);
        // Row 23 counts from 0, so this is the last of the 24; its lower edge must lie inside the
        // viewport.
        QVERIFY(grid->rowViewportPosition(23) + grid->rowHeight(23) <= grid->viewport()->height());
        QVERIFY(grid->rowHeight(0) >= grid->fontMetrics().height());
        QVERIFY(!grid->verticalScrollBar()->isVisible() && !grid->horizontalScrollBar()->isVisible());
        // columnCount() leaves out the position column, which is the table's vertical header, so
        // the sum covers the word, definition and sentence columns that share the viewport.
        int columns = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            columns += grid->columnWidth(c);
        QVERIFY(columns <= grid->viewport()->width());
        // The word column's header and the highest position show in full.
        QVERIFY(grid->columnWidth(0) >= grid->horizontalHeader()->sectionSizeHint(0));
        // 32767 is the largest qint16, the type that holds positions, so no number can need more
        // digits than this one.
        grid->setCellText(1, 0, " 32767");
        QVERIFY(grid->verticalHeader()->sizeHint().width() <= grid->verticalHeader()->width());

        // The proportions the window is designed with, where they fit.
        const int W = twips::fromPixelsX(client.width());
        auto *scroll = child<QScrollBar>(&w, "VScroll1");
        QCOMPARE(scroll->y(), grid->y());
        QCOMPARE(scroll->height(), grid->height());
        QCOMPARE(scroll->x(), grid->x() + grid->width());
        // The layout is laid down in twips. Each expected value is worked out in twips with
        // whole-number division and turned into pixels at the end; rounding at another point could
        // put it a pixel off.
        QCOMPARE(grid->columnWidth(1), twips::toPixelsX(W / 3));
        auto *frame = child<QWidget>(&w, "Frame1");
        QCOMPARE(frame->y(), grid->height());
        QCOMPARE(frame->width(), twips::toPixelsX(W - 200));
        const int fw = W - 200;
        QCOMPARE(child<QWidget>(&w, "FrameDef")->width(), twips::toPixelsX(fw / 2 - 200));
        QCOMPARE(child<QWidget>(&w, "FrameSen")->x(), twips::toPixelsX(fw / 2));
        auto *play = child<QWidget>(&w, "cmdPlayScramble");
        auto *flash = child<QWidget>(&w, "cmdQuickFlash");
        // The play button starts 2000 twips before the right edge of the frame, and the flash
        // button ends exactly where it begins.
        QCOMPARE(play->x(), twips::toPixelsX(fw - 2000));
        QCOMPARE(flash->x() + flash->width(), play->x());
        QCOMPARE(child<QPlainTextEdit>(&w, "txtDefinition")->font().family(), QString("Times New Roman"));
    }

    void windowTakesTheScreensAvailableArea()
    {
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.isMaximized());
        // frameGeometry() includes the title bar and border, so the whole window has to fit the
        // area that panels leave free, not just its contents.
        const QRect area = w.screen()->availableGeometry();
        QVERIFY2(area.contains(w.frameGeometry()), qPrintable(QString("%1,%2 %3x%4")
                                                                  .arg(w.frameGeometry().x())
                                                                  .arg(w.frameGeometry().y())
                                                                  .arg(w.frameGeometry().width())
                                                                  .arg(w.frameGeometry().height())));
    }

    void topTenIsReadAtStart_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("used");
        // The braces empty all entries, so just the two filled below have a score.
        TopTenTable two{};
        two[0] = {38338, "Ann", 42};
        two[1] = {38338, "Bob", 7};
        const QByteArray full = toptenfile::serialize(two);
        QTest::newRow("whole file") << full << 2;
        // Keeps the first 20 bytes. The first entry is still read, while the second, cut short,
        // must not count.
        QTest::newRow("short file") << full.left(15 + 5) << 1;
        // A null array means that no file is written at all, which the test tells by isNull().
        QTest::newRow("no file") << QByteArray() << 0;
    }
    void topTenIsReadAtStart()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, used);
        if (!bytes.isNull()) {
            // The file object goes out of scope at the end of this block, which closes it, so the
            // bytes are on disk before the window reads them.
            QFile f(topTenPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // If loading left this entry alone, the count of scores would be 3 for the whole file and
        // 1 with no file, instead of 2 and 0.
        Module1::get().TopTen[5].Score = 99; // left over from before: emptied at load
        frmMain w;
        const TopTenTable &t = Module1::get().TopTen;
        int scored = 0;
        for (const TopTenEntry &e : t)
            scored += e.Score != 0;
        QCOMPARE(scored, used);
        if (used >= 1)
            QCOMPARE(t[0], (TopTenEntry{38338, "Ann", 42}));
    }

    void unreadableTopTenIsReported()
    {
        // A folder at that path exists but cannot be read as a file, which is a different case
        // from no file: this one is reported, while a missing file starts the table empty without
        // a message.
        QVERIFY(QDir().mkpath(topTenPath())); // a folder where the file should be
        tk->expectMessage(QStringLiteral("Cannot read the top-ten table \"%1\": it is not a file. "
                                         "The top-ten table starts empty.")
                              .arg(topTenPath()));
        frmMain w;
        QCOMPARE(Module1::get().TopTen, TopTenTable{});
        // Clears the path again, since a folder left there would keep a later run from writing its
        // file.
        QDir(topTenPath()).removeRecursively();
    }
};

JUMBLIX_TEST_MAIN(tst_frmMainStartup)
#include "tst_frmmain_startup.moc"
