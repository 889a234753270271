/*
 * Picks the looping track that goes with the game's level and starts or stops it. The path tables
 * and the MusicOff and UpbeatMusic switches are shared state in Module1, so order matters:
 * setMoodItems comes before fillTrackTables, and both before startOfPlay and levelChanged, which
 * look a track up and send it through sndPlaySound to the toolkit.
 */
#include "moodmusic.h"

#include "module1.h"
#include "paths.h"
#include "toolkit.h"

#include <QAction>
#include <QPointer>

namespace moodmusic {

namespace {

// Each pointer turns null when its action is destroyed, so enabled() and checked() then answer
// false.
QPointer<QAction> g_upbeat;
QPointer<QAction> g_soothing;
QPointer<QAction> g_musicOff;

const char *const kUpbeatNames[kTracks] = {"The Game",    "Big Shiny Day", "Party", "Miami",  "Flying",
                                           "Digital Age", "Dance Club",    "Slick", "Clowns", "The Chase"};
const char *const kSoothingNames[kTracks] = {"Nostalgia", "Dreams",   "Sparkles",   "Storybook", "Piano 1",
                                             "Memory",    "Drifting", "Fairy Tale", "Music Box", "In The Country"};

QStringList trackPaths(const char *folder, const char *const (&names)[kTracks])
{
    QStringList out;
    for (const char *name : names)
        out << QStringLiteral("C:\\Program Files\\Lexorn\\Audio\\%1\\%2.wav")
                   .arg(QLatin1String(folder), QLatin1String(name));
    return out;
}

bool enabled(const QPointer<QAction> &item)
{
    return item && item->isEnabled();
}

bool checked(const QPointer<QAction> &item)
{
    return item && item->isChecked();
}

void playTrack(int level)
{
    const QString track = trackForLevel(level);
    // A table never filled has no track to give; the sound service is not asked.
    if (!track.isEmpty())
        sndPlaySound(track, kSndAsync | kSndLoop);
}

void stop()
{
    sndPlaySound(kStopName, kSndSync);
}

} // namespace

QStringList upbeatTrackPaths()
{
    return trackPaths("fastbeat", kUpbeatNames);
}

QStringList soothingTrackPaths()
{
    return trackPaths("softbeat", kSoothingNames);
}

void sndPlaySound(const QString &name, int flags)
{
    // The stop name wins whatever the flags are; for a track only kSndLoop is read, so kSndAsync
    // changes nothing here.
    if (name == kStopName) {
        toolkit().stopSound();
        return;
    }
    toolkit().playSound(name, (flags & kSndLoop) != 0);
}

void setMoodItems(QAction *upbeat, QAction *soothing, QAction *musicOff)
{
    g_upbeat = upbeat;
    g_soothing = soothing;
    g_musicOff = musicOff;
}

void fillTrackTables()
{
    Module1 &m = Module1::get();
    // A null item counts as disabled, so a single missing one leaves both tables as they were.
    if (m.MusicOff || !enabled(g_musicOff) || !enabled(g_upbeat) || !enabled(g_soothing))
        return;
    const QStringList upbeat = upbeatTrackPaths();
    const QStringList soothing = soothingTrackPaths();
    // Positions 1..10 of each table, as paths of this system.
    for (int n = 1; n <= kTracks; ++n) {
        m.UpbeatTracks[n - 1] = paths::mapFixedPath(upbeat.at(n - 1));
        m.SoothingTracks[n - 1] = paths::mapFixedPath(soothing.at(n - 1));
    }
}

void startOfPlay()
{
    Module1 &m = Module1::get();
    // With neither mood ticked, MusicOff keeps its value, so a game after stopAfterGame stays
    // silent.
    if (checked(g_upbeat) || checked(g_soothing))
        m.MusicOff = false;
    if (!m.MusicOff)
        playTrack(1);
}

void levelChanged(int level)
{
    if (Module1::get().MusicOff)
        return;
    // Stopping first ends the old loop even when the new level has no track.
    stop();
    playTrack(level);
}

void stopAfterGame()
{
    Module1 &m = Module1::get();
    if (m.MusicOff)
        return;
    stop();
    // From here levelChanged and stopAtEnd return without a sound call until MusicOff is cleared.
    m.MusicOff = true;
}

void stopAtEnd()
{
    if (!Module1::get().MusicOff)
        stop();
}

QString trackForLevel(int level)
{
    const Module1 &m = Module1::get();
    if (level < 1 || level > kTracks)
        return {};
    // Levels count from 1 and the tables from 0: upbeat level 3 reads index 2, "Party".
    return m.UpbeatMusic ? m.UpbeatTracks[level - 1] : m.SoothingTracks[level - 1];
}

} // namespace moodmusic
