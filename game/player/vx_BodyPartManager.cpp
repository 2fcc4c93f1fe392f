/*
 * Switches a body between living and dead. Ragdolled detaches it, poses it and starts the timer
 * for PoolAfter; Reset undoes the switches and stops that timer, but does not reattach the body to
 * a player.
 */
#include "game/player/vx_BodyPartManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/files/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "game/player/ThirdPersonInstancer.h"
#include "game/player/vx_PlayerAnimations.h"
#include "game/player/vx_Ragdoll.h"

namespace game {

// Despite the name, true switches the boxes on; only the default argument switches them off.
void vx_BodyPartManager::DisableCollider(bool Active) {
    for (const engine::Ref<engine::Collider>& box : HitBoxes) {
        if (box) {
            box->SetEnabled(Active);
        }
    }
}

void vx_BodyPartManager::Ragdolled(bool isLocal, const std::string& killer, bool headShot) {
    GetTransform().SetParent(nullptr, true);
    if (PlayerAnimation) {
        // The death pose is set while the animation component is still enabled; it is switched off
        // only afterwards.
        PlayerAnimation->ResetMovements();
        PlayerAnimation->OnDeath();
    }
    DisableCollider(false);
    if (PlayerAnimation) {
        PlayerAnimation->SetEnabled(false);
    }
    IsRagdolled = true;
    if (isLocal && LocalRagdoll) {
        LocalRagdoll->GetGameObject().SetActive(true);
        LocalRagdoll->RespawnAfter(killer, headShot);
    }
    // Restarts the wait instead of adding a second one: calls at 0 s and 4 s give a single return
    // at 14 s.
    CancelInvoke("PoolAfter");
    Invoke("PoolAfter", kBodyLifetime);
}

void vx_BodyPartManager::Reset() {
    // Without this, a body reused within its 10 s would be pooled away from its new, living
    // player.
    CancelInvoke("PoolAfter");
    DisableCollider(true);
    if (PlayerAnimation) {
        PlayerAnimation->SetEnabled(true);
    }
    IsRagdolled = false;
    if (LocalRagdoll) {
        LocalRagdoll->GetGameObject().SetActive(false);
    }
}

void vx_BodyPartManager::PoolAfter() {
    engine::ObjectPool& pool = GetWorld().Static<engine::ObjectPool>();
    // A body that did not come from the pool cannot go back to it, so it is destroyed.
    if (pool.IsSpawned(&GetGameObject())) {
        pool.Despawn(&GetGameObject());
    } else {
        engine::Destroy(&GetGameObject());
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_BodyPartManager, "vx_BodyPartManager", 0);
