#include "game/player/ThirdPersonInstancer.h"

#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "game/player/vx_BodyPartManager.h"

namespace game {

void ThirdPersonInstancer::SetUp() {
    Reset();
}

void ThirdPersonInstancer::Reset() {
    if (m_BodyPartManager) {
        m_BodyPartManager->Reset();
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ThirdPersonInstancer, "ThirdPersonInstancer", 0);
