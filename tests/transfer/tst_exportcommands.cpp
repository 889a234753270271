/*
 * Drives the main window's export and text file commands through their menu actions and compares
 * the files they leave in the temporary folder. Each test fills the list, queues the dialogs and
 * messages in the order they will come, and then triggers the action, which runs the queued dialog
 * handler before it returns. The handler does the learner's part, and the checks after the trigger
 * look at files, list state and title. A question too many or too few is caught in cleanup().
 */
#include "testmain.h"
#include "transferfixture.h"
#include "wholefile.h"

#include <QFocusEvent>

// Export into another list file through dlgExport, and Create Text File.
class tst_ExportCommands : public QObject, TransferFixture {
    Q_OBJECT

    // The focus leaves a range box, as Tab or a click elsewhere does.
    static void leave(QLineEdit *box)
    {
        // sendEvent delivers at once, so the box has dealt with the change when leave() returns,
        // and no real focus is needed.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    static QStringList items(QDialog &dlg)
    {
        QStringList out;
        // Reads the rows from top to bottom, because the order of export is part of what is
        // tested.
        auto *lst = in<QListWidget>(dlg, "lstExportWords");
        for (int i = 0; i < lst->count(); ++i)
            out << lst->item(i)->text();
        return out;
    }
    // The export dialog will open and handler work in it; announce it before
    // the messages the export shows, then run it.
    void expectExport(const std::function<void(QDialog &)> &handler) { tk->expectModal("dlgExport", handler); }
    // The modal and the messages after it must be queued before this call, as the whole export
    // happens inside trigger().
    void runExport() { action("mnuExport")->trigger(); }

private Q_SLOTS:
    void init() { startWithFolder(); }
    void cleanup()
    {
        // Finished before the check, since a failing QVERIFY2 leaves cleanup() at once and would
        // skip the teardown.
        const QStringList problems = finishWithFolder();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void rangeBoxesAndExportOrder_data()
    {
        // start and end are typed into the boxes; startShown and endShown are what the boxes hold
        // after losing the focus; exported is the order of the words.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("startShown");
        QTest::addColumn<QString>("endShown");
        QTest::addColumn<QStringList>("exported");
        // A start after the end is no error: the range runs downwards.
        QTest::newRow("backwards") << "5" << "3" << "5" << "3" << QStringList{"w5", "w4", "w3"};
        // Numbers outside 1 to 7 are pulled to the nearest end, and the box is rewritten with a
        // leading space.
        QTest::newRow("0 and beyond the count") << "0" << "99" << " 1" << " 7"
                                                << QStringList{"w1", "w2", "w3", "w4", "w5", "w6", "w7"};
        // A number within range stays as typed, spaces included.
        QTest::newRow("one word") << " 4 " << "4" << " 4 " << "4" << QStringList{"w4"};
        // Text without a number falls back to the box's last value, here the starting 1 and 7.
        QTest::newRow("no number keeps the last") << "abc" << "" << " 1" << " 7"
                                                  << QStringList{"w1", "w2", "w3", "w4", "w5", "w6", "w7"};
        // 2.5 becomes 2 and 3.5 becomes 4, so three words go out, while the boxes keep the
        // fractions.
        QTest::newRow("halves to the even neighbour") << "2.5" << "3.5" << "2.5" << "3.5" << QStringList{"w2", "w3", "w4"};
    }
    void rangeBoxesAndExportOrder()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, exported);
        loadWords(7);
        // The target already holds w5, which lies in every range here but "one word", to show that
        // duplicates are added and not skipped.
        writeList(path("target.vcb"), entriesOf({"old", "w5"}));
        expectExport([&](QDialog &dlg) {
            QCOMPARE(dlg.windowTitle(), QString("Export words"));
            auto *txtStart = in<QLineEdit>(dlg, "txtStart");
            auto *txtEnd = in<QLineEdit>(dlg, "txtEnd");
            // The start box opens without the leading space that the end box has; after a
            // correction both have it.
            QCOMPARE(txtStart->text(), QString("1"));
            QCOMPARE(txtEnd->text(), QString(" 7"));
            QCOMPARE(items(dlg).size(), 7);
            txtStart->setText(start);
            // A box is read when it loses the focus, so each is left after typing and before the
            // shown texts are compared.
            leave(txtStart);
            txtEnd->setText(end);
            leave(txtEnd);
            QTEST(txtStart->text(), "startShown");
            QTEST(txtEnd->text(), "endShown");
            QCOMPARE(items(dlg), exported);
            // Spaces around the typed name are no part of it.
            in<QLineEdit>(dlg, "txtFilename")->setText("  " + path("target.vcb") + " ");
            in<QPushButton>(dlg, "cmdOk")->click();
            // Checked inside the handler because showModal closes a dialog that is still open,
            // which would hide an OK button that did not.
            QVERIFY(!dlg.isVisible());
        });
        // Queued after the modal, as the message comes once OK is clicked. For 5 to 3 it begins "
        // 3 words", with the leading space.
        tk->expectMessage(QStringLiteral(" %1 words has been added to ").arg(exported.size()) + path("target.vcb"),
                          MsgResult::OK, MsgButtons::OK);
        runExport();
        // The target keeps its words, a word it held already included, and gains the range.
        QCOMPARE(wordsOf(readList(path("target.vcb"))), QStringList({"old", "w5"}) + exported);
        // The definition and sentence must travel too: for the range 5 to 3 the last entry is w3
        // with d3 and s3.
        QCOMPARE(readList(path("target.vcb")).last(),
                 (VocabEntry{exported.last(), "d" + exported.last().mid(1), "s" + exported.last().mid(1)}));
        // Exporting moves the current word along, so 5 to 3 leaves it at 3.
        QCOMPARE(list().CurrentWord(), qint16(exported.last().mid(1).toInt()));
    }

    // Words in other scripts go into a list file and join those it held, every character kept.
    void exportKeepsEveryScript()
    {
        // The emoji needs a surrogate pair, and the sentence is an e with a separate combining
        // accent, which must not be merged into one character.
        for (const QString &w : {QStringLiteral("ψυχή"), QStringLiteral("кошка"), QStringLiteral("书")})
            list().AddVocab(w, w + QStringLiteral(" 😀"), QStringLiteral("e\u0301"));
        const QList<VocabEntry> held = entriesOf({QStringLiteral("كتاب"), "cat"});
        writeList(path("target.vcb"), held);
        expectExport([&](QDialog &dlg) {
            in<QLineEdit>(dlg, "txtFilename")->setText(path("target.vcb"));
            in<QPushButton>(dlg, "cmdOk")->click();
        });
        tk->expectMessage(" 3 words has been added to " + path("target.vcb"), MsgResult::OK, MsgButtons::OK);
        runExport();
        // Words already in the target come first, then the exported ones in list order.
        QCOMPARE(readList(path("target.vcb")), held + list().entries());
        QVERIFY(readAll(path("target.vcb")).endsWith("TEXTUTF8"));
    }

    // Exporting to another file must not count as saving: the open list keeps its name, its
    // unsaved mark and its file's bytes.
    void openListIsLeftAlone()
    {
        writeList(path("own.vcb"), entriesOf({"cat", "dog"}));
        tk->expectMessage("End current lesson?", MsgResult::OK);
        tk->expectOpenDialog(path("own.vcb"));
        action("mnuOpen")->trigger();
        // Makes the list differ from its file, three words against two, so a mistaken write to
        // own.vcb would show.
        typeAndAdd("emu");
        QVERIFY(m().ListChanged);
        const QByteArray ownBytes = readAll(path("own.vcb"));

        expectExport([&](QDialog &dlg) {
            in<QLineEdit>(dlg, "txtFilename")->setText(path("new.vcb"));
            in<QPushButton>(dlg, "cmdOk")->click();
        });
        tk->expectMessage(" 3 words has been added to " + path("new.vcb"));
        runExport();
        // A new file holds just the exported words.
        QCOMPARE(readList(path("new.vcb")), list().entries());
        QVERIFY(m().ListChanged);
        QCOMPARE(m().CurrentFileName, path("own.vcb"));
        QCOMPARE(readAll(path("own.vcb")), ownBytes);
        // Save still writes the list's own file.
        tk->expectMessage(path("own.vcb") + " has been saved.");
        // If the export had changed the current file name, this would write to new.vcb.
        action("mnuSave")->trigger();
        QCOMPARE(wordsOf(readList(path("own.vcb"))), (QStringList{"cat", "dog", "emu"}));
    }

    void browse()
    {
        writeList(path("own.vcb"), entriesOf({"cat"}));
        tk->expectMessage("End current lesson?", MsgResult::OK);
        tk->expectOpenDialog(path("own.vcb"));
        action("mnuOpen")->trigger();

        expectExport([&](QDialog &dlg) {
            auto *name = in<QLineEdit>(dlg, "txtFilename");
            name->setText("typed.vcb");
            // Announced from inside the handler: the modal has already left the queue, so these
            // two are next at its head.
            tk->expectOpenDialog(path("own.vcb"));
            // The open list's own file is refused as a target, and the name typed before stays.
            tk->expectMessage(path("own.vcb") + " file is currently in use.", MsgResult::OK, MsgButtons::OK);
            in<QPushButton>(dlg, "cmdBrowse")->click();
            QCOMPARE(name->text(), QString("typed.vcb"));
            tk->expectOpenDialog(QString()); // cancelled
            in<QPushButton>(dlg, "cmdBrowse")->click();
            QCOMPARE(name->text(), QString("typed.vcb"));
            tk->expectOpenDialog(path("other.vcb"));
            in<QPushButton>(dlg, "cmdBrowse")->click();
            QCOMPARE(name->text(), path("other.vcb"));
            in<QPushButton>(dlg, "cmdCancel")->click();
        });
        runExport();
        // The first request came from opening own.vcb, so the last one belongs to Browse.
        const FileDialogRequest &r = tk->openRequests.last();
        QCOMPARE(r.title, QString("Export words"));
        QCOMPARE(r.filter, QString("Vocab Data (*.vcb)|*.vcb|Data Interchange Format (*.dif)|*.dif|All files (*.*)|*.*"));
        // Choosing a name and then cancelling must not create the file.
        QVERIFY(!QFile::exists(path("other.vcb")));
    }

    void targetsThatAreRefused_data()
    {
        QTest::addColumn<QString>("target"); // in the folder unless it starts with "/"
        QTest::addColumn<QByteArray>("bytes"); // "-": no such file
        QTest::addColumn<QString>("message");
        // Spaces alone count as a wrong name and bring a message, unlike an empty box, which
        // emptyNameAndCancelDoNothing covers.
        QTest::newRow("spaces only") << "   " << QByteArray("-") << "Invalid file name.";
        QTest::newRow("missing folder") << "nowhere/x.vcb" << QByteArray("-") << "Invalid file name.";
        // "." leads to the temporary folder itself.
        QTest::newRow("a folder") << "." << QByteArray("-") << "Invalid file name.";
        // The reasons after the file's name come from the list file's reader and writer.
        QTest::newRow("not a word list") << "sheet.dif" << QByteArray("TABLE\r\n0,1\r\n\"\"\r\n")
                                         << "(read error) No words were exported to it.";
        // The name has 304 characters, more than the 255 bytes that common file systems allow.
        QTest::newRow("name too long") << QString(300, 'a') + ".vcb" << QByteArray("-") << "(write error)";
    }
    void targetsThatAreRefused()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        loadWords(2);
        // A name of spaces is passed on unchanged, because joining it to the folder would make it
        // a path with a real folder.
        const QString full = target.trimmed().isEmpty() ? target : path(target);
        if (bytes != "-")
            writeBytes(full, bytes);
        expectExport([&](QDialog &dlg) {
            in<QLineEdit>(dlg, "txtFilename")->setText(full);
            in<QPushButton>(dlg, "cmdOk")->click();
            // Still open after the message, so Cancel is needed to end the export.
            QVERIFY(dlg.isVisible()); // the learner may choose another
            in<QPushButton>(dlg, "cmdCancel")->click();
        });
        // The reason depends on the system, so the same read or write is tried here and its error
        // becomes the expected text.
        QList<VocabEntry> entries;
        QString error;
        if (message.startsWith("(read error)") && !listfile::readFile(full, entries, error))
            message.replace("(read error)", error);
        if (message == "(write error)" && !listfile::writeFile(full, list().entries(), error))
            message = error;
        // Fails early if that attempt unexpectedly succeeded, since the placeholder then remains
        // and the path is not in the message.
        QVERIFY(message.startsWith("Invalid") || message.contains(full));
        // Comes after the modal in the queue, although it is shown while the handler is still
        // running.
        tk->expectMessage(message, MsgResult::OK, MsgButtons::OK);
        runExport();
        // A refused target keeps its bytes, and one that did not exist is not created.
        QCOMPARE(readAll(full), bytes == "-" ? QByteArray("(no file)") : bytes);
    }

    void emptyNameAndCancelDoNothing()
    {
        loadWords(2);
        writeList(path("t.vcb"), entriesOf({"old"}));
        const QByteArray before = readAll(path("t.vcb"));
        expectExport([&](QDialog &dlg) {
            // No message is announced for an empty name, so showing one would be reported in
            // cleanup().
            in<QPushButton>(dlg, "cmdOk")->click();
            QVERIFY(dlg.isVisible());
            in<QLineEdit>(dlg, "txtFilename")->setText(path("t.vcb"));
            in<QPushButton>(dlg, "cmdCancel")->click();
        });
        runExport();
        QCOMPARE(readAll(path("t.vcb")), before);
        // The second round closes the window instead of clicking Cancel; with a name filled in,
        // neither may export.
        expectExport([&](QDialog &dlg) {
            in<QLineEdit>(dlg, "txtFilename")->setText(path("t.vcb"));
            dlg.close();
        });
        runExport();
        QCOMPARE(readAll(path("t.vcb")), before);
    }

    void fullTargetRefusesOnce()
    {
        loadWords(3);
        QList<VocabEntry> full;
        // Fills all places but one, so of the three words w1 fits and w2 is refused.
        for (int i = 0; i < MaxWords - 1; ++i)
            full << VocabEntry{QStringLiteral("t%1").arg(i), {}, {}};
        writeList(path("full.vcb"), full);
        expectExport([&](QDialog &dlg) {
            in<QLineEdit>(dlg, "txtFilename")->setText(path("full.vcb"));
            in<QPushButton>(dlg, "cmdOk")->click();
        });
        // Announced once: the export has to stop at w2, as a second refusal for w3 would be an
        // unexpected message.
        tk->expectMessage("Cannot add any more words. Maximum number of words=  32766");
        // The word that did fit is still written and counted.
        tk->expectMessage(" 1 words has been added to " + path("full.vcb"));
        runExport();
        const QList<VocabEntry> back = readList(path("full.vcb"));
        QCOMPARE(back.size(), int(MaxWords));
        QCOMPARE(back.last().Word, QString("w1"));
    }

    // Both commands refuse before opening a dialog; no modal is announced, and saveRequests must
    // stay empty.
    void emptyListIsNotExported()
    {
        tk->expectMessage("Cannot export: Your current wordlist is empty", MsgResult::OK, MsgButtons::OK);
        action("mnuExport")->trigger();
        tk->expectMessage("File not created: Your current wordlist is empty.", MsgResult::OK, MsgButtons::OK);
        action("mnuCreateTextFile")->trigger();
        QVERIFY(tk->saveRequests.isEmpty());
    }

    void textFileOfTheList()
    {
        list().AddVocab("cat", "a small animal", "The cat sleeps.");
        // Empty fields still get their tabs, so this line becomes dog, two tabs and the line end.
        list().AddVocab("dog", "", "");
        // Starts at word 1 so that the check for 2 below shows that writing the file walks through
        // the list.
        list().setCurrentWord(1);
        // An older, longer file is replaced whole.
        writeBytes(path("words.txt"), QByteArray(500, 'x'));
        tk->expectSaveDialog(path("words.txt"));
        action("mnuCreateTextFile")->trigger();
        // An exact comparison: any x left from the 500 old bytes would fail it.
        QCOMPARE(readAll(path("words.txt")), QByteArray("cat\ta small animal\tThe cat sleeps.\r\ndog\t\t\r\n"));
        QCOMPARE(list().CurrentWord(), qint16(2));
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: "));
        QVERIFY(m().LastSaveDone);
        QVERIFY(!m().ListChanged);
        const FileDialogRequest &r = tk->saveRequests.at(0);
        QCOMPARE(r.title, QString("Create Text File"));
        QCOMPARE(r.filter, QString("Text (*.txt)|*.txt"));
        QCOMPARE(r.defaultExt, QString("txt"));
        QVERIFY(r.confirmOverwrite);
        // A list without a file has no name to propose.
        QCOMPARE(r.fileName, QString());
    }

    void textFileOfANamedList()
    {
        writeList(path("week1.vcb"), entriesOf({QStringLiteral("café")}));
        tk->expectMessage("End current lesson?", MsgResult::OK);
        tk->expectOpenDialog(path("week1.vcb"));
        action("mnuOpen")->trigger();
        tk->expectSaveDialog(path("week1")); // the dialog adds the extension
        action("mnuCreateTextFile")->trigger();
        // Each é is the single Latin-1 byte E9, not the two bytes of UTF-8.
        QCOMPARE(readAll(path("week1.txt")), QByteArray("caf\xE9\tdef of caf\xE9\tsen of caf\xE9\r\n"));
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week1.vcb"));
        // Proposed: the list's name with the text extension.
        QCOMPARE(tk->saveRequests.at(0).fileName, path("week1.txt"));
        // The text file is only a copy; the list still belongs to week1.vcb.
        QCOMPARE(m().CurrentFileName, path("week1.vcb"));
    }

    void textFileNotWritten_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("message"); // %1: the chosen path
        // An empty message means that none is announced, so cancelling must stay silent.
        QTest::newRow("cancelled") << "" << "s" << "";
        QTest::newRow("name too long") << QString(300, 'a') + ".txt" << "s"
                                       << "Cannot create the text file \"%1\": (write error).";
        // D83D is the first half of a surrogate pair and stands here without its second half.
        QTest::newRow("half a character")
            << "x.txt" << QString(QChar(0xD83D))
            << QStringLiteral("Cannot create the text file \"%1\": the sentence of word 1 (\"cat\") holds a broken "
                              "character (a lone surrogate, U+D83D), which a text file cannot store; "
                              "change it and try again.");
    }
    void textFileNotWritten()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, sentence);
        QFETCH(QString, message);
        list().AddVocab("cat", "", sentence);
        // Set beforehand so that the check after the command proves it was cleared.
        m().LastSaveDone = true;
        // Kept empty for the cancelled row, since path() would turn it into the folder's path and
        // the dialog would not cancel.
        const QString full = chosen.isEmpty() ? QString() : path(chosen);
        QString reason;
        // Tries the same write to learn the system's own reason, which then replaces the
        // placeholder.
        if (message.contains("(write error)") && !wholefile::write(full, "x", reason))
            message.replace("(write error)", reason);
        tk->expectSaveDialog(full);
        if (!message.isEmpty())
            tk->expectMessage(message.arg(full), MsgResult::OK, MsgButtons::OK);
        action("mnuCreateTextFile")->trigger();
        QVERIFY(!m().LastSaveDone);
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: (Untitled)"));
        // Neither the attempt above nor the command may leave a file behind, even an empty one.
        QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());
    }
};

JUMBLIX_TEST_MAIN(tst_ExportCommands)
#include "tst_exportcommands.moc"
