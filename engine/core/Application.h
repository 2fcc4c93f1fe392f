#pragma once
// The application state of World::Current().
namespace engine::Application {

// Asks the loop running this world to stop after the current frame.
void Quit();
bool IsPlaying();
bool IsFocused();
int TargetFrameRate();  // -1: the runner's own rate
void SetTargetFrameRate(int fps);

}  // namespace engine::Application
