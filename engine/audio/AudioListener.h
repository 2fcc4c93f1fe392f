#pragma once
// Where the world is heard from (usually on the camera), and the master volume and pause of World::Current().
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static float Volume();
    static void SetVolume(float volume);  // 0..1
    static bool Pause();
    static void SetPause(bool paused);
    // The world's first enabled listener, or null.
    static const AudioListener* Active(World& world);
};

}  // namespace engine
