#pragma once
// A volume below the map: the local player who falls into it dies at once.
#include "game/core/vx_NetworkHelper.h"

namespace game {

class DeadZone : public vx_NetworkHelper {
private:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
