#pragma once
// Navigation areas and the polygon flags that carry them: each area is one flag bit, and one more bit marks
// off-mesh links that are switched off.
#include <cstdint>

namespace engine::recast {

inline constexpr std::uint8_t kWalkableArea = 0;
inline constexpr std::uint8_t kNotWalkableArea = 1;
inline constexpr std::uint8_t kJumpArea = 2;
inline constexpr int kAreaCount = 15;
inline constexpr std::uint16_t kDisabledFlag = 0x8000;

inline std::uint16_t FlagOf(std::uint8_t area) {
    return area < kAreaCount ? static_cast<std::uint16_t>(1u << area) : static_cast<std::uint16_t>(0);
}
inline float CostOf(std::uint8_t area) {
    return area == kJumpArea ? 2.f : 1.f;
}

}  // namespace engine::recast
