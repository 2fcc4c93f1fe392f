/*
 * Forwards the free functions of Screen and QualitySettings to the DisplaySettings of the current
 * world. Nothing is cached here: each call looks the world up again, so the same call can reach
 * other settings once World::Current() changes.
 */
#include "engine/render/Screen.h"

#include <fmt/format.h>

#include "engine/core/World.h"

namespace engine {

namespace {
DisplaySettings& Display() {
    return World::Current().Static<DisplaySettings>();
}
}  // namespace

namespace Screen {
int Width() {
    return Display().Width();
}
int Height() {
    return Display().Height();
}
FullScreenMode Mode() {
    return Display().Mode();
}
void SetResolution(int width, int height, FullScreenMode mode) {
    // A refusal is reported only in the log, since the function returns nothing; 0 by 600 logs
    // "resolution 0x600 refused".
    if (!Display().SetResolution(width, height, mode)) {
        World::Current().Log().Error(fmt::format("Screen: resolution {}x{} refused", width, height));
    }
}
void SetResolution(int width, int height, bool fullScreen) {
    // True selects the full-screen window mode, and false selects Windowed.
    SetResolution(width, height, fullScreen ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed);
}
}  // namespace Screen

namespace QualitySettings {
int GetQualityLevel() {
    return Display().QualityLevel();
}
void SetQualityLevel(int level) {
    Display().SetQualityLevel(level);
}
const std::vector<std::string>& Names() {
    return Display().QualityNames();
}
float LodBias() {
    return Display().LodBias();
}
void SetLodBias(float bias) {
    Display().SetLodBias(bias);
}
int VSyncCount() {
    return Display().VSyncCount();
}
void SetVSyncCount(int count) {
    Display().SetVSyncCount(count);
}
}  // namespace QualitySettings

}  // namespace engine
