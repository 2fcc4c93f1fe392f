/*
 * Hands out armour charges on this client and takes the kit back to its object pool when it is
 * done. Enabling the kit lists its item with the item manager, sets up the icon and may start the
 * expiry countdown; disabling it takes the item off the list and restores the starting values. A
 * pick-up uses one charge and leaves the kit in place, while a hit and the expiry both go through
 * OnReset.
 */
#include "game/modes/Armor_Kit.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomSettings.h"
#include "game/hud/vx_Hud.h"
#include "game/hud/vx_UCrosshair.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/InteractibleItem.h"
#include "game/modes/vx_ItemManager.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"

namespace game {

void Armor_Kit::Awake() {
    // A reference that is already set is kept; only an empty one falls back to the shared
    // instance.
    if (!m_MatchRef) {
        m_MatchRef = MatchReferences::Instance();
    }
}

void Armor_Kit::OnEnable() {
    vx_ItemManager* items = m_MatchRef ? m_MatchRef->ItemManager.Get() : nullptr;
    if (items && m_InteractItem) {
        items->AddInteractibleItem(*m_InteractItem, true);
    }
    vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
    if (m_Icon) {
        m_Icon->SetText(std::to_string(ArmorCount));
        if (manager && manager->LocalPlayerTeam == Team::Delta) {
            m_Icon->Show();
        } else {
            m_Icon->Hide();
        }
    }
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    // Without room settings the match counts as a non-objective one, so the kit still expires.
    if (!rules || !rules->IsObjectiveMatch()) {
        StartCoroutine(RemoveCountDown());
    }
}

void Armor_Kit::OnDisable() {
    if (vx_ItemManager* items = m_MatchRef ? m_MatchRef->ItemManager.Get() : nullptr; items && m_InteractItem) {
        items->RemoveInteractibleItem(*m_InteractItem);
    }
    Restore();
}

engine::Routine Armor_Kit::RemoveCountDown() {
    co_await engine::WaitForSeconds(kLifeTime);
    OnReset();
}

// The same object can come out of the pool again, so whatever a pick-up changes has to be put back
// here.
void Armor_Kit::Restore() {
    if (m_Icon) {
        m_Icon->Hide();
    }
    if (m_InteractItem) {
        m_InteractItem->CanPickUp = true;
    }
    ArmorCount = kCharges;
}

void Armor_Kit::OnReset() {
    Restore();
    // Going back to the pool switches the kit off, which would reset it again.
    if (m_Returning || !GetGameObject().ActiveSelf()) {
        // The values are restored by now; a kit that is already off or on its way back needs no
        // second despawn.
        return;
    }
    m_Returning = true;
    GetWorld().Static<engine::ObjectPool>().Despawn(&GetGameObject());
    m_Returning = false;
}

void Armor_Kit::OnPickUp() {
    if (m_InteractItem) {
        // Stays false until Restore, even with charges left: the first pick-up takes the count
        // from 5 to 4 and bars the next.
        m_InteractItem->CanPickUp = false;
    }
    if (vx_UIReferences* ui = vx_UIReferences::Instance()) {
        ui->SetPickUp(false, "");
    }
    --ArmorCount;
    if (m_Icon) {
        m_Icon->SetText(std::to_string(ArmorCount));
    }
    vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
    engine::GameObject* player = manager ? manager->OurPlayer.Get() : nullptr;
    vx_PlayerSync* sync = player ? player->GetComponent<vx_PlayerSync>() : nullptr;
    if (sync && sync->PDM) {
        sync->PDM->OnPickArmor(ArmorPoint);
    }
}

void Armor_Kit::OnHit() {
    if (vx_UCrosshair* crosshair = vx_UIReferences::CrosshairOfMatch()) {
        crosshair->OnHitMetal();
    }
    OnReset();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::Armor_Kit, "Armor_Kit", 0);
