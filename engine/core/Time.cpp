/*
 * Gives game code free functions over the clock of the current world, narrowing its seconds to
 * float. The world is looked up on each call and nothing is cached here, so results follow a
 * change of World::Current().
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine::Time {

static FrameClock& Clock() {
    return World::Current().Clock();
}

float DeltaTime() {
    return static_cast<float>(Clock().DeltaTime());
}
float UnscaledDeltaTime() {
    return static_cast<float>(Clock().UnscaledDeltaTime());
}
float FixedDeltaTime() {
    return static_cast<float>(Clock().FixedDeltaTime());
}
void SetFixedDeltaTime(float seconds) {
    Clock().SetFixedDeltaTime(seconds);
}
// Float resolution shrinks as time grows: from 131072 seconds on, neighbouring values are 1/64
// second apart.
float CurrentTime() {
    return static_cast<float>(Clock().Time());
}
float UnscaledTime() {
    return static_cast<float>(Clock().UnscaledTime());
}
float RealtimeSinceStartup() {
    // Reads the same clock value as UnscaledTime, not a separate system timer.
    return static_cast<float>(Clock().UnscaledTime());
}
float TimeSinceLevelLoad() {
    return static_cast<float>(Clock().TimeSinceLevelLoad());
}
float FixedTime() {
    return static_cast<float>(Clock().FixedTime());
}
float TimeScale() {
    return static_cast<float>(Clock().TimeScale());
}
void SetTimeScale(float scale) {
    Clock().SetTimeScale(scale);
}
std::uint64_t FrameCount() {
    return Clock().FrameCount();
}

}  // namespace engine::Time
