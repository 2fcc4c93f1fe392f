#include "game/core/vx_UtilityHelper.h"

#include <cmath>

#include "engine/files/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/tools/NumberFormat.h"

namespace game {

void vx_UtilityHelper::LockCursor(bool mLock) {
    engine::Cursor::SetLockState(mLock ? engine::CursorLockMode::Confined : engine::CursorLockMode::None);
    engine::Cursor::SetVisible(!mLock);
}

bool vx_UtilityHelper::GetCursorState() {
    return !engine::Cursor::Visible() || engine::Cursor::LockState() == engine::CursorLockMode::Confined;
}

float vx_UtilityHelper::GetDistance(const engine::Vector3& posA, const engine::Vector3& posB) {
    return engine::Vector3::Distance(posA, posB);
}

void vx_UtilityHelper::LoadLevel(std::string_view scene) {
    engine::SceneManager::LoadScene(scene);
}

std::string vx_UtilityHelper::GetThreefoldChar(float f) {
    return engine::ToString(static_cast<std::int64_t>(std::lround(f)), "000");
}

std::string vx_UtilityHelper::GetTimeFormat(float m, float s) {
    return engine::Format("{0:00}:{1:00}", std::lround(m), std::lround(s));
}

}  // namespace game
