/*
 * Drives the game through its own menu items and buttons and compares the scripted toolkit's sound
 * log with the plays and stops each step should cause. The tests choose a mood, open the game form
 * and answer words; the form fills the track tables in the shared module state as it loads, so the
 * mood has to be set before openGame. Dialogs and messages are scripted before the click that
 * raises them, since that click does not return until they are closed. The last test leaves the
 * script and gives a real toolkit files from a temporary folder.
 */
#include "dlggameover.h"
#include "frmjumblix.h"
#include "mainwindowfixture.h"
#include "moodmusic.h"
#include "qttoolkit.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QtEndian>

// The mood music: the main window's mood items, the tracks the game plays
// through the scripted sound service as it is played, and the real sound
// service behind it.
class tst_moodMusic : public QObject {
    Q_OBJECT

    MainWindowFixture f;
    // Turns null by itself when the form is destroyed, so a form already gone by the end of a test
    // makes the delete in cleanup do nothing.
    QPointer<frmJumblix> game;

    static Module1 &m() { return Module1::get(); }
    QStringList &log() { return f.tk->soundLog; }

    // Builds the path the game is expected to use: "fastbeat" and "The Game" give the data folder
    // followed by /Audio/fastbeat/The Game.wav. Both names go in with one arg call, so a percent
    // sign in the first could not be taken for a place marker.
    static QString track(const char *folder, const char *name)
    {
        return paths::dataFolder() + QStringLiteral("/Audio/%1/%2.wav").arg(QLatin1String(folder), QLatin1String(name));
    }
    // The log line of a looped track. A sound played once is logged without the " (loop)" ending,
    // so a comparison with this text checks the loop flag as well as the file.
    static QString plays(const char *folder, const char *name)
    {
        return QStringLiteral("play ") + track(folder, name) + QStringLiteral(" (loop)");
    }

    // The Mood Setting items as a test enables them; the menu itself stays hidden.
    void enableMoodItems()
    {
        for (const char *name : {"mnuUpbeat", "mnuSoothing", "mnuMusicOff"})
            f.action(name)->setEnabled(true);
    }
    void openGame()
    {
        f.button("cmdPlayScramble")->click();
        game = frmJumblix::loaded();
        QVERIFY(game);
    }
    QPushButton *gameButton(const char *name) const { return game->findChild<QPushButton *>(name); }
    void start() { gameButton("cmdStart")->click(); }
    void answer(const QString &typed)
    {
        game->findChild<QLineEdit *>("txtUserAnswer")->setText(typed);
        gameButton("cmdEnter")->click();
    }
    void hits(int n)
    {
        // The current word is read again on each pass because a hit moves the game on. Only three
        // words are loaded, so a level's 20 hits meet the same words several times.
        for (int i = 0; i < n; ++i)
            answer(m().CurrentList.Word());
    }
    // Five misses: five reviews, then the top-ten table and the missed words, closed.
    void loseTheGame()
    {
        // All seven dialogs are scripted before the first answer, in the order they open: a review
        // for each miss, then the table and the missed words, which both come up within the click
        // of the fifth miss.
        for (int i = 0; i < 5; ++i)
            f.tk->expectModal("dlgIncorrectAnswer");
        f.tk->expectModal("dlgGameOver");
        f.tk->expectModal("dlgMissedWords");
        for (int i = 0; i < 5; ++i)
            answer("zzz");
    }
    // A level's worth of hits, with the message of the new level.
    void reachLevelTwo()
    {
        // The level changes on hit 20. Its message is announced only after 19 hits, so a level
        // that came early would meet a message nobody had announced.
        hits(19);
        f.tk->expectMessage("Level 2", MsgResult::OK, MsgButtons::OK);
        hits(1);
    }

    // A small valid PCM wave file: 0.2 s of a quiet tone, 8 kHz mono 16 bits.
    static QByteArray waveFile()
    {
        // 1600 samples at 8000 a second last 0.2 s and take 3200 bytes at two bytes each.
        const int samples = 1600;
        QByteArray data(samples * 2, '\0');
        // Eight samples up and eight down make a square wave with a period of 16 samples, which is
        // 500 Hz at this rate. Writing through qToLittleEndian gives the byte order of the format
        // on any machine.
        for (int i = 0; i < samples; ++i)
            qToLittleEndian(qint16((i % 16 < 8) ? 1000 : -1000), data.data() + 2 * i);
        QByteArray out;
        const auto u32 = [&out](quint32 v) { char b[4]; qToLittleEndian(v, b); out.append(b, 4); };
        const auto u16 = [&out](quint16 v) { char b[2]; qToLittleEndian(v, b); out.append(b, 2); };
        out.append("RIFF");
        // The RIFF size leaves out the first 8 bytes, the tag and the size itself. Here it is 36 +
        // 3200 = 3236 in a file of 3244 bytes.
        u32(36 + data.size());
        out.append("WAVEfmt ");
        // Length of the format block: the six fields that follow take 2 + 2 + 4 + 4 + 2 + 2 = 16
        // bytes. A field added or widened below has to be counted here and in the 36 above.
        u32(16);
        u16(1);        // PCM
        u16(1);        // mono
        u32(8000);     // samples a second
        u32(16000);    // bytes a second
        u16(2);        // bytes a frame
        u16(16);       // bits a sample
        out.append("data");
        u32(data.size());
        return out + data;
    }
    static bool messageBoxShown()
    {
        // Looks through all top-level windows, because a message box need not be a child of
        // anything the test holds. A box that exists but is hidden does not count.
        const QWidgetList all = QApplication::topLevelWidgets();
        return std::any_of(all.begin(), all.end(), [](QWidget *w) { return qobject_cast<QMessageBox *>(w) && w->isVisible(); });
    }

private Q_SLOTS:
    void init()
    {
        f.start();
        f.loadWords(3);
        // Cleared after the words are loaded, so each test begins with a list marked as unchanged
        // whatever the loading did to the flag.
        m().ListChanged = false;
    }
    void cleanup()
    {
        // The form goes first, while the fixture it was opened from is still running. Deferred
        // deletions normally wait for the event loop, so they are carried out by hand before
        // finish collects the problems.
        delete game;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList problems = f.finish();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Two flags carry three moods: Soothing is the state in which both UpbeatMusic and MusicOff
    // are false. In the checks column "010" means that Soothing alone is ticked.
    void moodItemsMarkTheChoiceAndPlayNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("upbeatMusic");
        QTest::addColumn<QString>("checks"); // Upbeat, Soothing, Music Off
        QTest::addColumn<bool>("musicOff");
        QTest::newRow("upbeat") << "mnuUpbeat" << true << "100" << false;
        QTest::newRow("soothing") << "mnuSoothing" << false << "010" << false;
        QTest::newRow("music off") << "mnuMusicOff" << false << "001" << true;
    }
    void moodItemsMarkTheChoiceAndPlayNothing()
    {
        QFETCH(QString, item);
        enableMoodItems();
        // From the other choices first, so every mark is seen to change.
        for (const char *other : {"mnuSoothing", "mnuUpbeat", "mnuMusicOff", "mnuSoothing"})
            f.action(other)->trigger();
        // The round above ends on Soothing, so the soothing row triggers an item that is already
        // ticked and checks that choosing it twice does not untick it.
        f.action(qPrintable(item))->trigger();
        QTEST(m().UpbeatMusic, "upbeatMusic");
        QTEST(m().MusicOff, "musicOff");
        QString checks;
        for (const char *name : {"mnuUpbeat", "mnuSoothing", "mnuMusicOff"})
            checks += f.action(name)->isChecked() ? '1' : '0';
        QTEST(checks, "checks");
        QVERIFY(log().isEmpty());
    }

    void tracksAreFilledOnlyWhenTheItemsAreEnabledAndMusicIsOn_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("musicOn");
        QTest::addColumn<bool>("filled");
        QTest::newRow("as shipped") << false << false << false;
        QTest::newRow("enabled, music off") << true << false << false;
        QTest::newRow("disabled, music on") << false << true << false;
        QTest::newRow("enabled, music on") << true << true << true;
    }
    void tracksAreFilledOnlyWhenTheItemsAreEnabledAndMusicIsOn()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, musicOn);
        QFETCH(bool, filled);
        if (enabled)
            enableMoodItems();
        // The flag is set directly because the menu cannot switch the music on while its items are
        // disabled, and the row "disabled, music on" needs just that state.
        m().MusicOff = !musicOn;
        openGame();
        const QStringList upbeat{"The Game", "Big Shiny Day", "Party", "Miami", "Flying",
                                 "Digital Age", "Dance Club", "Slick", "Clowns", "The Chase"};
        const QStringList soothing{"Nostalgia", "Dreams", "Sparkles", "Storybook", "Piano 1",
                                   "Memory", "Drifting", "Fairy Tale", "Music Box", "In The Country"};
        // Each table has more places than there are tracks: places 1 to 10 hold names and those
        // after them must stay empty. The test on n also keeps the index inside the list of ten,
        // since n = 11 takes the empty string without looking up upbeat[10].
        for (int n = 1; n <= 15; ++n) {
            const QString want = filled && n <= 10 ? track("fastbeat", qPrintable(upbeat[n - 1])) : QString();
            QCOMPARE(m().UpbeatTracks[n - 1], want);
        }
        for (int n = 1; n <= 19; ++n) {
            const QString want = filled && n <= 10 ? track("softbeat", qPrintable(soothing[n - 1])) : QString();
            QCOMPARE(m().SoothingTracks[n - 1], want);
        }
        QVERIFY(log().isEmpty()); // the load plays nothing
    }

    void tracksStayFilledForTheRun()
    {
        enableMoodItems();
        f.action("mnuUpbeat")->trigger();
        openGame();
        game->close();
        // Carries out any deletion that closing left pending, so that the second openGame loads a
        // form anew and not the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.action("mnuMusicOff")->trigger();
        for (const char *name : {"mnuUpbeat", "mnuSoothing", "mnuMusicOff"})
            f.action(name)->setEnabled(false);
        openGame();
        // The second load happens with the items disabled and the music off, which fills nothing
        // by itself. The first and last names are therefore those of the first load, kept in the
        // module state that outlives the form.
        QCOMPARE(m().UpbeatTracks[0], track("fastbeat", "The Game"));
        QCOMPARE(m().SoothingTracks[9], track("softbeat", "In The Country"));
    }

    void upbeatTrackFollowsTheLevelAndStopsWithTheTopTen()
    {
        enableMoodItems();
        f.action("mnuUpbeat")->trigger();
        openGame();
        start();
        QCOMPARE(log(), QStringList({plays("fastbeat", "The Game")}));
        // Level 1 plays track 1 and level 2 plays track 2. The running track is stopped before the
        // next begins, and the log has to show that order.
        reachLevelTwo();
        QCOMPARE(log(), QStringList({plays("fastbeat", "The Game"), "stop", plays("fastbeat", "Big Shiny Day")}));

        log().clear();
        loseTheGame(); // neither a miss nor a review stops it; the table's closing does
        QCOMPARE(log(), QStringList({"stop"}));
        QVERIFY(m().MusicOff);

        // The mood is still ticked: the next Start begins again from track 1.
        log().clear();
        gameButton("cmdRestart")->click();
        QVERIFY(log().isEmpty());
        start();
        QCOMPARE(log(), QStringList({plays("fastbeat", "The Game")}));
        QVERIFY(!m().MusicOff);
    }

    void soothingTrackFollowsTheLevel()
    {
        enableMoodItems();
        openGame(); // the load with music off leaves the tables empty ...
        game->close();
        f.action("mnuSoothing")->trigger(); // ... and a mood chosen while the main window is shown plays nothing yet
        QVERIFY(log().isEmpty());
        // Soothing has switched the music on by now, so this load fills the tables that the first
        // one left empty, and Start finds a track for level 1.
        openGame();
        start();
        reachLevelTwo();
        QCOMPARE(log(), QStringList({plays("softbeat", "Nostalgia"), "stop", plays("softbeat", "Dreams")}));
    }

    void quitOpensTheTableWhichStopsTheMusic()
    {
        enableMoodItems();
        f.action("mnuUpbeat")->trigger();
        openGame();
        start();
        log().clear();
        // The check runs while the table is open. The log was cleared after Start, so an empty log
        // there shows that the stop comes with the closing and not with the Quit click.
        f.tk->expectModal("dlgGameOver", [this](QDialog &) { QVERIFY(log().isEmpty()); });
        gameButton("cmdQuit")->click();
        QCOMPARE(log(), QStringList({"stop"}));
        QVERIFY(m().MusicOff);
    }

    void musicOffPlaysNothingAndStopsNothing()
    {
        enableMoodItems();
        // Upbeat is chosen first so that Music Off has a real choice to undo. The table at the end
        // of the lost game, which stops a playing track in the tests above, must then log no stop
        // either.
        f.action("mnuUpbeat")->trigger();
        f.action("mnuMusicOff")->trigger();
        openGame();
        start();
        reachLevelTwo();
        loseTheGame();
        QVERIFY(log().isEmpty());
    }

    void asShippedAWholeGamePlaysNothing()
    {
        // The items cannot be chosen while disabled.
        f.action("mnuUpbeat")->trigger();
        QVERIFY(f.action("mnuMusicOff")->isChecked());
        openGame();
        start();
        reachLevelTwo();
        loseTheGame();
        gameButton("cmdRestart")->click();
        start();
        f.tk->expectModal("dlgGameOver");
        gameButton("cmdQuit")->click();
        // Called by hand to stand for the end of the main window. With a track playing this logs a
        // stop, as the next test shows; here there is none to end.
        f.w->Form_Terminate();
        QVERIFY(log().isEmpty());
        QVERIFY(m().MusicOff);
    }

    void closeBoxKeepsTheMusicAndTheMainWindowsEndStopsIt()
    {
        enableMoodItems();
        f.action("mnuSoothing")->trigger();
        openGame();
        start();
        game->close(); // no top-ten table: the track plays on in the main window
        QCOMPARE(log(), QStringList({plays("softbeat", "Nostalgia")}));
        f.w->Form_Terminate();
        QCOMPARE(log(), QStringList({plays("softbeat", "Nostalgia"), "stop"}));
    }

    // The flags are bits: 1 alone plays once without waiting, and 9 is 1 with the loop bit 8
    // added. Stopping is asked for with the text "NULL" as the name, not with an empty string.
    void soundCallTakesANameAndFlags_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("done");
        QTest::newRow("asynchronous and loop") << "/a/b.wav" << 9 << "play /a/b.wav (loop)";
        QTest::newRow("asynchronous once") << "/a/b.wav" << 1 << "play /a/b.wav";
        QTest::newRow("stop") << "NULL" << 0 << "stop";
    }
    void soundCallTakesANameAndFlags()
    {
        QFETCH(QString, name);
        QFETCH(int, flags);
        QCOMPARE(moodmusic::kSndAsync | moodmusic::kSndLoop, 9);
        moodmusic::sndPlaySound(name, flags);
        // value(0) gives an empty string when nothing was logged, so a missing call shows up as a
        // failed comparison and not as an index out of range.
        QTEST(log().value(0), "done");
        QCOMPARE(log().size(), 1);
    }

    void realSoundServiceLoopsATrackAndIsSilentWithoutOne()
    {
        QtToolkit real;
        QTemporaryDir dir;
        const QString missing = dir.filePath("Audio/fastbeat/The Game.wav");
        QElapsedTimer clock;
        clock.start();
        real.playSound(missing, true);
        real.stopSound();
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(!messageBoxShown());
        QCOMPARE(real.soundEffect(), nullptr); // nothing was ever loaded

        QFile wav(dir.filePath("tone.wav"));
        QVERIFY(wav.open(QIODevice::WriteOnly));
        wav.write(waveFile());
        wav.close();
        clock.restart();
        real.playSound(wav.fileName(), true);
        QVERIFY(clock.elapsed() < 1000); // loading goes on in the background
        QVERIFY(real.soundEffect());
        QCOMPARE(real.soundEffect()->source(), QUrl::fromLocalFile(wav.fileName()));
        QCOMPARE(real.soundEffect()->loopCount(), int(QSoundEffect::Infinite));
        // The status changes only while events are handled, so this waits in the event loop for up
        // to five seconds and does not simply look once.
        QTRY_VERIFY_WITH_TIMEOUT(real.soundEffect()->status() != QSoundEffect::Loading, 5000);
        QCOMPARE(real.soundEffect()->status(), QSoundEffect::Ready); // the file is a sound it can play

        // A missing track after it ends it and stays silent.
        real.playSound(missing, true);
        // The effect made for the tone is still there after the missing track, which is why it can
        // be asked whether it is playing.
        QVERIFY(!real.soundEffect()->isPlaying());
        QVERIFY(!messageBoxShown());
        real.playSound(wav.fileName(), true);
        real.stopSound();
        QVERIFY(!real.soundEffect()->isPlaying());
    }
};

JUMBLIX_TEST_MAIN(tst_moodMusic)
#include "tst_moodmusic.moc"
