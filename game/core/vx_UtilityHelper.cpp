/*
 * Gathers stateless helpers, many of them thin wrappers over engine calls for the cursor, scenes,
 * number texts and angles. BuildScenes derives the scene order from the game data, and the index
 * form of LoadLevel resolves its argument against that order. The name form goes straight to the
 * engine.
 */
#include "game/core/vx_UtilityHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/files/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/tools/NumberFormat.h"
#include "game/core/vx_GameData.h"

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
    // std::lround rounds halves away from zero, so 6.5 gives "007".
    return engine::ToString(static_cast<std::int64_t>(std::lround(f)), "000");
}

std::string vx_UtilityHelper::GetTimeFormat(float m, float s) {
    return engine::Format("{0:00}:{1:00}", std::lround(m), std::lround(s));
}

// Negative durations count as 0 and leftover seconds are cut off. For 93784 s the hours are 26 %
// 24 = 2 and the minutes 1563 % 60 = 3, giving "02H:03M".
std::string vx_UtilityHelper::TimeFormat(float seconds) {
    const auto total = static_cast<std::int64_t>(std::max(0.f, seconds));
    return engine::Format("{0:D2}H:{1:D2}M", (total / 3600) % 24, (total / 60) % 60);
}

std::string vx_UtilityHelper::GetDoubleChar(float f) {
    return engine::ToString(static_cast<std::int64_t>(std::lround(f)), "00");
}

// One turn at most is added or removed: 370 becomes 10, but 800 becomes 440 before the clamp. The
// caller must pass min no greater than max, as std::clamp requires.
float vx_UtilityHelper::ClampAngle(float ang, float min, float max) {
    if (ang < -360.f) {
        ang += 360.f;
    }
    if (ang > 360.f) {
        ang -= 360.f;
    }
    return std::clamp(ang, min, max);
}

float vx_UtilityHelper::CorrectForceSize(float force) {
    const float scale = engine::Time::TimeScale();
    // A stopped clock has no force to correct.
    return scale > 0 ? force * 1.2f / scale - 0.2f : force;
}

float vx_UtilityHelper::AngleAroundAxis(const engine::Vector3& dirA, const engine::Vector3& dirB,
                                        const engine::Vector3& axis) {
    const engine::Vector3 a = engine::Vector3::ProjectOnPlane(dirA, axis);
    const engine::Vector3 b = engine::Vector3::ProjectOnPlane(dirB, axis);
    const float angle = engine::Vector3::Angle(a, b);
    // Angle carries no direction, so the cross product supplies the sign. Around (0, 1, 0), going
    // from (0, 0, 1) to (1, 0, 0) gives 90, and the reverse gives -90.
    return engine::Vector3::Dot(axis, engine::Vector3::Cross(a, b)) < 0 ? -angle : angle;
}

std::vector<std::string> vx_UtilityHelper::BuildScenes() {
    std::vector<std::string> scenes{"UserLogin", "MainMenu"};
    if (const vx_GameData* data = vx_GameData::Instance()) {
        for (const auto& mode : data->m_GameModes) {
            for (const auto& scene : mode.m_Scene) {
                // A map used by several modes keeps its first place only, so it has a single
                // index. The search also covers the two fixed scenes, which stay at 0 and 1.
                if (std::find(scenes.begin(), scenes.end(), scene.m_SceneName) == scenes.end()) {
                    scenes.push_back(scene.m_SceneName);
                }
            }
        }
    }
    return scenes;
}

// The order is rebuilt on each call, so a map's index follows the current game-mode table. False
// can also come from the engine's own load.
bool vx_UtilityHelper::LoadLevel(std::int32_t buildIndex) {
    const std::vector<std::string> scenes = BuildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<std::int32_t>(scenes.size())) {
        engine::Debug::LogWarning("No scene at build index {}", buildIndex);
        return false;
    }
    return engine::SceneManager::LoadScene(scenes[static_cast<std::size_t>(buildIndex)]);
}

engine::GameObject* vx_UtilityHelper::FindNetworkObject(std::int32_t viewId) {
    // Without a network for the current world the view lookup is not attempted.
    if (!engine::net::Network::Of(engine::World::Current())) {
        return nullptr;
    }
    engine::net::NetworkViewComponent* view = engine::net::FindView(viewId);
    return view ? &view->GetGameObject() : nullptr;
}

}  // namespace game
