#pragma once
// Small operations used all over the game: cursor lock, plain scene loads, time and number texts, angles.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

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
    // "{0:D2}H:{1:D2}M" of the hours (0 to 23) and minutes of a duration; whole days are dropped.
    static std::string TimeFormat(float seconds);
    // f rounded to a whole number, at least two digits: 7 -> "07".
    static std::string GetDoubleChar(float f);
    // The touch controls are always used.
    static bool isMobile() { return true; }
    // ang brought once into -360..360, then clamped to min..max.
    static float ClampAngle(float ang, float min, float max);
    static float CorrectForceSize(float force);
    // The signed angle between the two directions seen along `axis` (projected onto the plane normal to it),
    // negative when axis . (dirA x dirB) < 0.
    static float AngleAroundAxis(const engine::Vector3& dirA, const engine::Vector3& dirB, const engine::Vector3& axis);
    // The scenes in build order: the login scene, the menu scene, then every map of the game-mode table.
    static std::vector<std::string> BuildScenes();
    // Loads the scene at that place of the build order; false (logged) for an index outside it.
    static bool LoadLevel(std::int32_t buildIndex);
    // The object of the networked view with that id; null when there is none.
    static engine::GameObject* FindNetworkObject(std::int32_t viewId);
};

}  // namespace game
