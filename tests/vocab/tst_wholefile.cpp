/*
 * Checks that a save through wholefile puts the new bytes in place whole or leaves the old ones,
 * whichever system call fails on the way. A failure test writes an old file with writePlain(),
 * sets up calls that fail at a chosen step, runs wholefile::write() and compares what readAll()
 * then finds. The calls are swapped through FailingCalls or a local subclass of
 * wholefile::SystemCalls, which must outlive the write. New bytes come as one buffer or from
 * TwoPartProducer, which makes them in pieces and out of order. pattern() gives old, new and
 * dropped bytes different contents, so a mix of them shows.
 */
#include "failingcalls.h"
#include "listfile.h"
#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// An unreadable or missing file gives the marker text, not an empty array, so a failed comparison
// shows what went wrong and a lost file cannot pass for an empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Uses QFile and not wholefile, so the starting file does not depend on the code under test.
// WriteOnly empties a file that exists but keeps its permissions, and the destructor flushes and
// closes it before the caller goes on.
bool writePlain(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The bytes repeat every 23 places, a length that divides neither 4096 nor 5000, so a piece stored
// at the wrong place changes the result. With seed 'a', byte 5000 is 'a' + 5000 % 23 = 'a' + 9 =
// 'j', while byte 0 is 'a'.
QByteArray pattern(qsizetype size, char seed)
{
    QByteArray out(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char(seed + i % 23);
    return out;
}

// Makes a file the hard way a streamed write allows: 1.5 MiB it then drops (a
// start over), room asked for ahead (more than the file takes), then the
// second part at its place before the first part is made, each in pieces of a
// few KiB through room() and made(). The file is first + second. When failAfter is not negative, gives up with a reason once
// that many bytes of the first part are made.
struct TwoPartProducer {
    // 2097152 bytes running from 'a' to 'w'. The second part has 1048909 bytes from 'K' to 'a', so
    // exchanged parts differ at once, and the odd 333 bytes make the whole end away from a round
    // block size.
    QByteArray first = pattern(2 << 20, 'a');
    QByteArray second = pattern((1 << 20) + 333, 'K');
    qsizetype failAfter = -1;

    // Const, and it makes the same bytes at each call, so one producer can serve several writes
    // and first + second can be compared afterwards. It returns false only with reason set.
    bool operator()(wholefile::Output &out, QString &reason) const
    {
        // Seed 'x' sets these 1572864 bytes apart from the first part that later takes their
        // place: any of them surviving the restart would show in the comparison.
        const QByteArray dropped = pattern(3 << 19, 'x');
        out.run().append(dropped.constData(), dropped.size());
        out.restart();
        // Asks for 3246061 bytes where 3146061 are made. The 100000 left over must be cut off
        // again at the end, or the finished file would be too long.
        out.expect(first.size() + second.size() + 100000);
        wholefile::Run &tail = out.runAt(first.size());
        // With -1 put() cannot give up, so its result needs no check here. Only the first part,
        // made last, can stop the producer.
        put(tail, second, -1);
        if (!put(out.run(), first, failAfter)) {
            reason = QStringLiteral("the producer gave up");
            return false;
        }
        return true;
    }
    // Copies bytes into run in steps of 5000. The limit is tested before a piece, not within it,
    // so the stop comes at the first multiple of 5000 that reaches failAfter: for 1572864 that is
    // after 315 pieces, or 1575000 bytes.
    static bool put(wholefile::Run &run, const QByteArray &bytes, qsizetype failAfter)
    {
        for (qsizetype at = 0; at < bytes.size(); at += 5000) {
            if (failAfter >= 0 && at >= failAfter)
                return false;
            // The last piece is the rest: for the first part 419 full pieces leave 2152 bytes.
            const qsizetype n = qMin<qsizetype>(5000, bytes.size() - at);
            char *to = run.room(n);
            std::memcpy(to, bytes.constData() + at, n);
            // made() takes the end of the bytes filled in, not their number. It comes after the
            // copy, since from then on the piece counts as made.
            run.made(to + n);
        }
        return true;
    }
};

} // namespace

class tst_WholeFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Seven failures at two sizes give 14 rows. The size is part of the row name to keep the names
    // distinct, and the step travels as an int that the test casts back.
    void eachFailingStepKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("reason");
        // The reasons are the texts glibc gives in English for these codes, and they are compared
        // letter for letter.
        const struct {
            const char *name;
            FailingCalls::Step step;
            int code;
            const char *reason;
        } steps[] = {
            {"write: disk full", FailingCalls::Write, ENOSPC, "No space left on device"},
            {"write: device error", FailingCalls::Write, EIO, "Input/output error"},
            {"short write, then full", FailingCalls::ShortWrite, ENOSPC, "No space left on device"},
            {"data sync", FailingCalls::DataSync, EIO, "Input/output error"},
            {"close", FailingCalls::Close, EIO, "Input/output error"},
            {"rename", FailingCalls::Rename, EXDEV, "Invalid cross-device link"},
            {"temporary file: quota", FailingCalls::CreateTemporary, EDQUOT, "Disk quota exceeded"},
        };
        // Small files are the ones a buffered writer keeps until the end.
        for (const int size : {40, 3 << 20}) {
            for (const auto &s : steps) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 bytes").arg(QLatin1String(s.name)).arg(size)))
                    << int(s.step) << s.code << size << QString::fromLatin1(s.reason);
            }
        }
    }
    // The old file must survive, the reason must be the system's text alone, and the folder must
    // hold nothing new.
    void eachFailingStepKeepsTheOldFile()
    {
        QFETCH(int, step);
        QFETCH(int, code);
        QFETCH(int, size);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString target = dir.filePath("week1.vcb");
        const QByteArray old = pattern(1000, 'a');
        QVERIFY(writePlain(target, old));

        QString error;
        bool ok;
        {
            FailingCalls failing(FailingCalls::Step(step), code);
            ok = wholefile::write(target, pattern(size, 'A'), error);
            QCOMPARE(failing.closed, failing.opened);
        }
        QVERIFY(!ok);
        QCOMPARE(error, reason);
        QCOMPARE(readAll(target), old);
        // Hidden is asked for because a temporary file whose name starts with a dot would
        // otherwise be left out of the listing and go unnoticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"week1.vcb"});
    }

    // The streamed form: every step, the new ones among them, fails as the
    // whole-buffer form does, leaving the old file and no temporary file.
    void eachFailingStepOfAStreamedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        // How many range syncs work before one fails; only the RangeSync rows depend on it. With 0
        // the first piece fails, with 2 the failure comes when earlier pieces are already on their
        // way to the disk.
        QTest::addColumn<int>("worksBefore");
        // The control row: its reason is not looked at, and it shows that the producer really
        // reaches the steps the other rows break. If it made no seek or truncation, those rows
        // would have nothing to fail.
        QTest::newRow("nothing fails") << int(FailingCalls::None) << 0 << QString() << 0;
        QTest::newRow("temporary file") << int(FailingCalls::CreateTemporary) << EDQUOT << "Disk quota exceeded" << 0;
        QTest::newRow("write") << int(FailingCalls::Write) << ENOSPC << "No space left on device" << 0;
        QTest::newRow("short write") << int(FailingCalls::ShortWrite) << ENOSPC << "No space left on device" << 0;
        QTest::newRow("start storing a piece") << int(FailingCalls::RangeSync) << EIO << "Input/output error" << 0;
        QTest::newRow("start storing a later piece") << int(FailingCalls::RangeSync) << EIO << "Input/output error" << 2;
        QTest::newRow("start over") << int(FailingCalls::Truncate) << EIO << "Input/output error" << 0;
        QTest::newRow("move to the other part") << int(FailingCalls::Seek) << EINVAL << "Invalid argument" << 0;
        QTest::newRow("data sync") << int(FailingCalls::DataSync) << EIO << "Input/output error" << 0;
        QTest::newRow("close") << int(FailingCalls::Close) << EIO << "Input/output error" << 0;
        QTest::newRow("rename") << int(FailingCalls::Rename) << EXDEV << "Invalid cross-device link" << 0;
    }
    void eachFailingStepOfAStreamedWriteKeepsTheOldFile()
    {
        QFETCH(int, step);
        QFETCH(int, code);
        QFETCH(QString, reason);
        QFETCH(int, worksBefore);
        QTemporaryDir dir;
        const QString target = dir.filePath("week1.vcb");
        const QByteArray old = pattern((1 << 20) + 1000, 'a'); // large enough to be held across the rename
        QVERIFY(writePlain(target, old));
        const TwoPartProducer producer;

        QString error;
        bool ok;
        int rangeSyncs, truncations, seeks;
        {
            FailingCalls failing(FailingCalls::Step(step), code);
            // Must be set before the write starts, as the pieces are synced while the producer is
            // still running.
            failing.rangeSyncsBeforeFailing = worksBefore;
            ok = wholefile::write(target, producer, error);
            // Copied out because failing is gone by the time the counts are checked, and they are
            // checked only for the row where nothing fails.
            rangeSyncs = failing.rangeSyncs;
            truncations = failing.truncations;
            seeks = failing.seeks;
            // The old file is held open across the rename; no descriptor is left open.
            QCOMPARE(failing.closed, failing.opened);
        }
        // Stands before the branch since it holds for both outcomes: saved or not, one file is
        // left under the old name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"week1.vcb"});
        if (step == FailingCalls::None) {
            QVERIFY2(ok, qPrintable(error));
            QCOMPARE(readAll(target), producer.first + producer.second);
            // The device was asked to start on every piece; the start over
            // truncated, and so did giving back the room the file did not fill.
            QVERIFY2(rangeSyncs >= 4, qPrintable(QString::number(rangeSyncs)));
            QCOMPARE(truncations, 2);
            // Making the second part first takes one move forward to its place and one back to the
            // start. It is a lower bound, so further moves do not break the test.
            QVERIFY(seeks >= 2);
            return;
        }
        QVERIFY(!ok);
        QCOMPARE(error, reason);
        QCOMPARE(readAll(target), old);
    }

    // A producer's reason comes first, as when the bytes were made before the
    // write began: whether it gives up after pieces were stored, or a step of
    // the write fails too.
    void theProducersReasonComesFirst_data()
    {
        // The temporary folder does not exist yet while the rows are built, so "<dir>" stands in
        // for it and the test puts in the real path. Rows without it go through unchanged.
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("step");
        QTest::newRow("pieces stored already") << "<dir>/list.vcb" << int(FailingCalls::None);
        QTest::newRow("and the writes fail") << "<dir>/list.vcb" << int(FailingCalls::Write);
        QTest::newRow("and no temporary file") << "<dir>/list.vcb" << int(FailingCalls::CreateTemporary);
        QTest::newRow("and the folder is gone") << "/nonexistent-folder-for-jumblix/x.vcb" << int(FailingCalls::None);
        QTest::newRow("and no name") << QString() << int(FailingCalls::None);
        QTest::newRow("and a folder") << "/tmp" << int(FailingCalls::None);
        QTest::newRow("and a full device") << "/dev/full" << int(FailingCalls::None);
    }
    void theProducersReasonComesFirst()
    {
        QFETCH(QString, target);
        QFETCH(int, step);
        if (target == "/dev/full" && !QFile::exists(target))
            QSKIP("this system has no /dev/full");
        QTemporaryDir dir;
        target.replace("<dir>", dir.path());
        const QByteArray old = pattern(700, 'q');
        // Only targets inside the temporary folder get an old file. The test must run this way
        // round: "/tmp" does not start with a path such as "/tmp/abc", so the folder row is left
        // alone.
        if (target.startsWith(dir.path()))
            QVERIFY(writePlain(target, old));
        TwoPartProducer producer;
        producer.failAfter = 3 << 19; // after the second part and a piece of the first were stored
        QString error;
        bool ok;
        {
            // ENOSPC goes with every row but is never the expected text. In the Write and
            // CreateTemporary rows it is the system's reason that has to give way to the
            // producer's.
            FailingCalls failing(FailingCalls::Step(step), ENOSPC);
            ok = wholefile::write(target, producer, error);
        }
        QVERIFY(!ok);
        QCOMPARE(error, QStringLiteral("the producer gave up"));
        if (target.startsWith(dir.path())) {
            QCOMPARE(readAll(target), old);
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.vcb"});
        }
    }

    // A system that cannot start storing a range early, or take room ahead,
    // only loses the speed: the file is written whole all the same.
    void adviceTheSystemRefusesIsNoFailure_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("code");
        QTest::newRow("start storing: EINVAL") << int(FailingCalls::RangeSync) << EINVAL;
        QTest::newRow("start storing: ENOSYS") << int(FailingCalls::RangeSync) << ENOSYS;
        QTest::newRow("start storing: ESPIPE") << int(FailingCalls::RangeSync) << ESPIPE;
        QTest::newRow("start storing: EOPNOTSUPP") << int(FailingCalls::RangeSync) << EOPNOTSUPP;
        QTest::newRow("room ahead: EOPNOTSUPP") << int(FailingCalls::Allocate) << EOPNOTSUPP;
        QTest::newRow("room ahead: disk too full for it") << int(FailingCalls::Allocate) << ENOSPC;
    }
    // Success alone would not be enough, as a piece could be skipped when its early sync is
    // refused. The content is therefore compared in full as well.
    void adviceTheSystemRefusesIsNoFailure()
    {
        QFETCH(int, step);
        QFETCH(int, code);
        QTemporaryDir dir;
        const QString target = dir.filePath("list.vcb");
        const TwoPartProducer producer;
        QString error;
        FailingCalls failing(FailingCalls::Step(step), code);
        QVERIFY2(wholefile::write(target, producer, error), qPrintable(error));
        QCOMPARE(readAll(target), producer.first + producer.second);
    }

    // The streamed form follows a link, keeps the permissions, falls back to
    // the rewrite in place when the folder refuses a temporary file, and
    // writes a character device in place, as the whole-buffer form does.
    void aStreamedWriteTakesTheSamePaths()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("list.vcb");
        QVERIFY(writePlain(target, pattern(5000, 'a')));
        // 0640 is neither the 0600 usual for temporary files nor the 0644 a common umask gives, so
        // finding it afterwards shows that the mode was carried over.
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
        const QString link = dir.filePath("link.vcb");
        QVERIFY(QFile::link(target, link));
        const TwoPartProducer producer;
        const QByteArray made = producer.first + producer.second;
        QString error;
        QVERIFY2(wholefile::write(link, producer, error), qPrintable(error));
        QCOMPARE(readAll(target), made);
        // A rename onto the link's own name would have turned it into an ordinary file and left
        // the target old. Both are checked: the target has the new bytes and the link is still a
        // link.
        QVERIFY(QFileInfo(link).isSymLink());
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0640));

        // The folder refuses new files: the file is rewritten where it is.
        struct Refusing : wholefile::SystemCalls {
            int open(const char *path, int flags, mode_t mode) override
            {
                if (flags & O_CREAT) {
                    errno = EACCES;
                    return -1;
                }
                return SystemCalls::open(path, flags, mode);
            }
        } refusing;
        QVERIFY(writePlain(target, "old"));
        TwoPartProducer other;
        other.first = pattern(300, 'C');
        other.second = pattern(20, 'D');
        // The earlier calls are put back before the result is checked. A failing QVERIFY2 returns
        // at once, and wholefile would be left with a pointer to refusing, a local object that no
        // longer exists.
        wholefile::SystemCalls *previous = wholefile::setSystemCalls(&refusing);
        const bool inPlace = wholefile::write(target, other, error);
        wholefile::setSystemCalls(previous);
        QVERIFY2(inPlace, qPrintable(error));
        QCOMPARE(readAll(target), other.first + other.second);

        if (QFile::exists("/dev/null"))
            QVERIFY2(wholefile::write("/dev/null", producer, error), qPrintable(error));
        // The same producer run into memory must give the same bytes as the file: the restart
        // drops its first 1.5 MiB, and the extra room asked for does not lengthen the array.
        QByteArray inMemory;
        QVERIFY(wholefile::produce(producer, inMemory, error));
        QCOMPARE(inMemory, made);
    }

    // A replaced file of a megabyte or more is held open across the rename
    // (its blocks are freed later, beside the program), except on a network
    // file system, where a file open without a name shows as a ".nfs" file.
    void aLargeReplacedFileIsHeldAcrossTheRename_data()
    {
        QTest::addColumn<int>("oldSize");
        // A long, because the CIFS value is 4283649346 and does not fit in a 32-bit int.
        QTest::addColumn<long>("kind");
        QTest::addColumn<int>("held");
        QTest::newRow("large, local") << (2 << 20) << 0L << 1;
        QTest::newRow("small, local") << 1000 << 0L << 0;
        QTest::newRow("large, NFS") << (2 << 20) << 0x6969L << 0;
        QTest::newRow("large, CIFS") << (2 << 20) << long(0xFF534D42) << 0;
    }
    void aLargeReplacedFileIsHeldAcrossTheRename()
    {
        QFETCH(int, oldSize);
        QFETCH(long, kind);
        QFETCH(int, held);
        QTemporaryDir dir;
        const QString target = dir.filePath("list.vcb");
        QVERIFY(writePlain(target, pattern(oldSize, 'a')));
        const QByteArray next = pattern(3000, 'N');
        // With None no call fails, but the object still counts descriptors and reports the file
        // system kind set in fakeKind, so the network rows need no network mount.
        FailingCalls calls(FailingCalls::None, 0);
        calls.fakeKind = kind;
        QString error;
        QVERIFY2(wholefile::write(target, next, error), qPrintable(error));
        // One file opened for reading only means the old file was held. The count must be 0 for
        // the small file and for both network kinds, whatever their size.
        QCOMPARE(calls.readOnly, held);
        QCOMPARE(calls.closed, calls.opened);
        QCOMPARE(readAll(target), next);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"list.vcb"});
    }

    // With the system's own calls the replaced file is closed on a thread of
    // its own: once that is done no descriptor of this process is left open.
    void theReplacedFileIsClosedAfterTheSave()
    {
        // Reading the folder takes a descriptor itself, and "." and ".." are listed too. Both
        // counts include these alike, so they cancel out. System is needed for entries that point
        // to pipes or sockets.
        const auto openDescriptors = [] { return QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System).size(); };
        if (!QFileInfo::exists("/proc/self/fd"))
            QSKIP("this system has no /proc/self/fd");
        QTemporaryDir dir;
        const QString target = dir.filePath("list.vcb");
        QVERIFY(writePlain(target, pattern(3 << 20, 'a')));
        // Three saves follow, each replacing a file of at least 2 MiB, so each leaves an old file
        // to be closed. One descriptor lost per save would make the later count higher by three.
        const auto before = openDescriptors();
        QString error;
        for (int i = 0; i < 3; ++i)
            QVERIFY2(wholefile::write(target, pattern((2 << 20) + i, 'B'), error), qPrintable(error));
        // Has to come before the second count: the old files are closed on another thread, and
        // without waiting for it the count could still include them.
        wholefile::settle();
        QCOMPARE(openDescriptors(), before);
        QCOMPARE(readAll(target), pattern((2 << 20) + 2, 'B'));
    }

    // wholefile gives the bare reason; listfile puts the file's name before it and a full stop
    // after it. The whole sentence is compared, so a change to either part shows here.
    void aListSaveNamesTheFileAndTheReason()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("week1.vcb");
        QVERIFY(writePlain(target, "old bytes"));
        QString error;
        FailingCalls failing(FailingCalls::Write, ENOSPC);
        QVERIFY(!listfile::writeFile(target, {{"cat", "a small animal", ""}}, error));
        QCOMPARE(error, QStringLiteral("Cannot save the word list \"%1\": No space left on device.").arg(target));
        QCOMPARE(readAll(target), QByteArray("old bytes"));
    }

    // The folder is synced after the rename, so here a false result comes with the new bytes
    // already in the file. A caller must not take false to mean that the old content is still
    // there.
    void aFailedFolderSyncIsNotASuccess()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("list.vcb");
        QString error;
        FailingCalls failing(FailingCalls::FolderSync, EIO);
        QVERIFY(!wholefile::write(target, "new", error));
        QVERIFY2(error.contains("Input/output error"), qPrintable(error));
        QCOMPARE(readAll(target), QByteArray("new")); // in place, but not known to be on disk
    }

    // The whole-buffer form of the link and permission checks. Five bytes replace 5000, so a
    // rewrite that failed to shorten the file would leave an old tail.
    void replacesWholeAndKeepsPermissionsAndLinks()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("list.vcb");
        QVERIFY(writePlain(target, pattern(5000, 'a')));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
        const QString link = dir.filePath("link.vcb");
        QVERIFY(QFile::link(target, link));

        QString error;
        QVERIFY2(wholefile::write(link, "short", error), qPrintable(error));
        QCOMPARE(readAll(target), QByteArray("short"));
        QVERIFY(QFileInfo(link).isSymLink());
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0640));
        // The list and the link to it make two; a temporary file left behind would be a third.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
    }

    // When no temporary file can be made beside it, the file is rewritten where
    // it is, and a failure puts its old bytes back.
    void unwritableFolderRewritesInPlace_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("saved");
        QTest::newRow("works") << int(FailingCalls::None) << true;
        QTest::newRow("write fails halfway") << int(FailingCalls::ShortWrite) << false;
        QTest::newRow("sync fails") << int(FailingCalls::DataSync) << false;
    }
    void unwritableFolderRewritesInPlace()
    {
        QFETCH(int, fault);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        const QString target = dir.filePath("list.vcb");
        const QByteArray old = pattern(300, 'a');
        const QByteArray next = pattern(900, 'A');
        QVERIFY(writePlain(target, old));

        // The folder refuses new files; the rewrite then fails once, if asked,
        // and putting the old bytes back works.
        struct Calls : wholefile::SystemCalls {
            int fault = FailingCalls::None;
            int failures = 0;
            int open(const char *path, int flags, mode_t mode) override
            {
                if (flags & O_CREAT) {
                    errno = EACCES;
                    return -1;
                }
                return SystemCalls::open(path, flags, mode);
            }
            ssize_t write(int fd, const void *data, size_t size) override
            {
                if (fault == FailingCalls::ShortWrite && failures++ == 0) {
                    // Half of the bytes really reach the file before the error. If all 900 come in
                    // one call, 450 new bytes now cover the old 300, so putting the old file back
                    // means shortening it as well as writing it.
                    SystemCalls::write(fd, data, size / 2);
                    errno = ENOSPC;
                    return -1;
                }
                return SystemCalls::write(fd, data, size);
            }
            int fdatasync(int fd) override
            {
                // By now the new bytes are all written, so the file is 900 long and must come back
                // to 300.
                if (fault == FailingCalls::DataSync && failures++ == 0) {
                    errno = EIO;
                    return -1;
                }
                return SystemCalls::fdatasync(fd);
            }
        } calls;
        calls.fault = fault;
        QString error;
        wholefile::SystemCalls *previous = wholefile::setSystemCalls(&calls);
        const bool ok = wholefile::write(target, next, error);
        // Restored before any check that could return early, because calls is local and wholefile
        // would keep a pointer to it.
        wholefile::setSystemCalls(previous);
        QCOMPARE(ok, saved);
        QCOMPARE(readAll(target), saved ? next : old);
        if (!saved)
            QVERIFY2(error.contains("the old file was put back as it was"), qPrintable(error));
    }

    void readOnlyFolderForRealUsers()
    {
        if (::geteuid() == 0)
            QSKIP("running as root: folder permissions do not stop root, so the seam test above covers this");
        QTemporaryDir dir;
        const QString target = dir.filePath("list.vcb");
        QVERIFY(writePlain(target, "old"));
        // Mode 0555 takes away the right to create or rename files in the folder, but the file
        // itself stays writable, which leaves the rewrite in place as the way to save.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0555) == 0);
        QString error;
        const bool ok = wholefile::write(target, "new bytes", error);
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        // Checked only after the folder is writable again: a return before that would keep
        // QTemporaryDir from removing the file in it.
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(readAll(target), QByteArray("new bytes"));
    }

    // These targets are refused or fail before any old file is at stake, so only the reason is
    // compared. Opening /dev/full works, and it is the write to it that reports a full disk.
    void refusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no name") << QString() << "no file name was given";
        QTest::newRow("a folder") << "/tmp" << "it is not a file";
        QTest::newRow("folder gone") << "/nonexistent-folder-for-jumblix/x.vcb" << "No such file or directory";
        QTest::newRow("disk full device") << "/dev/full" << "No space left on device";
    }
    void refusesWhatIsNotAFile()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        if (target == "/dev/full" && !QFile::exists(target))
            QSKIP("this system has no /dev/full");
        QString error;
        QVERIFY(!wholefile::write(target, "x", error));
        QCOMPARE(error, reason);
    }

    // A real small file system filled to the last block.
    void fullFileSystemKeepsTheOldList()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a small tmpfs needs root");
        QTemporaryDir dir;
        const QString mountPoint = dir.filePath("small");
        QVERIFY(QDir().mkpath(mountPoint));
        QProcess mount;
        mount.start("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint});
        // waitForFinished() also gives false when the program could not be started, so a machine
        // without mount skips the test as one that forbids mounting does.
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
            QSKIP(qPrintable("this machine does not allow mounting a tmpfs: "
                             + QString::fromLocal8Bit(mount.readAllStandardError()).trimmed()));
        // Made only after the mount worked, so nothing is unmounted that was not mounted. Being
        // declared after dir, it runs before dir's destructor, which then finds an ordinary empty
        // folder to remove.
        const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {mountPoint}); });

        const QString target = mountPoint + "/old.vcb";
        QList<VocabEntry> old;
        for (int i = 0; i < 30; ++i)
            old.append({QStringLiteral("word%1").arg(i), "a definition of some length", "A sentence."});
        QString error;
        QVERIFY2(listfile::writeFile(target, old, error), qPrintable(error));
        const QByteArray oldBytes = readAll(target);
        QVERIFY(oldBytes.size() > 900);
        {
            QFile filler(mountPoint + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(1024, '\0');
            while (filler.write(block) == block.size()) {
            }
        }
        // Even two short entries need room beside the old file, and none is left. The save must
        // fail without touching the old list to gain space.
        QVERIFY(!listfile::writeFile(target, {{"cat", "", ""}, {"dog", "", ""}}, error));
        QVERIFY2(error.endsWith(": No space left on device."), qPrintable(error));
        QCOMPARE(readAll(target), oldBytes);
        // entryList() sorts by name, which fixes the order expected here. The outer parentheses
        // keep the macro from taking the comma in the braces for one between its arguments.
        QCOMPARE(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "old.vcb"}));
    }

    // The second argument of read() is a size limit: 200000 bytes pass under 1048576 and are
    // refused under 1000, with a reason and not a shortened result.
    void readsWithOrdinaryReads()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("big.bin");
        const QByteArray bytes = pattern(200000, 'a');
        QVERIFY(writePlain(target, bytes));
        QByteArray back;
        QString error;
        QVERIFY(wholefile::read(target, 1 << 20, back, error));
        QCOMPARE(back, bytes);
        QVERIFY(!wholefile::read(target, 1000, back, error));
        QVERIFY(error.startsWith("it is too large"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included after
// it because the class is declared in a source file, and the generated code needs its full
// definition.
QTEST_GUILESS_MAIN(tst_WholeFile)
#include "tst_wholefile.moc"
