#include "game/modes/vx_GunRace.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/loadout/vx_ClassManager.h"

ENGINE_REGISTER_COMPONENT(game::vx_GunRace, "vx_GunRace", 0);

namespace game {

vx_GunRace* vx_GunRace::Instance() {
    return engine::FindObjectOfType<vx_GunRace>();
}

std::int32_t vx_GunRace::GetCurrentGun(std::int32_t operatorId) const {
    const std::int32_t last = static_cast<std::int32_t>(GunOrderList.size()) - 1;
    if (CurrentLocalGun >= last) {
        const vx_ClassManager* store = vx_ClassManager::Instance();
        if (store && operatorId >= 0 && static_cast<std::size_t>(operatorId) < store->AgentData.size()) {
            return store->AgentData[static_cast<std::size_t>(operatorId)].MeleeID;
        }
        return 0;
    }
    return CurrentLocalGun >= 0 ? GunOrderList[static_cast<std::size_t>(CurrentLocalGun)] : 0;
}

}  // namespace game
