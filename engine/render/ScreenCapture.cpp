/*
 * Writes the last drawn frame to disk as PNG. The path is resolved first so that each log line can
 * name the target. Frame lookup and encoding follow, and the file is written last, so a missing or
 * malformed frame leaves an existing file as it was.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/World.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/PngWriter.h"

namespace engine::ScreenCapture {

CaptureResult CaptureScreenshot(const std::filesystem::path& file) {
    World& world = World::Current();
    std::filesystem::path target = file;
    if (target.is_relative() && !world.Options().profileDir.empty()) {
        target = world.Options().profileDir / target;
    }
    std::optional<PixelImage> frame = world.Static<DisplaySettings>().LastFrame();
    if (!frame) {
        world.Log().Warning("Screen capture: no frame has been drawn (no renderer); " + target.string() +
                            " not written");
        return CaptureResult::NoFrame;
    }
    std::string png = EncodePng(*frame);
    // EncodePng returns an empty string when the frame's sizes and byte count disagree.
    if (png.empty()) {
        world.Log().Error("Screen capture: the renderer gave a malformed frame; " + target.string() + " not written");
        return CaptureResult::Failed;
    }
    std::string error;
    // The error text is filled in by the write and passed on to the log.
    if (!WriteFileAtomically(target, png, error)) {
        world.Log().Error("Screen capture: " + error);
        return CaptureResult::Failed;
    }
    world.Log().Info("Screen capture: " + target.string() + " (" + std::to_string(frame->width) + "x" +
                     std::to_string(frame->height) + ")");
    return CaptureResult::Written;
}

}  // namespace engine::ScreenCapture
