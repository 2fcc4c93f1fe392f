#pragma once
// The clocks of World::Current(), read the way game code reads them (seconds as float).
#include <cstdint>

namespace engine::Time {

float DeltaTime();          // scaled frame time (the fixed step inside FixedUpdate)
float UnscaledDeltaTime();  // frame time before the time scale
float FixedDeltaTime();
void SetFixedDeltaTime(float seconds);
float CurrentTime();           // scaled seconds since start (the fixed time inside FixedUpdate)
float UnscaledTime();          // unscaled seconds since start
float RealtimeSinceStartup();  // the same, unscaled; virtual in a world stepped on virtual time
float TimeSinceLevelLoad();    // scaled seconds since the active scene was loaded
float FixedTime();
float TimeScale();
void SetTimeScale(float scale);  // 0 pauses scaled time and fixed steps
std::uint64_t FrameCount();

}  // namespace engine::Time
