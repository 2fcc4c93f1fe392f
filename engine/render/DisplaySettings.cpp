/*
 * Validates and stores display settings: quality and sync values are clamped, while a size out of
 * range is refused with nothing changed.
 */
#include "engine/render/DisplaySettings.h"

#include <algorithm>

namespace engine {

bool DisplaySettings::SetResolution(int width, int height, FullScreenMode mode) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return false;
    }
    // Stored before the size comparison, so a change of mode alone returns true without raising
    // ResolutionChanged.
    m_mode = mode;
    if (width == m_width && height == m_height) {
        return true;
    }
    m_width = width;
    m_height = height;
    ResolutionChanged(width, height);
    return true;
}

void DisplaySettings::SetQualityLevel(int level) {
    m_quality = std::clamp(level, 0, static_cast<int>(m_qualityNames.size()) - 1);
}

void DisplaySettings::SetVSyncCount(int count) {
    m_vSync = std::clamp(count, 0, 4);
}

std::optional<PixelImage> DisplaySettings::LastFrame() const {
    if (!m_frameSource) {
        return std::nullopt;
    }
    return m_frameSource();
}

}  // namespace engine
