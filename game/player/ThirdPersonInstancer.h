#pragma once
// The root of a player's third-person body: the operator's in-match model, spawned under the player's anchor.
// It ties the body's parts to the player and resets them at each spawn.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class vx_BodyPartManager;
class vx_PlayerSync;

class ThirdPersonInstancer : public engine::Component {
public:
    engine::Ref<vx_BodyPartManager> m_BodyPartManager;
    engine::Ref<vx_PlayerSync> m_Sync;  // set when the body is spawned
    engine::Ref<engine::Transform> CenterPos;

    template <class V>
    void Fields(V& v) {
        v("m_BodyPartManager", m_BodyPartManager);
        v("CenterPos", CenterPos);
    }

    // At each spawn, once parented under its player.
    void SetUp();
    void Reset();
};

}  // namespace game
