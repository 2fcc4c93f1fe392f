/*
 * Turns a Player-tagged collider entering the volume into a Suicide call on the damage manager of
 * the match's OurPlayer.
 */
#include "game/player/DeadZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"

namespace game {

void DeadZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    // Each lookup hands null on to the next, so an entry while the hub, the manager or OurPlayer
    // is unset ends without a call.
    MatchReferences* hub = MatchReferences::Instance();
    vx_GameManager* manager = hub ? hub->m_Manager.Get() : nullptr;
    engine::GameObject* player = manager ? manager->OurPlayer.Get() : nullptr;
    vx_PlayerSync* sync = player ? player->GetComponent<vx_PlayerSync>() : nullptr;
    if (sync && sync->PDM) {
        sync->PDM->Suicide();
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::DeadZone, "DeadZone", 0);
