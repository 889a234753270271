#include "frmsplash.h"
#include "instancechannel.h"
#include "scriptedtoolkit.h"
#include "testmain.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

// How a second start hands its file to the run already open, and what the
// open run takes from its socket.
class tst_InstanceChannel : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString socketPath() const { return dir->filePath("jumblix.socket"); }

    // Sends raw bytes as a start would, then hangs up.
    void sendRaw(const QByteArray &bytes)
    {
        QLocalSocket s;
        s.connectToServer(socketPath());
        QVERIFY(s.waitForConnected(1000));
        s.write(bytes);
        // The channel reads in this same thread: the event loop runs meanwhile.
        QTRY_VERIFY(s.bytesToWrite() == 0 || s.state() == QLocalSocket::UnconnectedState);
        s.disconnectFromServer();
    }

private Q_SLOTS:
    void init() { dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { dir.reset(); }

    void pathReachesTheRunningProgram()
    {
        InstanceChannel channel(socketPath());
        QVERIFY2(channel.listen(), qPrintable(channel.errorString()));
        QSignalSpy spy(&channel, &InstanceChannel::fileHandedOver);
        QVERIFY(InstanceChannel::send(socketPath(), "/home/learner/my lists/../Wörter week1.vcb"));
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("/home/learner/Wörter week1.vcb"));
    }

    // Only this user may connect: the socket's own mode is 0700.
    void socketIsTheUsersOnly()
    {
        InstanceChannel channel(socketPath());
        QVERIFY(channel.listen());
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther;
        QVERIFY(QFile::exists(socketPath()));
        QCOMPARE(QFile::permissions(socketPath()) & others, QFile::Permissions());
    }

    // Anything but one absolute path and its newline is dropped; the channel
    // goes on taking the next good message.
    void everyOtherMessageIsDropped_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("newline only") << QByteArray("\n");
        QTest::newRow("no newline") << QByteArray("/tmp/a.vcb");
        QTest::newRow("relative") << QByteArray("a.vcb\n");
        QTest::newRow("two paths") << QByteArray("/tmp/a.vcb\n/tmp/b.vcb\n");
        QTest::newRow("more after the path") << QByteArray("/tmp/a.vcb\nrm -rf ~");
        QTest::newRow("nul inside") << QByteArray("/tmp/a\0.vcb\n", 12);
        QTest::newRow("carriage return") << QByteArray("/tmp/a.vcb\r\n");
        QTest::newRow("not utf-8") << QByteArray("/tmp/\xff\xfe.vcb\n");
        QTest::newRow("longer than a path") << QByteArray("/") + QByteArray(InstanceChannel::kMaxMessage, 'a') + '\n';
        QTest::newRow("a great deal") << QByteArray("/") + QByteArray(1 << 20, 'a') + '\n';
    }
    void everyOtherMessageIsDropped()
    {
        QFETCH(QByteArray, message);
        InstanceChannel channel(socketPath());
        QVERIFY(channel.listen());
        QSignalSpy spy(&channel, &InstanceChannel::fileHandedOver);
        sendRaw(message);
        QVERIFY(InstanceChannel::send(socketPath(), "/tmp/good.vcb"));
        QTRY_COMPARE(spy.size(), 1);
        QTest::qWait(50);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("/tmp/good.vcb"));
    }

    // A start that connects and says nothing holds no one else up.
    void silentSenderHoldsNoOneUp()
    {
        InstanceChannel channel(socketPath());
        QVERIFY(channel.listen());
        QSignalSpy spy(&channel, &InstanceChannel::fileHandedOver);
        QLocalSocket silent;
        silent.connectToServer(socketPath());
        QVERIFY(silent.waitForConnected(1000));
        QVERIFY(InstanceChannel::send(socketPath(), "/tmp/good.vcb"));
        QTRY_COMPARE(spy.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState, 5000);
    }

    // A socket left by a run that crashed is replaced; one a live run answers
    // on is left to it.
    void staleSocketIsReplacedLiveOneKept()
    {
        {
            QFile leftOver(socketPath());
            QVERIFY(leftOver.open(QIODevice::WriteOnly));
        }
        InstanceChannel first(socketPath());
        QVERIFY2(first.listen(), qPrintable(first.errorString()));

        InstanceChannel second(socketPath());
        QVERIFY(!second.listen());
        QVERIFY(!second.errorString().isEmpty());
        QSignalSpy spy(&first, &InstanceChannel::fileHandedOver);
        QVERIFY(InstanceChannel::send(socketPath(), "/tmp/good.vcb"));
        QTRY_COMPARE(spy.size(), 1);
    }

    void sendingToNoRunFails()
    {
        QElapsedTimer t;
        t.start();
        QVERIFY(!InstanceChannel::send(socketPath(), "/tmp/a.vcb"));
        QVERIFY(t.elapsed() < 1000); // no one listens: the start goes on at once
    }

    // The splash of a second start: with a file it hands the file over and
    // ends without a word; without one, or when the running program cannot be
    // reached, it keeps the "already running" message.
    void secondStartHandsItsFileOver_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<bool>("told");
        QTest::newRow("with a file") << "/tmp/week1.vcb" << true << false;
        QTest::newRow("without a file") << "" << true << true;
        QTest::newRow("running program unreachable") << "/tmp/week1.vcb" << false << true;
    }
    void secondStartHandsItsFileOver()
    {
        QFETCH(QString, file);
        QFETCH(bool, reached);
        QFETCH(bool, told);
        ScriptedToolkit tk;
        tk.otherInstance = true;
        tk.otherInstanceTakesFiles = reached;
        if (told)
            tk.expectMessage("The Jumblix(c) is already running.", MsgResult::OK, MsgButtons::OK);
        frmSplash splash;
        QVERIFY(!splash.Form_Load(file));
        QVERIFY(!splash.Timer1.isActive());
        QCOMPARE(tk.handedOver, file.isEmpty() ? QStringList() : QStringList{file});
        QVERIFY2(tk.problems().isEmpty(), qPrintable(tk.problems().join('\n')));
    }
};

JUMBLIX_TEST_MAIN(tst_InstanceChannel)
#include "tst_instancechannel.moc"
