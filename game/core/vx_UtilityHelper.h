#pragma once
// Small operations the match uses everywhere: cursor lock, a plain scene load and the clock's and scores' texts.
#include <string>
#include <string_view>

namespace game {

class vx_UtilityHelper {
public:
    vx_UtilityHelper() = delete;

    // True: cursor hidden and confined to the window; false: shown and free.
    static void LockCursor(bool mLock);
    // Loads the scene at once (at the end of the frame inside one), without a loading screen.
    static void LoadLevel(std::string_view scene);
    // f rounded to a whole number, at least three digits: 7 -> "007".
    static std::string GetThreefoldChar(float f);
    // "{0:00}:{1:00}" with m and s rounded to whole numbers: (3, 7) -> "03:07".
    static std::string GetTimeFormat(float m, float s);
};

}  // namespace game
