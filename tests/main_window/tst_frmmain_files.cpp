/*
 * Drives the main window through its menu actions and compares the outcome with the list in
 * memory, the title, the file fields of m() and the bytes on disk. A test first queues in tk the
 * questions and dialogs it expects, with the answers to give, and then triggers the action,
 * because the command runs to its end inside trigger(). The window is started anew for every test
 * row, with a temporary folder of its own, and the problems gathered by finish() are reported in
 * cleanup(). Where a save must fail, the expected error text comes from listfile itself.
 */
#include "listfile.h"
#include "mainwindowfixture.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The list file commands: New, Open, Save, Save As, Exit and the close box,
// with their questions, the shared file dialog, the title, and the files.
class tst_frmMainFiles : public QObject, MainWindowFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    // New and Open ask kEnd and then, if there are changes, kSaveChanges; Exit and the close box
    // ask kNotSaved instead. The texts must match the window's wording, down to the two spaces
    // inside kNotSaved.
    const QString kEnd = "End current lesson?";
    const QString kSaveChanges = "Do you want to save changes?";
    const QString kNotSaved = "Your changes have not been saved.  Do you want to save them?";
    const QString kFilter = "Vocab Data (*.vcb)|*.vcb|All files (*.*)|*.*";

    // Joins the name to the temporary folder without checking that the result exists. A name such
    // as "no/folder/x.vcb" therefore gives a path in a missing folder, which the tests use to make
    // a save fail.
    QString path(const QString &name) const { return dir->filePath(name); }

    // A file that is missing or cannot be opened gives an empty array, just as an empty file does.
    // Comparing with non-empty bytes still fails in both cases.
    static QByteArray readAll(const QString &p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Builds entries whose definition follows from the word and whose last field is empty: "a"
    // becomes "a", "def of a", "".
    static QList<VocabEntry> words(std::initializer_list<const char *> ws)
    {
        QList<VocabEntry> out;
        for (const char *wd : ws)
            out << VocabEntry{wd, QStringLiteral("def of %1").arg(wd), QString()};
        return out;
    }
    // Keeps the order of the list but drops the other fields, so a comparison through it says
    // nothing about definitions or sentences.
    static QStringList wordsOf(const cVocabList &l)
    {
        QStringList out;
        for (const VocabEntry &e : l.entries())
            out << e.Word;
        return out;
    }
    // When the write fails, QVERIFY2 marks the test as failed but returns from this helper alone;
    // the calling test runs on.
    void writeList(const QString &p, const QList<VocabEntry> &entries)
    {
        QString error;
        QVERIFY2(listfile::writeFile(p, entries, error), qPrintable(error));
    }
    // Opens p through the File menu on a list without unsaved changes.
    void openThroughMenu(const QString &p)
    {
        // The end question comes even when nothing has changed. With unsaved changes the save
        // question would follow it, and that one is not queued here, so callers need ListChanged
        // to be false.
        tk->expectMessage(kEnd, MsgResult::OK, MsgButtons::OKCancel);
        tk->expectOpenDialog(p);
        action("mnuOpen")->trigger();
    }
    // What the window would say when saving the list at p fails.
    static QString saveError(const QString &p, const QList<VocabEntry> &entries)
    {
        // Gets the text by really attempting the same write, so p and entries must be those the
        // window will use. If the write succeeds, the file is left behind and the returned text is
        // one that no error message would match.
        QString error;
        if (listfile::writeFile(p, entries, error))
            return QStringLiteral("(the save did not fail)");
        return error;
    }
    bool windowClosed()
    {
        // deleteLater() takes effect when control returns to the event loop, which does not happen
        // inside a test function. Sending the pending deletions here lets w become null before it
        // is looked at; a window that is merely hidden counts as closed too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull() || !w->isVisible();
    }

private Q_SLOTS:
    // Qt Test calls this before each data row as well, so files and window state do not carry over
    // from one row to the next.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        start();
    }
    void cleanup()
    {
        // The problems are collected while the folder still exists. The check comes last because a
        // failing QVERIFY2 returns at once, and the folder would then not be removed here.
        const QStringList problems = finish();
        dir.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // A list without a file name turns Save into Save As; once it has a name, the second Save goes
    // straight to that file.
    void saveAsNamesTheListAndWritesIt()
    {
        typeAndAdd("cat", "a small animal", "The cat sleeps.");
        tk->expectSaveDialog(path("week1")); // the dialog adds the extension
        action("mnuSave")->trigger();
        // The bytes are written out instead of being made with listfile::writeFile, so that a
        // change in the file format shows up here even if reading and writing still agree with
        // each other.
        const QByteArray expected = QByteArray::fromHex("0100"
                                                        "0300636174"
                                                        "0e006120736d616c6c20616e696d616c"
                                                        "0f00546865206361742073"
                                                        "6c656570732e");
        QCOMPARE(readAll(path("week1.vcb")), expected);
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week1.vcb"));
        QCOMPARE(m().CurrentFileName, path("week1.vcb"));
        QCOMPARE(m().CurrentFileTitle, QString("week1.vcb"));
        // Saving sets the current name but leaves LoadedFileName alone, which gets its value from
        // Open. openingTheLoadedFileAgain depends on this difference.
        QVERIFY(m().LoadedFileName.isEmpty());
        QVERIFY(!m().ListChanged && m().LastSaveDone);
        QVERIFY(!action("mnuSave")->isEnabled());
        QVERIFY(tk->messages.isEmpty()); // Save As confirms nothing
        const FileDialogRequest &r = tk->saveRequests.at(0);
        QCOMPARE(r.title, QString("Save File As"));
        QCOMPARE(r.filter, kFilter);
        QCOMPARE(r.defaultExt, QString("vcb"));
        QVERIFY(r.confirmOverwrite);
        // Before any Open, the dialog starts in the learner's lists, not wherever the program runs.
        QCOMPARE(r.initialDir, paths::mapFixedPath(paths::kMyListsFolder));

        // Save now writes that file and says so.
        typeAndAdd("dog");
        QVERIFY(action("mnuSave")->isEnabled());
        tk->expectMessage(path("week1.vcb") + " has been saved.", MsgResult::OK, MsgButtons::OK);
        action("mnuSave")->trigger();
        QList<VocabEntry> back;
        QString error;
        QVERIFY(listfile::readFile(path("week1.vcb"), back, error));
        QCOMPARE(back.size(), 2);
        QCOMPARE(back.at(1).Word, QString("dog"));
        QVERIFY(!m().ListChanged && m().LastSaveDone && !action("mnuSave")->isEnabled());
        // Still the one request from the first save: the second Save opened no dialog.
        QCOMPARE(tk->saveRequests.size(), 1);
    }

    // The old file matters because an empty list must neither create a file nor cut an existing
    // one down to nothing.
    void saveOnEmptyListWritesNothingAndSaysSo_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("oldFile");
        QTest::newRow("Save, no file yet") << "mnuSave" << false;
        QTest::newRow("Save over an old file") << "mnuSave" << true;
        QTest::newRow("Save As over an old file") << "mnuSaveAs" << true;
    }
    // Emptying a list counts as a change, so Save has something to do. The window then reports
    // that nothing was written, yet treats the list as saved.
    void saveOnEmptyListWritesNothingAndSaysSo()
    {
        QFETCH(QString, command);
        QFETCH(bool, oldFile);
        // These bytes serve just for the comparison before and after the save.
        const QByteArray oldBytes = QByteArray::fromHex("0100010061000000");
        if (oldFile) {
            QFile f(path("empty.vcb"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(oldBytes);
        }
        // A list emptied by deleting its only word.
        typeAndAdd("x");
        // Adding has to be left first; the click on the first row then picks "x" as the word to
        // delete.
        button("cmdAbort")->click();
        clickCell(1, 1);
        tk->expectMessage("Are you sure you want to delete 'x' ?", MsgResult::Yes);
        button("cmdDelete")->click();
        // Save needs a name beforehand or it would open the dialog. Save As gets the same path as
        // the answer to its dialog.
        if (command == "mnuSave")
            m().CurrentFileName = path("empty.vcb");
        else
            tk->expectSaveDialog(path("empty.vcb"));
        QVERIFY(m().ListChanged);
        tk->expectMessage("The list is empty, so nothing was written to " + path("empty.vcb") + ".", MsgResult::OK,
                          MsgButtons::OK);
        action(command.toLatin1())->trigger();
        // The file exists afterwards exactly if it did before.
        QCOMPARE(QFile::exists(path("empty.vcb")), oldFile);
        if (oldFile)
            QCOMPARE(readAll(path("empty.vcb")), oldBytes);
        QVERIFY(!m().ListChanged && m().LastSaveDone);
    }

    // Forty words are more than the 24 rows of a page, so the test can tell the first page from
    // the whole list and check the scroll bar's range.
    void openShowsTheFirstPage()
    {
        QList<VocabEntry> forty;
        for (int i = 1; i <= 40; ++i)
            forty << VocabEntry{QStringLiteral("w%1").arg(i), "d", "s"};
        writeList(path("forty.vcb"), forty);
        typeAndAdd("old");
        button("cmdAbort")->click();
        // Adding "old" marked the list as changed. Without this reset Open would also ask whether
        // to save, which openThroughMenu does not expect.
        m().ListChanged = false;
        openThroughMenu(path("forty.vcb"));

        QCOMPARE(list().NumWords(), qint16(40));
        // Words w1 to w24 fill rows 1 to 24, below the heading in row 0; w25 to w40 have to be
        // scrolled to.
        QCOMPARE(shownPositions().size(), 24);
        QCOMPARE(grid()->cellText(1, 1), QString("w1"));
        QCOMPARE(grid()->cellText(24, 1), QString("w24"));
        QCOMPARE(bar()->value(), 1);
        // The maximum is one more than the number of words: 40 + 1 = 41.
        QCOMPARE(bar()->maximum(), 41);
        QCOMPARE(list().CurrentWord(), qint16(1));
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: forty.vcb"));
        QCOMPARE(m().LoadedFileName, path("forty.vcb"));
        QCOMPARE(m().CurrentFileName, path("forty.vcb"));
        QCOMPARE(m().CurrentFileTitle, QString("forty.vcb"));
        QVERIFY(!m().ListChanged && !action("mnuSave")->isEnabled());
        // Back to idle.
        QVERIFY(!txtWord()->isEnabled() && button("cmdNewWord")->isVisible() && button("cmdNewWord")->isEnabled());
        // isVisibleTo(w) tells whether the button would show if w did, so the result does not hang
        // on the window itself being on screen.
        QVERIFY(!button("cmdAdd")->isVisibleTo(w));

        const FileDialogRequest &r = tk->openRequests.at(0);
        QCOMPARE(r.title, QString("Open File"));
        QCOMPARE(r.initialDir, paths::mapFixedPath(paths::kMyListsFolder));
        QCOMPARE(r.filter, kFilter);
        QCOMPARE(r.fileName, QString());

        // The shared dialog proposes the file last chosen, in the folder it was chosen in.
        tk->expectSaveDialog(QString());
        action("mnuSaveAs")->trigger();
        QCOMPARE(tk->saveRequests.at(0).fileName, path("forty.vcb"));
        QCOMPARE(tk->saveRequests.at(0).initialDir, dir->path());
        // A cancelled dialog counts as a save not done, even though this list has no changes to
        // lose.
        QVERIFY(!m().LastSaveDone);
    }

    void openAsksBeforeLeavingTheList_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<int>("endAnswer");
        QTest::addColumn<int>("saveAnswer"); // -1: not asked
        QTest::addColumn<QString>("saveAsPath"); // "-": no dialog; "": cancelled
        QTest::addColumn<bool>("opened");
        QTest::newRow("end cancelled") << true << int(MsgResult::Cancel) << -1 << "-" << false;
        QTest::newRow("changes discarded") << true << int(MsgResult::OK) << int(MsgResult::No) << "-" << true;
        QTest::newRow("changes saved") << true << int(MsgResult::OK) << int(MsgResult::Yes) << "-" << true;
        // Cancelling Save As calls off the Open as well, and the changed list stays. New behaves
        // differently: there the list is cleared after the same answer.
        QTest::newRow("untitled, Save As cancelled") << false << int(MsgResult::OK) << int(MsgResult::Yes) << ""
                                                     << false;
        QTest::newRow("untitled, saved as") << false << int(MsgResult::OK) << int(MsgResult::Yes) << "mine.vcb"
                                            << true;
    }
    // The expectations are queued in the order the window asks: end the lesson, save the changes,
    // the message or dialog of the save, and last the Open dialog.
    void openAsksBeforeLeavingTheList()
    {
        QFETCH(bool, named);
        QFETCH(int, endAnswer);
        QFETCH(int, saveAnswer);
        QFETCH(QString, saveAsPath);
        QFETCH(bool, opened);
        writeList(path("other.vcb"), words({"x", "y"}));
        // Giving the list a name is enough to make Save skip its dialog. The file itself does not
        // exist until that save writes it.
        if (named)
            m().CurrentFileName = path("current.vcb");
        typeAndAdd("mine");
        tk->expectMessage(kEnd, MsgResult(endAnswer), MsgButtons::OKCancel);
        // Open offers Yes and No here, while New adds Cancel to the same question.
        if (saveAnswer >= 0)
            tk->expectMessage(kSaveChanges, MsgResult(saveAnswer), MsgButtons::YesNo);
        // Save to a known file announces itself, but Save As does not, so the untitled rows queue
        // no such message.
        if (saveAnswer == int(MsgResult::Yes) && named)
            tk->expectMessage(path("current.vcb") + " has been saved.");
        if (saveAsPath != "-")
            tk->expectSaveDialog(saveAsPath.isEmpty() ? QString() : path(saveAsPath));
        // If the learner cancels earlier, the Open dialog must not appear at all, so it is not
        // queued.
        if (opened)
            tk->expectOpenDialog(path("other.vcb"));
        action("mnuOpen")->trigger();
        QCOMPARE(wordsOf(list()), opened ? QStringList({"x", "y"}) : QStringList({"mine"}));
        QCOMPARE(m().ListChanged, !opened);
        // In the row with the cancelled Save As the answer is also Yes, but nothing was written;
        // opened keeps that row out.
        if (saveAnswer == int(MsgResult::Yes) && opened) {
            QList<VocabEntry> saved;
            QString error;
            QVERIFY(listfile::readFile(named ? path("current.vcb") : path(saveAsPath), saved, error));
            QCOMPARE(saved.value(0).Word, QString("mine"));
        }
    }

    void openingTheLoadedFileAgain_data()
    {
        QTest::addColumn<bool>("savedElsewhere");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("the list's own file: its changes stay") << false << QStringList{"a", "b", "c", "d"};
        QTest::newRow("saved as another file since: the file is read") << true << QStringList{"a", "b"};
    }
    // Opening the file that the list came from keeps the list and its changes, but only while it
    // is still the list's current file. After Save As to week2.vcb, LoadedFileName is still
    // week1.vcb in both rows, so that field alone cannot decide; the current name has to count
    // too.
    void openingTheLoadedFileAgain()
    {
        QFETCH(bool, savedElsewhere);
        QFETCH(QStringList, after);
        writeList(path("week1.vcb"), words({"a", "b"}));
        openThroughMenu(path("week1.vcb"));
        typeAndAdd("c");
        if (savedElsewhere) {
            tk->expectSaveDialog(path("week2.vcb"));
            action("mnuSaveAs")->trigger();
            QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week2.vcb"));
            QCOMPARE(m().LoadedFileName, path("week1.vcb"));
        }
        typeAndAdd("d");
        tk->expectMessage(kEnd, MsgResult::OK);
        tk->expectMessage(kSaveChanges, MsgResult::No);
        tk->expectOpenDialog(path("week1.vcb"));
        action("mnuOpen")->trigger();
        QCOMPARE(wordsOf(list()), after);
        // A kept list still holds the unsaved c and d, so it stays changed; a list read from disk
        // starts unchanged.
        QCOMPARE(m().ListChanged, !savedElsewhere);
        QCOMPARE(m().CurrentFileName, path("week1.vcb"));
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week1.vcb"));

        // Save writes week1.vcb with what the window shows; week2.vcb keeps its own words.
        typeAndAdd("e");
        tk->expectMessage(path("week1.vcb") + " has been saved.");
        action("mnuSave")->trigger();
        QList<VocabEntry> back;
        QString error;
        QVERIFY(listfile::readFile(path("week1.vcb"), back, error));
        // With e added, the kept list gives a to e, 5 words, and the list read again gives a, b
        // and e, 3 words.
        QCOMPARE(back.size(), after.size() + 1);
        if (savedElsewhere) {
            QVERIFY(listfile::readFile(path("week2.vcb"), back, error));
            // week2.vcb was written before d and e were typed, so it holds a, b and c. Because
            // back is reused, the count also needs readFile to replace the earlier entries instead
            // of adding to them.
            QCOMPARE(back.size(), 3);
        }
    }

    // The list has no changes, so the end question leads straight to the dialog. An empty path
    // stands for Cancel in that dialog.
    void cancelledOpenKeepsEverything()
    {
        writeList(path("week1.vcb"), words({"a", "b"}));
        openThroughMenu(path("week1.vcb"));
        tk->expectMessage(kEnd, MsgResult::OK);
        tk->expectOpenDialog(QString());
        action("mnuOpen")->trigger();
        QCOMPARE(wordsOf(list()), (QStringList{"a", "b"}));
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week1.vcb"));
        QCOMPARE(m().CurrentFileName, path("week1.vcb"));
        QCOMPARE(m().CurrentFileTitle, QString("week1.vcb"));
    }

    void damagedFileKeepsTheList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // null: no file; "dir": a folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "gone.vcb" << QByteArray() << "the file does not exist";
        QTest::newRow("folder") << "folder.vcb" << QByteArray("dir") << "it is not a file";
        // QByteArray("") is empty but not null, so the test creates a file of zero length.
        // QByteArray() in the "missing" row is null and creates none.
        QTest::newRow("empty") << "empty.vcb" << QByteArray("") << "it is not a word list or it is damaged: the file is empty";
        QTest::newRow("one byte") << "short.vcb" << QByteArray("\x01", 1)
                                  << "it is not a word list or it is damaged: the file ends before its word count";
        QTest::newRow("truncated") << "cut.vcb" << QByteArray::fromHex("02000300636174")
                                   << "it is not a word list or it is damaged: it ends inside entry 1 of 2";
        QTest::newRow("text past the end") << "long.vcb" << QByteArray::fromHex("01000900636174")
                                           << "it is not a word list or it is damaged: the word of entry 1 of 1 "
                                              "runs past the end of the file";
        // The word count is a signed number of two bytes, so ffff reads as -1 and has to be
        // refused before it is used as a count.
        QTest::newRow("negative count") << "neg.vcb" << QByteArray::fromHex("ffff")
                                        << "it is not a word list or it is damaged: its word count is negative (-1)";
    }
    // The learner has already agreed to drop the changes when the file turns out to be unreadable.
    // The old list, with the unsaved c, must still be there, so the file has to be read in full
    // before the list is replaced.
    void damagedFileKeepsTheList()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        if (bytes == "dir") {
            QVERIFY(QDir().mkpath(path(name)));
        } else if (!bytes.isNull()) {
            QFile f(path(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        writeList(path("week1.vcb"), words({"a", "b"}));
        openThroughMenu(path("week1.vcb"));
        typeAndAdd("c");

        tk->expectMessage(kEnd, MsgResult::OK);
        tk->expectMessage(kSaveChanges, MsgResult::No);
        tk->expectOpenDialog(path(name));
        // arg() with two arguments fills both places in one pass, so a percent sign and digit
        // inside the path would be left as they are.
        tk->expectMessage(QStringLiteral("Cannot open the word list \"%1\": %2.").arg(path(name), reason),
                          MsgResult::OK, MsgButtons::OK);
        action("mnuOpen")->trigger();
        QCOMPARE(wordsOf(list()), (QStringList{"a", "b", "c"}));
        QVERIFY(m().ListChanged);
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week1.vcb"));
        QCOMPARE(m().CurrentFileName, path("week1.vcb"));
        QCOMPARE(m().CurrentFileTitle, QString("week1.vcb"));
        QCOMPARE(m().LoadedFileName, path("week1.vcb"));
        // The grid is checked apart from the list, since the window could keep the words and still
        // redraw wrongly.
        QCOMPARE(grid()->cellText(3, 1), QString("c"));
    }

    void newStartsAnEmptyList_data()
    {
        QTest::addColumn<int>("endAnswer");
        QTest::addColumn<int>("saveAnswer"); // -1: not asked
        QTest::addColumn<QString>("saveAsPath"); // "-": no dialog; "": cancelled
        QTest::addColumn<bool>("cleared");
        QTest::newRow("end cancelled") << int(MsgResult::Cancel) << -1 << "-" << false;
        QTest::newRow("save cancelled") << int(MsgResult::OK) << int(MsgResult::Cancel) << "-" << false;
        QTest::newRow("changes discarded") << int(MsgResult::OK) << int(MsgResult::No) << "-" << true;
        // Unlike Open, New goes on after a cancelled Save As, and the changes are gone. A save
        // that was tried and failed, as in the last row, does stop it.
        QTest::newRow("Save As cancelled") << int(MsgResult::OK) << int(MsgResult::Yes) << "" << true;
        QTest::newRow("saved") << int(MsgResult::OK) << int(MsgResult::Yes) << "kept.vcb" << true;
        QTest::newRow("save failed") << int(MsgResult::OK) << int(MsgResult::Yes) << "no/folder/x.vcb" << false;
    }
    // Starts from a, b and an unsaved c, so a list that was not cleared has 3 words. The answers
    // of the row decide whether New gets as far as clearing it.
    void newStartsAnEmptyList()
    {
        QFETCH(int, endAnswer);
        QFETCH(int, saveAnswer);
        QFETCH(QString, saveAsPath);
        QFETCH(bool, cleared);
        writeList(path("week1.vcb"), words({"a", "b"}));
        openThroughMenu(path("week1.vcb"));
        m().CurrentFileName.clear(); // as if untitled, so Save goes through Save As
        typeAndAdd("c");
        tk->expectMessage(kEnd, MsgResult(endAnswer), MsgButtons::OKCancel);
        if (saveAnswer >= 0)
            tk->expectMessage(kSaveChanges, MsgResult(saveAnswer), MsgButtons::YesNoCancel);
        if (saveAsPath != "-")
            tk->expectSaveDialog(saveAsPath.isEmpty() ? QString() : path(saveAsPath));
        // This holds for the "save failed" row alone: the other rows that keep the list never
        // reach a dialog. The error text is fetched before the command runs, with the same path
        // and entries.
        if (!cleared && saveAsPath != "-")
            tk->expectMessage(saveError(path(saveAsPath), list().entries()));
        action("mnuNew")->trigger();

        // The file begins with its word count: a and b from week1.vcb plus c make three.
        if (saveAsPath == "kept.vcb")
            QCOMPARE(readAll(path("kept.vcb")).left(2), QByteArray::fromHex("0300"));
        if (!cleared) {
            QCOMPARE(list().NumWords(), qint16(3));
            QVERIFY(m().ListChanged);
            return;
        }
        QCOMPARE(list().NumWords(), qint16(0));
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: (Untitled)"));
        QVERIFY(m().CurrentFileName.isEmpty() && m().CurrentFileTitle.isEmpty() && m().LoadedFileName.isEmpty());
        QVERIFY(!m().ListChanged);
        // New goes straight into adding a word, with the word box ready for typing. The buttons
        // still look as they do when idle, with cmdNewWord shown and cmdAdd hidden.
        QVERIFY(m().AddingWord && !m().EditingWord);
        QCOMPARE(grid()->rows(), 25);
        QCOMPARE(grid()->cellText(0, 1), QString("Vocabulary Word"));
        QVERIFY(grid()->cellBold(0, 3));
        for (int r = 1; r <= 23; ++r) {
            QCOMPARE(grid()->cellText(r, 0), QStringLiteral(" %1").arg(r));
            QCOMPARE(grid()->cellText(r, 1), QString());
        }
        // Row 0 is the heading, so 0 here means that no word row is highlighted.
        QCOMPARE(m().HighlightedRow, qint16(0));
        QVERIFY(highlightedRows().isEmpty());
        QVERIFY(txtWord()->isEnabled() && txtWord()->hasFocus());
        QVERIFY(!button("cmdAdd")->isVisibleTo(w));
        QVERIFY(button("cmdNewWord")->isVisible() && button("cmdNewWord")->isEnabled());
    }

    void failedSaveKeepsTheChanges_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("word");
        QTest::newRow("Save As, missing folder") << "mnuSaveAs" << "no/such/folder/a.vcb" << "cat";
        // This target exists beforehand, and the failed save must leave its contents as they were.
        // The character is the first half of a surrogate pair, which has no valid encoding by
        // itself.
        QTest::newRow("Save As, half a character") << "mnuSaveAs" << "old.vcb" << QString(QChar(0xD83D));
        QTest::newRow("Save, missing folder") << "mnuSave" << "no/such/folder/a.vcb" << "cat";
        // On Linux /dev/full can be opened, but writing to it fails as on a disk without space.
        // The row thus covers a failure later than that of a missing folder.
        QTest::newRow("Save, full disk") << "mnuSave" << "/dev/full" << "cat";
        QTest::newRow("Save, half a character") << "mnuSave" << "old.vcb" << QString(QChar(0xD83D));
    }
    void failedSaveKeepsTheChanges()
    {
        QFETCH(QString, command);
        QFETCH(QString, target);
        QFETCH(QString, word);
        // An absolute target such as /dev/full is used as it stands; the others are placed in the
        // temporary folder.
        const QString p = target.startsWith('/') ? target : path(target);
        const QByteArray oldBytes = QByteArray::fromHex("01000100610000000000");
        if (target == "old.vcb") {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(oldBytes);
        }
        const bool saveAs = command == "mnuSaveAs";
        // Save takes its target from the current name, so that is set up front. For Save As the
        // name stays empty, and the check after the failure expects it to be empty still.
        if (!saveAs) {
            m().CurrentFileName = p;
            m().CurrentFileTitle = "named.vcb";
        }
        const QString titleBefore = w->windowTitle();
        if (word == "cat") {
            typeAndAdd(word, "a definition");
        } else {
            // No box or import makes half a surrogate pair, but a list in memory could hold one.
            list().AddVocab(word, "a definition", QString());
            // Here the test does by hand what typeAndAdd brings about through the window. The
            // changed mark and the enabled Save action must be on before the save, or the later
            // checks could not show that the failure left them on.
            w->FillGrid(1);
            m().ListChanged = true;
            action("mnuSave")->setEnabled(true);
        }
        QCOMPARE(list().entries().at(0).Word, word);
        if (saveAs)
            tk->expectSaveDialog(p);
        tk->expectMessage(saveError(p, list().entries()), MsgResult::OK, MsgButtons::OK);
        action(command.toLatin1())->trigger();

        QVERIFY(m().ListChanged);
        QVERIFY(!m().LastSaveDone);
        QVERIFY(action("mnuSave")->isEnabled());
        QCOMPARE(w->windowTitle(), titleBefore);
        QCOMPARE(m().CurrentFileName, saveAs ? QString() : p);
        // saveError tried the same write before the window did, so the old contents have now
        // outlived two failed saves.
        if (target == "old.vcb")
            QCOMPARE(readAll(p), oldBytes);
        // as_const keeps the loop from detaching, and so copying, the shared Qt list.
        for (const QString &msg : std::as_const(tk->messages))
            QVERIFY2(!msg.endsWith(" has been saved."), qPrintable(msg));
    }

    void focusLandsWhereTheLearnerGoesOn_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("focusedBefore");
        QTest::addColumn<QString>("focusedAfter");
        QTest::newRow("Abort pressed with the keyboard") << "Abort" << "cmdAbort" << "cmdNewWord";
        QTest::newRow("Abort while typing") << "Abort" << "txtDefinition" << "cmdNewWord";
        QTest::newRow("Open") << "Open" << "cmdAbort" << "cmdNewWord";
        QTest::newRow("Save As while typing a new word") << "Save As" << "txtSentence" << "txtSentence";
        // Focus cannot stay on a disabled button, so it has to move to one that can still be used
        // while adding.
        QTest::newRow("Save As from a button it leaves disabled") << "Save As" << "cmdAbort" << "cmdAdd";
    }
    // Puts the focus on one widget, runs a command that may hide or disable that widget, and
    // checks by object name where the focus ends up.
    void focusLandsWhereTheLearnerGoesOn()
    {
        QFETCH(QString, command);
        QFETCH(QString, focusedBefore);
        QFETCH(QString, focusedAfter);
        // QApplication::focusWidget() is null as long as no window of the program is active, so
        // the test waits for activation first.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        writeList(path("week1.vcb"), words({"a", "b"}));
        openThroughMenu(path("week1.vcb")); // the game buttons are enabled
        button("cmdNewWord")->click();
        QWidget *before = child(focusedBefore.toLatin1());
        before->setFocus();
        // A hidden or disabled widget does not take the focus; this check makes sure the starting
        // point is real.
        QCOMPARE(QApplication::focusWidget(), before);
        if (command == "Abort") {
            // The space key presses the button that has the focus. In the other row click()
            // presses Abort without moving the focus, so it is still in the text box when the
            // command runs.
            if (focusedBefore == "cmdAbort")
                QTest::keyClick(before, Qt::Key_Space);
            else
                button("cmdAbort")->click();
        } else if (command == "Open") {
            tk->expectMessage(kEnd, MsgResult::OK);
            tk->expectOpenDialog(path("week1.vcb"));
            action("mnuOpen")->trigger();
        } else {
            // The button the learner was on is no more to be used once the list is saved.
            if (focusedBefore == "cmdAbort")
                button("cmdAbort")->setEnabled(false);
            tk->expectSaveDialog(path("week2.vcb"));
            action("mnuSaveAs")->trigger();
        }
        // Guards the next line, which would otherwise follow a null pointer if the focus were
        // lost.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focusedAfter);
    }

    void endingTheProgramOffersToSave_data()
    {
        QTest::addColumn<bool>("byExit"); // else the close box
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("file"); // the list's file; "" = untitled
        QTest::addColumn<int>("answer"); // to the end question; -1 = not asked
        QTest::addColumn<QList<int>>("retries"); // answers to the question after a failed save
        QTest::addColumn<QStringList>("saveAs"); // paths chosen in turn; "" = cancelled
        QTest::addColumn<QString>("writtenTo"); // "" = nothing written
        QTest::addColumn<bool>("ends");
        const int yes = int(MsgResult::Yes);
        const int no = int(MsgResult::No);
        const int cancel = int(MsgResult::Cancel);
        // The rows in this loop must come out the same for Exit and for the close box; addRow puts
        // the way into the name to keep the names distinct.
        for (bool byExit : {true, false}) {
            const char *how = byExit ? "Exit" : "close box";
            QTest::addRow("%s, nothing changed", how)
                << byExit << false << "" << -1 << QList<int>{} << QStringList{} << "" << true;
            QTest::addRow("%s, declined", how)
                << byExit << true << "named.vcb" << no << QList<int>{} << QStringList{} << "" << true;
            QTest::addRow("%s, saved to its file", how)
                << byExit << true << "named.vcb" << yes << QList<int>{} << QStringList{} << "named.vcb" << true;
            // Cancelling the first Save As lets the program end with nothing written. Cancelling
            // it after a failed save brings the question back instead, as the row with two retries
            // shows.
            QTest::addRow("%s, untitled, Save As cancelled", how)
                << byExit << true << "" << yes << QList<int>{} << QStringList{""} << "" << true;
            QTest::addRow("%s, untitled, saved as", how)
                << byExit << true << "" << yes << QList<int>{} << QStringList{"mine.vcb"} << "mine.vcb" << true;
            QTest::addRow("%s, full disk, back to the list", how)
                << byExit << true << "/dev/full" << yes << QList<int>{cancel} << QStringList{} << "" << false;
            QTest::addRow("%s, full disk, left unsaved", how)
                << byExit << true << "/dev/full" << yes << QList<int>{no} << QStringList{} << "" << true;
        }
        // The save to /dev/full fails, Yes opens a dialog that is cancelled, the question comes
        // again, and the second Yes leads to mine.vcb: two retries, two dialog answers.
        QTest::newRow("Exit, full disk, saved in another file after a cancelled dialog")
            << true << true << "/dev/full" << yes << QList<int>{yes, yes} << QStringList{"", "mine.vcb"}
            << "mine.vcb" << true;
        QTest::newRow("close box, Save As failed, then saved elsewhere")
            << false << true << "" << yes << QList<int>{yes} << QStringList{"no/folder/x.vcb", "mine.vcb"}
            << "mine.vcb" << true;
        QTest::newRow("close box, Save As failed, back to the list")
            << false << true << "" << yes << QList<int>{cancel} << QStringList{"no/folder/x.vcb"} << "" << false;
    }
    // Turns the columns of a row into the exact run of questions, errors and dialogs, ends the
    // program, and then checks the windows and the file.
    void endingTheProgramOffersToSave()
    {
        QFETCH(bool, byExit);
        QFETCH(bool, changed);
        QFETCH(QString, file);
        QFETCH(int, answer);
        QFETCH(QList<int>, retries);
        QFETCH(QStringList, saveAs);
        QFETCH(QString, writtenTo);
        QFETCH(bool, ends);
        // A second window, shown under the object name frmJumblix. Exit has to take it down when
        // the program ends and leave it up when the learner goes back to the list.
        QWidget game;
        game.setObjectName("frmJumblix");
        game.show();
        const auto full = [&](const QString &name) { return name.startsWith('/') ? name : path(name); };
        if (changed)
            typeAndAdd("cat");
        if (!file.isEmpty())
            m().CurrentFileName = full(file);
        // Copied now because the window, and its list with it, may be gone by the time the file is
        // compared.
        const QList<VocabEntry> entries = list().entries();

        QStringList chosen = saveAs;
        // Takes the next path of the row. An empty one is a cancelled dialog and brings no error;
        // a path other than writtenTo is a save that must fail, so its error is queued too. With
        // writtenTo "mine.vcb", "no/folder/x.vcb" queues an error and "mine.vcb" does not.
        const auto expectSaveAs = [&] {
            const QString p = chosen.takeFirst();
            tk->expectSaveDialog(p.isEmpty() ? QString() : full(p));
            if (!p.isEmpty() && full(p) != full(writtenTo))
                tk->expectMessage(saveError(full(p), entries));
        };
        if (answer >= 0)
            tk->expectMessage(kNotSaved, MsgResult(answer), MsgButtons::YesNo);
        // For a list with a file, the first save fails if nothing is ever written or if there are
        // retries: /dev/full meets this, while "named.vcb" with no retries does not, so no message
        // is expected there.
        if (answer == int(MsgResult::Yes)) {
            if (file.isEmpty())
                expectSaveAs();
            else if (writtenTo.isEmpty() || !retries.isEmpty())
                tk->expectMessage(saveError(full(file), entries));
        }
        // One question comes for each failed or cancelled attempt. No and Cancel are the last
        // entry wherever they occur, so nothing more is queued after them.
        for (int r : std::as_const(retries)) {
            tk->expectMessage("Your changes could not be saved.  Do you want to save them in another file?  "
                              "(Cancel goes back to the list.)",
                              MsgResult(r), MsgButtons::YesNoCancel);
            if (r == int(MsgResult::Yes))
                expectSaveAs(); // a cancelled dialog asks again
        }
        if (byExit)
            action("mnuExit")->trigger();
        else
            w->close();

        QCOMPARE(windowClosed(), ends);
        // The second window is checked for Exit alone; these tests do not say what the close box
        // does to it.
        if (byExit)
            QCOMPARE(game.isVisible(), !ends);
        if (!ends) {
            // Back at the window with the list whole and still marked unsaved.
            QCOMPARE(list().entries(), entries);
            QVERIFY(m().ListChanged);
        }
        // Compares whole entries, not just words, with the copy taken before the window closed.
        if (!writtenTo.isEmpty()) {
            QList<VocabEntry> back;
            QString error;
            QVERIFY2(listfile::readFile(full(writtenTo), back, error), qPrintable(error));
            QCOMPARE(back, entries);
        }
        // While the program is ending, even a successful save to the list's own file stays silent,
        // unlike Save from the menu.
        for (const QString &msg : std::as_const(tk->messages))
            QVERIFY2(!msg.endsWith(" has been saved."), qPrintable(msg));
    }
};

JUMBLIX_TEST_MAIN(tst_frmMainFiles)
#include "tst_frmmain_files.moc"
