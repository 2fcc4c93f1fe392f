#pragma once
// The screen and quality settings of World::Current() (see DisplaySettings.h).
#include <string>
#include <vector>

#include "engine/render/DisplaySettings.h"

namespace engine::Screen {

int Width();
int Height();
FullScreenMode Mode();
// Sizes outside 1..16384 are refused with a log line.
void SetResolution(int width, int height, FullScreenMode mode);
void SetResolution(int width, int height, bool fullScreen);

}  // namespace engine::Screen

namespace engine::QualitySettings {

int GetQualityLevel();
void SetQualityLevel(int level);
const std::vector<std::string>& Names();
float LodBias();
void SetLodBias(float bias);
int VSyncCount();
void SetVSyncCount(int count);

}  // namespace engine::QualitySettings
