// The interface hub's screens between lives and rounds: the spawn menu with its spawn-location buttons and steps,
// the confirmation of the operator, the team operator screen of the round modes and the change of side.
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/files/EnumNames.h"
#include "engine/files/Instantiate.h"
#include "engine/tools/NumberFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameMode.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_SpawnPoint.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/hud/FinalNotifierUI.h"
#include "game/hud/HubWidgets.h"
#include "game/hud/OperatorScreenUI.h"
#include "game/hud/vx_UIReferences.h"
#include "game/loadout/vx_ClassCustomize.h"
#include "game/lobby/BackendManager.h"

namespace game {

using namespace hubwidgets;

// ---- spawn menu ----

void vx_UIReferences::AutoTeam() {
    Show(ScoreboardUI, false);
    State = RoomMenuState::Hidden;
    UpdateMyTeamUI();
    vx_GameManager* manager = m_Manager();
    // The buttons are rebuilt before the selection, which can only mark buttons that exist.
    UpdateSpawnLocationUI();
    if (manager) {
        SelectSpawnPoint(manager->CurrentSpawnPoint);
    }
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    // These modes skip the choice of operator: SetSpawnMenu spawns the player at once, so the
    // agent has to be set before it.
    if (manager && rules && (rules->IsTutorial || rules->IsTraining)) {
        manager->SetAgent(0);
    }
    SetSpawnMenu();
}

void vx_UIReferences::UpdateMyTeamUI() {
    // Any team other than Delta shows the second badge.
    const bool delta = LocalTeam() == Team::Delta;
    if (!YourTeam.empty()) {
        Show(YourTeam[0], delta);
    }
    if (YourTeam.size() > 1) {
        Show(YourTeam[1], !delta);
    }
}

// Rebuilds the whole button list. The selection code looks for spawn id n at place n + 1, so the
// random spawn, id -1, is built first to take place 0, and location 0 follows at place 1.
void vx_UIReferences::UpdateSpawnLocationUI() {
    for (const auto& button : AllSpawnButtons) {
        if (button) {
            // Destroyed before the list is cleared, since the list is what leads to the old
            // buttons.
            engine::Destroy(&button->GetGameObject());
        }
    }
    AllSpawnButtons.clear();
    vx_GameManager* manager = m_Manager();
    if (!manager) {
        return;
    }
    auto make = [&](vx_SpawnLocation* location, std::int32_t id) {
        if (!location) {
            return;
        }
        engine::GameObject* object = engine::Instantiate(SpawnButtonTemplate, SpawnPanel.Get());
        vx_SpawnLocationButton* button = object ? object->GetComponent<vx_SpawnLocationButton>() : nullptr;
        if (!button) {
            return;
        }
        // Kept inactive while it is named and set up, so a half-filled button is never on show.
        object->SetActive(false);
        // Named by its place in the list, so a press can address it.
        object->SetName("Location" + std::to_string(AllSpawnButtons.size()));
        // The button gets the id used for spawning, which is not its place in the list: the random
        // spawn has id -1 and place 0.
        button->SetUp(*location, id, *this);
        object->SetActive(true);
        AllSpawnButtons.emplace_back(button);
    };
    make(manager->RandomSpawnPoint.Get(), -1);
    // Each rebuild puts the choice back to the random spawn, since the old choice belonged to the
    // buttons just destroyed.
    manager->SetSpawnPoint(-1);
    // Without room settings the mode counts as TDM, which filters nothing out.
    const GameMode mode = m_MatchRef && m_MatchRef->RoomSettings ? m_MatchRef->RoomSettings->m_GameMode : GameMode::TDM;
    const auto& locations = manager->GetSpawnLocation();
    for (std::size_t i = 0; i < locations.size(); ++i) {
        vx_SpawnLocation* location = locations[i].Get();
        // Conquest offers only the first location, and the round modes only those marked as
        // objective spawns. Other modes offer the full list.
        if ((mode == GameMode::Conquest && i > 0) ||
            (game::IsRoundMode(mode) && (!location || !location->IsObjectiveSpawn))) {
            continue;
        }
        make(location, static_cast<std::int32_t>(i));
    }
    UpdateSpawnSelectCount();
    RefreshSelectedPointUI();
}

void vx_UIReferences::RefreshSelectedPointUI() {
    vx_GameManager* manager = m_Manager();
    // Spawn point 2 marks the button at place 3; without a manager the button at place 0 is
    // marked.
    const std::int32_t selected = manager ? manager->CurrentSpawnPoint + 1 : 0;
    for (std::size_t i = 0; i < AllSpawnButtons.size(); ++i) {
        if (AllSpawnButtons[i]) {
            AllSpawnButtons[i]->OnSelected(static_cast<std::int32_t>(i) == selected);
        }
    }
}

void vx_UIReferences::SelectSpawnPoint(std::int32_t id) {
    if (vx_GameManager* manager = m_Manager()) {
        // The manager is told first, because the refresh reads the selected point back from it.
        manager->SetSpawnPoint(id);
    }
    RefreshSelectedPointUI();
}

void vx_UIReferences::SetSpawnPointLocked(std::int32_t id) {
    if (vx_GameManager* manager = m_Manager()) {
        manager->SetSpawnPoint(id);
    }
    for (std::size_t i = 0; i < AllSpawnButtons.size(); ++i) {
        if (vx_SpawnLocationButton* button = AllSpawnButtons[i].Get()) {
            // Compared with the id passed in rather than the manager's value. Every button is
            // locked, and the flag tells the chosen one from the rest.
            const bool selected = static_cast<std::int32_t>(i) == id + 1;
            button->OnSelected(selected);
            button->OnLock(true, selected);
        }
    }
}

// Works in two passes: each button gets one call with true, then one call with false for each
// teammate who picked it. Two teammates at point 0 make two such calls on the button at place 1.
void vx_UIReferences::UpdateSpawnSelectCount() {
    for (const auto& button : AllSpawnButtons) {
        if (button) {
            button->UpdateSelectCount(true);
        }
    }
    const Team team = LocalTeam();
    // A player without a side has no teammates to count, so only the first pass runs.
    if (team != Team::Delta && team != Team::Recon) {
        return;
    }
    for (const relay::Player* player :
         team == Team::Delta ? vx_GameManager::DeltaPlayers() : vx_GameManager::ReconPlayers()) {
        auto it = player->props.find(PropertiesKeys::SpawnPoint);
        // A player whose property is missing or isn't a 32-bit integer is skipped.
        const std::int32_t* point = it == player->props.end() ? nullptr : it->second.As<std::int32_t>();
        // The value comes from player properties and may not fit this list, so it is checked
        // before use as an index: -1 gives place 0, while -2 is refused.
        if (point && *point + 1 >= 0 && *point + 1 < static_cast<std::int32_t>(AllSpawnButtons.size())) {
            if (vx_SpawnLocationButton* button = AllSpawnButtons[static_cast<std::size_t>(*point + 1)].Get()) {
                button->UpdateSelectCount(false);
            }
        }
    }
}

void vx_UIReferences::SetSpawnMenu() {
    vx_RoundTime* clock = m_MatchRef ? m_MatchRef->TimeManager.Get() : nullptr;
    // Once the match is over the end sequence owns the screen, so the menu must not open on top of
    // it.
    if (clock && clock->IsMatchFinish()) {
        return;
    }
    if (MusicSource) {
        MusicSource->SetClip(AmbientMenu_Clip);
        MusicSource->SetLoop(true);
        MusicSource->Play();
    }
    vx_RoomMenu* menu = m_MatchRef ? m_MatchRef->RoomMenu.Get() : nullptr;
    if (menu) {
        menu->PlayAmbientSound(false);
    }
    // This also hides the menu root and the spawn point list, so it has to run before they are
    // shown below.
    DisablePlayerUI();
    if (FinalNoticeUI) {
        Show(FinalNoticeUI->RoundRoot, false);
    }
    if (Crosshair) {
        Crosshair->Change(kHiddenCrosshairStyle);
    }
    vx_UtilityHelper::LockCursor(false);
    if (menu) {
        menu->PlayFadeOut(1.5f);
    }
    vx_GameManager* manager = m_Manager();
    if (manager) {
        manager->DestroyPlayer();
    }
    ResetOperatorScreenUI();

    Show(m_Menu.Root, true);
    Show(m_Menu.SpawnPointList, false);
    Show(m_Menu.BottomSection, true);
    // Step 0 also turns the spawn point list back on, after it was hidden just above.
    ChangeWindow(0);
    RefreshSelectedPointUI();

    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    // Tutorial and training go straight into play, with no choice to make in the menu.
    if (rules && (rules->IsTutorial || rules->IsTraining)) {
        PlaySpawnSound();
        Show(m_Menu.Root, false);
        if (manager) {
            manager->SpawnPlayer(false);
        }
    }
    // Comes after the menu has been opened, because it closes it again for a player who arrives
    // while a round is running.
    if (IsRoundMode() && clock && clock->IsRoundStarted()) {
        Show(m_Menu.Root, false);
        Show(m_Menu.SpawnPointList, false);
    }
}

// Moves the menu to step id. With id 1 and three windows, window 0 is left alone, window 1 is
// shown in the selected colour and window 2 is hidden in the other one.
void vx_UIReferences::ChangeWindow(std::int32_t id) {
    for (std::size_t i = 0; i < m_Menu.Windows.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        if (index < id) {
            continue;  // steps passed keep their window and their colour
        }
        const bool current = index == id;
        Show(m_Menu.Windows[i], current);
        const engine::Color color = current ? m_Menu.Bottom_Selected : m_Menu.Bottom_NotSelected;
        for (const auto* list : {&m_Menu.Bottom_Lines, &m_Menu.Bottom_Text}) {
            // The line and text lists may be shorter than the window list, so each is checked by
            // itself.
            if (i < list->size() && (*list)[i]) {
                (*list)[i]->SetColor(color);
            }
        }
    }
    // The spawn point list belongs to step 0 alone, and moving to any other step closes it.
    Show(m_Menu.SpawnPointList, id == 0);
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    vx_GameManager* manager = m_Manager();
    if (id == 1 && rules && rules->m_GameMode == GameMode::GR && manager) {
        // The gun race has no loadout step: the operator is all there is to choose.
        Show(m_Menu.Root, false);
        // Operator 0 stands in when there is no class manager.
        manager->SetAgent(m_ClassManager ? m_ClassManager->CurrentOperatorID : 0);
    }
}

void vx_UIReferences::ResetOperatorScreenUI() {
    for (const auto& card : m_OperatorInfoUI.AllOperatorHUD) {
        if (card) {
            card->Reset();
        }
    }
    Show(m_OperatorInfoUI.BottomInteractUI, false);
    Show(m_OperatorInfoUI.RoundStartUI, false);
    Show(m_OperatorInfoUI.LoadOutViewUI, false);
}

void vx_UIReferences::SetWaitingPlayersText(bool show) {
    Show(WaitingPlayersUI, show);
}

void vx_UIReferences::PlaySpawnSound() {
    vx_RoundTime* clock = m_MatchRef ? m_MatchRef->TimeManager.Get() : nullptr;
    // Played through the round clock's source rather than MusicSource, so the menu music isn't cut
    // off. Without a clock there is no sound.
    if (clock && clock->m_Source) {
        clock->m_Source->PlayOneShot(Spawn_Clip);
    }
}

void vx_UIReferences::DisablePlayerUI() {
    Show(m_Menu.Root, false);
    Show(m_Menu.SpawnPointList, false);
    if (PlayerUICanvas) {
        PlayerUICanvas->SetEnabled(false);
    }
    // The widgets are reset while the canvas is off, so no trace of the last life shows when it is
    // enabled again.
    ResetPlayerUI();
}

void vx_UIReferences::ResetPlayerUI() {
    // The full-screen effects and the bar go to zero alpha, while Normal_Panel further down goes
    // to 1, as it is the panel of a player in normal play.
    for (const auto* group : {&Flash, &DirtScreen, &LowHealth, &BarAlpha, &BloodScreen, &ToxicScreen}) {
        SetAlpha(*group, 0);
    }
    if (HealthBar) {
        HealthBar->SetFillAmount(1);
    }
    if (ActiveBar) {
        ActiveBar->GetGameObject().SetActive(false);
    }
    for (const auto* object : {&PickUpUI, &DefuserIcon, &KnockedPanel, &Drone_Panel, &RevivingPanel}) {
        Show(*object, false);
    }
    if (LowAmmoNotice) {
        LowAmmoNotice->GetGameObject().SetActive(false);
    }
    SetAlpha(Normal_Panel, 1);
    if (HealthBar) {
        // The bar can't be seen under an inactive parent, so the parent is switched on as well.
        if (engine::Transform* parent = HealthBar->GetTransform().Parent()) {
            parent->GetGameObject().SetActive(true);
        }
    }
    Show(MobileHUD, true);
}

// Confirms the operator in one of two ways. Outside the round modes, or when the clock's state is
// 2, the menu simply closes. Otherwise the player is marked ready and moves on to the team's
// operator screen. Both ways end by setting the agent.
void vx_UIReferences::OnConfirmAgent(bool force) {
    vx_GameManager* manager = m_Manager();
    vx_RoundTime* clock = m_MatchRef ? m_MatchRef->TimeManager.Get() : nullptr;
    if (!IsRoundMode() || (clock && clock->CurrentState == 2)) {
        PlaySpawnSound();
        Show(m_Menu.Root, false);
    } else {
        if (manager) {
            manager->UpdateLoadOutData();
            // Set before the operator screen is filled, so that its ready count can take in this
            // player.
            manager->SetReady(true);
        }
        ChangeWindow(3);
        UpdateOperatorScreen();
        // A forced confirmation swaps the interactive parts for the round start panel, leaving the
        // player nothing more to press there.
        Show(m_OperatorInfoUI.BottomInteractUI, !force);
        Show(m_Menu.BottomSection, !force);
        Show(m_OperatorInfoUI.RoundStartUI, force);
        Show(m_OperatorInfoUI.LoadOutViewUI, false);
    }
    if (manager) {
        manager->SetAgent(m_ClassManager ? m_ClassManager->CurrentOperatorID : 0);
    }
}

void vx_UIReferences::UpdateOperatorScreen() {
    // Each card is reset and switched off first, because GetTeamReadyCount counts active cards and
    // a card left over from a player who has gone would be counted.
    for (const auto& card : m_OperatorInfoUI.AllOperatorHUD) {
        if (card) {
            card->Reset();
            card->GetGameObject().SetActive(false);
        }
    }
    const Team team = LocalTeam();
    if (team != Team::Delta && team != Team::Recon) {
        return;
    }
    const std::vector<const relay::Player*> players =
        team == Team::Delta ? vx_GameManager::DeltaPlayers() : vx_GameManager::ReconPlayers();
    SetText(m_OperatorInfoUI.TopTeamText, Upper(engine::Format(vx_GameTexts::TeamPrefix, PlayerProperties::GetTeamName(team))));
    const auto& cards = m_OperatorInfoUI.AllOperatorHUD;
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (i >= cards.size()) {
            return;  // more players than cards: the ready count stays as it was
        }
        if (OperatorScreenUI* card = cards[i].Get()) {
            // Filled before it is activated, so the card doesn't appear with old contents.
            card->SetUp(*players[i]);
            card->GetGameObject().SetActive(true);
        }
    }
    // Must follow the loop, since only active cards are counted: three ready players in a team of
    // five give "3/5".
    SetText(m_OperatorInfoUI.ReadyCountText, engine::Format("{0}/{1}", GetTeamReadyCount(), players.size()));
}

std::int32_t vx_UIReferences::GetTeamReadyCount() {
    // Starts from zero on each call, so repeated calls don't add up.
    ReadyCount = 0;
    for (const auto& card : m_OperatorInfoUI.AllOperatorHUD) {
        if (card && card->GetGameObject().ActiveSelf() && card->IsReady()) {
            ++ReadyCount;
        }
    }
    return ReadyCount;
}

void vx_UIReferences::SetReady(bool ready) {
    if (vx_GameManager* manager = m_Manager()) {
        manager->SetReady(ready);
    }
}

void vx_UIReferences::PlayOperatorConfirmAnim() {
    for (const auto& card : m_OperatorInfoUI.AllOperatorHUD) {
        // Inactive cards have no player behind them and are left out of the transition.
        if (card && card->GetGameObject().ActiveSelf()) {
            card->OnStartTransition();
        }
    }
}

void vx_UIReferences::ChangeTeam() {
    // The menu closes even when the change is refused below.
    Show(ChangeTeamMenu, false);
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    vx_GameManager* manager = m_Manager();
    if (!manager || !rules) {
        return;
    }
    const Team team = LocalTeam();
    // The size of the side the player would join: Recon for a Delta player, Delta for anyone else.
    const std::int32_t others =
        team == Team::Delta ? vx_GameManager::GetPlayerInReconCount() : vx_GameManager::GetPlayerInDeltaCount();
    // The refusal needs someone on the other side, so a change to an empty team goes through
    // whatever the score.
    if (rules->isLosingMatch() && others > 0) {
        BackendManager::GetInstance()->OnBackendMessageCall("You Can't Switch to Winning Side!");
        return;
    }
    // Hidden only once the change is going ahead, so a refused player keeps the button.
    Show(ChangeTeamButton, false);
    manager->DestroyPlayer();
    Show(ScoreboardUI, false);
    ShowMenu(false);
    // The new side is registered before the buttons are rebuilt, because their counts are taken
    // from the local player's team.
    manager->RegisterSideTeam();
    UpdateSpawnLocationUI();
    SetSpawnMenu();
    // SetSpawnMenu returns early when the match is finished, before it frees the cursor, so this
    // call frees it in that case too.
    vx_UtilityHelper::LockCursor(false);
}

}  // namespace game
