/*
 * Each test writes a file to import, announces the dialogs and messages it expects, triggers the
 * import and then compares the word list, the grid and the changed state with what should have
 * come of it. The announcements must come before the trigger, because the import shows its dialogs
 * and finishes while the menu action runs. Handlers that answer the duplicate dialog note its
 * question in a member that is emptied before every test row. One test calls the import function
 * directly instead of going through the menu. Several tests come as pairs, where a _data function
 * supplies rows of input and expected result and the function of the same name runs once per row.
 */
#include "difbuilder.h"
#include "importkinds.h"
#include "testmain.h"
#include "textfile.h"
#include "transferfixture.h"
#include "wholefile.h"

#include <QPlainTextEdit>

// Import through the File menu: list, DIF, text and CSV files, the duplicate
// dialog's answers, the limits, damaged files and the counting messages.
class tst_Import : public QObject, TransferFixture {
    Q_OBJECT

    // What each duplicate dialog showed: the question and the frame caption.
    QStringList asked;

    // The file the import dialog returns; announce it before what the import asks.
    void choose(const QString &p) { tk->expectOpenDialog(p); }
    // Returns when the import is over, so callers can compare results on the next line. What is
    // announced after this call comes too late for the import.
    void runImport() { action("mnuImport")->trigger(); }
    // The next duplicate dialog: its question is noted, then button is clicked
    // (or the close box used when button is "close", Escape pressed for "escape").
    void answer(const QString &button)
    {
        // The handler runs later, inside runImport(), when this call has long returned. That is
        // why button is captured by value; a reference would point to an argument that is gone.
        tk->expectModal("dlgWordExist", [this, button](QDialog &dlg) {
            // The text is read before the click, since the click ends the dialog.
            asked << in<QLabel>(dlg, "lblWordExist")->text();
            if (button == "close")
                dlg.close();
            else if (button == "escape")
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else
                in<QPushButton>(dlg, qPrintable(button))->click();
        });
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees the list of another.
    void init()
    {
        // The test object lives through all rows. Without this, asked.value(0) would still give
        // the question of an earlier row.
        asked.clear();
        startWithFolder();
    }
    void cleanup()
    {
        // The fixture is wound up before the check, because a failing QVERIFY2 returns at once.
        // The problems are joined so that one failure reports them all.
        const QStringList problems = finishWithFolder();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void eachAnswerOfTheDuplicateDialog_data()
    {
        // The number of answers also states how many dialogs may appear: one answer for a "to all"
        // button means that the second duplicate, Dog, must pass without a question.
        QTest::addColumn<QStringList>("answers"); // one per dialog shown
        QTest::addColumn<QStringList>("words");   // the list afterwards
        QTest::addColumn<int>("added");
        // The list holds cat and dog; the file brings cat, emu, Dog, fox.
        QTest::newRow("Yes") << QStringList{"cmdYes", "cmdYes"}
                             << QStringList{"cat", "dog", "cat", "emu", "Dog", "fox"} << 4;
        // cat and Dog are refused and emu and fox come in without a question, so the count is 2
        // and the list grows from 2 to 4.
        QTest::newRow("No") << QStringList{"cmdNo", "cmdNo"} << QStringList{"cat", "dog", "emu", "fox"} << 2;
        QTest::newRow("Yes To All") << QStringList{"cmdYesToAll"}
                                    << QStringList{"cat", "dog", "cat", "emu", "Dog", "fox"} << 4;
        QTest::newRow("No To All") << QStringList{"cmdNoToAll"} << QStringList{"cat", "dog", "emu", "fox"} << 2;
        // The first incoming word is already a duplicate, so nothing has been added when Abort is
        // clicked. The count message still appears, with 0.
        QTest::newRow("Abort") << QStringList{"cmdAbort"} << QStringList{"cat", "dog"} << 0;
        QTest::newRow("close box is No") << QStringList{"close", "close"} << QStringList{"cat", "dog", "emu", "fox"}
                                         << 2;
        QTest::newRow("Escape is No") << QStringList{"escape", "escape"} << QStringList{"cat", "dog", "emu", "fox"}
                                      << 2;
        // Shows that an answer holds for one word only: cat is added a second time, Dog is
        // refused, and 3 of the 4 words come in.
        QTest::newRow("Yes, then No") << QStringList{"cmdYes", "cmdNo"}
                                      << QStringList{"cat", "dog", "cat", "emu", "fox"} << 3;
    }
    void eachAnswerOfTheDuplicateDialog()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, words);
        QFETCH(int, added);
        addToList({"cat", "dog"});
        list().setCurrentWord(1); // the page shown after the import starts here
        // Cleared after the list is filled, so that the flag checked at the end tells of the
        // import alone.
        m().ListChanged = false;
        // The order matters: cat is asked about first and Dog second, which the checks of asked
        // rely on. Dog differs from the list's dog in case, so it also tests matching without
        // regard to case.
        writeList(path("in.vcb"), entriesOf({"cat", "emu", "Dog", "fox"}));
        choose(path("in.vcb"));
        for (const QString &a : answers)
            answer(a);
        tk->expectMessage(QStringLiteral(" %1 words imported").arg(added), MsgResult::OK, MsgButtons::OK);
        runImport();

        QCOMPARE(listWords(), words);
        // The question shows the word as the list holds it, also for a case-only match.
        QCOMPARE(asked.value(0), QString("'cat' already exist. Add anyway?"));
        // Rows with a single answer have no second question to compare.
        if (asked.size() > 1)
            QCOMPARE(asked.value(1), QString("'dog' already exist. Add anyway?"));
        // Nothing added, nothing changed: the list keeps its saved state.
        QCOMPARE(m().ListChanged, added > 0);
        QCOMPARE(action("mnuSave")->isEnabled(), added > 0);
        QCOMPARE(shownPositions().size(), words.size());
        // The list is short enough to fit on one page, so the page starts at word 1 and shows as
        // many rows as there are words.
        QCOMPARE(shownPositions().first(), 1);
        QCOMPARE(list().CurrentWord(), qint16(1));
        QCOMPARE(grid()->gridRow(), 0);
    }

    void dialogShowsBothEntries()
    {
        // Six words come first so that Cat stands at position 7, the number the frame caption must
        // show.
        addToList({"a", "b", "c", "d", "e", "f"});
        list().AddVocab("Cat", "a small animal", "The cat sleeps.");
        // The two entries differ in all three fields, the word by its case alone, so a box filled
        // from the wrong side would be noticed.
        writeList(path("in.vcb"), {VocabEntry{"CAT", "a feline", "Cats purr."}});
        choose(path("in.vcb"));
        tk->expectModal("dlgWordExist", [this](QDialog &dlg) {
            QCOMPARE(dlg.windowTitle(), QString("Word already existed"));
            QCOMPARE(in<QGroupBox>(dlg, "frmCurWord")->title(), QString("Word in current wordlist:  7"));
            QCOMPARE(in<QGroupBox>(dlg, "Frame2")->title(), QString("Add this word to current wordlist"));
            QCOMPARE(in<QLineEdit>(dlg, "txtCurWord")->text(), QString("Cat"));
            QCOMPARE(in<QPlainTextEdit>(dlg, "txtCurDef")->toPlainText(), QString("a small animal"));
            QCOMPARE(in<QPlainTextEdit>(dlg, "txtCurSen")->toPlainText(), QString("The cat sleeps."));
            QCOMPARE(in<QLineEdit>(dlg, "txtImportWord")->text(), QString("CAT"));
            QCOMPARE(in<QPlainTextEdit>(dlg, "txtImportDef")->toPlainText(), QString("a feline"));
            QCOMPARE(in<QPlainTextEdit>(dlg, "txtImportSen")->toPlainText(), QString("Cats purr."));
            for (const char *box : {"txtCurWord", "txtImportWord"})
                QVERIFY(in<QLineEdit>(dlg, box)->isReadOnly());
            for (const char *box : {"txtCurDef", "txtCurSen", "txtImportDef", "txtImportSen"})
                QVERIFY(in<QPlainTextEdit>(dlg, box)->isReadOnly());
            // Before Allow Modify is clicked the boxes are read-only and Update is off;
            // updateCorrectsTheListEntry covers the state after the click.
            QVERIFY(in<QPushButton>(dlg, "cmdAllowModify")->isEnabled());
            QVERIFY(!in<QPushButton>(dlg, "cmdUpdate")->isEnabled());
            const QStringList captions{in<QPushButton>(dlg, "cmdYes")->text(), in<QPushButton>(dlg, "cmdNo")->text(),
                                       in<QPushButton>(dlg, "cmdYesToAll")->text(),
                                       in<QPushButton>(dlg, "cmdNoToAll")->text(), in<QPushButton>(dlg, "cmdAbort")->text(),
                                       in<QPushButton>(dlg, "cmdAllowModify")->text(),
                                       in<QPushButton>(dlg, "cmdUpdate")->text()};
            QCOMPARE(captions, (QStringList{"&Yes", "&No", "Y&es To All", "N&o To All", "&Abort", "Allow Modify",
                                            "Update changes"}));
            // Ends the dialog without adding the word, hence the 0 in the message announced below.
            in<QPushButton>(dlg, "cmdNo")->click();
        });
        tk->expectMessage(" 0 words imported");
        runImport();
    }

    // A list file in other scripts brings its words exactly; duplicates are found
    // however a word is composed or cased, and the dialog shows both as they are.
    void duplicatesInOtherScripts()
    {
        // The first word is written as e plus a combining accent, while the file brings the single
        // character É. The second ends in the final form of sigma, which shares its capital with
        // the ordinary form. The third begins with a dotted capital I.
        const QStringList own = {QStringLiteral("e\u0301cole"), QStringLiteral("Σοφός"), QStringLiteral("İstanbul"),
                                 QStringLiteral("кот"), QStringLiteral("ספר")};
        addToList(own);
        // The first five stand in the same order as their matches in own, because the pairs are
        // compared by index further down. The Hebrew word has no case and is simply equal. The
        // sixth has no match and is the one word imported.
        const QStringList brought = {QStringLiteral("École"), QStringLiteral("ΣΟΦΌΣ"), QStringLiteral("istanbul"),
                                     QStringLiteral("КОТ"), QStringLiteral("ספר"), QStringLiteral("γάτα")};
        writeList(path("in.vcb"), entriesOf(brought));
        choose(path("in.vcb"));
        QStringList shownPairs;
        for (int i = 0; i < 5; ++i) {
            // The handlers run during runImport(), after the loop is over. They capture by
            // reference, so they must not use i, whose life has ended by then; asked and
            // shownPairs still exist.
            tk->expectModal("dlgWordExist", [&](QDialog &dlg) {
                asked << in<QLabel>(dlg, "lblWordExist")->text();
                shownPairs << in<QLineEdit>(dlg, "txtCurWord")->text() + " / " + in<QLineEdit>(dlg, "txtImportWord")->text();
                in<QPushButton>(dlg, "cmdNo")->click();
            });
        }
        tk->expectMessage(" 1 words imported", MsgResult::OK, MsgButtons::OK);
        runImport();
        // The list's own words keep their spelling, the combining accent included, and the new
        // word goes to the end.
        QCOMPARE(listWords(), own + QStringList{QStringLiteral("γάτα")});
        QStringList questions, pairs;
        for (int i = 0; i < 5; ++i) {
            // The question quotes the word as the list has it, not as the file does: 'кот' for the
            // incoming КОТ.
            questions << QStringLiteral("'%1' already exist. Add anyway?").arg(own[i]);
            pairs << own[i] + " / " + brought[i];
        }
        QCOMPARE(asked, questions);
        QCOMPARE(shownPairs, pairs);
    }

    void damagedTrailerIsImportedFromTheRecords()
    {
        QByteArray bytes;
        QString reason;
        QVERIFY(listfile::serialize(entriesOf({QStringLiteral("γάτα")}), bytes, reason));
        // Flipping the lowest bit changes the byte whatever its value was, so the checksum can't
        // match by chance. The records themselves stay as they were written.
        bytes[bytes.size() - 12] = char(bytes[bytes.size() - 12] ^ 1); // the checksum
        writeBytes(path("in.vcb"), bytes);
        choose(path("in.vcb"));
        // The damage is reported and the import goes on, so two messages follow each other: this
        // one and the count.
        tk->expectMessage(listfile::damagedTrailerMessage(path("in.vcb")), MsgResult::OK, MsgButtons::OK);
        tk->expectMessage(" 1 words imported", MsgResult::OK, MsgButtons::OK);
        runImport();
        // The word taken from the records has one question mark for each of its four Greek
        // letters; the exact spelling is lost along with the trailer.
        QCOMPARE(listWords(), QStringList{"????"});
    }

    void updateCorrectsTheListEntry_data()
    {
        // The button is kept as an int and turned back into a MsgResult where it is used.
        QTest::addColumn<int>("confirm");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("Update, then No") << int(MsgResult::OK) << "cmdNo" << QStringList{"kitten", "emu"};
        // After the update the list holds kitten, so the incoming cat no longer matches anything.
        // The question has been asked already, though, and Yes adds the word: kitten, cat, emu.
        QTest::newRow("Update, then Yes adds even without a match")
            << int(MsgResult::OK) << "cmdYes" << QStringList{"kitten", "cat", "emu"};
        // Refusing the confirmation leaves cat in the list. No then skips the incoming cat, and
        // emu is still added.
        QTest::newRow("Update cancelled") << int(MsgResult::Cancel) << "cmdNo" << QStringList{"cat", "emu"};
    }
    void updateCorrectsTheListEntry()
    {
        QFETCH(int, confirm);
        QFETCH(QString, then);
        QFETCH(QStringList, words);
        list().AddVocab("cat", "a small animal", "The cat sleeps.");
        m().ListChanged = false;
        writeList(path("in.vcb"), entriesOf({"cat", "emu"}));
        choose(path("in.vcb"));
        tk->expectModal("dlgWordExist", [&](QDialog &dlg) {
            auto *word = in<QLineEdit>(dlg, "txtCurWord");
            in<QPushButton>(dlg, "cmdAllowModify")->click();
            QVERIFY(!word->isReadOnly() && !in<QPlainTextEdit>(dlg, "txtCurSen")->isReadOnly());
            QVERIFY(!in<QPushButton>(dlg, "cmdAllowModify")->isEnabled());
            QVERIFY(in<QPushButton>(dlg, "cmdUpdate")->isEnabled());
            // The spaces around the word, and those around the definition below, show whether the
            // text was stored: an update trims them in the list and in the box, while a cancelled
            // one leaves the box as typed.
            word->setText("  kitten  ");
            in<QPlainTextEdit>(dlg, "txtCurDef")->setPlainText(" a young cat\n");
            in<QPushButton>(dlg, "cmdUpdate")->click();
            // The dialog stays open and editable for a further change, and
            // shows what the list holds now.
            QVERIFY(dlg.isVisible());
            const bool stored = MsgResult(confirm) == MsgResult::OK;
            QCOMPARE(word->text(), stored ? QString("kitten") : QString("  kitten  "));
            QCOMPARE(in<QPlainTextEdit>(dlg, "txtCurDef")->toPlainText(),
                     stored ? QString("a young cat") : QString(" a young cat\n"));
            QVERIFY(!word->isReadOnly() && in<QPushButton>(dlg, "cmdUpdate")->isEnabled());
            in<QPushButton>(dlg, qPrintable(then))->click();
        });
        // This question comes up while the duplicate dialog is still open, from the click on
        // Update inside the handler above.
        tk->expectMessage("Are you sure you want to change the content of this word?", MsgResult(confirm),
                          MsgButtons::OKCancel);
        // The list started with one entry, so the words beyond it were imported: 3 - 1 = 2 for the
        // Yes row, 2 - 1 = 1 for the others.
        tk->expectMessage(QStringLiteral(" %1 words imported").arg(words.size() - 1));
        runImport();
        QCOMPARE(listWords(), words);
        const bool updated = MsgResult(confirm) == MsgResult::OK;
        QCOMPARE(list().entries().at(0).Definition, updated ? QString("a young cat") : QString("a small animal"));
        // Sentence untouched by the user, but stored from its box all the same.
        QCOMPARE(list().entries().at(0).Sentence, QString("The cat sleeps."));
        // Holds for the cancelled row too, because emu was added there.
        QVERIFY(m().ListChanged);
        QVERIFY(action("mnuSave")->isEnabled());
    }

    void wordsAddedEarlierCountAsDuplicates()
    {
        // Three records of one cell, read into an empty list. cat and emu are added, and CAT then
        // meets the cat that this same import brought, so there is one question and the count is
        // 2.
        writeBytes(path("in.dif"), difFile(3, 1, {{"cat"}, {"emu"}, {"CAT"}}));
        choose(path("in.dif"));
        answer("cmdNo");
        tk->expectMessage(" 2 words added", MsgResult::OK, MsgButtons::OK);
        runImport();
        QCOMPARE(asked, QStringList{"'cat' already exist. Add anyway?"});
        QCOMPARE(listWords(), (QStringList{"cat", "emu"}));
    }

    void emptyWordSkippedInListFileButImportedFromDif()
    {
        // The entry without a word is dropped without a message, although it has a definition, and
        // the count covers only cat.
        writeList(path("in.vcb"), {VocabEntry{"", "no word", ""}, VocabEntry{"cat", "", ""}});
        choose(path("in.vcb"));
        tk->expectMessage(" 1 words imported");
        runImport();
        QCOMPARE(listWords(), QStringList{"cat"});

        // From a DIF file the same kind of entry is kept and counted, and it goes to the end of
        // the list.
        writeBytes(path("in.dif"), difFile(1, 3, {{"", "no word", "s"}}));
        choose(path("in.dif"));
        tk->expectMessage(" 1 words added");
        runImport();
        QCOMPARE(list().entries().last(), (VocabEntry{"", "no word", "s"}));
    }

    void difCellCountsAndEmptyFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<VocabEntry>>("entries");
        QTest::newRow("3 cells") << difFile(1, 3, {{"cat", "a small animal", "The cat sleeps."}})
                                 << QList<VocabEntry>{{"cat", "a small animal", "The cat sleeps."}};
        // Cells the file doesn't have become empty texts: two cells leave the sentence empty, one
        // cell leaves the definition empty as well.
        QTest::newRow("2 cells") << difFile(1, 2, {{"cat", "a small animal"}})
                                 << QList<VocabEntry>{{"cat", "a small animal", ""}};
        QTest::newRow("1 cell") << difFile(1, 1, {{"cat"}}) << QList<VocabEntry>{{"cat", "", ""}};
        // A record is present, but the record count in the header is 0 and is followed, so nothing
        // comes in.
        QTest::newRow("line 5 holds 0") << difFile(0, 1, {{"cat"}}) << QList<VocabEntry>{};
        // The opposite case: the header promises one record and the data ends at once. That is no
        // error; the message reports 0 words.
        QTest::newRow("no record") << difFile(1, 3, {}) << QList<VocabEntry>{};
    }
    void difCellCountsAndEmptyFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<VocabEntry>, entries);
        writeBytes(path("in.dif"), file);
        choose(path("in.dif"));
        tk->expectMessage(QStringLiteral(" %1 words added").arg(entries.size()));
        runImport();
        QCOMPARE(list().entries(), entries);
    }

    void spreadsheetFilesImport_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("message");
        QTest::newRow("Calc DIF, Windows-1252") << "calc-1252.dif" << " 4 words added";
        QTest::newRow("Gnumeric DIF, UTF-8") << "gnumeric.dif" << " 4 words added";
        QTest::newRow("Calc CSV") << "calc.csv" << " 4 words added";
        QTest::newRow("Gnumeric CSV") << "gnumeric.csv" << " 4 words added";
    }
    void spreadsheetFilesImport()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, message);
        // A folder with a dot and an extension in capitals still tell the kind.
        const QString p = path("my.lists/WORDS." + QFileInfo(fixture).suffix().toUpper());
        // The fixture's bytes go under the new name, so calc-1252.dif is imported as
        // my.lists/WORDS.DIF.
        writeBytes(p, readAll(QFINDTESTDATA("fixtures/" + fixture)));
        choose(p);
        tk->expectMessage(message);
        runImport();
        // The four fixtures must give the same entries, whatever their format or encoding. Between
        // them the texts cover an accented letter, a comma, quotes and a line break inside a cell,
        // and a number that arrives as the text 7.
        const QList<VocabEntry> expected{
            {"cat", "a small animal", "The cat sleeps."},
            {QStringLiteral("café"), "a place, for coffee", "He said \"hello\"."},
            {"verse", "first line\nsecond line", ""},
            {"seven", "7", "Seven days."},
        };
        QCOMPARE(list().entries(), expected);
        QCOMPARE(grid()->cellText(2, 1), QStringLiteral("café"));
        // Importing doesn't make the imported file the current one: the list had no file name
        // before and has none after.
        QCOMPARE(m().CurrentFileName, QString());
        const FileDialogRequest &r = tk->openRequests.at(0);
        QCOMPARE(r.title, QString("Import words"));
        QCOMPARE(r.filter, importkinds::filter());
        QVERIFY(r.filter.startsWith("Vocab Data (*.vcb)|*.vcb|Data Interchange Format (*.dif)|*.dif|"
                                    "Text (*.txt;*.tsv)|*.txt;*.tsv|Comma-separated values (*.csv)|*.csv|"));
        QVERIFY(r.filter.endsWith("|All files (*.*)|*.*"));
        // The dialog opens without a suggested name.
        QCOMPARE(r.fileName, QString());
    }

    // Imported entries go into whichever form the list keeps (its records,
    // where a list file's come in as they stand, or strings once a text needs
    // them); edited, trimmed and saved after, the list writes exactly the file
    // of its entries. The import runs on its own, not through the window,
    // which makes every text of the list for its Undo first.
    void importedEntriesSaveAsTheirEntries_data()
    {
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QList<VocabEntry>>("brought");
        QTest::addColumn<QString>("kind");
        // Two lists, two sets of words and three file kinds are combined below into 12 rows, so
        // both forms of the list meet both sorts of incoming text.
        const QList<std::pair<const char *, QStringList>> owns{{"code page list", {"cat"}},
                                                               {"list in other scripts", {QStringLiteral("кот")}}};
        // The comma in the first definition makes the CSV branch of the test quote it. The emoji
        // lies outside the basic plane and takes two QChars, so handling texts one QChar at a time
        // could split it.
        const QList<std::pair<const char *, QList<VocabEntry>>> broughts{
            {"code page words",
             {{"Emu", QStringLiteral("a bird, café \x81"), "It runs."}, {"FOX", "", "s"}, {"owl", "d", ""}}},
            {"words in other scripts",
             {{QStringLiteral("γάτα"), "d", "s"}, {"Dog", QStringLiteral("😀"), ""}, {"owl", "d", ""}}}};
        for (const auto &[ownName, own] : owns) {
            for (const auto &[broughtName, brought] : broughts) {
                for (const char *kind : {"vcb", "csv", "txt"})
                    QTest::addRow("%s into a %s, %s", broughtName, ownName, kind) << own << brought << kind;
            }
        }
    }
    void importedEntriesSaveAsTheirEntries()
    {
        QFETCH(QStringList, own);
        QFETCH(QList<VocabEntry>, brought);
        QFETCH(QString, kind);
        list().ClearList();
        addToList(own);
        const QString file = path("in." + kind);
        if (kind == "vcb") {
            writeList(file, brought);
        } else if (kind == "csv") {
            // The word is quoted in every row and the definition only where it holds a comma. No
            // text here contains a quote, so none has to be doubled; a new test word with one
            // would need that.
            QString text;
            for (const VocabEntry &e : std::as_const(brought))
                text += QStringLiteral("\"%1\",%2,%3\r\n").arg(e.Word, e.Definition.contains(',') ? '"' + e.Definition + '"' : e.Definition, e.Sentence);
            writeBytes(file, text.toUtf8());
        } else {
            QString error;
            QVERIFY2(textfile::writeFile(file, brought, error), qPrintable(error));
        }
        // List files are reported as imported, the other kinds as added.
        tk->expectMessage(kind == "vcb" ? " 3 words imported" : " 3 words added");
        importkinds::importFile(file, w);

        // From here on every change to the list is repeated on expected, so both must be edited in
        // the same order.
        QList<VocabEntry> expected = entriesOf(own) + brought;
        // Positions in the list count from 1, so NumWords() is the last entry, the incoming owl.
        list().setCurrentWord(list().NumWords());
        list().Edit(QStringLiteral("Owl é"), "edited", "");
        expected.last() = {QStringLiteral("Owl é"), "edited", ""};
        // The second incoming word is deleted. With one own word that is position 3 in the list
        // and index 2 in expected, which counts from 0; hence + 2 here and + 1 below.
        list().setCurrentWord(static_cast<qint16>(own.size() + 2));
        list().DeleteVocab();
        expected.removeAt(own.size() + 1);
        // Each imported word is found again however it is cased.
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // A successful search also makes the word found the current one, which the next line
            // uses to check that it is the right entry.
            QVERIFY(list().Exist(expected.at(i).Word.toUpper(), 1));
            QCOMPARE(list().CurrentWord(), qint16(i + 1));
        }
        QVERIFY(list().SaveFile(path("out.vcb")));
        QByteArray bytes;
        QString reason;
        QVERIFY(listfile::serialize(expected, bytes, reason));
        // Compared byte for byte with a fresh serialization, so leftovers of the edited or deleted
        // texts in the saved file would show up.
        QCOMPARE(readAll(path("out.vcb")), bytes);
        QCOMPARE(list().entries(), expected);
    }

    void ownTextFileComesBack()
    {
        // One entry is full and one has a word only, so the way through the text file must also
        // preserve empty definitions and sentences.
        list().AddVocab("cat", "a small animal", "The cat sleeps.");
        list().AddVocab("dog", "", "");
        const QList<VocabEntry> before = list().entries();
        tk->expectSaveDialog(path("week1.txt"));
        action("mnuCreateTextFile")->trigger();

        // Emptied so that the words come from the file alone and no duplicate dialog appears.
        list().ClearList();
        choose(path("week1.txt"));
        tk->expectMessage(" 2 words added");
        runImport();
        QCOMPARE(list().entries(), before);
    }

    void textRowsAndDuplicates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // The file begins with a UTF-8 byte order mark, which must not become part of cat. The
        // literal is split after it because the c and a of cat would otherwise be read as further
        // hex digits. The blank line and the row without a word are skipped.
        QTest::newRow("tab-separated")
            << "w.tsv" << QByteArray("\xEF\xBB\xBF" "cat\r\n\r\nemu\ta bird\r\nfox\ta fox\tIt runs.\tmore\r\n\tno word\n");
        QTest::newRow("comma-separated")
            << "w.csv" << QByteArray("cat\n\nemu,a bird\n\"fox\",\"a fox\",\"It runs.\",more\n,no word\n");
    }
    void textRowsAndDuplicates()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        addToList({"Cat"});
        writeBytes(path(name), bytes);
        choose(path(name));
        // cat matches the Cat already in the list and is added all the same, so cat, emu and fox
        // make 3.
        answer("cmdYes");
        tk->expectMessage("1 row of \"" + path(name)
                          + "\" held more than three columns; only the first three (word, definition, sentence) "
                            "were imported, the others were left out.");
        tk->expectMessage(" 3 words added");
        runImport();
        QCOMPARE(list().entries(), (QList<VocabEntry>{{"Cat", "def of Cat", "sen of Cat"},
                                                       {"cat", "", ""},
                                                       {"emu", "a bird", ""},
                                                       {"fox", "a fox", "It runs."}}));
    }

    // After an import the page and its scroll bar agree: the first new word in
    // view on a full page, or the top when nothing came in.
    void gridShowsTheFirstNewWord_data()
    {
        // The expected numbers follow from a page of at most 24 rows, as the check of the last
        // position shows.
        QTest::addColumn<int>("inList");
        QTest::addColumn<int>("shownFrom"); // where the bar stood before
        QTest::addColumn<int>("incoming");  // new words; -1: one word the list holds, answered No
        QTest::addColumn<int>("top");
        QTest::newRow("into an empty list") << 0 << 0 << 5 << 1;
        QTest::newRow("short list") << 4 << 1 << 5 << 1;
        // 40 words in all, the first new one at 31. The page starts at 19 and runs to the last
        // word, so 31 is in view.
        QTest::newRow("first new word near the end") << 30 << 5 << 10 << 19;
        // 130 words in all. Enough of them follow the first new one for the page to start right at
        // 101, and it ends at 124.
        QTest::newRow("long list, many new words") << 100 << 50 << 30 << 101;
        // The bar stood at 50 before; with nothing added the page goes back to the top.
        QTest::newRow("nothing new") << 100 << 50 << -1 << 1;
    }
    void gridShowsTheFirstNewWord()
    {
        QFETCH(int, inList);
        QFETCH(int, shownFrom);
        QFETCH(int, incoming);
        QFETCH(int, top);
        QStringList words;
        for (int i = 1; i <= inList; ++i)
            words << QStringLiteral("w%1").arg(i);
        addToList(words);
        w->FillGrid(1);
        if (shownFrom > 0)
            bar()->setValue(shownFrom);
        QStringList fresh;
        for (int i = 1; i <= incoming; ++i)
            fresh << QStringLiteral("new%1").arg(i);
        // A file with the single word w1, which the list already holds, so a duplicate dialog must
        // be answered.
        if (incoming < 0)
            fresh << "w1";
        writeList(path("in.vcb"), entriesOf(fresh));
        choose(path("in.vcb"));
        if (incoming < 0)
            answer("cmdNo");
        // The marker -1 must read as 0 words in the message.
        tk->expectMessage(QStringLiteral(" %1 words imported").arg(qMax(0, incoming)));
        runImport();
        const int n = list().NumWords();
        QCOMPARE(shownPositions().first(), top);
        // A page ends after 24 rows or at the last word, whichever comes first: for top 19 and 40
        // words that is 40, not 42.
        QCOMPARE(shownPositions().last(), qMin(n, top + 23));
        QCOMPARE(bar()->value(), top);
        if (incoming > 0)
            QVERIFY(shownPositions().contains(inList + 1));
        // The arrow above the bar brings the rows before back.
        if (top > 1) {
            bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
            QCOMPARE(shownPositions().first(), top - 1);
        }
    }

    void extraColumnsAreNotedOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("note"); // empty: none
        // The first row has four columns and the second five, so both count as wide; the third has
        // exactly three. The note gives the number of rows, not of columns left out.
        QTest::newRow("two wide rows, semicolons")
            << QByteArray("a;b;c;d\ne;f;g;h;i\nj;k;l\n") << "2 rows of";
        QTest::newRow("empty columns beyond the third leave nothing out")
            << QByteArray("a,b,c,,\nd,e,f,,\n") << "";
        QTest::newRow("three columns") << QByteArray("a,b,c\nd,e,f\n") << "";
    }
    void extraColumnsAreNotedOnce()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, note);
        writeBytes(path("w.csv"), bytes);
        choose(path("w.csv"));
        if (!note.isEmpty())
            tk->expectMessage(note + " \"" + path("w.csv")
                              + "\" held more than three columns; only the first three (word, definition, "
                                "sentence) were imported, the others were left out.");
        // The test files have one word per line, so the line count gives the expected number.
        tk->expectMessage(bytes.count('\n') == 3 ? " 3 words added" : " 2 words added");
        runImport();
        // The first three columns of each row, whatever its separator.
        QCOMPARE(list().entries().at(1).Sentence, bytes.startsWith("a,") ? QString("f") : QString("g"));
    }

    void semicolonFileImportsWhole()
    {
        // The comma in the second definition stands inside quotes and must neither split the cell
        // nor make the comma pass for the separator.
        writeBytes(path("w.csv"), "\"cat\";\"a small animal\";\"The cat sleeps.\"\r\n\"dog\";\"a pet, loyal\";\"\"\r\n");
        choose(path("w.csv"));
        tk->expectMessage(" 2 words added");
        runImport();
        QCOMPARE(list().entries(), (QList<VocabEntry>{{"cat", "a small animal", "The cat sleeps."},
                                                       {"dog", "a pet, loyal", ""}}));
    }

    // A text longer than a list file can hold comes in cut to the limit, with
    // one message, and the list can be saved whole.
    void longTextsAreCutToFit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("field"); // 0 word, 1 definition, 2 sentence
        // Nine rows: each format with the overlong text in each of the three fields.
        for (const char *name : {"in.csv", "in.txt", "in.dif"}) {
            for (int field = 0; field < 3; ++field)
                QTest::addRow("%s, field %d", name, field) << QString(name) << field;
        }
    }
    void longTextsAreCutToFit()
    {
        QFETCH(QString, name);
        QFETCH(int, field);
        // é is one byte in Windows-1252 but two in UTF-8, the encoding the file is written in. The
        // expected 65535 characters therefore show that the length is measured as the list stores
        // the text, not as the file does.
        const QString longText = QString(69999, QChar(0xE9)) + QLatin1Char('x'); // 70 000 characters, one byte each
        QStringList first{"cat", "a small animal", "The cat sleeps."};
        first[field] = longText;
        // The second row always has a sentence that is too long, so two texts are cut in every
        // case and a single message must speak for both.
        const QStringList second{"dog", "a pet", QString(70000, QLatin1Char('s'))};
        QByteArray bytes;
        if (name.endsWith(".dif")) {
            bytes = difFile(2, 3, {first, second});
            // difFile() returns Latin-1 bytes, so they are decoded as such and encoded again; each
            // é grows from one byte to two.
            bytes = QString::fromLatin1(bytes).toUtf8(); // the long texts as UTF-8, as today's spreadsheets write
        } else {
            const QString sep = name.endsWith(".csv") ? "," : "\t";
            bytes = (first.join(sep) + "\r\n" + second.join(sep) + "\r\n").toUtf8();
        }
        writeBytes(path(name), bytes);
        choose(path(name));
        tk->expectMessage("2 texts were longer than a word list file can hold (65535 bytes) and cut to that length.",
                          MsgResult::OK, MsgButtons::OK);
        tk->expectMessage(" 2 words added");
        runImport();
        QCOMPARE(list().NumWords(), qint16(2));
        const VocabEntry &e = list().entries().at(0);
        const QString texts[3] = {e.Word, e.Definition, e.Sentence};
        // Of 70 000 characters the last 4 465 are gone, the closing x among them.
        QCOMPARE(texts[field].size(), 65535);
        QCOMPARE(texts[field], longText.left(65535));
        QCOMPARE(list().entries().at(1).Sentence.size(), 65535);
        // What the list holds, a list file holds.
        writeList(path("saved.vcb"), list().entries());
        QCOMPARE(readList(path("saved.vcb")), list().entries());
    }

    void updateInTheDuplicateDialogKeepsWhatAListHolds()
    {
        list().AddVocab("cat", "a small animal", "The cat sleeps.");
        writeList(path("in.vcb"), entriesOf({"cat"}));
        choose(path("in.vcb"));
        tk->expectModal("dlgWordExist", [&](QDialog &dlg) {
            in<QPushButton>(dlg, "cmdAllowModify")->click();
            // 70 000 characters in lines of 100, which the box lays out quickly.
            in<QPlainTextEdit>(dlg, "txtCurDef")->setPlainText((QString(99, QLatin1Char('d')) + "\n").repeated(700));
            in<QPushButton>(dlg, "cmdUpdate")->click();
            // The box shows what was stored. 65535 characters are 655 lines of 100 and 35 letters
            // of the next, so the cut text ends in a letter and trimming takes nothing more away.
            QCOMPARE(in<QPlainTextEdit>(dlg, "txtCurDef")->toPlainText().size(), 65535);
            in<QPushButton>(dlg, "cmdNo")->click();
        });
        tk->expectMessage("Are you sure you want to change the content of this word?", MsgResult::OK,
                          MsgButtons::OKCancel);
        tk->expectMessage(" 0 words imported");
        runImport();
        QCOMPARE(list().entries().at(0).Definition.size(), 65535);
        writeList(path("saved.vcb"), list().entries());
    }

    void textsAtTheLimitStayWhole()
    {
        // Exactly 65535 bytes: no message about cut texts is announced, only the count.
        writeBytes(path("in.txt"), "w\t" + QByteArray(65535, 'd') + "\t\r\n");
        choose(path("in.txt"));
        tk->expectMessage(" 1 words added");
        runImport();
        QCOMPARE(list().entries().at(0).Definition.size(), 65535);
    }

    void listFileLimits_data()
    {
        QTest::addColumn<int>("inList");
        QTest::addColumn<int>("inFile");
        QTest::addColumn<QString>("message");
        const QString over = "Cannot import any more words. Maximum number of words= 32766";
        const QString exceed = "Cannot import words because this will exceed maximum number of words. "
                               "Maximum number of words= 32766";
        QTest::newRow("list beyond the maximum") << 32767 << 1 << over;
        // 32760 + 7 is 32767, one too many. The whole file is refused rather than the first six
        // words taken.
        QTest::newRow("together beyond it") << 32760 << 7 << exceed;
        // 32760 + 6 is 32766, exactly the maximum, and everything comes in.
        QTest::newRow("exactly full") << 32760 << 6 << " 6 words imported";
    }
    void listFileLimits()
    {
        QFETCH(int, inList);
        QFETCH(int, inFile);
        QFETCH(QString, message);
        // A list file may hold one word more than a list takes by adding.
        QList<VocabEntry> big;
        for (int i = 0; i < inList; ++i)
            big << VocabEntry{QStringLiteral("w%1").arg(i), {}, {}};
        writeList(path("big.vcb"), big);
        // OpenFile() reads the file named here, so the name must be set first.
        m().CurrentFileName = path("big.vcb");
        QVERIFY(list().OpenFile());
        QList<VocabEntry> incoming;
        for (int i = 0; i < inFile; ++i)
            incoming << VocabEntry{QStringLiteral("new%1").arg(i), {}, {}};
        writeList(path("in.vcb"), incoming);
        choose(path("in.vcb"));
        tk->expectMessage(message);
        runImport();
        // Either all the words come in or none: a refused import leaves the count where it was.
        QCOMPARE(int(list().NumWords()), message.startsWith("Cannot") ? inList : inList + inFile);
        QCOMPARE(m().CurrentFileName, path("big.vcb"));
    }

    void difStopsOnceTheListIsFull()
    {
        // Leaves room for two words.
        for (int i = 0; i < MaxWords - 2; ++i)
            list().AddVocab(QStringLiteral("w%1").arg(i), {}, {});
        // a and b fill the list, c brings the message that it is full, and d and e must not repeat
        // it. Unlike a list file, which is refused whole, a DIF file keeps what fitted.
        writeBytes(path("in.dif"), difFile(5, 1, {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}}));
        // One message when the list is full, not one for every further row.
        choose(path("in.dif"));
        tk->expectMessage("Cannot add any more words. Maximum number of words=  32766");
        tk->expectMessage(" 2 words added");
        runImport();
        QCOMPARE(list().NumWords(), MaxWords);
        QCOMPARE(list().entries().last().Word, QString("b"));
    }

    void filesThatCannotBeImported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // "-": no file
        QTest::addColumn<QString>("message");  // %1: the path
        // The length is given because the bytes contain zeros; without it the array would end at
        // the first one.
        QTest::newRow("damaged list file")
            << "bad.vcb" << QByteArray("\x05\x00\x03\x00" "cat", 7) << "(list error) No words were imported.";
        QTest::newRow("missing list file")
            << "gone.vcb" << QByteArray("-") << "(list error) No words were imported.";
        const QByteArray good = difFile(2, 3, {{"cat", "a", "b"}, {"dog", "c", "d"}});
        QTest::newRow("DIF ending inside a record")
            << "cut.dif" << good.left(good.indexOf("\"d\""))
            << "Cannot import \"%1\": the record that starts on line 22 ends before its 3 cells. "
               "No words were imported.";
        QTest::newRow("DIF too short") << "short.dif" << QByteArray("TABLE\r\n0,1\r\n")
                                       << "Cannot import \"%1\": it has only 2 lines, too few for a Data "
                                          "Interchange Format file. No words were imported.";
        QTest::newRow("binary text file") << "x.txt" << QByteArray("c\0a\0t\0", 6)
                                          << "Cannot import \"%1\": it is not a plain text file (save it as text "
                                             "in UTF-8 or Windows-1252). No words were imported.";
        QTest::newRow("missing CSV file") << "gone.csv" << QByteArray("-")
                                          << "Cannot import \"%1\": (read error). No words were imported.";
        // The file exists and is refused for its extension alone. This message gives the bare file
        // name, not the path.
        QTest::newRow("other kind") << "words.xls" << QByteArray("x")
                                    << "\"words.xls\" cannot be imported: words are imported from word lists (.vcb), "
                                       "Data Interchange Format files (.dif), text files (.txt, .tsv), "
                                       "comma-separated values (.csv) and KDE vocabulary files (.kvtml).";
    }
    void filesThatCannotBeImported()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        addToList({"keep"});
        m().ListChanged = false;
        // With - nothing is written, and the import meets a path that doesn't exist.
        if (bytes != "-")
            writeBytes(path(name), bytes);
        choose(path(name));
        // Reasons that come from the file readers underneath are taken from them.
        QList<VocabEntry> entries;
        QByteArray content;
        QString error;
        // The reader is run on the same file to get its own wording, which must happen after the
        // file is written. If it succeeded, the placeholder would stay and the message would not
        // match.
        if (message.contains("(list error)") && !listfile::readFile(path(name), entries, error))
            message.replace("(list error)", error);
        if (message.contains("(read error)") && !wholefile::read(path(name), 1 << 20, content, error))
            message.replace("(read error)", error);
        // Some rows have no %1, and QString::arg() warns when there is nothing to replace.
        if (message.contains("%1"))
            message = message.arg(path(name));
        tk->expectMessage(message, MsgResult::OK, MsgButtons::OK);
        runImport();
        // A failed import leaves the words, the changed flag and the page as they were.
        QCOMPARE(listWords(), QStringList{"keep"});
        QVERIFY(!m().ListChanged);
        QCOMPARE(shownPositions(), QList<int>{1});
    }

    void cancelledDialogDoesNothing()
    {
        addToList({"keep"});
        list().setCurrentWord(1);
        // An empty path is what the dialog returns when it is cancelled.
        choose(QString());
        runImport();
        QCOMPARE(listWords(), QStringList{"keep"});
        // Not even a count of 0 words is shown.
        QVERIFY(tk->messages.isEmpty());
    }
};

JUMBLIX_TEST_MAIN(tst_Import)
#include "tst_import.moc"
