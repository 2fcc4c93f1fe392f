#include "game/player/vx_BodyPartManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/files/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "game/player/ThirdPersonInstancer.h"

namespace game {

void vx_BodyPartManager::DisableCollider(bool Active) {
    for (const engine::Ref<engine::Collider>& box : HitBoxes) {
        if (box) {
            box->SetEnabled(Active);
        }
    }
}

void vx_BodyPartManager::Ragdolled(bool, const std::string&, bool) {
    GetTransform().SetParent(nullptr, true);
    DisableCollider(false);
    IsRagdolled = true;
    CancelInvoke("PoolAfter");
    Invoke("PoolAfter", kBodyLifetime);
}

void vx_BodyPartManager::Reset() {
    CancelInvoke("PoolAfter");
    DisableCollider(true);
    IsRagdolled = false;
}

void vx_BodyPartManager::PoolAfter() {
    engine::ObjectPool& pool = GetWorld().Static<engine::ObjectPool>();
    if (pool.IsSpawned(&GetGameObject())) {
        pool.Despawn(&GetGameObject());
    } else {
        engine::Destroy(&GetGameObject());
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_BodyPartManager, "vx_BodyPartManager", 0);
