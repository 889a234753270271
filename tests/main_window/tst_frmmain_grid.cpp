/*
 * Drives the main window's word grid with simulated clicks, wheel turns and keys, then reads back
 * its cells, scroll bar, list cursor and module state. A function whose name ends in _data fills
 * the table of cases for the test of the same name, and each case runs between init() and
 * cleanup(). Two ways of counting meet here: cellText() and clickCell() take the header as row 0
 * and the position column as column 0, while the table's own item(), index() and
 * rowViewportPosition() start at the first word row and the word column.
 */
#include "mainwindowfixture.h"
#include "testmain.h"

#include <QTextDocumentFragment>
#include <QToolTip>
#include <QWheelEvent>

// The word grid: page fills, paging with the scroll bar, the row highlight,
// the click that opens an entry, and the entry boxes' frames and limits.
class tst_frmMainGrid : public QObject, MainWindowFixture {
    Q_OBJECT

private Q_SLOTS:
    void init() { start(); }
    // Whatever finish() reports fails the test that has just run, even when its own checks all
    // passed.
    void cleanup()
    {
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void firstWordShowsAndEnablesTheGames()
    {
        QVERIFY(!button("cmdPlayScramble")->isEnabled());
        typeAndAdd("cat", "a small animal", "The cat sleeps.");
        QCOMPARE(list().NumWords(), qint16(1));
        QCOMPARE(grid()->cellText(1, 0), QString(" 1"));
        QCOMPARE(grid()->cellText(1, 1), QString("cat"));
        QCOMPARE(grid()->cellText(1, 2), QString("a small animal"));
        QCOMPARE(grid()->cellText(1, 3), QString("The cat sleeps."));
        QVERIFY(button("cmdPlayScramble")->isEnabled());
        QVERIFY(button("cmdQuickFlash")->isEnabled());
        QVERIFY(action("mnuSave")->isEnabled());
        QVERIFY(m().ListChanged);
        // The next word's row is numbered and waits in yellow.
        QCOMPARE(grid()->cellText(2, 0), QString(" 2"));
        // The list must hold row 2 alone: row 1, just filled, may not stay highlighted beside it.
        QCOMPARE(highlightedRows(), QList<int>{2});
        QVERIFY(rowHighlighted(2));
        QCOMPARE(txtWord()->text(), QString());
        QVERIFY(txtWord()->hasFocus());
    }

    // Arabic and Hebrew cells read from the cell's right edge; others from its left.
    void rightToLeftCellsStartAtTheRight_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<bool>("fromTheRight");
        QTest::newRow("Arabic") << QStringLiteral("كتاب جميل.") << true;
        QTest::newRow("Hebrew") << QStringLiteral("ספר יפה.") << true;
        QTest::newRow("Greek") << QStringLiteral("ωραίο βιβλίο.") << false;
        QTest::newRow("Chinese") << QStringLiteral("好书。") << false;
    }
    // Judges the alignment by pixels: grabs the definition cell as an image, finds the leftmost
    // and rightmost dark columns, and checks on which side they lie.
    void rightToLeftCellsStartAtTheRight()
    {
        QFETCH(QString, definition);
        QFETCH(bool, fromTheRight);
        list().AddVocab("w", definition, "");
        w->FillGrid(1);
        FlexGrid *g = grid();
        const QRect cell = g->visualItemRect(g->item(0, 1));
        const QImage shot = g->viewport()->grab(cell).toImage();
        // The columns that hold ink: the text's extent in the cell.
        int first = -1, last = -1;
        for (int x = 0; x < shot.width(); ++x) {
            for (int y = 0; y < shot.height(); ++y) {
                // A gray below 128 counts as ink, which leaves out a light background. One dark
                // pixel settles the column, hence the break; first keeps the first such column,
                // while last moves on to the latest.
                if (qGray(shot.pixel(x, y)) < 128) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        QVERIFY2(first >= 0, "the cell shows no text");
        // The text must reach within 12 pixels of its own edge and stay in that half. In a cell
        // 300 pixels wide, Arabic ink from 220 to 292 passes, since 300 - 1 - 292 = 7 and 220 >
        // 150.
        if (fromTheRight)
            QVERIFY2(shot.width() - 1 - last < 12 && first > shot.width() / 2, qPrintable(QString("ink %1..%2 of %3").arg(first).arg(last).arg(shot.width())));
        else
            QVERIFY2(first < 12 && last < shot.width() / 2, qPrintable(QString("ink %1..%2 of %3").arg(first).arg(last).arg(shot.width())));
    }

    // With 40 words the bar runs from 0 to 41. Value 1 shows words 1 to 24 and leaves the cursor
    // at 25. A page step adds 23, so the next page starts at 24, repeating that one word, and ends
    // after 17 rows at 40. Value 41 lies past the last word and shows word 40 alone. With only 5
    // words, value 6 gives an empty page and cursor 6.
    void scrollBarPages_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<QList<int>>("moves"); // values set in turn; -1 = one page-down step
        QTest::addColumn<int>("first");        // 0: empty page
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cursor");
        QTest::newRow("40 at 1") << 40 << QList<int>{0, 1} << 1 << 24 << 25;
        QTest::newRow("40 page down") << 40 << QList<int>{0, 1, -1} << 24 << 17 << 40;
        QTest::newRow("40 at maximum") << 40 << QList<int>{0, 1, -1, 41} << 40 << 1 << 40;
        // The bar stands at 0 after loading, and setting a value it already has signals no change.
        // Going to 30 first makes the return to 0 a real move, which shows the page from word 1.
        QTest::newRow("40 back to 0") << 40 << QList<int>{30, 0} << 1 << 24 << 25;
        QTest::newRow("30 at maximum") << 30 << QList<int>{31} << 30 << 1 << 30;
        QTest::newRow("5 at maximum") << 5 << QList<int>{6} << 0 << 0 << 6;
    }
    void scrollBarPages()
    {
        QFETCH(int, words);
        QFETCH(QList<int>, moves);
        QFETCH(int, first);
        QFETCH(int, rows);
        loadWords(words);
        QCOMPARE(bar()->minimum(), 0);
        QCOMPARE(bar()->maximum(), words + 1);
        for (int v : moves) {
            if (v < 0)
                bar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
            else
                bar()->setValue(v);
        }
        QCOMPARE(bar()->singleStep(), 1);
        QCOMPARE(bar()->pageStep(), 23);
        // A first of 0 stands for an empty page: the loop does not run and the expected list stays
        // empty.
        QList<int> expected;
        for (int p = first; first > 0 && p < first + rows; ++p)
            expected << p;
        QCOMPARE(shownPositions(), expected);
        // Row r holds word first + r - 1, both on screen and in RowWord: on the page that starts
        // at 24, row 17 is word 40.
        for (int r = 1; r <= rows; ++r) {
            QCOMPARE(grid()->cellText(r, 1), QStringLiteral("w%1").arg(first + r - 1));
            QCOMPARE(m().RowWord[r], qint16(first + r - 1));
        }
        // The page, then 24 empty rows.
        QCOMPARE(grid()->rows(), 1 + rows + 24);
        QTEST(int(list().CurrentWord()), "cursor");
        QVERIFY(highlightedRows().isEmpty());
    }

    // While the slider is held down, moving it to 30 leaves word 1 on top; letting go brings word
    // 30. value(0) gives 0 for an empty list instead of asserting, so a page without words simply
    // fails the comparison.
    void draggingPagesOnlyOnRelease()
    {
        loadWords(40);
        bar()->setSliderDown(true);
        bar()->setSliderPosition(30);
        QCOMPARE(shownPositions().value(0), 1);
        bar()->setSliderDown(false);
        QCOMPARE(shownPositions().value(0), 30);
    }

    void emptyListDoesNotPage()
    {
        bar()->setValue(5);
        QCOMPARE(grid()->cellText(1, 0), QString(" 1"));
        QCOMPARE(grid()->rows(), 25);
        QVERIFY(!button("cmdPlayScramble")->isEnabled());
    }

    void fillFromEarlierStartStopsAtOnePage()
    {
        // A range left from a longer list would cover more rows than a page holds.
        loadWords(50);
        // 60 lies beyond the 50 loaded words. From 3 to 60 the fill would need 58 rows; it stops
        // after 24, words 3 to 26, and the cursor goes to 27, the word after the page.
        m().LastShownWord = 60;
        w->FillGrid(3);
        QCOMPARE(shownPositions().size(), 24);
        QCOMPARE(shownPositions().first(), 3);
        QCOMPARE(shownPositions().last(), 26);
        QCOMPARE(m().RowWord[24], qint16(26));
        QCOMPARE(grid()->rows(), 1 + 24 + 24);
        QCOMPARE(list().CurrentWord(), qint16(27));
    }

    void clickOpensTheEntry_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("focused");
        QTest::newRow("word cell") << 1 << "txtWord";
        QTest::newRow("definition cell") << 2 << "txtDefinition";
        QTest::newRow("sentence cell") << 3 << "txtSentence";
        QTest::newRow("position column") << 0 << "MSFlexGrid1"; // the click's own focus
    }
    // Whichever column is clicked, the whole entry goes into the three boxes and the buttons
    // change to editing; the column only decides where the focus ends up.
    void clickOpensTheEntry()
    {
        QFETCH(int, col);
        QFETCH(QString, focused);
        loadWords(10);
        w->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus check at the end depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(w));
        clickCell(7, col);
        QCOMPARE(list().CurrentWord(), qint16(7));
        QCOMPARE(txtWord()->text(), QString("w7"));
        QCOMPARE(txtDefinition()->text(), QString("d7"));
        QCOMPARE(txtSentence()->text(), QString("s7"));
        QCOMPARE(child<QGroupBox>("FrameDef")->title(), QString("Definition: 2"));
        // While an entry is open, cmdAdd reads Update and takes the place of cmdNewWord, which is
        // both hidden and disabled.
        QCOMPARE(button("cmdAdd")->text(), QString("&Update"));
        QVERIFY(button("cmdAdd")->isVisible() && button("cmdAdd")->isEnabled());
        QVERIFY(!button("cmdNewWord")->isVisible() && !button("cmdNewWord")->isEnabled());
        QVERIFY(button("cmdDelete")->isEnabled());
        QVERIFY(button("cmdAbort")->isEnabled());
        QVERIFY(!button("cmdSearch")->isEnabled());
        QVERIFY(txtWord()->isEnabled() && txtDefinition()->isEnabled() && txtSentence()->isEnabled());
        QVERIFY(m().EditingWord && !m().AddingWord);
        QCOMPARE(m().SelectedRow, qint16(7));
        QCOMPARE(m().ClickedRow, qint16(7));
        QCOMPARE(highlightedRows(), QList<int>{7});
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    }

    // The second click comes while the entry of word 3 is open, so it has to replace the texts in
    // the boxes and move the highlight, not add a second one.
    void clickElsewhereMovesTheHighlight()
    {
        loadWords(10);
        clickCell(3, 1);
        clickCell(8, 2);
        QCOMPARE(highlightedRows(), QList<int>{8});
        QCOMPARE(txtWord()->text(), QString("w8"));
    }

    // A click on empty row 8 takes the cursor to 8, past the 5 words. A click on the header leaves
    // it at 2, where the test put it, yet sets SelectedRow and ClickedRow to 0. Neither opens an
    // entry.
    void clickOnRowWithoutWord_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("cursor");
        QTest::newRow("numbered empty row") << 8 << 8;
        QTest::newRow("header row") << 0 << 2;
    }
    void clickOnRowWithoutWord()
    {
        QFETCH(int, row);
        loadWords(5);
        list().setCurrentWord(2);
        // The header is no cell of the table body, so its click goes to the header's own viewport,
        // 5 pixels into the word column.
        if (row == 0)
            QTest::mouseClick(grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(grid()->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
        else
            clickCell(row, 1);
        QTEST(int(list().CurrentWord()), "cursor");
        QCOMPARE(m().SelectedRow, qint16(row));
        QCOMPARE(m().ClickedRow, qint16(row));
        QVERIFY(!m().EditingWord);
        QCOMPARE(txtWord()->text(), QString());
        QVERIFY(!txtWord()->isEnabled());
        QVERIFY(button("cmdNewWord")->isVisible());
        QVERIFY(!button("cmdDelete")->isEnabled());
    }

    void settingTheCurrentCellIsNoClick()
    {
        loadWords(5);
        grid()->setGridRow(3);
        grid()->setGridCol(1);
        w->HighlightRow();
        QVERIFY(!m().EditingWord);
        QCOMPARE(txtWord()->text(), QString());
    }

    // The number follows the bar to 12 and falls to 0 once the grid is cleared. Positions start at
    // 1, so 0 cannot be mistaken for a word.
    void topWordNumberReadsRowOne()
    {
        QCOMPARE(w->TopWordNumber(), qint16(1)); // numbered from start-up
        loadWords(40);
        bar()->setValue(12);
        QCOMPARE(w->TopWordNumber(), qint16(12));
        grid()->clearAll();
        QCOMPARE(w->TopWordNumber(), qint16(0));
    }

    void cutOffCellShowsItsWholeText_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tip");
        // The text ends in a tag and an entity, so the tip must show those characters themselves,
        // not a bold x and a bare ampersand.
        const QString longText = QString("a definition far too long for its column ").repeated(4) + "<b>x</b> &amp;";
        QTest::newRow("short word") << 1 << "cat" << false;
        QTest::newRow("long definition") << 2 << longText << true;
        QTest::newRow("long word") << 1 << "incomprehensibilities-and-more" << true;
        // Both lines are short, but a text with a line break still needs its tip.
        QTest::newRow("two lines") << 3 << "one\r\ntwo" << true;
    }
    void cutOffCellShowsItsWholeText()
    {
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(bool, tip);
        VocabEntry e{"w", "d", "s"};
        (col == 1 ? e.Word : col == 2 ? e.Definition : e.Sentence) = text;
        list().AddVocab(e.Word, e.Definition, e.Sentence);
        w->FillGrid(1);
        QToolTip::hideText();
        // hideText() closes a tip after a short delay, so one left by the case before could still
        // be visible and be taken for this one.
        QTRY_VERIFY(!QToolTip::isVisible());
        const QRect cell = grid()->visualRect(grid()->model()->index(0, col - 1));
        QHelpEvent help(QEvent::ToolTip, cell.center(), grid()->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(grid()->viewport(), &help);
        QCOMPARE(QToolTip::isVisible(), tip);
        if (tip) {
            // The tip holds rich text, so it is turned back into plain text first. Line breaks
            // become \n on both sides, and "one\r\ntwo" compares as "one\ntwo".
            QString shown = QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText();
            shown.replace(QChar::LineSeparator, '\n');
            QString expected = text;
            QCOMPARE(shown, expected.replace("\r\n", "\n"));
        }
        QToolTip::hideText();
    }

    // The grid moves only with its scroll bar: the wheel turns the bar, and
    // nothing scrolls the view into the empty rows below a page.
    void gridPagesOnlyWithItsScrollBar()
    {
        loadWords(100);
        bar()->setValue(1);
        // An angle of -120 is one notch toward the user. The bar moves by the system's lines per
        // notch: with a setting of 3 it goes from 1 to 4, and the page then starts at word 4.
        QWheelEvent wheel(QPointF(50, 50), grid()->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid()->viewport(), &wheel);
        QCOMPARE(bar()->value(), 1 + QApplication::wheelScrollLines());
        QCOMPARE(shownPositions().first(), 1 + QApplication::wheelScrollLines());
        QCOMPARE(grid()->verticalScrollBar()->value(), 0);

        clickCell(3, 1);
        // The click above opened an entry and gave the word box the focus; the keys that follow
        // are meant for the grid.
        grid()->setFocus();
        // 40 steps down from row 3 run far past the 24 rows of a page, where a plain table would
        // scroll to keep its current cell in view. Ctrl+End and a value set on the grid's own bar
        // try the same in other ways.
        for (int i = 0; i < 40; ++i)
            QTest::keyClick(grid(), Qt::Key_Down);
        QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
        grid()->verticalScrollBar()->setValue(30);
        QCOMPARE(grid()->verticalScrollBar()->value(), 0);
        QCOMPARE(grid()->horizontalScrollBar()->value(), 0);
        QVERIFY(!grid()->verticalScrollBar()->isVisible() && !grid()->horizontalScrollBar()->isVisible());
        QVERIFY(grid()->rowViewportPosition(23) + grid()->rowHeight(23) <= grid()->viewport()->height());
    }

    void firstClickInTheTroughPagesByAWholePage()
    {
        loadWords(40);
        QScrollBar *b = bar();
        // The bar has not moved since loading, so the first click shows that the page step of 23
        // is in place before any page is turned.
        QCOMPARE(b->value(), 0);
        // Below the thumb, above the arrow at the bottom.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() - b->width() - 4));
        QCOMPARE(b->value(), 23);
        QCOMPARE(shownPositions().first(), 23);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() - b->width() - 4));
        // 23 + 23 = 46 is capped at the maximum of 41, and the bar then settles on 40.
        QCOMPARE(b->value(), 41 - 1); // the last word alone
        QCOMPARE(shownPositions(), QList<int>{40});
    }

    // Coming back from another program leaves the keyboard where it was.
    void switchingBackKeepsTheCaret()
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        button("cmdNewWord")->click();
        txtDefinition()->setFocus();
        QTest::keyClicks(txtDefinition(), "a small animal");
        QTextCursor c = txtDefinition()->textCursor();
        // Position 2 is neither the start nor the end of the text, so a caret reset to either
        // would be noticed.
        c.setPosition(2);
        txtDefinition()->setTextCursor(c);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(QApplication::focusWidget(), txtDefinition());
        QCOMPARE(txtDefinition()->textCursor().position(), 2);
    }

    void framesCountAndBoxesLimitTyping_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("frame"); // "" = no count
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("limit");
        QTest::newRow("word") << "txtWord" << "" << "" << 50;
        QTest::newRow("definition") << "txtDefinition" << "FrameDef" << "Definition: " << 200;
        QTest::newRow("sentence") << "txtSentence" << "FrameSen" << "Sentence: " << 200;
    }
    // Types 10 letters more than the box may hold. For the definition, a and b bring the count to
    // 1 and 2, and 210 more letters leave it at 200, not 212. The word box has no count, so only
    // its length is checked: 60 typed, 50 kept.
    void framesCountAndBoxesLimitTyping()
    {
        QFETCH(QString, box);
        QFETCH(QString, frame);
        QFETCH(QString, caption);
        QFETCH(int, limit);
        button("cmdNewWord")->click();
        QWidget *b = w->findChild<QWidget *>(box);
        QCOMPARE(b->font().family(), QString("Times New Roman"));
        QCOMPARE(b->font().pointSize(), 12);
        QVERIFY(b->font().bold());
        const auto text = [&] {
            if (auto *line = qobject_cast<QLineEdit *>(b))
                return line->text();
            return static_cast<QPlainTextEdit *>(b)->toPlainText();
        };
        if (!frame.isEmpty()) {
            auto *f = w->findChild<QGroupBox *>(frame);
            QTest::keyClick(b, Qt::Key_A);
            QCOMPARE(f->title(), caption + "1");
            QTest::keyClick(b, Qt::Key_B);
            QCOMPARE(f->title(), caption + "2");
            QTest::keyClicks(b, QString(limit + 10, QLatin1Char('x')));
            QCOMPARE(f->title(), caption + QString::number(limit));
            QCOMPARE(text().size(), limit);
            w->ClearEntryFields();
            // A cleared box counts 0, unlike the caption at start-up, which has no number yet.
            QCOMPARE(f->title(), caption + "0");
        } else {
            QTest::keyClicks(b, QString(limit + 10, QLatin1Char('x')));
            QCOMPARE(text().size(), limit);
        }
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file, and
// it has to come after the class.
JUMBLIX_TEST_MAIN(tst_frmMainGrid)
#include "tst_frmmain_grid.moc"
