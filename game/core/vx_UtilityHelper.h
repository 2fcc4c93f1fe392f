#pragma once
// Small operations the match uses everywhere: cursor lock, a plain scene load and the clock's and scores' texts.
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

namespace game {

class vx_UtilityHelper {
public:
    vx_UtilityHelper() = delete;

    // True: cursor hidden and confined to the window; false: shown and free.
    static void LockCursor(bool mLock);
    // The match holds the input: the cursor is hidden, or shown and confined (the in-match menu frees it).
    static bool GetCursorState();
    static float GetDistance(const engine::Vector3& posA, const engine::Vector3& posB);
    // Loads the scene at once (at the end of the frame inside one), without a loading screen.
    static void LoadLevel(std::string_view scene);
    // f rounded to a whole number, at least three digits: 7 -> "007".
    static std::string GetThreefoldChar(float f);
    // "{0:00}:{1:00}" with m and s rounded to whole numbers: (3, 7) -> "03:07".
    static std::string GetTimeFormat(float m, float s);
};

}  // namespace game
