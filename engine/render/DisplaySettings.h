#pragma once
// The screen and graphics settings of one world (world.Static<DisplaySettings>()): screen size and resolution
// changes, quality level, level-of-detail bias, vertical sync, and the source of drawn frames for screen
// capture. Game code reads them through the Screen and QualitySettings facades (Screen.h); the windowed client
// applies them and reports window changes through SetResolution.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/PixelImage.h"

namespace engine {

enum class FullScreenMode { ExclusiveFullScreen, FullScreenWindow, MaximizedWindow, Windowed };

constexpr std::array<std::pair<FullScreenMode, std::string_view>, 4> EnumNames(FullScreenMode) {
    return {{{FullScreenMode::ExclusiveFullScreen, "ExclusiveFullScreen"},
             {FullScreenMode::FullScreenWindow, "FullScreenWindow"},
             {FullScreenMode::MaximizedWindow, "MaximizedWindow"},
             {FullScreenMode::Windowed, "Windowed"}}};
}

class DisplaySettings {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;
    static constexpr int kMaxSide = 16384;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    FullScreenMode Mode() const { return m_mode; }
    // Sizes outside 1..16384 are refused (false); a change raises ResolutionChanged(width, height).
    bool SetResolution(int width, int height, FullScreenMode mode);
    Event<int, int> ResolutionChanged;

    // Quality levels 0..4 ("Very Low" to "Very High"); other values are clamped.
    int QualityLevel() const { return m_quality; }
    void SetQualityLevel(int level);
    const std::vector<std::string>& QualityNames() const { return m_qualityNames; }
    float LodBias() const { return m_lodBias; }
    void SetLodBias(float bias) { m_lodBias = bias > 0 ? bias : 0.01f; }
    // 0 (off) to 4 frames per vertical blank; other values are clamped.
    int VSyncCount() const { return m_vSync; }
    void SetVSyncCount(int count);

    // The renderer's last drawn frame; none without a renderer (headless).
    using FrameSource = std::function<std::optional<PixelImage>()>;
    void SetFrameSource(FrameSource source) { m_frameSource = std::move(source); }
    std::optional<PixelImage> LastFrame() const;

private:
    int m_width = kDefaultWidth;
    int m_height = kDefaultHeight;
    FullScreenMode m_mode = FullScreenMode::FullScreenWindow;
    int m_quality = 2;
    std::vector<std::string> m_qualityNames{"Very Low", "Low", "Medium", "High", "Very High"};
    float m_lodBias = 1;
    int m_vSync = 0;
    FrameSource m_frameSource;
};

}  // namespace engine
