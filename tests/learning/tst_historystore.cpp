/*
 * Runs HistoryStore against real list and history files on disk, often by answering words through
 * one store and then opening a second one on the same path to see what was persisted. The three
 * words in `list` go to disk through listFile, and historyOf tells where the history of such a
 * file belongs. One test object serves all the tests, so they share the `lists` folder and keep
 * apart by using different file names. A message must be announced with expectMessage before the
 * call that shows it; cleanup then fails the test on whatever finish() reports.
 */
#include "cvocablist.h"
#include "historyfile.h"
#include "historystore.h"
#include "listfile.h"
#include "paths.h"
#include "testfixture.h"
#include "testmain.h"
#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

namespace {

// Writes fail the way they do on a full disk.
class FullDisk : public wholefile::SystemCalls {
public:
    // The replacement holds from construction to the end of the scope: the calls in force before
    // are remembered here and put back by the destructor. Nested instances must end in reverse
    // order of creation, or one that is gone would be left installed.
    FullDisk() { m_previous = wholefile::setSystemCalls(this); }
    ~FullDisk() override { wholefile::setSystemCalls(m_previous); }
    // POSIX write reports failure by returning -1 with the cause in errno. ENOSPC is what becomes
    // "No space left on device" in the message the full-disk test expects.
    ssize_t write(int, const void *, size_t) override
    {
        errno = ENOSPC;
        return -1;
    }

private:
    wholefile::SystemCalls *m_previous = nullptr;
};

// Definition and sentence are built from the word alone, so the same word gives an equal entry
// each time: "cat" becomes {"cat", "meaning of cat", "A sentence with cat."}.
QList<VocabEntry> words(const QStringList &list)
{
    QList<VocabEntry> out;
    for (const QString &w : list)
        out << VocabEntry{w, "meaning of " + w, "A sentence with " + w + "."};
    return out;
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison tells
// something only if one side is known to hold bytes.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The history tied to its list file: kept across openings, found again after
// a move, set aside when damaged, and never lost when it cannot be written.
class tst_HistoryStore : public QObject, TestFixture {
    Q_OBJECT

    QTemporaryDir lists;
    // Tests address these by position: 0 is cat, 1 is dog, 2 is owl.
    const QList<VocabEntry> list = words({"cat", "dog", "owl"});

    // Ends the whole program when the file cannot be written: QVERIFY returns without a value, so
    // it cannot be used in a function that returns a string.
    QString listFile(const QString &name)
    {
        const QString path = lists.filePath(name);
        QString error;
        if (!listfile::writeFile(path, list, error))
            qFatal("%s", qPrintable(error));
        return path;
    }
    // Works out the path apart from any store, so a test can damage or block the history file
    // before a store opens the list.
    QString historyOf(const QString &listPath)
    {
        return paths::historyFolder() + '/' + historyfile::fileNameFor(listPath);
    }

private Q_SLOTS:
    void init()
    {
        start();
        // A fixed day lets the tests compare due dates as exact values.
        tk->todayDate = QDate(2026, 12, 18);
        // Tests that count the files in the history folder need it to start empty.
        QDir(paths::dataFolder()).removeRecursively();
        QVERIFY(paths::ensureFolders());
    }
    void cleanup()
    {
        const QStringList problems = finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void answersAreKeptForTheNextOpening()
    {
        const QString path = listFile("kept.vcb");
        const QByteArray listBytes = bytesOf(path);
        {
            HistoryStore store;
            store.listOpened(path, list);
            QVERIFY(!QFile::exists(store.filePath())); // nothing answered, nothing written
            store.answer(list[1], true);
            store.answer(list[2], false);
            // Checked while the store is still alive: the answer itself writes the file, not the
            // store's destruction.
            QVERIFY(QFile::exists(historyOf(path)));
        }
        HistoryStore again;
        again.listOpened(path, list);
        // A right answer moves a new word from box 1 to box 2, due two days after the 18th; a
        // wrong one leaves it in box 1, due the next day. Both count towards the day's answers.
        QCOMPARE(again.history.state(list[1]), (learning::CardState{2, QDate(2026, 12, 20)}));
        QCOMPARE(again.history.state(list[2]), (learning::CardState{1, QDate(2026, 12, 19)}));
        QCOMPARE(again.history.answersPerDay.value(QDate(2026, 12, 18)), 2);
        // The list file itself is never touched by learning.
        QCOMPARE(bytesOf(path), listBytes);
    }

    void aListMovedOutsideTheProgramFindsItsHistoryAgain()
    {
        const QString oldPath = listFile("before.vcb");
        {
            HistoryStore store;
            store.listOpened(oldPath, list);
            store.answer(list[0], true);
        }
        const QString oldHistory = historyOf(oldPath);
        const QString newPath = lists.filePath("moved/after.vcb");
        // QFile::rename does not create the target's folder, so it has to exist first.
        QVERIFY(QDir().mkpath(lists.filePath("moved")));
        QVERIFY(QFile::rename(oldPath, newPath));

        // Reordered in the move, too: the words are what count.
        QList<VocabEntry> reordered = list;
        std::reverse(reordered.begin(), reordered.end());
        HistoryStore store;
        store.listOpened(newPath, reordered);
        // A word without a card reads as box 1, so a 2 can only come from the answer given under
        // the old path.
        QCOMPARE(store.history.state(list[0]).box, 2);
        QCOMPARE(store.history.listPath, newPath);
        QVERIFY(QFile::exists(historyOf(newPath)));
        QVERIFY(!QFile::exists(oldHistory)); // one history, not two

        // A list with other words is not given that history.
        const QString otherPath = lists.filePath("other.vcb");
        HistoryStore other;
        // No list file exists at this path; the store is given the words in the call.
        other.listOpened(otherPath, words({"emu"}));
        QCOMPARE(other.history.cards.size(), 0);
    }

    // The open list, read from its file, is fingerprinted entry by entry as
    // the entries would be: a moved list finds its history, and an unknown one
    // starts a history of the same fingerprint. A full list too, up to its
    // last position.
    void anOpenListIsKnownByTheSameFingerprint_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("three words") << 3;
        // 32767 is the largest signed 16-bit number, so a position of that width that steps past
        // the last entry would overflow.
        QTest::newRow("a full list") << 32767;
    }
    void anOpenListIsKnownByTheSameFingerprint()
    {
        QFETCH(int, count);
        QList<VocabEntry> entries;
        for (int i = 0; i < count; ++i)
            entries << VocabEntry{QString("word %1").arg(i), QString("meaning %1").arg(i), "é"};
        QString error;
        const QString oldPath = lists.filePath(QString("list of %1.vcb").arg(count));
        QVERIFY(listfile::writeFile(oldPath, entries, error));
        {
            HistoryStore store;
            store.listOpened(oldPath, entries);
            // The last entry is the one answered, so finding its box again later also covers the
            // end of the list.
            store.answer(entries.last(), true);
        }
        const QString newPath = lists.filePath(QString("moved list of %1.vcb").arg(count));
        QVERIFY(QFile::rename(oldPath, newPath));
        cVocabList open;
        QVERIFY(open.OpenFile(newPath));
        HistoryStore store;
        // The store gets the opened cVocabList here, not the QList used above, and must still
        // arrive at the fingerprint saved from the entries.
        store.listOpened(newPath, open);
        QCOMPARE(store.history.state(entries.last()).box, 2);
        QCOMPARE(store.history.fingerprint, learning::listFingerprint(entries));
        QVERIFY(QFile::exists(historyOf(newPath)));

        const QString unknown = lists.filePath(QString("unknown list of %1.vcb").arg(count));
        QVERIFY(QFile::copy(newPath, unknown));
        // Without this file no earlier history of these words is left to find, so the copy has to
        // start with no cards.
        QVERIFY(QFile::remove(historyOf(newPath)));
        HistoryStore fresh;
        fresh.listOpened(unknown, open);
        QCOMPARE(fresh.history.cards.size(), 0);
        QCOMPARE(fresh.history.fingerprint, learning::listFingerprint(entries));
    }

    void aCopySavedUnderAnotherNameTakesTheHistoryAlong()
    {
        const QString path = listFile("first.vcb");
        HistoryStore store;
        store.listOpened(path, list);
        store.answer(list[0], true);
        const QString copy = lists.filePath("copy.vcb");
        store.listSaved(copy, list);
        // This answer goes to the copy's history, which already took over the card of list[0]. The
        // copy ends with two cards and the first file keeps one.
        store.answer(list[1], true);
        HistoryStore first;
        first.listOpened(path, list);
        QCOMPARE(first.history.cards.size(), 1); // the old file's history stays its own
        HistoryStore second;
        second.listOpened(copy, list);
        QCOMPARE(second.history.cards.size(), 2);
    }

    void anEditedWordKeepsItsHistoryAndADeletedOneDropsIt()
    {
        const QString path = listFile("edit.vcb");
        HistoryStore store;
        store.listOpened(path, list);
        store.answer(list[0], true);
        store.answer(list[1], true);
        const VocabEntry edited{"kitten", list[0].Definition, list[0].Sentence};
        // Only the word changes, and the card moves to the edited entry: "kitten" has box 2
        // afterwards, while "cat" reads as box 1 again.
        store.entryEdited(list[0], edited);
        // A deleted word whose twin stays keeps the history they share.
        store.entryDeleted(list[1], {edited, list[1], list[2]});
        QCOMPARE(store.history.state(list[1]).box, 2);
        // The second argument is the list as it stands after the deletion. No equal entry is left
        // in it this time, so the card goes and "kitten" has the only one.
        store.entryDeleted(list[1], {edited, list[2]});

        HistoryStore again;
        again.listOpened(path, {edited, list[2]});
        QCOMPARE(again.history.state(edited).box, 2);
        QCOMPARE(again.history.state(list[0]).box, 1);
        QCOMPARE(again.history.cards.size(), 1);
    }

    void aDamagedHistoryIsSetAsideAndAFreshOneStarted()
    {
        const QString path = listFile("damaged.vcb");
        {
            HistoryStore store;
            store.listOpened(path, list);
            store.answer(list[0], true);
        }
        const QString file = historyOf(path);
        QByteArray damaged = bytesOf(file);
        // Flipping a single bit keeps the file's length, so the damage is reported as a checksum
        // mismatch and not as a file that is too short.
        damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x40);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(damaged);
        f.close();

        tk->expectMessage("The learning history of this list was damaged (" + file
                          + ": its checksum does not match). It has been set aside as " + file
                          + ".damaged, and a fresh history has been started.");
        HistoryStore store;
        store.listOpened(path, list);
        QCOMPARE(store.history.cards.size(), 0);
        QCOMPARE(bytesOf(file + ".damaged"), damaged); // kept as it was, for the learner to look at
        store.answer(list[2], true);
        HistoryStore again;
        again.listOpened(path, list);
        QCOMPARE(again.history.cards.size(), 1);

        // A second damaged file does not take the first one's place.
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Opening for writing emptied the file, and these 26 bytes are refused for their length,
        // hence the other reason in the message. The name ending in .damaged is taken by now, so
        // this one gets -2.
        f.write("JMBXHIS1 and then nonsense");
        f.close();
        tk->expectMessage("The learning history of this list was damaged (" + file
                          + ": it is too short). It has been set aside as " + file
                          + ".damaged-2, and a fresh history has been started.");
        HistoryStore third;
        third.listOpened(path, list);
        QCOMPARE(bytesOf(file + ".damaged"), damaged);
    }

    void aFullDiskLosesNothingAndTellsTheLearnerOnce()
    {
        const QString path = listFile("full.vcb");
        HistoryStore store;
        store.listOpened(path, list);
        store.answer(list[0], true);
        const QByteArray before = bytesOf(historyOf(path));
        {
            FullDisk full;
            tk->expectMessage("The learning history could not be saved (" + historyOf(path)
                              + ": No space left on device). What you have learnt is kept and will be saved "
                                "with your next answer.");
            store.answer(list[1], true);
            store.answer(list[2], false); // told once, not at every answer
            // The first answer was saved before the disk filled up, so there are bytes to compare:
            // a failed save must leave the previous file whole.
            QCOMPARE(bytesOf(historyOf(path)), before);
            QCOMPARE(QDir(paths::historyFolder()).entryList(QDir::Files).size(), 1); // no temporary left
        }
        store.answer(list[0], true); // room again: everything goes in
        HistoryStore again;
        again.listOpened(path, list);
        // list[0] was right twice, going from box 1 to 2 to 3. The two answers given on the full
        // disk are in the file as well, which makes four for the day.
        QCOMPARE(again.history.state(list[0]).box, 3);
        QCOMPARE(again.history.state(list[1]).box, 2);
        QCOMPARE(again.history.state(list[2]).box, 1);
        QCOMPARE(again.history.answersPerDay.value(QDate(2026, 12, 18)), 4);
    }

    void aFolderThatCannotBeMadeIsTold()
    {
        // A file where the history folder belongs: no folder can be made, even by root.
        QDir(paths::historyFolder()).removeRecursively();
        QFile blocker(paths::historyFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        const QString path = listFile("nofolder.vcb");
        HistoryStore store;
        store.listOpened(path, list);
        // Announced only after listOpened, which has nothing to write yet; the blocked folder
        // comes to light with the first answer.
        tk->expectMessage("The learning history could not be saved (" + historyOf(path)
                          + ": its folder cannot be made). What you have learnt is kept and will be saved with "
                            "your next answer.");
        store.answer(list[0], true);
        QCOMPARE(store.history.state(list[0]).box, 2);
        // QFile::remove does not delete folders, so success also shows that the blocking file is
        // still in place.
        QVERIFY(QFile::remove(paths::historyFolder()));
    }

    void aHistoryThatCannotBeReadIsNeverWrittenOver()
    {
        // A folder where the history file belongs cannot be read as one.
        const QString path = listFile("unreadable.vcb");
        QVERIFY(QDir().mkpath(historyOf(path)));
        QByteArray bytes;
        QString reason;
        // Reads the path directly to obtain the system's own wording of the reason, which the
        // expected message has to contain.
        QVERIFY(!wholefile::read(historyOf(path), 1 << 20, bytes, reason));
        tk->expectMessage("The learning history of this list cannot be read (" + historyOf(path) + ": " + reason
                          + "). What you learn now will not be saved.");
        HistoryStore store;
        store.listOpened(path, list);
        store.answer(list[0], true); // kept in memory, nothing written, nothing more said
        QCOMPARE(store.history.state(list[0]).box, 2);
        QVERIFY(QFileInfo(historyOf(path)).isDir());
        // An empty path means the store has no file to save to, so later answers cannot replace
        // what is there.
        QCOMPARE(store.filePath(), QString());
    }

    void anUntitledListKeepsItsHistoryUntilItIsSaved()
    {
        HistoryStore store;
        store.listCleared();
        // With no list path there is no history file to write, so the answer stays in memory until
        // listSaved supplies the path.
        store.answer(list[0], true);
        QVERIFY(QDir(paths::historyFolder()).entryList(QDir::Files).isEmpty());
        const QString path = listFile("named.vcb");
        store.listSaved(path, list);
        HistoryStore again;
        again.listOpened(path, list);
        QCOMPARE(again.history.state(list[0]).box, 2);
    }
};

JUMBLIX_TEST_MAIN(tst_HistoryStore)
#include "tst_historystore.moc"
