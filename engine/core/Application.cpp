/*
 * Forwards to the current world, reporting focus as "not paused"; only IsPlaying checks for a
 * missing world, and answers false then.
 */
#include "engine/core/Application.h"

#include "engine/core/World.h"

namespace engine::Application {

void Quit() {
    World::Current().RequestQuit();
}
bool IsPlaying() {
    World* w = World::CurrentOrNull();
    return w && !w->IsShutDown();
}
bool IsFocused() {
    return !World::Current().IsPaused();
}
int TargetFrameRate() {
    return World::Current().TargetFrameRate();
}
void SetTargetFrameRate(int fps) {
    World::Current().SetTargetFrameRate(fps);
}

}  // namespace engine::Application
