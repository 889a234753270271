/*
 * Plays sound files through QSoundEffect, as a plugin whose players each hold one effect, reused
 * from one play() to the next.
 */
#include "soundplayer.h"

#include <QObject>
#include <QSoundEffect>
#include <QUrl>

namespace {

class QtSoundPlayer : public SoundPlayer {
public:
    void play(const QString &absolutePath, bool looping) override
    {
        // The effect loads the file in the background; a damaged one stays silent.
        m_effect.setSource(QUrl::fromLocalFile(absolutePath));
        // Set on every call, as the effect would otherwise keep a previous looping sound's count.
        m_effect.setLoopCount(looping ? QSoundEffect::Infinite : 1);
        m_effect.play();
    }
    void stop() override { m_effect.stop(); }
    const QSoundEffect *effect() const override { return &m_effect; }

private:
    QSoundEffect m_effect;
};

} // namespace

class QtSoundModule : public QObject, public SoundModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID JUMBLIX_SOUND_MODULE_IID)
    Q_INTERFACES(SoundModule)

public:
    // Keeps no pointer to the player: deleting it falls to the caller.
    SoundPlayer *createPlayer() override { return new QtSoundPlayer; }
};

#include "qtsoundmodule.moc"
