#pragma once
// A vaultable obstacle: how far a vault over it rises and travels along the obstacle's forward axis, how fast it
// goes, and whether the way to the landing must be free.
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Vector3.h"

namespace game {

class ParkourObjectInfo : public engine::Component {
public:
    engine::Vector3 endPosition;  // y: rise, z: forward travel (also the length of the free-path test)
    float speed = 2;              // the vault takes 1 / speed seconds
    bool CheckRaycast = false;
    engine::LayerMask EnvironmentMask = ~0u;  // what can block the landing

    template <class V>
    void Fields(V& v) {
        v("endPosition", endPosition);
        v("speed", speed);
        v("CheckRaycast", CheckRaycast);
        v("EnvironmentMask", EnvironmentMask);
    }

    // No free-path test, or nothing but the obstacle's own parent along the landing's path.
    bool CanVault() const;
};

}  // namespace game
