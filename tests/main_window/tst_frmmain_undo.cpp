/*
 * Checks undo and redo of the open list by working the window's menu items, buttons and boxes, and
 * comparing snapshots of the entries taken before and after. init() gives each test its own
 * temporary folder and a call of start(), and cleanup() fails the test on what finish() reports.
 * Message boxes and dialogs are scripted through tk ahead of the click that raises them, since
 * they have to be answered while that click is still running. Besides the entries, the tests
 * follow ListChanged, the enabled menu items and the page the grid shows.
 */
#include "listfile.h"
#include "mainwindowfixture.h"
#include "testmain.h"

#include <QTemporaryDir>

// Edit > Undo and Redo over every kind of change to the open list: each is
// one step, the grid and the saved state follow, New and Open forget them.
class tst_frmMainUndo : public QObject, MainWindowFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString &name) const { return dir->filePath(name); }
    static QList<VocabEntry> entries() { return list().entries(); }
    void undo() { action("mnuUndo")->trigger(); }
    void redo() { action("mnuRedo")->trigger(); }

    // The list w1..wn as if just opened: nothing to save, nothing to undo.
    void loadSaved(int n)
    {
        loadWords(n);
        // Cleared by hand after the loading, so that undoing back to this state can be checked to
        // clear the flag again.
        m().ListChanged = false;
    }
    void deleteWord(int row, const QString &word, bool byMenu)
    {
        // The row is counted on the page shown, not in the list: with the page starting at
        // position 60, row 3 is position 62. The word has to be the one in that row, as the
        // question quotes it.
        clickCell(row, 1);
        tk->expectMessage(QStringLiteral("Are you sure you want to delete '%1' ?").arg(word), MsgResult::Yes,
                          MsgButtons::YesNo);
        if (byMenu)
            action("mnuDeleteWord")->trigger();
        else
            button("cmdDelete")->click();
    }
    void importWords(const QList<VocabEntry> &incoming, int added)
    {
        QString error;
        // Incoming words must not be in the list yet, because no dlgWordExist is scripted here.
        QVERIFY2(listfile::writeFile(path("in.vcb"), incoming, error), qPrintable(error));
        tk->expectOpenDialog(path("in.vcb"));
        tk->expectMessage(QStringLiteral(" %1 words imported").arg(added), MsgResult::OK, MsgButtons::OK);
        action("mnuImport")->trigger();
    }
    // Runs the change named kind on the open list w1..w30.
    void change(const QString &kind)
    {
        // The names match the data rows of eachChangeIsOneStep(). An unknown one would change
        // nothing and fail there at the comparison of after with before.
        if (kind == "add") {
            typeAndAdd("cat", "a small animal", "The cat sleeps.");
        } else if (kind == "update") {
            clickCell(5, 1);
            txtDefinition()->setText("changed");
            // With an entry clicked open, cmdAdd writes the boxes back to that entry.
            button("cmdAdd")->click();
        } else if (kind == "delete") {
            deleteWord(5, "w5", false);
        } else if (kind == "delete word") {
            deleteWord(1, "w1", true);
        } else if (kind == "import") {
            importWords({{"emu", "a bird", "The emu runs."}, {"fox", "", ""}}, 2);
        } else if (kind == "import with a corrected duplicate") {
            QString error;
            // W3 differs from w3 in case alone, which is enough to bring up dlgWordExist. Only yak
            // is appended, so the final message counts 1 word although two were read.
            QVERIFY(listfile::writeFile(path("in.vcb"), {{"W3", "d", "s"}, {"yak", "", ""}}, error));
            tk->expectOpenDialog(path("in.vcb"));
            // The order matters: cmdAllowModify comes before the definition is changed, cmdUpdate
            // stores the correction in the old entry, and cmdNo then turns down the incoming one.
            tk->expectModal("dlgWordExist", [](QDialog &dlg) {
                dlg.findChild<QPushButton *>("cmdAllowModify")->click();
                dlg.findChild<QPlainTextEdit *>("txtCurDef")->setPlainText("corrected");
                dlg.findChild<QPushButton *>("cmdUpdate")->click();
                dlg.findChild<QPushButton *>("cmdNo")->click();
            });
            tk->expectMessage("Are you sure you want to change the content of this word?", MsgResult::OK,
                              MsgButtons::OKCancel);
            tk->expectMessage(" 1 words imported", MsgResult::OK, MsgButtons::OK);
            action("mnuImport")->trigger();
        }
    }
    // What the grid shows of position p, if its page is the one shown.
    QString shownWord(int p) const
    {
        const QList<int> shown = shownPositions();
        // indexOf counts from 0 while row 0 of the grid holds the headings, hence the added 1.
        // With positions 60, 61, 62 shown, position 62 has index 2 and stands in grid row 3.
        const int row = shown.indexOf(p);
        return row < 0 ? QStringLiteral("(not shown)") : grid()->cellText(row + 1, 1);
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        start();
    }
    void cleanup()
    {
        const QStringList problems = finish();
        // The folder is removed before the check, because a failing QVERIFY2 returns at once.
        dir.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void eachChangeIsOneStep_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("position"); // where the change begins
        // Words appended to the 30 loaded ones begin at 31. The corrected duplicate begins at 3,
        // where w3 stands, though it also appends a word at the end.
        QTest::newRow("add") << "add" << 31;
        QTest::newRow("update") << "update" << 5;
        QTest::newRow("delete") << "delete" << 5;
        QTest::newRow("delete word") << "delete word" << 1;
        QTest::newRow("import") << "import" << 31;
        QTest::newRow("import with a corrected duplicate") << "import with a corrected duplicate" << 3;
    }
    void eachChangeIsOneStep()
    {
        QFETCH(QString, kind);
        QFETCH(int, position);
        loadSaved(30);
        const QList<VocabEntry> before = entries();
        QVERIFY(!action("mnuUndo")->isEnabled() && !action("mnuRedo")->isEnabled());
        change(kind);
        // Both snapshots are full copies of the entries, so a step that restored just part of an
        // entry would show up.
        const QList<VocabEntry> after = entries();
        QVERIFY(after != before);
        QVERIFY(m().ListChanged);
        QVERIFY(action("mnuUndo")->isEnabled());

        undo();
        QCOMPARE(entries(), before);
        QCOMPARE(int(list().NumWords()), before.size());
        // Back at the state the list was opened in: nothing to save.
        QVERIFY(!m().ListChanged);
        QVERIFY(!action("mnuSave")->isEnabled());
        QVERIFY(!action("mnuUndo")->isEnabled());
        QVERIFY(action("mnuRedo")->isEnabled());
        // The page shows the entry the change began at, as the list now holds it.
        const int shown = qMin(position, int(before.size()));
        QCOMPARE(shownWord(shown), before.at(shown - 1).Word);
        QCOMPARE(int(list().CurrentWord()), shown);
        QVERIFY(!m().AddingWord && !m().EditingWord);

        redo();
        QCOMPARE(entries(), after);
        QVERIFY(m().ListChanged);
        QVERIFY(action("mnuSave")->isEnabled());
        QVERIFY(action("mnuUndo")->isEnabled() && !action("mnuRedo")->isEnabled());
        // After a redone delete at 5, position 5 holds w6; after a redone add, position 31 exists
        // again and holds cat.
        const int again = qMin(position, int(after.size()));
        QCOMPARE(shownWord(again), after.at(again - 1).Word);

        // A second undo shows that the redo put the step back whole and did not use it up.
        undo();
        QCOMPARE(entries(), before);
    }

    void stepsComeBackInOrder()
    {
        loadSaved(3);
        // One snapshot per state: the loaded list first, then one after each of the three changes,
        // four in all.
        QList<QList<VocabEntry>> states{entries()};
        typeAndAdd("cat");
        states << entries();
        deleteWord(1, "w1", false);
        states << entries();
        typeAndAdd("dog");
        states << entries();
        // The last snapshot is the current state, so the walk starts one before it: indexes 2, 1,
        // 0 for three undos.
        for (int i = states.size() - 2; i >= 0; --i) {
            undo();
            QCOMPARE(entries(), states.at(i));
        }
        QVERIFY(!action("mnuUndo")->isEnabled());
        undo(); // nothing left: the list stays
        QCOMPARE(entries(), states.first());
        for (int i = 1; i < states.size(); ++i) {
            redo();
            QCOMPARE(entries(), states.at(i));
        }
        // A new change after an undo drops what could have been redone.
        undo();
        // At this point dog is undone and could be redone. Adding emu in its place must close that
        // way, or a redo would apply to a list it was not recorded on.
        typeAndAdd("emu");
        QVERIFY(!action("mnuRedo")->isEnabled());
        QCOMPARE(entries().constLast().Word, QString("emu"));
    }

    void savedStateFollowsTheHistory()
    {
        // Starts from the empty list, so there are two steps, and the save falls after the second.
        typeAndAdd("cat");
        typeAndAdd("dog");
        tk->expectSaveDialog(path("pets.vcb"));
        action("mnuSave")->trigger();
        QVERIFY(!m().ListChanged);
        undo();
        QVERIFY(m().ListChanged);
        QVERIFY(action("mnuSave")->isEnabled());
        // This is the empty list the test began with, yet it counts as changed, because saving
        // moved the unchanged state to the list with two words.
        undo();
        QVERIFY(m().ListChanged);
        redo();
        redo();
        // The file holds exactly this again.
        QVERIFY(!m().ListChanged);
        QVERIFY(!action("mnuSave")->isEnabled());
    }

    void openAndNewForgetTheHistory_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("New") << false;
        QTest::newRow("Open") << true;
    }
    void openAndNewForgetTheHistory()
    {
        QFETCH(bool, open);
        QString error;
        QVERIFY(listfile::writeFile(path("other.vcb"), {{"yak", "", ""}}, error));
        typeAndAdd("cat");
        tk->expectMessage("End current lesson?", MsgResult::OK, MsgButtons::OKCancel);
        // Answering No lets cat be dropped without a save dialog, so the list ends while it still
        // has a step to undo.
        tk->expectMessage("Do you want to save changes?", MsgResult::No);
        if (open) {
            tk->expectOpenDialog(path("other.vcb"));
            action("mnuOpen")->trigger();
        } else {
            action("mnuNew")->trigger();
        }
        QVERIFY(!action("mnuUndo")->isEnabled() && !action("mnuRedo")->isEnabled());
        const QList<VocabEntry> now = entries();
        // Triggered in spite of the disabled item: a leftover step would take the new list apart
        // or bring cat back.
        undo();
        QCOMPARE(entries(), now);
        QVERIFY(!m().ListChanged);
    }

    void failedOpenKeepsTheHistory()
    {
        typeAndAdd("cat");
        tk->expectMessage("End current lesson?", MsgResult::OK, MsgButtons::OKCancel);
        tk->expectMessage("Do you want to save changes?", MsgResult::No);
        tk->expectOpenDialog(path("missing.vcb"));
        QList<VocabEntry> none;
        QString readError;
        // The file is never created. Reading it here first yields the reader's own error text,
        // which the window is then expected to show word for word.
        QVERIFY(!listfile::readFile(path("missing.vcb"), none, readError));
        tk->expectMessage(readError, MsgResult::OK, MsgButtons::OK);
        action("mnuOpen")->trigger();
        // The lesson was given up in both questions, but nothing replaced it, so cat and its undo
        // step must still be there.
        QVERIFY(action("mnuUndo")->isEnabled());
        undo();
        QCOMPARE(list().NumWords(), qint16(0));
    }

    void undoEndsAnOpenEntry()
    {
        loadSaved(5);
        deleteWord(2, "w2", false);
        clickCell(4, 1); // w5, now at position 4, opened for editing
        QVERIFY(m().EditingWord);
        // The undo puts w2 back and moves w5 from position 4 to 5. An entry left open at position
        // 4 would now point at w4, so the editing has to end.
        undo();
        QVERIFY(!m().EditingWord && !m().AddingWord);
        QCOMPARE(txtWord()->text(), QString());
        QVERIFY(!txtWord()->isEnabled());
        QVERIFY(button("cmdNewWord")->isVisible() && button("cmdNewWord")->isEnabled());
        QCOMPARE(list().entries().at(4).Word, QString("w5"));
        QCOMPARE(list().NumWords(), qint16(5));
    }

    void longListShowsTheChangedPage()
    {
        loadSaved(100);
        // The bar's value is the first position shown, so row 3 below is position 62.
        bar()->setValue(60);
        deleteWord(3, "w62", false);
        // Scrolls away from the change, so that the undo has to bring its page back by itself.
        bar()->setValue(1);
        undo();
        QCOMPARE(shownWord(62), QString("w62"));
        QCOMPARE(bar()->value(), shownPositions().first());
    }
    void undoingTheEndOfALongListKeepsAFullPage()
    {
        loadSaved(100);
        QList<VocabEntry> incoming;
        for (int i = 1; i <= 50; ++i)
            incoming << VocabEntry{QStringLiteral("x%1").arg(i), "", ""};
        importWords(incoming, 50);
        // With 150 words, a page starting at 140 holds 11 at most, and after the undo none of
        // those positions exist.
        bar()->setValue(140);
        QCOMPARE(shownPositions().first(), 140);
        undo();
        // The page moves back to end at the last word and stays full: 22 positions, 79 to 100.
        QCOMPARE(shownPositions().last(), 100);
        QCOMPARE(shownPositions().size(), 22);
    }

    // An import of many words into a list as it was opened, in either form the
    // list keeps (its file's records, or texts beyond the code page), with
    // the dialog correcting entries that stood before: one step takes the
    // list back to the file's entries exactly, and the next gives the import's.
    void importCorrectingDuplicatesUndoesExactly_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::newRow("list just opened") << "w";
        QTest::newRow("words outside the code page") << "слово";
    }
    void importCorrectingDuplicatesUndoesExactly()
    {
        QFETCH(QString, stem);
        QList<VocabEntry> opened;
        for (int i = 1; i <= 300; ++i)
            opened << VocabEntry{stem + QString::number(i), QStringLiteral("d%1").arg(i), QStringLiteral("s%1").arg(i)};
        QString error;
        QVERIFY(listfile::writeFile(path("list.vcb"), opened, error));
        // Opened from a file and not through loadWords(), so the list is in the form that opening
        // gives it. No question about saving is scripted, as nothing has changed yet.
        tk->expectMessage("End current lesson?", MsgResult::OK, MsgButtons::OKCancel);
        tk->expectOpenDialog(path("list.vcb"));
        action("mnuOpen")->trigger();
        QCOMPARE(list().NumWords(), qint16(300));

        // New words, and among them duplicates of entries 2, 150 and 299 in
        // other case: each is corrected; the one of 150 is also added.
        QList<VocabEntry> incoming;
        QList<VocabEntry> after = opened;
        const QList<int> duplicates{2, 150, 299};
        for (int i = 1; i <= 1200; ++i) {
            if (i % 400 == 0) {
                // The rounds 400, 800 and 1200 give indexes 0, 1 and 2, that is the entries 2, 150
                // and 299. The other 1197 rounds bring new words.
                const int p = duplicates.at(i / 400 - 1);
                incoming << VocabEntry{(stem + QString::number(p)).toUpper(), "incoming", ""};
                after[p - 1].Definition = QStringLiteral("corrected %1").arg(p);
                if (p == 150)
                    after << incoming.last();
                continue;
            }
            incoming << VocabEntry{QStringLiteral("n%1").arg(i), QStringLiteral("nd%1").arg(i), ""};
            after << incoming.last();
        }
        QVERIFY(listfile::writeFile(path("in.vcb"), incoming, error));
        tk->expectOpenDialog(path("in.vcb"));
        for (const int p : duplicates) {
            // p is captured by value, because the handler runs during the import, after this loop
            // has ended.
            tk->expectModal("dlgWordExist", [p](QDialog &dlg) {
                dlg.findChild<QPushButton *>("cmdAllowModify")->click();
                dlg.findChild<QPlainTextEdit *>("txtCurDef")->setPlainText(QStringLiteral("corrected %1").arg(p));
                dlg.findChild<QPushButton *>("cmdUpdate")->click();
                dlg.findChild<QPushButton *>(p == 150 ? "cmdYes" : "cmdNo")->click();
            });
            tk->expectMessage("Are you sure you want to change the content of this word?", MsgResult::OK,
                              MsgButtons::OKCancel);
        }
        // 1197 new words and the added duplicate of 150 make 1198; corrections are not counted.
        tk->expectMessage(QStringLiteral(" %1 words imported").arg(after.size() - opened.size()), MsgResult::OK,
                          MsgButtons::OK);
        action("mnuImport")->trigger();
        QCOMPARE(entries(), after);

        // The second round would reveal stored data that the first undo or redo had altered.
        for (int round = 0; round < 2; ++round) {
            undo();
            QCOMPARE(entries(), opened);
            QVERIFY(!m().ListChanged);
            // The earliest corrected entry is where the change begins, so its page is shown and
            // not the end of the list.
            QCOMPARE(shownWord(2), opened.at(1).Word);
            redo();
            QCOMPARE(entries(), after);
            QVERIFY(m().ListChanged);
        }
        // The list as it now stands saves as the import left it.
        QVERIFY(list().SaveFile(path("saved.vcb")));
        QList<VocabEntry> saved;
        QVERIFY(listfile::readFile(path("saved.vcb"), saved, error));
        QCOMPARE(saved, after);
    }

    void ctrlZInABoxTakesBackTheTypingFirst()
    {
        // Key presses and the focus check below need an active window.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        typeAndAdd("cat");
        QTest::keyClicks(txtWord(), "do");
        QVERIFY(txtWord()->hasFocus());
        QTest::keyClick(txtWord(), Qt::Key_Z, Qt::ControlModifier);
        // The box's own typing goes first, the list keeps its word.
        QCOMPARE(list().NumWords(), qint16(1));
        // How much of the typing one undo takes back is left open; it just has to be some of it.
        QVERIFY(txtWord()->text() != QString("do"));
        // Empties the box's own undo history, so that the next Ctrl+Z has nothing left to do in
        // the box and goes to the list.
        while (txtWord()->isUndoAvailable())
            txtWord()->undo();
        QCOMPARE(txtWord()->text(), QString());
        QTest::keyClick(txtWord(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(list().NumWords(), qint16(0));
        // Sent to whatever has the focus now, because undoing a list step can disable the word
        // box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(list().NumWords(), qint16(1));
        QCOMPARE(list().entries().at(0).Word, QString("cat"));
    }
};

JUMBLIX_TEST_MAIN(tst_frmMainUndo)
#include "tst_frmmain_undo.moc"
