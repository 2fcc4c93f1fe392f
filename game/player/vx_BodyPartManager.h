#pragma once
// The hit boxes of a third-person body and its death switch: at death the body leaves its player object, its
// hit boxes go off, on the dead player's own device its local death body starts the wait to respawn, and 10 s
// later the body goes back to its pool.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/vx_NetworkHelper.h"

namespace engine {
class Collider;
}

namespace game {

class ThirdPersonInstancer;
class vx_PlayerAnimations;
class vx_Ragdoll;

class vx_BodyPartManager : public vx_NetworkHelper {
public:
    static constexpr float kBodyLifetime = 10;

    std::vector<engine::Ref<engine::Collider>> HitBoxes;
    engine::Ref<vx_PlayerAnimations> PlayerAnimation;  // stopped and posed dead at death
    engine::Ref<vx_Ragdoll> LocalRagdoll;              // an inactive child, woken at the local player's death
    engine::Ref<ThirdPersonInstancer> Instancer;
    bool IsRagdolled = false;  // the body is a dead body

    template <class V>
    void Fields(V& v) {
        v("HitBoxes", HitBoxes);
        v("PlayerAnimation", PlayerAnimation);
        v("LocalRagdoll", LocalRagdoll);
        v("Instancer", Instancer);
    }
    template <class M>
    static void Methods(M& m) {
        m("PoolAfter", &vx_BodyPartManager::PoolAfter);
    }

    void DisableCollider(bool Active = false);
    // The player died: `isLocal` on the dead player's own device.
    void Ragdolled(bool isLocal, const std::string& killer, bool headShot);
    void Reset();
    void PoolAfter();
};

}  // namespace game
