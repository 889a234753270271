#pragma once

#include <QString>
#include <QtPlugin>

class QSoundEffect;

// What plays the program's sounds. It lives in a module of its own
// (src/sound), loaded when the first sound is asked for: the multimedia
// libraries behind it take time to load at every start, and most runs never
// play a sound.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays the file at absolutePath, over and over when looping; whatever
    // played before stops.
    virtual void play(const QString &absolutePath, bool looping) = 0;
    virtual void stop() = 0;
    // The effect that plays the sounds.
    virtual const QSoundEffect *effect() const = 0;
};

// What the module gives: a new player for each call, owned by the caller.
class SoundModule {
public:
    virtual ~SoundModule() = default;
    virtual SoundPlayer *createPlayer() = 0;
};

#define JUMBLIX_SOUND_MODULE_IID "invalid.jumblix.SoundModule/1"
Q_DECLARE_INTERFACE(SoundModule, JUMBLIX_SOUND_MODULE_IID)

// The module's file name (programmodule::load).
inline constexpr char kSoundModuleFile[] = "jumblix-sound.so";
