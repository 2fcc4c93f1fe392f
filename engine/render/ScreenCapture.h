#pragma once
// Saves what the renderer last drew as a PNG file. Headless, with no renderer, there is no frame: the capture
// reports it and writes nothing.
#include <filesystem>

namespace engine {

enum class CaptureResult { Written, NoFrame, Failed };

namespace ScreenCapture {
// A relative path is taken below the world's profile folder (the current folder when it has none). The file
// is replaced in one step; every outcome is logged.
CaptureResult CaptureScreenshot(const std::filesystem::path& file);
}  // namespace ScreenCapture

}  // namespace engine
