/*
 * Forwards the static volume and pause calls to the AudioSystem of World::Current(), so the
 * listener component holds no audio state itself. Active instead searches the world it is given,
 * which need not be the current one.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

namespace engine {

float AudioListener::Volume() {
    return World::Current().Static<AudioSystem>().ListenerVolume();
}
void AudioListener::SetVolume(float volume) {
    World::Current().Static<AudioSystem>().SetListenerVolume(volume);
}
bool AudioListener::Pause() {
    return World::Current().Static<AudioSystem>().ListenerPaused();
}
void AudioListener::SetPause(bool paused) {
    World::Current().Static<AudioSystem>().SetListenerPaused(paused);
}

const AudioListener* AudioListener::Active(World& world) {
    return world.FindObjectOfType<AudioListener>();
}

ENGINE_REGISTER_COMPONENT(engine::AudioListener, "AudioListener", 0);

}  // namespace engine
