/*
 * Keeps the spotted and busy state of a bomb site and passes the local player's contact with the
 * plant zone and the device on to the manager. A sighting leaves through the rules keeper, and
 * OnVisible then gives score, announcement and marker. Both ends of that path set IsVisibleSent,
 * so a client that has heard of the site sends nothing for it until Reset.
 */
#include "game/modes/vx_BombDefuse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_RoomSettings.h"
#include "game/hud/vx_Hud.h"
#include "game/modes/BombDefuseManager.h"
#include "game/modes/MatchAccess.h"

namespace game {

namespace {
// Bases into the announcer list, to which the site's ID is added: IDs 0 and 1 give entries 0 and 1
// for the own side, 2 and 3 for the enemy. An ID of 2 would already run into the enemy's entries.
constexpr std::int32_t kSpottedByUs = 0;
constexpr std::int32_t kSpottedByEnemy = 2;

bool IsLocalPlayer(const engine::Collider& other) {
    return other.CompareTag("Player");
}
}  // namespace

void vx_BombDefuse::Awake() {
    Reset();
}

void vx_BombDefuse::Reset() {
    if (BombObject) {
        BombObject->SetActive(false);
    }
    IsVisibleSent = false;
    isBusy = false;
    IsDesactive = false;
    // No actor: -1 stands for nobody holding the site.
    m_BusyActor = -1;
    if (m_HUD) {
        m_HUD->Hide();
    }
}

void vx_BombDefuse::OnVisibleTarget() {
    if (IsVisibleSent) {
        return;
    }
    IsVisibleSent = true;
    // The flag is already set, so a Delta player's sighting marks the site on this client without
    // sending anything.
    if (modes::LocalTeam() != Team::Delta) {
        if (vx_RoomSettings* rules = modes::Rules()) {
            rules->SendBombVisibleEvent(ID);
        }
    }
}

void vx_BombDefuse::OnVisible(const relay::Player& sender) {
    IsVisibleSent = true;
    if (PlayerProperties::GetPlayerTeam(sender) == modes::LocalTeam()) {
        // The player who sighted the site gets 25, teammates 15; the other side gets only the
        // announcement.
        modes::Score("Target Sighted", modes::IsLocal(sender) ? 25 : 15);
        modes::Announce(GameMode::SND, kSpottedByUs + ID);
    } else {
        modes::Announce(GameMode::SND, kSpottedByEnemy + ID);
    }
    if (m_HUD) {
        m_HUD->Show();
    }
}

void BombTrigger::OnTriggerEnter(engine::Collider& other) {
    vx_BombDefuse* site = m_BombDefuse.Get();
    if (!IsLocalPlayer(other) || !site || site->IsDesactive || modes::LocalTeam() != Team::Recon || !site->m_Manager) {
        return;
    }
    // Records the site's object, not the trigger's own, so IsLastTrigger has to be asked about the
    // site.
    modes::SetLastTrigger(&site->GetGameObject());
    site->m_Manager->OnEnterInZone(true, site->ID);
}

void BombTrigger::OnTriggerExit(engine::Collider& other) {
    vx_BombDefuse* site = m_BombDefuse.Get();
    if (!IsLocalPlayer(other) || !site || site->IsDesactive || modes::LocalTeam() != Team::Recon || !site->m_Manager) {
        return;
    }
    modes::SetLastTrigger(nullptr);
    site->m_Manager->OnEnterInZone(false, site->ID);
}

// Unlike the plant zone, this tests no side: contact by Recon and Delta alike reaches the manager.
void DefuserTrigger::OnTriggerEnter(engine::Collider& other) {
    if (IsLocalPlayer(other) && m_Manager) {
        m_Manager->OnTouchDefuser();
    }
}

void DefuserTrigger::OnTriggerExit(engine::Collider& other) {
    if (IsLocalPlayer(other) && m_Manager) {
        m_Manager->OnLeaveDefuser();
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_BombDefuse, "vx_BombDefuse", 0);
ENGINE_REGISTER_COMPONENT(game::BombTrigger, "BombTrigger", 0);
ENGINE_REGISTER_COMPONENT(game::DefuserTrigger, "DefuserTrigger", 0);
