#include "importkinds.h"
#include "listfile.h"
#include "mainwindowfixture.h"
#include "startfile.h"
#include "testmain.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

// Files that come from the desktop: the start's own file (a path or a URI),
// one another start hands over, one dropped onto the window.
class tst_frmMainDesktop : public QObject, MainWindowFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    using From = frmMain::FileFrom;

    const QString kEnd = "End current lesson?";
    const QString kSaveChanges = "Do you want to save changes?";

    QString path(const QString &name) const { return dir->filePath(name); }
    void writeList(const QString &name, std::initializer_list<const char *> ws)
    {
        QList<VocabEntry> entries;
        for (const char *wd : ws)
            entries << VocabEntry{wd, QStringLiteral("def of %1").arg(wd), QString()};
        QString error;
        QVERIFY2(listfile::writeFile(path(name), entries, error), qPrintable(error));
    }
    void writeBytes(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QStringList wordsOf(const cVocabList &l)
    {
        QStringList out;
        for (const VocabEntry &e : l.entries())
            out << e.Word;
        return out;
    }
    // What opening the list at p says when it cannot be read.
    static QString openError(const QString &p)
    {
        QList<VocabEntry> ignored;
        QString error;
        return listfile::readFile(p, ignored, error) ? QStringLiteral("(it opens)") : error;
    }
    // Hands the file to the window and lets it take it.
    void give(const QString &p, From from)
    {
        w->openGivenFile(p, from);
        QTest::qWait(30);
    }
    // A list with unsaved changes: week1.vcb opened, then "c" added.
    void changedList()
    {
        writeList("week1.vcb", {"a", "b"});
        give(path("week1.vcb"), From::CommandLine);
        typeAndAdd("c");
        QVERIFY(m().ListChanged);
    }

    // The program's settings file, as it lies on disk.
    static QString settingsFile()
    {
        return paths::settingsFile();
    }
    // The items of File > Open Recent as the menu shows them when opened.
    QStringList recentItems() const
    {
        auto *menu = child<QMenu>("mnuOpenRecent");
        Q_EMIT menu->aboutToShow();
        QStringList out;
        for (QAction *a : menu->actions())
            out << a->text();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QSettings(paths::settingsFile(), QSettings::IniFormat).clear();
        start();
    }
    void cleanup()
    {
        const QStringList problems = finish();
        dir.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The start's file, named as a path or as a URI, opens without a question.
    void startOpensTheListItIsGiven_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("path") << "my lists/week1.vcb";
        QTest::newRow("uri") << "file://%1/my%20lists/week1.vcb";
        QTest::newRow("localhost uri") << "file://localhost%1/my%20lists/week1.vcb";
    }
    void startOpensTheListItIsGiven()
    {
        QFETCH(QString, argument);
        QVERIFY(QDir(dir->path()).mkpath("my lists"));
        writeList("my lists/week1.vcb", {"alpha", "beta"});
        if (argument.contains("%1"))
            argument = argument.arg(dir->path());
        else
            QDir::setCurrent(dir->path());
        QString error;
        const QString local = startfile::localPath(argument, error);
        QCOMPARE(local, path("my lists/week1.vcb"));
        QVERIFY(error.isEmpty());

        give(local, From::CommandLine);
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week1.vcb"));
        QCOMPARE(wordsOf(list()), (QStringList{"alpha", "beta"}));
        QCOMPARE(m().CurrentFileName, path("my lists/week1.vcb"));
        QCOMPARE(m().LoadedFileName, path("my lists/week1.vcb"));
        QCOMPARE(grid()->cellText(2, 1), QString("beta"));
        QVERIFY(button("cmdPlayScramble")->isEnabled());
        QVERIFY(!txtWord()->isEnabled()); // idle, as after File > Open
        QVERIFY(!m().ListChanged);
    }

    // A list that cannot be read is reported as File > Open reports it; the
    // window stays untitled and empty.
    void startWithAnUnreadableListSaysWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // null: no such file
        QTest::newRow("missing") << "gone.vcb" << QByteArray();
        QTest::newRow("damaged") << "cut.vcb" << QByteArray("\x03\x00\x05\x00tig", 7);
        QTest::newRow("not a list") << "notes.vcb" << QByteArray("just some text\n");
    }
    void startWithAnUnreadableListSaysWhy()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        if (!bytes.isNull())
            writeBytes(name, bytes);
        tk->expectMessage(openError(path(name)), MsgResult::OK, MsgButtons::OK);
        give(path(name), From::CommandLine);
        QVERIFY(openError(path(name)).startsWith("Cannot open the word list"));
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: (Untitled)"));
        QCOMPARE(list().NumWords(), qint16(0));
        QVERIFY(m().CurrentFileName.isEmpty());
        QVERIFY(m().LoadedFileName.isEmpty());
    }

    void argumentThatIsNoLocalFileIsRefused_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("web address") << "https://example.org/week1.vcb";
        QTest::newRow("other host") << "file://server/lists/week1.vcb";
        QTest::newRow("empty") << "";
    }
    void argumentThatIsNoLocalFileIsRefused()
    {
        QFETCH(QString, argument);
        QString error;
        QVERIFY(startfile::localPath(argument, error).isEmpty());
        QVERIFY(!error.isEmpty());
        if (!argument.isEmpty())
            QVERIFY(error.contains(argument));
    }

    // A name with a colon is a file's name, not an address.
    void nameWithAColonIsAFile()
    {
        QDir::setCurrent(dir->path());
        writeList("a:b.vcb", {"x"});
        QString error;
        QCOMPARE(startfile::localPath("a:b.vcb", error), path("a:b.vcb"));
        QVERIFY(error.isEmpty());
    }

    // A file of another kind on the command line: an untitled list with its words.
    void startImportsAFileOfAnotherKind()
    {
        writeBytes("words.csv", "cat,a pet,The cat sleeps.\ndog,another pet,\n");
        tk->expectMessage(" 2 words added", MsgResult::OK, MsgButtons::OK);
        give(path("words.csv"), From::CommandLine);
        QCOMPARE(wordsOf(list()), (QStringList{"cat", "dog"}));
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: (Untitled)"));
        QVERIFY(m().CurrentFileName.isEmpty());
        QCOMPARE(grid()->cellText(1, 2), QString("a pet"));
        QVERIFY(m().ListChanged); // the words are in no list file yet
    }

    void startWithAFileOfNoKnownKindSaysSo()
    {
        writeBytes("picture.png", "\x89PNG");
        tk->expectMessage(importkinds::unknownKindMessage(path("picture.png")), MsgResult::OK, MsgButtons::OK);
        give(path("picture.png"), From::CommandLine);
        QCOMPARE(list().NumWords(), qint16(0));
    }

    // Another start's file is opened as File > Open opens it: the lesson
    // question, then the save question; Cancel or a save that does not
    // happen keeps the list and its changes.
    void otherStartAsksAsFileOpenAsks_data()
    {
        QTest::addColumn<int>("endAnswer");
        QTest::addColumn<int>("saveAnswer"); // -1: not asked
        QTest::addColumn<bool>("opened");
        QTest::newRow("lesson kept") << int(MsgResult::Cancel) << -1 << false;
        QTest::newRow("changes discarded") << int(MsgResult::OK) << int(MsgResult::No) << true;
        QTest::newRow("changes saved") << int(MsgResult::OK) << int(MsgResult::Yes) << true;
    }
    void otherStartAsksAsFileOpenAsks()
    {
        QFETCH(int, endAnswer);
        QFETCH(int, saveAnswer);
        QFETCH(bool, opened);
        changedList();
        writeList("week2.vcb", {"x", "y", "z"});
        tk->expectMessage(kEnd, MsgResult(endAnswer), MsgButtons::OKCancel);
        if (saveAnswer >= 0)
            tk->expectMessage(kSaveChanges, MsgResult(saveAnswer), MsgButtons::YesNo);
        if (saveAnswer == int(MsgResult::Yes))
            tk->expectMessage(path("week1.vcb") + " has been saved.");
        give(path("week2.vcb"), From::OtherStart);
        QVERIFY(!tk->pending());
        if (opened) {
            QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week2.vcb"));
            QCOMPARE(wordsOf(list()), (QStringList{"x", "y", "z"}));
            QVERIFY(!m().ListChanged);
        } else {
            QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week1.vcb"));
            QCOMPARE(wordsOf(list()), (QStringList{"a", "b", "c"}));
            QVERIFY(m().ListChanged);
        }
        if (saveAnswer == int(MsgResult::Yes)) {
            QList<VocabEntry> saved;
            QString error;
            QVERIFY(listfile::readFile(path("week1.vcb"), saved, error));
            QCOMPARE(saved.size(), 3);
        }
    }

    // An untitled list's save goes through Save As; cancelling it opens nothing.
    void otherStartKeepsTheListWhenSaveAsIsCancelled()
    {
        typeAndAdd("fresh", "new word");
        writeList("week2.vcb", {"x"});
        tk->expectMessage(kEnd, MsgResult::OK);
        tk->expectMessage(kSaveChanges, MsgResult::Yes);
        tk->expectSaveDialog(QString());
        give(path("week2.vcb"), From::OtherStart);
        QCOMPARE(wordsOf(list()), QStringList{"fresh"});
        QVERIFY(m().ListChanged);
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: (Untitled)"));
    }

    // Another start's file of another kind: File > New, then its import.
    void otherStartImportsIntoANewList()
    {
        changedList();
        writeBytes("words.txt", "cat\ta pet\n");
        tk->expectMessage(kEnd, MsgResult::OK);
        tk->expectMessage(kSaveChanges, MsgResult::No, MsgButtons::YesNoCancel);
        tk->expectMessage(" 1 words added");
        give(path("words.txt"), From::OtherStart);
        QCOMPARE(wordsOf(list()), QStringList{"cat"});
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: (Untitled)"));

        tk->expectMessage(kEnd, MsgResult::Cancel);
        give(path("words.txt"), From::OtherStart);
        QCOMPARE(wordsOf(list()), QStringList{"cat"}); // New stopped: no import either
    }

    // A file arriving while a question or dialog is open waits for it to close,
    // so no command runs inside another.
    void otherStartWaitsForAnOpenDialog()
    {
        writeList("week2.vcb", {"x"});
        QDialog busy(w);
        busy.setModal(true);
        busy.show();
        QVERIFY(QTest::qWaitForWindowExposed(&busy));
        give(path("week2.vcb"), From::OtherStart);
        QTest::qWait(300);
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: (Untitled)"));
        tk->expectMessage(kEnd, MsgResult::OK);
        busy.close();
        QTRY_COMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week2.vcb"));
    }

    // Several files handed over at once are opened one after the other.
    void filesArrivingTogetherOpenInTurn()
    {
        writeList("week2.vcb", {"x"});
        writeList("week3.vcb", {"y"});
        tk->expectMessage(kEnd, MsgResult::OK);
        tk->expectMessage(kEnd, MsgResult::OK);
        w->openGivenFile(path("week2.vcb"), From::OtherStart);
        w->openGivenFile(path("week3.vcb"), From::OtherStart);
        QTRY_COMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week3.vcb"));
        QCOMPARE(wordsOf(list()), QStringList{"y"});
    }

    // A drop: a list file opens as File > Open; another kind is imported into the open list.
    void dropOpensAListAndImportsOtherKinds()
    {
        changedList();
        writeList("week2.vcb", {"x"});
        writeBytes("more.csv", "owl,a bird,\n");
        const auto drop = [this](const QString &p) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(p)});
            const QPoint at = grid()->mapTo(w, grid()->rect().center());
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &dropped);
            QVERIFY(dropped.isAccepted());
            QTest::qWait(30);
        };

        tk->expectMessage(" 1 words added");
        drop(path("more.csv"));
        QCOMPARE(wordsOf(list()), (QStringList{"a", "b", "c", "owl"}));
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week1.vcb"));

        tk->expectMessage(kEnd, MsgResult::OK);
        tk->expectMessage(kSaveChanges, MsgResult::No);
        drop(path("week2.vcb"));
        QCOMPARE(wordsOf(list()), QStringList{"x"});
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week2.vcb"));
    }

    // Each standard key runs its menu item's handler, and with it its questions.
    void standardKeysRunTheirCommands_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("asked"); // a prompt, "save dialog" or "frmPrint"
        QTest::newRow("new") << "mnuNew" << QKeySequence("Ctrl+N") << kEnd;
        QTest::newRow("open") << "mnuOpen" << QKeySequence("Ctrl+O") << kEnd;
        QTest::newRow("save") << "mnuSave" << QKeySequence("Ctrl+S") << "save dialog";
        QTest::newRow("save as") << "mnuSaveAs" << QKeySequence("Ctrl+Shift+S") << "save dialog";
        QTest::newRow("print") << "mnuPrint" << QKeySequence("Ctrl+P") << "frmPrint";
        QTest::newRow("quit") << "mnuExit" << QKeySequence("Ctrl+Q") << "Your changes have not been saved.  Do you want to save them?";
    }
    void standardKeysRunTheirCommands()
    {
        QFETCH(QString, action);
        QFETCH(QKeySequence, key);
        QFETCH(QString, asked);
        QVERIFY(this->action(qPrintable(action))->shortcuts().contains(key));
        typeAndAdd("cat", "a pet"); // unsaved changes: Save is enabled, Quit asks
        QVERIFY(this->action("mnuSave")->isEnabled());
        if (asked == "save dialog")
            tk->expectSaveDialog(QString());
        else if (asked == "frmPrint")
            tk->expectModal("frmPrint");
        else
            tk->expectMessage(asked, action == "mnuExit" ? MsgResult::No : MsgResult::Cancel);
        w->activateWindow();
        QTest::keySequence(w, key);
        QVERIFY(!tk->pending());
        if (action == "mnuExit")
            QTRY_VERIFY(w.isNull()); // the window ended, as Exit ends it
    }

    // Ctrl+F runs Search while the Search button is enabled, and nothing otherwise.
    void findKeyRunsSearch()
    {
        loadWords(3);
        QVERIFY(button("cmdSearch")->isEnabled());
        QVERIFY(!txtWord()->isEnabled());
        QTest::keySequence(w, QKeySequence("Ctrl+F"));
        QVERIFY(txtWord()->isEnabled()); // Search opened the word box for the word to find
        QVERIFY(button("cmdAbort")->isEnabled());

        QTest::keyClicks(txtWord(), "w2");
        button("cmdSearch")->setEnabled(false);
        QTest::keySequence(w, QKeySequence("Ctrl+F"));
        QCOMPARE(txtDefinition()->text(), QString()); // not searched
        button("cmdSearch")->setEnabled(true);
        QTest::keySequence(w, QKeySequence("Ctrl+F"));
        QCOMPARE(txtDefinition()->text(), QString("d2"));
    }

    // Lists opened or saved come first, each once, eight at most; the menu
    // shows what an earlier run left.
    void recentListsKeepTheLastEight()
    {
        QVERIFY(!action("mnuOpenRecentAction")->isEnabled()); // nothing yet
        for (int i = 1; i <= 9; ++i) {
            writeList(QStringLiteral("list%1.vcb").arg(i), {"a"});
            give(path(QStringLiteral("list%1.vcb").arg(i)), From::CommandLine);
        }
        // list3 again, then list1 saved under a new name
        tk->expectMessage(kEnd, MsgResult::OK);
        give(path("list3.vcb"), From::OtherStart);
        tk->expectSaveDialog(path("saved.vcb"));
        action("mnuSaveAs")->trigger();
        const QStringList expected{"&1 saved.vcb", "&2 list3.vcb", "&3 list9.vcb", "&4 list8.vcb",
                                   "&5 list7.vcb", "&6 list6.vcb", "&7 list5.vcb", "&8 list4.vcb"};
        QCOMPARE(recentItems(), expected);
        QVERIFY(action("mnuOpenRecentAction")->isEnabled());

        // The next run finds them.
        QVERIFY(finish().isEmpty());
        start();
        QCOMPARE(recentItems(), expected);
        QCOMPARE(child<QMenu>("mnuOpenRecent")->actions().at(1)->toolTip(), path("list3.vcb"));
    }

    // Two lists of one name are told apart by their folders.
    void recentListsOfOneNameShowTheirPaths()
    {
        QVERIFY(QDir(dir->path()).mkpath("a"));
        QVERIFY(QDir(dir->path()).mkpath("b"));
        writeList("a/week.vcb", {"x"});
        writeList("b/week.vcb", {"y"});
        writeList("other & more.vcb", {"z"});
        give(path("a/week.vcb"), From::CommandLine);
        tk->expectMessage(kEnd, MsgResult::OK);
        give(path("b/week.vcb"), From::OtherStart);
        tk->expectMessage(kEnd, MsgResult::OK);
        give(path("other & more.vcb"), From::OtherStart);
        QCOMPARE(recentItems(), (QStringList{"&1 other && more.vcb", "&2 " + path("b/week.vcb"), "&3 " + path("a/week.vcb")}));
    }

    // Choosing one opens it as File > Open does; one that has gone is taken off with a message.
    void recentListOpensOrIsTakenOff()
    {
        writeList("week1.vcb", {"a"});
        writeList("week2.vcb", {"b"});
        give(path("week1.vcb"), From::CommandLine);
        tk->expectMessage(kEnd, MsgResult::OK);
        give(path("week2.vcb"), From::OtherStart);
        recentItems();
        tk->expectMessage(kEnd, MsgResult::OK, MsgButtons::OKCancel);
        action("mnuRecent2")->trigger();
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week1.vcb"));
        QCOMPARE(recentItems(), (QStringList{"&1 week1.vcb", "&2 week2.vcb"}));

        QVERIFY(QFile::remove(path("week2.vcb")));
        tk->expectMessage(QStringLiteral("\"%1\" is no longer there, so it has been taken off the recent lists.")
                              .arg(path("week2.vcb")));
        action("mnuRecent2")->trigger();
        QCOMPARE(recentItems(), QStringList{"&1 week1.vcb"});
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week1.vcb"));
        QCOMPARE(wordsOf(list()), QStringList{"a"});
    }

    // A damaged settings file reads as no recent lists; an unreadable,
    // unwritable one (a folder in its place) stops nothing.
    void damagedSettingsAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: a folder where the file should be
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe[[[\x01\x02=\n=\n", 12);
        QTest::newRow("not a list") << QByteArray("[recent]\nlists=@Variant(\\0\\0\\0\\x7f)\n");
        QTest::newRow("relative and empty paths")
            << QByteArray("[recent]\nlists=week.vcb, , /tmp/../tmp/a.vcb, /tmp/a.vcb\n");
        QTest::newRow("unwritable") << QByteArray();
    }
    void damagedSettingsAreIgnored()
    {
        QFETCH(QByteArray, content);
        QVERIFY(finish().isEmpty());
        const QString file = settingsFile();
        QFile::remove(file);
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        if (content.isNull()) {
            QVERIFY(QDir().mkpath(file));
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        start();
        const QStringList before = recentItems();
        QVERIFY2(before.isEmpty() || before == QStringList{"&1 a.vcb"}, qPrintable(before.join(',')));

        writeList("week1.vcb", {"a"});
        give(path("week1.vcb"), From::CommandLine);
        QCOMPARE(w->windowTitle(), QString("Lexorn- The Jumblix: week1.vcb"));
        if (content.isNull())
            QVERIFY(QFileInfo(file).isDir()); // nothing could be kept, and nothing broke
        else
            QCOMPARE(recentItems().value(0), QString("&1 week1.vcb"));
        QDir(file).removeRecursively();
    }

    // Every file dialog starts in the folder last chosen, in a later run too,
    // while that folder is there; otherwise where its command says.
    void dialogsStartWhereTheLearnerLastWas()
    {
        QVERIFY(QDir(dir->path()).mkpath("lists"));
        writeList("lists/week1.vcb", {"a"});
        tk->expectMessage(kEnd, MsgResult::OK);
        tk->expectOpenDialog(path("lists/week1.vcb"));
        action("mnuOpen")->trigger();
        QCOMPARE(tk->openRequests.at(0).initialDir, paths::mapFixedPath(paths::kMyListsFolder));

        QVERIFY(finish().isEmpty());
        start();
        tk->expectMessage(kEnd, MsgResult::OK);
        tk->expectOpenDialog(QString());
        action("mnuOpen")->trigger();
        tk->expectOpenDialog(QString());
        action("mnuImport")->trigger();
        QCOMPARE(tk->openRequests.at(0).initialDir, path("lists"));
        QCOMPARE(tk->openRequests.at(1).initialDir, path("lists"));

        QVERIFY(QDir(path("lists")).removeRecursively());
        tk->expectMessage(kEnd, MsgResult::OK);
        tk->expectOpenDialog(QString());
        action("mnuOpen")->trigger();
        QCOMPARE(tk->openRequests.at(2).initialDir, paths::mapFixedPath(paths::kMyListsFolder));
    }

    // Text, several files or a web address are not taken.
    void dropOfAnythingButOneFileIsRefused_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.vcb"), QUrl::fromLocalFile("/tmp/b.vcb")};
        QTest::newRow("web") << QList<QUrl>{QUrl("https://example.org/a.vcb")};
        QTest::newRow("text") << QList<QUrl>{};
    }
    void dropOfAnythingButOneFileIsRefused()
    {
        QFETCH(QList<QUrl>, urls);
        QMimeData data;
        if (urls.isEmpty())
            data.setText("/tmp/a.vcb");
        else
            data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
        QVERIFY(!enter.isAccepted());
    }
};

JUMBLIX_TEST_MAIN(tst_frmMainDesktop)
#include "tst_frmmain_desktop.moc"
