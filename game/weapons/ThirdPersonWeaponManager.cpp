/*
 * Picks weapon models by id and finds the point shots are heard from. The two id lookups treat a
 * bad id differently: GetWeapon returns null, while SyncWeapon falls back to entry 0.
 */
#include "game/weapons/ThirdPersonWeaponManager.h"

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"
#include "game/weapons/ThirdPersonWeapon.h"

namespace game {

ThirdPersonWeapon* ThirdPersonWeaponManager::GetWeapon(std::int32_t id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= AllWeapons.size()) {
        return nullptr;
    }
    return AllWeapons[static_cast<std::size_t>(id)].Get();
}

// Hiding everything first means the previously shown model need not be remembered.
void ThirdPersonWeaponManager::SyncWeapon(std::int32_t id) {
    for (const engine::Ref<ThirdPersonWeapon>& weapon : AllWeapons) {
        if (weapon) {
            weapon->GetGameObject().SetActive(false);
        }
    }
    if (AllWeapons.empty()) {
        return;
    }
    // With three entries, ids -1 and 5 both show entry 0. An id inside the list whose entry is
    // empty shows nothing, with no fallback.
    const std::size_t shown =
        id >= 0 && static_cast<std::size_t>(id) < AllWeapons.size() ? static_cast<std::size_t>(id) : 0;
    if (ThirdPersonWeapon* weapon = AllWeapons[shown].Get()) {
        weapon->GetGameObject().SetActive(true);
    }
}

// The result can change between calls as the player object comes and goes, so PlayFireSound asks
// again for each DistanceCurve shot.
engine::Transform* ThirdPersonWeaponManager::OurPlayer() const {
    MatchReferences* hub = MatchReferences::Instance();
    vx_GameManager* manager = hub ? hub->m_Manager.Get() : nullptr;
    if (manager && manager->OurPlayer) {
        return &manager->OurPlayer->GetTransform();
    }
    engine::Camera* camera = vx_GameManager::m_Camera();
    return camera ? &camera->GetTransform() : nullptr;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ThirdPersonWeaponManager, "ThirdPersonWeaponManager", 0);
