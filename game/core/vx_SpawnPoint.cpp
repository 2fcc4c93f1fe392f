/*
 * Tests whether a spawn point is clear of enemies and drives the buttons that offer spawn
 * locations. The safety test reaches the game manager through the point's location and measures
 * against its list of actors. A button gets its id and interface from SetUp, passes clicks on to
 * that interface, and has separate methods for its selected, locked and count displays. Its fade
 * restarts on every enable and is staggered by the id.
 */
#include "game/core/vx_SpawnPoint.h"

#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/vx_GameManager.h"
#include "game/hud/vx_UIReferences.h"

namespace game {

// The result is relative to the local player's team. PlayersInRange is rebuilt on each call, and a
// point without a manager counts as safe with an empty list.
bool vx_SpawnPoint::IsSafe() {
    PlayersInRange.clear();
    vx_GameManager* manager = SpawnManager ? SpawnManager->GameManager.Get() : nullptr;
    if (!manager) {
        return true;
    }
    const engine::Vector3 here = GetTransform().Position();
    for (const vx_GameManager::AllOtherActors& entry : manager->AllPlayersInScene) {
        engine::net::NetworkViewComponent* view = entry.m_View();
        // Distance is measured in three dimensions and the limit is inclusive: with an area of 3,
        // an enemy exactly 3 away makes the point unsafe. Actors without a view are skipped.
        if (view && entry.m_PlayerTeam() != manager->LocalPlayerTeam &&
            engine::Vector3::Distance(view->GetTransform().Position(), here) <= SafeDetectionArea) {
            PlayersInRange.push_back(entry.m_ViewID);
        }
    }
    return PlayersInRange.empty();
}

void vx_SpawnLocationButton::SetUp(vx_SpawnLocation& location, std::int32_t id, vx_UIReferences& ui) {
    if (m_Text) {
        m_Text->SetText(location.m_LocationName);
    }
    ID = id;
    UI = &ui;
}

void vx_SpawnLocationButton::OnSelect() {
    if (UI) {
        UI->SelectSpawnPoint(ID);
    }
}

void vx_SpawnLocationButton::OnSelected(bool selected) {
    if (Selected) {
        Selected->SetActive(selected);
    }
    // The current choice cannot be clicked again; deselecting it makes it clickable.
    if (m_Button) {
        m_Button->SetInteractable(!selected);
    }
}

void vx_SpawnLocationButton::OnLock(bool locked, bool selected) {
    if (LockedUI) {
        // The selected location never gets the lock overlay, so it stands out from the locked
        // ones.
        LockedUI->SetActive(locked && !selected);
    }
    if (m_Button) {
        m_Button->SetInteractable(false);
    }
}

void vx_SpawnLocationButton::UpdateSelectCount(bool reset) {
    if (reset) {
        SpawnCount = 0;
    } else {
        ++SpawnCount;
    }
    if (m_SelectedCount) {
        // A count of zero is shown as an empty text.
        m_SelectedCount->SetText(SpawnCount == 0 ? std::string() : std::to_string(SpawnCount));
    }
}

void vx_SpawnLocationButton::OnEnable() {
    if (Alpha) {
        Alpha->SetAlpha(0);
    }
    StartCoroutine(FadeIn());
}

void vx_SpawnLocationButton::OnDisable() {
    // Ends a running fade, so that a quick re-enable does not leave two of them advancing the same
    // d.
    StopAllCoroutines();
}

engine::Routine vx_SpawnLocationButton::FadeIn() {
    // The random button (-1) and the first location (0) start at once, later ones 0.1 s apart.
    if (ID > 0) {
        // ID 1 waits 0 s and ID 4 waits 0.3 s.
        co_await engine::WaitForSeconds(static_cast<float>(ID - 1) * 0.1f);
    }
    d = 0;
    while (d < 1) {
        d += engine::Time::DeltaTime() * 2;
        if (Alpha) {
            Alpha->SetAlpha(d);
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_SpawnPoint, "vx_SpawnPoint", 0);
ENGINE_REGISTER_COMPONENT(game::vx_SpawnLocation, "vx_SpawnLocation", 0);
ENGINE_REGISTER_COMPONENT(game::vx_SpawnLocationButton, "vx_SpawnLocationButton", 0);
