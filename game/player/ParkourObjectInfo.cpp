/*
 * Decides with a ray along the obstacle's forward axis whether a vault over it may start.
 */
#include "game/player/ParkourObjectInfo.h"

#include "engine/core/Registration.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

ENGINE_REGISTER_COMPONENT(game::ParkourObjectInfo, "ParkourObjectInfo", 0);

namespace game {

bool ParkourObjectInfo::CanVault() const {
    if (!CheckRaycast) {
        return true;
    }
    const engine::Transform& self = GetTransform();
    const engine::Transform* parent = self.Parent();
    // Every hit is looked at, because the nearest may be the obstacle or its parent, which do not
    // block. With no parent, any hit but the obstacle itself does.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(self.Position(), self.Forward(), endPosition.z, EnvironmentMask,
                                     engine::QueryTriggerInteraction::Ignore)) {
        if (&hit.GetTransform() != parent && &hit.GetTransform() != &self) {
            return false;
        }
    }
    return true;
}

}  // namespace game
