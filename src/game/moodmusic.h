#pragma once

#include <QString>
#include <QStringList>

class QAction;

// The mood music of the game: ten looping tracks in each of two moods, the
// track following the level. The mood is chosen in the main window's Mood
// Setting items, which the main window hands over here; while they are
// disabled (as they ship) nothing ever plays.
namespace moodmusic {

// Flags of the sound call.
inline constexpr int kSndSync = 0x0;
inline constexpr int kSndAsync = 0x1;
inline constexpr int kSndLoop = 0x8;
// The sound name that stops whatever plays.
inline const QString kStopName = QStringLiteral("NULL");

inline constexpr int kTracks = 10;
// The fixed paths of tracks 1..10 of each mood, under the install folder
// (the tables hold them mapped onto this system).
QStringList upbeatTrackPaths();
QStringList soothingTrackPaths();

// The one way the program asks for sound: name is a track's path, played
// looping when flags hold kSndLoop, or kStopName, which stops the track.
void sndPlaySound(const QString &name, int flags);

// The main window's three mood items (null when there is none). They are
// watched, not owned.
void setMoodItems(QAction *upbeat, QAction *soothing, QAction *musicOff);

// The steps of the game and of its dialogs.
// Game window load: the track tables are filled once the three items are
// enabled and music is on; once filled they stay filled.
void fillTrackTables();
// Start: music comes back on when a mood is ticked, then track 1 plays.
void startOfPlay();
// The level has just been raised to level: its track takes over.
void levelChanged(int level);
// The top-ten dialog closes: the music stops and stays off until the next Start.
void stopAfterGame();
// The main window ends.
void stopAtEnd();

// The track of the chosen mood for level 1..10 (empty outside or unfilled).
QString trackForLevel(int level);

} // namespace moodmusic
