/*
 * Drives the main window's import and export as a user would and checks the messages, the word
 * list and the bytes on disk. The dialogs and messages a step should raise are registered on tk
 * first, and only then is the menu action triggered; whatever answers a dialog runs inside the
 * handler registered for it. Each test, and each data row of a test, gets a new folder from init
 * and is closed by cleanup, which fails the row if the fixture reports problems. Imports go
 * through runImport and the plainer exports through exportThrough, while tests that look into the
 * export dialog register their own handler.
 */
#include "kvtmlreader.h"
#include "testmain.h"
#include "transferfixture.h"
#include "wholefile.h"

#include <cerrno>

#include <QFocusEvent>
#include <QMenu>

// Lists in and out of other programs through the File menu: KDE vocabulary
// files imported and exported, and text for Anki and spreadsheets exported
// and read back, with the range boxes, the replace question and the errors.
class tst_OtherPrograms : public QObject, TransferFixture {
    Q_OBJECT

    static void leave(QLineEdit *box)
    {
        // setText moves no focus, so a box filled by a test has not been left as it would be by a
        // user pressing Tab. sendEvent delivers at once and takes no ownership, so the event can
        // live on the stack and the box has handled it when this returns.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    // QFINDTESTDATA looks the file up for this test and gives an empty name, with a warning, when
    // it finds none.
    static QByteArray fixture(const QString &name) { return readAll(QFINDTESTDATA("fixtures/" + name)); }
    static QString cannot(const QString &p, const QString &reason)
    {
        // The two-argument arg fills both places in one pass, so a path that itself contains %2 is
        // not filled in a second time.
        return QStringLiteral("Cannot import \"%1\": %2. No words were imported.").arg(p, reason);
    }
    // Imports p through the menu; expect announces what the import then asks.
    void runImport(const QString &p, const std::function<void()> &expect)
    {
        // The file dialog is announced before what the import asks, in the order the user meets
        // them. Both must be in place before trigger, because the import runs inside that call.
        tk->expectOpenDialog(p);
        expect();
        action("mnuImport")->trigger();
    }
    static void fill(const QList<VocabEntry> &entries)
    {
        // Goes straight to the list and not through the window, so no question about duplicates
        // comes up. Tests that check ListChanged afterwards set it to false themselves after
        // filling.
        for (const VocabEntry &e : entries)
            list().AddVocab(e.Word, e.Definition, e.Sentence);
    }
    // A list with line breaks of both kinds, tabs, quotes and other scripts.
    static QList<VocabEntry> trickyList()
    {
        // Six entries, the number the round trip expects in its messages. The word "#tag" matters
        // for the text export, whose own header lines start with # too, and "dog" checks that
        // empty fields come back empty.
        return {{"cat", "a small animal", "The cat sleeps."}, {"dog", "", ""},
            {"verse", "first line\nsecond line", "one\r\ntwo"}, {"tab\there", "say \"hi\" & <b>", "a < b"},
            {"#tag", "\"quoted\"", ""},
            {QStringLiteral("медведь"), QStringLiteral("Μεγάλο ζώο"), QStringLiteral("日本語 😀")}};
    }
    // Exports through the menu item: the dialog gets start, end and the typed
    // target, then OK; the dialog must have closed.
    void exportThrough(const char *item, const QString &target, const std::function<void()> &expect,
        const QString &start = {}, const QString &end = {})
    {
        // An empty start or end leaves that box as the dialog filled it. A box that is set also
        // gets its focus-out before the next step, so the dialog sees each number as finished
        // before OK is clicked.
        tk->expectModal("dlgExport", [=](QDialog &dlg) {
            if (!start.isEmpty()) {
                in<QLineEdit>(dlg, "txtStart")->setText(start);
                leave(in<QLineEdit>(dlg, "txtStart"));
            }
            if (!end.isEmpty()) {
                in<QLineEdit>(dlg, "txtEnd")->setText(end);
                leave(in<QLineEdit>(dlg, "txtEnd"));
            }
            in<QLineEdit>(dlg, "txtFilename")->setText(target);
            in<QPushButton>(dlg, "cmdOk")->click();
            // A failed check returns from this handler only, not from the test function; the test
            // is still recorded as failed.
            QVERIFY(!dlg.isVisible());
        });
        expect();
        action(item)->trigger();
    }

private Q_SLOTS:
    // Qt Test calls init and cleanup round every data row, so no row sees the files or words of
    // the one before it.
    void init() { startWithFolder(); }
    void cleanup()
    {
        // Runs even after a row has failed. The problems are joined into one message, so none of
        // them hides another.
        const QStringList problems = finishWithFolder();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void theMenuOffersTheKinds()
    {
        QStringList captions;
        for (QAction *a : w->findChild<QMenu *>("mnuFile")->actions())
            captions << a->text();
        // Taking four captions from "&Export..." on checks that the items stand next to each other
        // in this order. If that caption is missing, at is -1 and mid gives three at most, so the
        // comparison fails instead of matching by chance.
        const qsizetype at = captions.indexOf("&Export...");
        QCOMPARE(captions.mid(at, 4),
            (QStringList{"&Export...", "Export as &KDE Vocabulary...", "Export as &Text for Anki...", "&Import..."}));
        // An import has to run here, because the filter can be read only from the request the open
        // dialog receives. Just the end of the filter is compared, which leaves the kinds listed
        // before it free to change.
        writeBytes(path("en.kvtml"), fixture("kvtml-en-animals.kvtml"));
        runImport(path("en.kvtml"), [&] { tk->expectMessage(" 44 words added"); });
        QVERIFY(tk->openRequests.at(0).filter.endsWith("|Comma-separated values (*.csv)|*.csv|KDE vocabulary "
                                                       "(*.kvtml)|*.kvtml|All files (*.*)|*.*"));
    }

    void publishedFilesImport_data()
    {
        QTest::addColumn<QString>("fixtureName");
        QTest::addColumn<int>("added");
        QTest::addColumn<VocabEntry>("second");
        QTest::addColumn<QString>("duplicate"); // a word the file holds twice, answered Yes
        QTest::newRow("English") << "kvtml-en-animals.kvtml" << 44 << VocabEntry{"dolphin", "Sea mammal", ""} << "";
        // The expected texts hold ö, ä and å, so bytes decoded in the wrong encoding would fail
        // the comparison. The 47 counts both copies of "kattunge", as the second is accepted with
        // Yes.
        QTest::newRow("Swedish, not the UTF-8 it says") << "kvtml-sv-animals.kvtml" << 47
                                                        << VocabEntry{QStringLiteral("björn"),
                                                               QStringLiteral("Stort tungt djur med tjock päls, "
                                                                              "finns även med vit päls på nordpolen"),
                                                               ""}
                                                        << "kattunge";
        QTest::newRow("KVTML 1") << "kvtml1-nb-animals.kvtml" << 44 << VocabEntry{QStringLiteral("bjørn"), "", ""}
                                 << "";
        QTest::newRow("KWordQuiz") << "kwordquiz-example.kvtml" << 9 << VocabEntry{"two", "zwei", ""} << "";
    }
    void publishedFilesImport()
    {
        // QFETCH finds a column by the variable's name and type, so renaming either here means
        // renaming it in the data function too.
        QFETCH(QString, fixtureName);
        QFETCH(int, added);
        QFETCH(VocabEntry, second);
        QFETCH(QString, duplicate);
        // A dot in a folder and the extension in capitals still tell the kind.
        const QString p = path("my.lists/WORDS.KVTML");
        writeBytes(p, fixture(fixtureName));
        runImport(p, [&] {
            // The question is announced only for the row that needs it; for the others the closing
            // message is the one thing expected.
            if (!duplicate.isEmpty()) {
                tk->expectModal("dlgWordExist", [&](QDialog &dlg) {
                    QCOMPARE(in<QLineEdit>(dlg, "txtImportWord")->text(), duplicate);
                    in<QPushButton>(dlg, "cmdYes")->click();
                });
            }
            tk->expectMessage(QStringLiteral(" %1 words added").arg(added), MsgResult::OK, MsgButtons::OK);
        });
        // The list starts empty, so its size must equal the number the message gave.
        QCOMPARE(list().NumWords(), added);
        QCOMPARE(list().entries().at(1), second);
        // Grid rows run one ahead of the list: the entry at index 1 is shown in row 2.
        QCOMPARE(grid()->cellText(2, 1), second.Word);
        // Imported words count as unsaved changes and enable Save, but the list must not take the
        // imported file as its own, so its file name stays empty.
        QVERIFY(m().ListChanged);
        QVERIFY(action("mnuSave")->isEnabled());
        QCOMPARE(m().CurrentFileName, QString());
    }

    void duplicatesGoThroughTheDialog()
    {
        // Two words the file also holds, with definitions of their own, so that the list shows
        // afterwards which copy was kept and which was added.
        fill({{"Bear", "mine", ""}, {"zebra", "mine too", ""}});
        m().ListChanged = false;
        writeBytes(path("en.kvtml"), fixture("kvtml-en-animals.kvtml"));
        QStringList asked;
        runImport(path("en.kvtml"), [&] {
            // The answers go in the order the questions come: No to the first duplicate, Yes to
            // the second.
            for (const char *button : {"cmdNo", "cmdYes"}) {
                // The handler runs after this loop has moved on, so button is captured by value; a
                // reference to it would no longer be valid. The list asked outlives the import and
                // can be captured by reference.
                tk->expectModal("dlgWordExist", [&asked, button](QDialog &dlg) {
                    asked << in<QLabel>(dlg, "lblWordExist")->text();
                    in<QPushButton>(dlg, button)->click();
                });
            }
            // Of the 44 entries in the file, the refused one is not counted, which leaves 43; with
            // the two already there the list holds 45.
            tk->expectMessage(" 43 words added");
        });
        QCOMPARE(asked, (QStringList{"'Bear' already exist. Add anyway?", "'zebra' already exist. Add anyway?"}));
        QCOMPARE(list().NumWords(), 45);
        // The user's "Bear" keeps its own definition. "dolphin", second in the file, comes
        // straight after the two old words because the entry before it was refused, and the
        // accepted "zebra" follows as a second entry.
        QCOMPARE(list().entries().at(0), (VocabEntry{"Bear", "mine", ""}));
        QCOMPARE(list().entries().at(2).Word, QString("dolphin"));
        QCOMPARE(list().entries().at(3), (VocabEntry{"zebra", "African animal with black and white stripes", ""}));
    }

    void entriesWithoutAWordAreSkipped()
    {
        // Translation 0 is the word and translation 1 the definition. The middle entry has only a
        // definition, so it is left out without a question, and the message counts 2 of the 3.
        writeBytes(path("w.kvtml"),
            "<kvtml version=\"2.0\"><entries>"
            "<entry id=\"0\"><translation "
            "id=\"0\"><text>a</text></translation></entry>"
            "<entry id=\"1\"><translation id=\"1\"><text>no "
            "word</text></translation></entry>"
            "<entry id=\"2\"><translation "
            "id=\"0\"><text>b</text></translation></entry></entries></kvtml>");
        runImport(path("w.kvtml"), [&] { tk->expectMessage(" 2 words added"); });
        QCOMPARE(listWords(), (QStringList{"a", "b"}));
    }

    void theFullListStopsTheImport()
    {
        // Leaves room for exactly two words: the third of the file's 44 meets the limit. One
        // message about the limit is expected, not one for each of the 42 left over, and then the
        // count of those that fitted.
        for (int i = 0; i < MaxWords - 2; ++i)
            list().AddVocab(QStringLiteral("w%1").arg(i), {}, {});
        writeBytes(path("en.kvtml"), fixture("kvtml-en-animals.kvtml"));
        runImport(path("en.kvtml"), [&] {
            tk->expectMessage("Cannot add any more words. Maximum number of words=  32766");
            tk->expectMessage(" 2 words added");
        });
        QCOMPARE(list().NumWords(), MaxWords);
        // The two words that fitted stay in the list; "dolphin" is the second in the file.
        QCOMPARE(list().entries().last().Word, QString("dolphin"));
    }

    void damagedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray en = fixture("kvtml-en-animals.kvtml");
        // The line and column follow from where half of the fixture's bytes end, so a change to
        // that file changes this text as well.
        QTest::newRow("cut short") << en.left(en.size() / 2)
                                   << "it is cut short: it ends at line 180, "
                                      "column 59 inside an open element";
        QTest::newRow("not XML") << QByteArray("cat\ta small animal\r\n")
                                 << "it is not well-formed XML: Start tag expected (line 1, column 1)";
        QTest::newRow("unknown version") << QByteArray("<kvtml version=\"9\"/>")
                                         << "it is KVTML version \"9\" (line 1), "
                                            "and only versions 1 and 2.0 are read";
        // Fully expanded, b would be just sixteen letters. The refusal therefore has to come from
        // the declaration itself and not from the size of the result.
        QTest::newRow("entity bomb") << QByteArray("<!DOCTYPE kvtml [<!ENTITY a \"aaaa\"><!ENTITY b "
                                                   "\"&a;&a;&a;&a;\">]>"
                                                   "<kvtml version=\"2.0\">&b;</kvtml>")
                                     << "it declares entities of its own (line 1), which no vocabulary file "
                                        "does";
        // None of the million elements is closed, yet the reason expected is the nesting and not a
        // file cut short: the depth limit must stop the reader before it reaches the end.
        QTest::newRow("deep nesting") << QByteArray("<kvtml>" + QByteArray("<e>").repeated(1000000))
                                      << "its elements nest more than 64 deep (line 1)";
    }
    void damagedFilesChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        // One known word and a cleared change flag make a partly done import visible, either as an
        // extra entry or as a list marked changed.
        fill({{"cat", "a small animal", ""}});
        m().ListChanged = false;
        writeBytes(path("bad.kvtml"), bytes);
        runImport(path("bad.kvtml"),
            [&] { tk->expectMessage(cannot(path("bad.kvtml"), reason), MsgResult::OK, MsgButtons::OK); });
        QCOMPARE(list().entries(), (QList<VocabEntry>{{"cat", "a small animal", ""}}));
        QVERIFY(!m().ListChanged);
        QVERIFY(!action("mnuSave")->isEnabled());
    }

    // A file of a gigabyte (sparse: it takes no disk) is refused before it is
    // read.
    void aHugeFileIsRefusedUnread()
    {
        const QString p = path("huge.kvtml");
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 1 shifted left by 30 is 1073741824, the size the message must name.
        QVERIFY(f.resize(qint64(1) << 30));
        f.close();
        runImport(p, [&] { tk->expectMessage(cannot(p, "it is too large (1073741824 bytes)")); });
        QCOMPARE(list().NumWords(), 0);
    }

    void roundTripThroughTheWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("KDE vocabulary") << "mnuExportKvtml"
                                        << "words.kvtml";
        QTest::newRow("text for Anki") << "mnuExportAnki"
                                       << "words.txt";
    }
    void roundTripThroughTheWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, name);
        const QList<VocabEntry> before = trickyList();
        fill(before);
        m().ListChanged = false;
        // qPrintable's text lasts until the end of this whole statement, which covers the call
        // that uses it.
        exportThrough(qPrintable(item), path(name), [&] {
            tk->expectMessage(QStringLiteral(" 6 words written to ") + path(name), MsgResult::OK, MsgButtons::OK);
        });
        // Writing a copy for another program is not a change to the list, nor does it alter the
        // entries.
        QVERIFY(!m().ListChanged);
        QCOMPARE(list().entries(), before);

        // Without emptying the list, the import would meet its own words as duplicates, and the
        // comparison below would prove nothing about the file.
        list().ClearList();
        runImport(path(name), [&] { tk->expectMessage(" 6 words added"); });
        QCOMPARE(list().entries(), before);
    }

    // The range boxes work as in the list export: backwards gives the words
    // backwards.
    void aRangeIsWrittenInItsOrder()
    {
        fill(entriesOf({"w1", "w2", "w3", "w4", "w5"}));
        exportThrough(
            "mnuExportKvtml", path("r.kvtml"),
            [&] { tk->expectMessage(QStringLiteral(" 3 words written to ") + path("r.kvtml")); }, "4", "2");
        // The file is read with the reader directly, so the order checked is that of the file and
        // owes nothing to the window's import. From 4 back to 2 gives w4, w3, w2: three words,
        // both ends included.
        const kvtmlreader::Result r = kvtmlreader::read(readAll(path("r.kvtml")));
        QCOMPARE(r.entries, entriesOf({"w4", "w3", "w2"}));
        // QCOMPARE wants the same type on both sides, hence the cast.
        QCOMPARE(list().CurrentWord(),
            qint16(2)); // as the list export, at the last word written
    }

    void browseOffersTheKindAndAName_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("ext");
        QTest::newRow("KDE vocabulary") << "mnuExportKvtml"
                                        << "Export words as KDE vocabulary"
                                        << "KDE vocabulary (*.kvtml)|*.kvtml"
                                        << "kvtml";
        QTest::newRow("text for Anki") << "mnuExportAnki"
                                       << "Export words as text for Anki and spreadsheets"
                                       << "Text for Anki and spreadsheets (*.txt)|*.txt"
                                       << "txt";
    }
    void browseOffersTheKindAndAName()
    {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(QString, filter);
        QFETCH(QString, ext);
        fill({{"cat", "", ""}});
        // The name offered is made from the list's own: week1.vcb becomes week1.kvtml or week1.txt
        // in the same folder. The list file itself need not exist for this.
        m().CurrentFileName = path("week1.vcb");
        const QString chosen = path("chosen." + ext);
        // The target must exist already, or the absence of a second question on OK would show
        // nothing.
        writeBytes(chosen, "old bytes");
        tk->expectModal("dlgExport", [&](QDialog &dlg) {
            QCOMPARE(dlg.windowTitle(), title);
            QCOMPARE(in<QGroupBox>(dlg, "Frame2")->title(), QString("Write the words to this file"));
            // Registered while the export dialog is open, since the save dialog opens from its
            // Browse button.
            tk->expectSaveDialog(chosen);
            in<QPushButton>(dlg, "cmdBrowse")->click();
            QCOMPARE(in<QLineEdit>(dlg, "txtFilename")->text(), chosen);
            // The save dialog asked before replacing it: OK asks no second time.
            tk->expectMessage(QStringLiteral(" 1 words written to ") + chosen);
            in<QPushButton>(dlg, "cmdOk")->click();
        });
        action(qPrintable(item))->trigger();
        const FileDialogRequest &r = tk->saveRequests.at(0);
        QCOMPARE(r.title, title);
        QCOMPARE(r.filter, filter);
        QCOMPARE(r.defaultExt, ext);
        // OK may skip its question for a browsed name only because the save dialog was told to ask
        // it.
        QVERIFY(r.confirmOverwrite);
        QCOMPARE(r.fileName, path("week1." + ext));
        QVERIFY(readAll(chosen) != "old bytes");
    }

    void aTypedNameThatExistsIsAskedAbout_data()
    {
        QTest::addColumn<MsgResult>("answer");
        QTest::newRow("Yes replaces it") << MsgResult::Yes;
        QTest::newRow("No keeps it and the dialog") << MsgResult::No;
    }
    void aTypedNameThatExistsIsAskedAbout()
    {
        QFETCH(MsgResult, answer);
        fill({{"cat", "a small animal", ""}});
        const QString target = path("old.txt");
        writeBytes(target, "old bytes");
        tk->expectModal("dlgExport", [&](QDialog &dlg) {
            in<QLineEdit>(dlg, "txtFilename")->setText(target);
            tk->expectMessage(target + " already exists.\nDo you want to replace it?", answer, MsgButtons::YesNo);
            // Only Yes leads to a written file, so with No a message about words written would be
            // unexpected.
            if (answer == MsgResult::Yes)
                tk->expectMessage(QStringLiteral(" 1 words written to ") + target);
            in<QPushButton>(dlg, "cmdOk")->click();
            // Yes closes the dialog after writing; No keeps it open so that another name can be
            // typed.
            QCOMPARE(dlg.isVisible(), answer == MsgResult::No);
        });
        action("mnuExportAnki")->trigger();
        // The file starts with three header lines, then has one line for each word with its three
        // fields parted by tabs. The sentence is empty here, yet the tab before it stays, so each
        // row keeps three columns.
        QCOMPARE(readAll(target),
            answer == MsgResult::Yes ? QByteArray("#separator:tab\n#html:false\n#columns:"
                                                  "Word\tDefinition\tSentence\n"
                                                  "cat\ta small animal\t\n")
                                     : QByteArray("old bytes"));
    }

    void failuresNameTheFileAndKeepTheDialog_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<VocabEntry>("entry");
        QTest::addColumn<QString>("message"); // %1: the target
        QTest::newRow("folder missing") << "no/such/folder/w.kvtml" << VocabEntry{"cat", "", ""}
                                        << "Cannot write the KDE vocabulary file \"%1\": No such file or "
                                           "directory.";
        // XML 1.0 has no way to write U+0007, not even as a character reference, so the export
        // must stop and name the word and field instead of leaving the character out.
        QTest::newRow("a character XML cannot carry")
            << "w.kvtml" << VocabEntry{"bell", "ring\x07", ""}
            << "Cannot write the KDE vocabulary file \"%1\": the definition of "
               "word 1 (\"bell\") holds the character "
               "U+0007, which a KDE vocabulary file cannot store; change it and "
               "try again.";
        // This target is the file set as LoadedFileName below; exporting over it would replace the
        // user's list with another format.
        QTest::newRow("the open list's own file")
            << "mine.vcb" << VocabEntry{"cat", "", ""} << "%1 file is currently in use.";
    }
    void failuresNameTheFileAndKeepTheDialog()
    {
        QFETCH(QString, target);
        QFETCH(VocabEntry, entry);
        QFETCH(QString, message);
        fill({entry});
        // The list file holds the same entry as the list in memory, and its bytes are kept to show
        // afterwards that no failed export touched it.
        writeList(path("mine.vcb"), {entry});
        m().LoadedFileName = path("mine.vcb");
        const QByteArray listBytes = readAll(path("mine.vcb"));
        tk->expectModal("dlgExport", [&](QDialog &dlg) {
            in<QLineEdit>(dlg, "txtFilename")->setText(path(target));
            tk->expectMessage(message.arg(path(target)), MsgResult::OK, MsgButtons::OK);
            in<QPushButton>(dlg, "cmdOk")->click();
            QVERIFY(dlg.isVisible());
            // The failure leaves the dialog open, so the test has to close it with Cancel.
            in<QPushButton>(dlg, "cmdCancel")->click();
        });
        action("mnuExportKvtml")->trigger();
        // No export file, whole or partial, may be left beside the list.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"mine.vcb"});
        QCOMPARE(readAll(path("mine.vcb")), listBytes);
    }

    // The one atomic write: a disk that fills up leaves the old file whole.
    void aFailedWriteLeavesTheOldFile_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("KDE vocabulary") << "mnuExportKvtml" << "w.kvtml"
                                        << "Cannot write the KDE vocabulary file \"%1\": No space left on device.";
        QTest::newRow("text for Anki") << "mnuExportAnki" << "w.txt"
                                       << "Cannot write the text file \"%1\": No space left on device.";
    }
    void aFailedWriteLeavesTheOldFile()
    {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Only write is replaced; the other system calls keep the behaviour of the base class. The
        // failure thus comes after the export has begun, and ENOSPC supplies the "No space left on
        // device" in the message.
        struct FullDisk : wholefile::SystemCalls {
            ssize_t write(int, const void *, size_t) override
            {
                errno = ENOSPC;
                return -1;
            }
        } full;
        fill({{"cat", "a small animal", ""}});
        const QString target = path(name);
        writeBytes(target, "old bytes");
        tk->expectModal("dlgExport", [&](QDialog &dlg) {
            in<QLineEdit>(dlg, "txtFilename")->setText(target);
            tk->expectMessage(target + " already exists.\nDo you want to replace it?", MsgResult::Yes, MsgButtons::YesNo);
            tk->expectMessage(message.arg(target), MsgResult::OK, MsgButtons::OK);
            // The full disk is in place just for the click. The real calls go back before the
            // check below, because a failing QVERIFY returns at once and would leave later tests
            // with a pointer to a local object that is gone.
            wholefile::SystemCalls *real = wholefile::setSystemCalls(&full);
            in<QPushButton>(dlg, "cmdOk")->click();
            wholefile::setSystemCalls(real);
            QVERIFY(dlg.isVisible());
        });
        action(qPrintable(item))->trigger();
        // Not only must the old bytes survive, the folder must hold no other file either, such as
        // a half-written one.
        QCOMPARE(readAll(target), QByteArray("old bytes"));
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{name});
    }

    void anEmptyListIsNotExported_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("KDE vocabulary") << "mnuExportKvtml";
        QTest::newRow("text for Anki") << "mnuExportAnki";
    }
    void anEmptyListIsNotExported()
    {
        QFETCH(QString, item);
        // No export dialog is announced: with no words in the list the message must come in its
        // place, for both kinds.
        tk->expectMessage("Cannot export: Your current wordlist is empty", MsgResult::OK, MsgButtons::OK);
        action(qPrintable(item))->trigger();
    }
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
JUMBLIX_TEST_MAIN(tst_OtherPrograms)
#include "tst_otherprograms.moc"
