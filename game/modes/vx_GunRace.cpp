#include "game/modes/vx_GunRace.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(game::vx_GunRace, "vx_GunRace", 0);

namespace game {

vx_GunRace* vx_GunRace::Instance() {
    return engine::FindObjectOfType<vx_GunRace>();
}

std::int32_t vx_GunRace::GetCurrentGun(std::int32_t meleeId) const {
    const std::int32_t last = static_cast<std::int32_t>(GunOrderList.size()) - 1;
    if (CurrentLocalGun >= last) {
        return meleeId;
    }
    return CurrentLocalGun >= 0 ? GunOrderList[static_cast<std::size_t>(CurrentLocalGun)] : 0;
}

}  // namespace game
