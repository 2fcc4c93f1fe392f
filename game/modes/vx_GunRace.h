#pragma once
// The gun game's ladder: the weapon of each rung, and the rung the local player stands on. The gun manager builds
// the gun game's single weapon from it at every spawn.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class vx_GunRace : public engine::Component {
public:
    std::vector<std::int32_t> GunOrderList;  // weapon ids; the last rung's entry is not used
    std::int32_t CurrentLocalGun = 0;        // the local player's rung

    template <class V>
    void Fields(V& v) {
        v("GunOrderList", GunOrderList);
    }

    // The gun race of the loaded map; null when it has none.
    static vx_GunRace* Instance();
    // The weapon of the local player's rung: on the last rung `meleeId`, the melee weapon of the loadout of the
    // operator the player chose (the gun manager, which holds the loadout, passes it).
    std::int32_t GetCurrentGun(std::int32_t meleeId) const;
};

}  // namespace game
