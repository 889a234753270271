/*
 * Drives the main window through its buttons, text boxes, menu actions, grid and scroll bar, then
 * compares the stored list with what the window shows. Qt Test runs init() and cleanup() around
 * every test function and data row, so a test begins with start() and ends with the problems
 * finish() reports. A message box must be announced with tk->expectMessage() before the click that
 * raises it. List positions and grid rows count from 1, while entries() counts from 0, so word p
 * is entries().at(p - 1).
 */
#include "listfile.h"
#include "mainwindowfixture.h"
#include "testmain.h"

#include <QTemporaryDir>

// Word entry, deletion and search: New Word, Add and Update, Delete and the
// Delete Word menu, Search and Abort.
class tst_frmMainEntry : public QObject, MainWindowFixture {
    Q_OBJECT

    static const QString &selectFirst()
    {
        // Static, because the function returns a reference that has to outlive the call.
        static const QString s("Please select a word to delete or execute a search first.");
        return s;
    }

private Q_SLOTS:
    // Several tests count on an empty list here: they add "one" and "two" and then expect exactly
    // two words.
    void init() { start(); }
    void cleanup()
    {
        // finish() is called once and its result kept, since the same list decides the outcome and
        // supplies the failure text. A problem found here fails the test that has just run.
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // A page has room for 22 words plus the numbered row for the next one. With 30 words it shows
    // 9 to 30 in rows 1 to 22, which puts the new row at 23. With 4 words everything fits and the
    // new row is 5. For the empty list the "first" value is not looked at.
    void newWordShowsTheEndOfTheList_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("newRow");
        QTest::newRow("30 words") << 30 << 9 << 23;
        QTest::newRow("4 words") << 4 << 1 << 5;
        QTest::newRow("empty list") << 0 << 0 << 1;
    }
    void newWordShowsTheEndOfTheList()
    {
        QFETCH(int, words);
        QFETCH(int, first);
        QFETCH(int, newRow);
        loadWords(words);
        button("cmdNewWord")->click();
        const QList<int> shown = shownPositions();
        if (words > 0) {
            QCOMPARE(shown.first(), first);
            QCOMPARE(shown.last(), words);
            // Together with the first and last position this rules out gaps: 9 to 30 is 22 words,
            // one less than newRow.
            QCOMPARE(shown.size(), newRow - 1);
        } else {
            QVERIFY(shown.isEmpty());
        }
        // The number column holds text with a leading space, so the row after 30 words reads "
        // 31".
        QCOMPARE(grid()->cellText(newRow, 0), QStringLiteral(" %1").arg(words + 1));
        QCOMPARE(highlightedRows(), QList<int>{newRow});
        // The marked row is on screen, even where the grid cannot show a whole page.
        const QRect marked = grid()->visualRect(grid()->model()->index(newRow - 1, 1));
        // The grid's own calls count rows from 1 but its model counts from 0, hence the newRow - 1
        // in the index above.
        QVERIFY(grid()->viewport()->rect().contains(marked));
        QVERIFY(m().AddingWord && !m().EditingWord);
        QVERIFY(txtWord()->hasFocus());
        QVERIFY(txtWord()->isEnabled() && txtDefinition()->isEnabled() && txtSentence()->isEnabled());
        QVERIFY(button("cmdAdd")->isVisible() && button("cmdAdd")->isEnabled());
        QCOMPARE(button("cmdAdd")->text(), QString("&Add"));
        // Add takes over from New Word: while one is visible the other is hidden.
        QVERIFY(!button("cmdNewWord")->isVisible());
        QVERIFY(!button("cmdSearch")->isEnabled() && !button("cmdDelete")->isEnabled());
        QVERIFY(button("cmdAbort")->isEnabled());
    }

    void addsAtTheEndOfAFullPage()
    {
        loadWords(30);
        typeAndAdd("new", "def", "sen");
        QCOMPARE(list().NumWords(), qint16(31));
        // The page moves on by one so that the next free row stays in view: 31 - 22 + 1 = 10 is
        // now the first word, and row 23 is numbered 32.
        QCOMPARE(shownPositions(), (QList<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}));
        QCOMPARE(grid()->cellText(22, 1), QString("new"));
        QCOMPARE(grid()->cellText(23, 0), QString(" 32"));
        QCOMPARE(highlightedRows(), QList<int>{23});
        // While adding, SelectedRow holds the list position of the word to come, 32, and not the
        // grid row 23. After a search it holds the grid row instead.
        QCOMPARE(m().SelectedRow, qint16(32));
        QVERIFY(button("cmdAdd")->isDefault());
    }

    void enterInTheWordBoxAddsAfterAnAdd()
    {
        typeAndAdd("one");
        // New Word is not pressed again: after an Add the window stays in adding mode with empty
        // boxes, ready for the next word.
        QTest::keyClicks(txtWord(), "two");
        QTest::keyClick(txtWord(), Qt::Key_Return);
        QCOMPARE(list().NumWords(), qint16(2));
        QCOMPARE(list().entries().at(1).Word, QString("two"));
        QCOMPARE(txtWord()->text(), QString());
    }

    void enterInTheTextBoxesPressesTheDefaultButton()
    {
        typeAndAdd("one");
        QTest::keyClicks(txtWord(), "two");
        QTest::keyClicks(txtDefinition(), "first line");
        // Shift+Return has to stay inside the box. A plain Return, as sent to the sentence box
        // below, would add the word before the second line is typed.
        QTest::keyClick(txtDefinition(), Qt::Key_Return, Qt::ShiftModifier); // a line break
        QTest::keyClicks(txtDefinition(), "second line");
        QTest::keyClicks(txtSentence(), "Two of them.");
        QTest::keyClick(txtSentence(), Qt::Key_Return);
        QCOMPARE(list().NumWords(), qint16(2));
        QCOMPARE(list().entries().at(1).Definition, QString("first line\nsecond line"));
        QCOMPARE(list().entries().at(1).Sentence, QString("Two of them."));
        QCOMPARE(txtSentence()->text(), QString());
    }

    void duplicateIsAskedAbout_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("words");
        // The answers travel as int, matching the column type, and are turned back into MsgResult
        // when the message is announced.
        QTest::newRow("yes adds") << int(MsgResult::Yes) << 2;
        QTest::newRow("no discards") << int(MsgResult::No) << 1;
    }
    void duplicateIsAskedAbout()
    {
        QFETCH(int, answer);
        typeAndAdd("cat", "animal");
        // Announced after the first Add, which raises no question. "Cat" then counts as a
        // duplicate of "cat", so the comparison ignores case.
        tk->expectMessage("Word already exist.  Add word anyway?", MsgResult(answer), MsgButtons::YesNo);
        typeAndAdd("Cat", "another");
        // QTEST compares with the "words" column of the current data row, which is why that column
        // is not fetched above.
        QTEST(int(list().NumWords()), "words");
        QCOMPARE(txtWord()->text(), QString());
        QCOMPARE(txtDefinition()->text(), QString());
        QVERIFY(m().AddingWord);
        QVERIFY(button("cmdAdd")->isVisible());
        // Either answer leaves the window ready for another word: the marked row is 3 when the
        // duplicate was added and 2 when it was discarded.
        QCOMPARE(highlightedRows(), QList<int>{list().NumWords() + 1});
    }

    void emptyWordAddsNothing()
    {
        button("cmdNewWord")->click();
        // A definition alone is not enough for an entry. The refusal is silent, puts the focus
        // back in the word box and does not mark the list as changed.
        QTest::keyClicks(txtDefinition(), "a definition");
        button("cmdAdd")->click();
        QCOMPARE(list().NumWords(), qint16(0));
        QVERIFY(txtWord()->hasFocus());
        QVERIFY(!m().ListChanged && !action("mnuSave")->isEnabled());
    }

    void fullListRefusesAdd()
    {
        // Filled through the list itself, which takes the same word again and again without
        // asking. The question about duplicates belongs to the window's Add.
        for (int i = 0; i < MaxWords; ++i)
            list().AddVocab("w", "", "");
        button("cmdNewWord")->click();
        tk->expectMessage("Cannot add any more words. Maximum number of words=  32766", MsgResult::OK, MsgButtons::OK);
        button("cmdAdd")->click();
        QCOMPARE(list().NumWords(), MaxWords);
    }

    void listOfMostWordsAFileHolds()
    {
        // 32767 entries: more than Add accepts, so the next row's number needs 17 bits.
        QList<VocabEntry> entries;
        for (int i = 1; i <= 32767; ++i)
            entries << VocabEntry{QStringLiteral("w%1").arg(i), QString(), QString()};
        QTemporaryDir dir;
        // OpenFile() takes no path, so the name must be set before it is called. The directory
        // object must live until then too, as its destructor removes the file.
        m().CurrentFileName = dir.filePath("big.vcb");
        QString error;
        QVERIFY2(listfile::writeFile(m().CurrentFileName, entries, error), qPrintable(error));
        QVERIFY(list().OpenFile());
        w->FillGrid(1);
        // The bar reaches one past the last word, so 32767 words give 32768, a value that no
        // longer fits a qint16.
        QCOMPARE(bar()->maximum(), 32768);

        button("cmdNewWord")->click();
        // The usual page of 22 words before the new row: 32767 - 22 + 1 = 32746.
        QCOMPARE(shownPositions().first(), 32746);
        QCOMPARE(shownPositions().last(), 32767);
        QCOMPARE(grid()->cellText(23, 0), QString(" 32768"));
        QCOMPARE(highlightedRows(), QList<int>{23});
        // The row is numbered 32768, but SelectedRow is a qint16 and stays at its largest value,
        // 32767, where a plain conversion would turn negative.
        QCOMPARE(m().SelectedRow, qint16(32767));
        QTest::keyClicks(txtWord(), "one more");
        tk->expectMessage("Cannot add any more words. Maximum number of words=  32766", MsgResult::OK, MsgButtons::OK);
        button("cmdAdd")->click();
        QCOMPARE(list().NumWords(), qint16(32767));

        // In a short list the bar's last value shows an empty page. Here it stands for position
        // 32768, and the page starts at 32767 instead, showing the last word.
        bar()->setValue(bar()->maximum());
        QCOMPARE(shownPositions(), QList<int>{32767});
    }

    void addKeepsSpacesAndUpdateTrims()
    {
        typeAndAdd("  cat ", " small ", "The cat.  ");
        QCOMPARE(list().entries().at(0), (VocabEntry{"  cat ", " small ", "The cat.  "}));
        // Leaves adding mode, so that the click on the cell opens the stored entry for editing.
        button("cmdAbort")->click();
        clickCell(1, 1);
        QCOMPARE(txtWord()->text(), QString("  cat "));
        // The word is typed anew and trimmed; the boxes left alone keep their texts.
        txtWord()->selectAll();
        QTest::keyClicks(txtWord(), "  dog  ");
        button("cmdAdd")->click();
        QCOMPARE(list().entries().at(0), (VocabEntry{"dog", " small ", "The cat.  "}));
        // The window is back to its after-update state.
        QVERIFY(!m().EditingWord);
        QVERIFY(button("cmdNewWord")->isVisible() && button("cmdNewWord")->isDefault());
        // isVisibleTo(w) asks whether the button itself is hidden, whatever the state of the
        // window around it.
        QVERIFY(!button("cmdAdd")->isVisibleTo(w) && !button("cmdAdd")->isEnabled());
        QCOMPARE(button("cmdAdd")->text(), QString("&Add"));
        QVERIFY(!txtWord()->isEnabled() && txtWord()->text().isEmpty());
        QVERIFY(m().ListChanged && action("mnuSave")->isEnabled());
        QCOMPARE(grid()->cellText(1, 1), QString("dog"));
    }

    void updateKeepsWhatWasNotEdited_data()
    {
        QTest::addColumn<VocabEntry>("stored");
        QTest::addColumn<QString>("typedInDefinition"); // appended; "" = Update without editing
        QTest::addColumn<VocabEntry>("after");
        const VocabEntry odd{"a\u00a0b ", " line 1\r\nline 2 ", "\tx\u00a0y\u00a0"};
        QTest::newRow("nothing edited") << odd << "" << odd;
        QTest::newRow("definition edited") << odd << "!  " << VocabEntry{odd.Word, "line 1\r\nline 2 !", odd.Sentence};
        const VocabEntry lf{"w", "one\ntwo", "s"};
        QTest::newRow("plain line breaks") << lf << "." << VocabEntry{"w", "one\ntwo.", "s"};
        QTest::newRow("tabs and non-breaking spaces are not trimmed")
            << VocabEntry{"w", "\u00a0d\t", "s"} << "x " << VocabEntry{"w", "\u00a0d\tx", "s"};
    }
    void updateKeepsWhatWasNotEdited()
    {
        QFETCH(VocabEntry, stored);
        QFETCH(QString, typedInDefinition);
        QFETCH(VocabEntry, after);
        list().AddVocab(stored.Word, stored.Definition, stored.Sentence);
        w->FillGrid(1);
        clickCell(1, 2);
        QVERIFY(txtDefinition()->hasFocus());
        // Ctrl+End puts the cursor behind the last line, so the typed text is appended wherever
        // the click had left the cursor.
        QTest::keyClick(txtDefinition(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(txtDefinition(), typedInDefinition);
        button("cmdAdd")->click();
        QCOMPARE(list().entries().at(0), after);
    }

    void updateChangesTheOpenedEntry_data()
    {
        QTest::addColumn<int>("pageBefore");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("pageAfter"); // 0 = not scrolled
        QTest::addColumn<int>("entry");
        // Row 5 of a page starting at 12 is word 12 + 5 - 1 = 16.
        QTest::newRow("row 5 of the page at 12") << 12 << 5 << 0 << 16;
        // After scrolling, row 7 shows word 20 + 7 - 1 = 26. Update must still change word 7, so
        // the opened entry cannot be worked out from the row at the time of the Update.
        QTest::newRow("word 7, then scrolled to 20") << 1 << 7 << 20 << 7;
    }
    void updateChangesTheOpenedEntry()
    {
        QFETCH(int, pageBefore);
        QFETCH(int, row);
        QFETCH(int, pageAfter);
        QFETCH(int, entry);
        loadWords(30);
        bar()->setValue(pageBefore);
        clickCell(row, 2);
        if (pageAfter)
            bar()->setValue(pageAfter);
        txtDefinition()->setPlainText("changed");
        button("cmdAdd")->click();
        QCOMPARE(list().entries().at(entry - 1).Definition, QString("changed"));
        QCOMPARE(list().entries().at(entry - 1).Word, QStringLiteral("w%1").arg(entry));
        // Checks the other 29 definitions, so an Update that also hits a neighbour is caught.
        for (int p = 1; p <= 30; ++p) {
            if (p != entry)
                QCOMPARE(list().entries().at(p - 1).Definition, QStringLiteral("d%1").arg(p));
        }
        // The page stays where it was.
        QCOMPARE(shownPositions().first(), pageAfter ? pageAfter : pageBefore);
    }

    // Delete works on the entry under the list's cursor, and requires the word box to still show
    // that entry's word.
    void deleteNeedsTheShownEntry_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("changed letter") << "letter";
        QTest::newRow("cursor past the end by a click") << "click";
        QTest::newRow("cursor past the end by the scroll bar") << "scroll";
    }
    void deleteNeedsTheShownEntry()
    {
        QFETCH(QString, how);
        loadWords(5);
        if (how == "letter") {
            clickCell(3, 1);
            // "w4" is in the list, but the cursor is on w3. Deleting either one would be a guess,
            // so nothing is deleted.
            txtWord()->setText("w4");
        } else if (how == "click") {
            clickCell(3, 1);
            txtWord()->clear();
            clickCell(8, 1); // a numbered empty row
        } else {
            bar()->setValue(6); // an empty page; the cursor is left on 6
        }
        tk->expectMessage(selectFirst(), MsgResult::OK, MsgButtons::OK);
        // The idle window has Delete disabled, and click() on a disabled button does nothing. The
        // menu action reaches the command without an opened entry.
        if (how == "letter")
            button("cmdDelete")->click();
        else
            action("mnuDeleteWord")->trigger();
        QCOMPARE(list().NumWords(), qint16(5));
        QVERIFY(!m().ListChanged);

        // The other commands cope with the cursor where it was left.
        button("cmdAbort")->click();
        button("cmdSearch")->click();
        QTest::keyClicks(txtWord(), "w5");
        // The first click on Search opens the word box and this one searches. A cursor left on 6
        // or 8 in a list of 5 must not keep w5 from being found.
        button("cmdSearch")->click();
        QCOMPARE(list().CurrentWord(), qint16(5));
        QCOMPARE(txtDefinition()->text(), QString("d5"));
    }

    void deleteAsksAndRemoves_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("yes") << int(MsgResult::Yes) << QStringList{"w1", "w2", "w4", "w5"};
        QTest::newRow("no") << int(MsgResult::No) << QStringList{"w1", "w2", "w3", "w4", "w5"};
    }
    void deleteAsksAndRemoves()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        loadWords(5);
        clickCell(3, 1);
        tk->expectMessage("Are you sure you want to delete 'w3' ?", MsgResult(answer), MsgButtons::YesNo);
        button("cmdDelete")->click();
        QStringList words;
        for (const VocabEntry &e : list().entries())
            words << e.Word;
        QCOMPARE(words, left);
        const bool deleted = answer == int(MsgResult::Yes);
        // Deletion marks the list as changed even though Save stays disabled, so the two have to
        // be checked separately.
        QCOMPARE(m().ListChanged, deleted);
        QVERIFY(!action("mnuSave")->isEnabled()); // deleting leaves the menu alone
        QCOMPARE(shownPositions().size(), left.size());
        for (int r = 1; r <= left.size(); ++r)
            QCOMPARE(grid()->cellText(r, 1), left.at(r - 1));
        QCOMPARE(txtWord()->text().isEmpty(), deleted);
        // Deleting the opened entry leaves nothing to update: the window is idle.
        QCOMPARE(m().EditingWord, !deleted);
        QCOMPARE(button("cmdAdd")->isVisibleTo(w), !deleted);
        QCOMPARE(button("cmdNewWord")->isVisibleTo(w) && button("cmdNewWord")->isEnabled(), deleted);
        QCOMPARE(txtWord()->isEnabled(), !deleted);
        QCOMPARE(button("cmdDelete")->isEnabled(), !deleted);
        if (deleted)
            QCOMPARE(QApplication::focusWidget(), button("cmdNewWord"));
    }

    // Text typed for an entry that has gone is kept and the learner is told.
    void updateOfAGoneEntryKeepsTheText()
    {
        // The first press of the button finds the entry gone, keeps the boxes and switches to
        // adding. The second press then stores the text as a new word.
        loadWords(5);
        clickCell(3, 1);
        txtDefinition()->setFocus();
        QTest::keyClick(txtDefinition(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(txtDefinition(), " typed");
        // Clears the list without telling the window, which still believes w3 is open.
        list().ClearList(); // as a command working on the list behind the window could
        tk->expectMessage("The word you were editing is no longer in the list. Press Add to add your text as a "
                          "new word, or Abort to leave it.",
                          MsgResult::OK, MsgButtons::OK);
        button("cmdAdd")->click();
        QCOMPARE(list().NumWords(), qint16(0));
        QCOMPARE(txtWord()->text(), QString("w3"));
        QCOMPARE(txtDefinition()->text(), QString("d3 typed"));
        QCOMPARE(button("cmdAdd")->text(), QString("&Add"));
        button("cmdAdd")->click();
        QCOMPARE(list().entries().last(), (VocabEntry{"w3", "d3 typed", "s3"}));
    }

    void deletingBeforeTheOpenedEntryKeepsIt()
    {
        loadWords(5);
        clickCell(4, 1); // opens w4
        // Moves the cursor away from the opened w4. With "w2" in the box, cursor and text agree
        // and the deletion is allowed.
        list().setCurrentWord(2);
        txtWord()->setText("w2");
        tk->expectMessage("Are you sure you want to delete 'w2' ?", MsgResult::Yes);
        action("mnuDeleteWord")->trigger();
        txtWord()->setText("four");
        button("cmdAdd")->click();
        // Removing word 2 moves the opened entry from position 4 to 3, index 2. An Update that
        // kept the old position would miss it.
        QCOMPARE(list().entries().at(2).Word, QString("four"));
        // The deletion emptied the boxes, so the Update stores an empty definition in place of
        // "d4".
        QCOMPARE(list().entries().at(2).Definition, QString());
    }

    void deletingTheLastWordEmptiesTheGrid()
    {
        typeAndAdd("only", "d", "s");
        button("cmdAbort")->click();
        clickCell(1, 1);
        tk->expectMessage("Are you sure you want to delete 'only' ?", MsgResult::Yes);
        button("cmdDelete")->click();
        QCOMPARE(list().NumWords(), qint16(0));
        QVERIFY(m().ListChanged);
        QVERIFY(shownPositions().isEmpty());
        // An empty list still shows a full page of 23 numbered rows, without words.
        for (int r = 1; r <= 23; ++r)
            QCOMPARE(grid()->cellText(r, 0), QStringLiteral(" %1").arg(r));
        QCOMPARE(grid()->cellText(1, 1), QString());

        // The empty list is reported ahead of the request to select a word, though nothing is
        // selected either.
        tk->expectMessage("Cannot delete: Your current wordlist is empty.", MsgResult::OK, MsgButtons::OK);
        action("mnuDeleteWord")->trigger();
    }

    // The third hit is the first one again: the search goes on behind the current word and wraps
    // round at the end of the list.
    void searchFindsEachMatchInTurn_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<QList<int>>("hits");
        QTest::addColumn<bool>("paged"); // the hit's page starts at the hit
        QTest::newRow("10 words") << 10 << QList<int>{2, 5, 2} << false;
        QTest::newRow("40 words") << 40 << QList<int>{2, 35, 2} << true;
    }
    void searchFindsEachMatchInTurn()
    {
        QFETCH(int, words);
        QFETCH(QList<int>, hits);
        QFETCH(bool, paged);
        for (int i = 1; i <= words; ++i)
            list().AddVocab(i == hits[0] || i == hits[1] ? "cat" : QStringLiteral("w%1").arg(i),
                            QStringLiteral("d%1").arg(i), QStringLiteral("s%1").arg(i));
        w->FillGrid(1);
        button("cmdSearch")->click();
        QVERIFY(txtWord()->isEnabled() && txtWord()->hasFocus());
        QVERIFY(!button("cmdNewWord")->isEnabled() && !button("cmdAdd")->isEnabled());
        // Finds "cat" although the case differs and there are spaces around it. The hit then fills
        // the box with the stored spelling, which the next click searches for.
        QTest::keyClicks(txtWord(), " Cat ");
        for (int p : hits) {
            button("cmdSearch")->click();
            // Ten words fit on one page, so the hit is marked in its own row. Of 40 words, the
            // page is moved so that word 35 stands in row 1.
            const int row = paged ? 1 : p;
            QCOMPARE(highlightedRows(), QList<int>{row});
            QCOMPARE(grid()->cellText(row, 0).trimmed().toInt(), p);
            QCOMPARE(m().SelectedRow, qint16(row));
            QCOMPARE(list().CurrentWord(), qint16(p));
            QCOMPARE(txtWord()->text(), QString("cat"));
            QCOMPARE(txtDefinition()->text(), QStringLiteral("d%1").arg(p));
            QVERIFY(button("cmdDelete")->isEnabled());
        }
        // The hit can be deleted straight away.
        tk->expectMessage("Are you sure you want to delete 'cat' ?", MsgResult::Yes);
        // The last hit was word 2, so after the deletion w3 moves up to index 1.
        button("cmdDelete")->click();
        QCOMPARE(list().NumWords(), qint16(words - 1));
        QCOMPARE(list().entries().at(1).Word, QString("w3"));
    }

    void searchShowsTheHitWhereTheBarAlreadyStands()
    {
        // After an Add the bar stands on the new word while the page starts earlier.
        loadWords(30);
        typeAndAdd("cat");
        // The page starts at 10 here, as after any Add to 30 words. Setting a scroll bar to the
        // value it already has emits no valueChanged, so the search cannot rely on that signal to
        // redraw the page from 31.
        QCOMPARE(bar()->value(), 31);
        button("cmdAbort")->click();
        button("cmdSearch")->click();
        QTest::keyClicks(txtWord(), "cat");
        button("cmdSearch")->click();
        QCOMPARE(grid()->cellText(1, 1), QString("cat"));
        QCOMPARE(highlightedRows(), QList<int>{1});
    }

    void searchWithoutMatch()
    {
        loadWords(5);
        button("cmdSearch")->click();
        QTest::keyClicks(txtWord(), "  dog ");
        // The message quotes the trimmed word, while the box keeps the text as typed so that it
        // can be corrected.
        tk->expectMessage("dog is not in the list.", MsgResult::OK, MsgButtons::OK);
        button("cmdSearch")->click();
        QCOMPARE(txtWord()->text(), QString("  dog "));
        // A failed search stays in search mode. Abort is what brings New Word back.
        QVERIFY(!button("cmdNewWord")->isEnabled());
        QVERIFY(!button("cmdDelete")->isEnabled());
        button("cmdAbort")->click();
        QVERIFY(button("cmdNewWord")->isEnabled() && button("cmdNewWord")->isVisible());
    }

    void abortReturnsToIdle()
    {
        loadWords(4);
        button("cmdNewWord")->click();
        QCOMPARE(m().SelectedRow, qint16(5));
        QTest::keyClicks(txtWord(), "half typed");
        button("cmdAbort")->click();
        // New Word had moved the selection to the free row 5. Abort takes it back to the last
        // word, 4, and leaves no row marked.
        QCOMPARE(m().SelectedRow, qint16(4));
        QVERIFY(highlightedRows().isEmpty());
        QCOMPARE(txtWord()->text(), QString());
        QVERIFY(!txtWord()->isEnabled() && !txtDefinition()->isEnabled() && !txtSentence()->isEnabled());
        QVERIFY(!button("cmdAdd")->isVisibleTo(w));
        QVERIFY(button("cmdNewWord")->isVisible() && button("cmdNewWord")->isEnabled());
        QVERIFY(button("cmdSearch")->isEnabled());
        QVERIFY(!button("cmdDelete")->isEnabled() && !button("cmdAbort")->isEnabled());
        QCOMPARE(list().NumWords(), qint16(4));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output must be included below it. Without
// that include the meta-object code would be missing at link time.
JUMBLIX_TEST_MAIN(tst_frmMainEntry)
#include "tst_frmmain_entry.moc"
