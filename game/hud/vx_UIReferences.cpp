#include "game/hud/vx_UIReferences.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/files/EnumNames.h"
#include "engine/files/Instantiate.h"
#include "engine/tools/NumberFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameMode.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/RichText.h"
#include "game/core/vx_AnnouncerManager.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/core/vx_SpawnPoint.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/hud/AliveUINotifier.h"
#include "game/hud/FinalNotifierUI.h"
#include "game/hud/KillFeed.h"
#include "game/hud/vx_ChatUI.h"
#include "game/hud/vx_KillFeedUI.h"
#include "game/core/UIPoolManager.h"
#include "game/lobby/DBManager.h"

namespace game {

namespace {

struct HubStatics {
    engine::Ref<vx_UIReferences> Instance;
};

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) {
        object->SetActive(on);
    }
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
    if (group) {
        group->SetAlpha(alpha);
    }
}

}  // namespace

vx_UIReferences* vx_UIReferences::Instance() {
    HubStatics& statics = engine::World::Current().Static<HubStatics>();
    if (!statics.Instance) {
        statics.Instance = engine::FindObjectOfType<vx_UIReferences>();
    }
    return statics.Instance.Get();
}

vx_GameManager* vx_UIReferences::m_Manager() const {
    return m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
}

bool vx_UIReferences::IsRoundMode() const {
    return m_MatchRef && m_MatchRef->RoomSettings && m_MatchRef->RoomSettings->IsObjectiveMatch();
}

Team vx_UIReferences::LocalTeam() const {
    vx_GameManager* manager = m_Manager();
    return manager ? manager->LocalPlayerTeam : Team::None;
}

// ---- spawn menu ----

void vx_UIReferences::AutoTeam() {
    Show(ScoreboardUI, false);
    State = RoomMenuState::Hidden;
    UpdateMyTeamUI();
    vx_GameManager* manager = m_Manager();
    UpdateSpawnLocationUI();
    if (manager) {
        SelectSpawnPoint(manager->CurrentSpawnPoint);
    }
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    if (manager && rules && (rules->IsTutorial || rules->IsTraining)) {
        manager->SetAgent(0);
    }
    SetSpawnMenu();
}

void vx_UIReferences::UpdateMyTeamUI() {
    const bool delta = LocalTeam() == Team::Delta;
    if (!YourTeam.empty()) {
        Show(YourTeam[0], delta);
    }
    if (YourTeam.size() > 1) {
        Show(YourTeam[1], !delta);
    }
}

void vx_UIReferences::UpdateSpawnLocationUI() {
    for (const auto& button : AllSpawnButtons) {
        if (button) {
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
        object->SetActive(false);
        button->SetUp(*location, id, *this);
        object->SetActive(true);
        AllSpawnButtons.emplace_back(button);
    };
    make(manager->RandomSpawnPoint.Get(), -1);
    manager->SetSpawnPoint(-1);
    const GameMode mode = m_MatchRef && m_MatchRef->RoomSettings ? m_MatchRef->RoomSettings->m_GameMode : GameMode::TDM;
    const auto& locations = manager->GetSpawnLocation();
    for (std::size_t i = 0; i < locations.size(); ++i) {
        vx_SpawnLocation* location = locations[i].Get();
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
    const std::int32_t selected = manager ? manager->CurrentSpawnPoint + 1 : 0;
    for (std::size_t i = 0; i < AllSpawnButtons.size(); ++i) {
        if (AllSpawnButtons[i]) {
            AllSpawnButtons[i]->OnSelected(static_cast<std::int32_t>(i) == selected);
        }
    }
}

void vx_UIReferences::SelectSpawnPoint(std::int32_t id) {
    if (vx_GameManager* manager = m_Manager()) {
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
            const bool selected = static_cast<std::int32_t>(i) == id + 1;
            button->OnSelected(selected);
            button->OnLock(true, selected);
        }
    }
}

void vx_UIReferences::UpdateSpawnSelectCount() {
    for (const auto& button : AllSpawnButtons) {
        if (button) {
            button->UpdateSelectCount(true);
        }
    }
    const Team team = LocalTeam();
    if (team != Team::Delta && team != Team::Recon) {
        return;
    }
    for (const relay::Player* player :
         team == Team::Delta ? vx_GameManager::DeltaPlayers() : vx_GameManager::ReconPlayers()) {
        auto it = player->props.find(PropertiesKeys::SpawnPoint);
        const std::int32_t* point = it == player->props.end() ? nullptr : it->second.As<std::int32_t>();
        if (point && *point + 1 >= 0 && *point + 1 < static_cast<std::int32_t>(AllSpawnButtons.size())) {
            if (vx_SpawnLocationButton* button = AllSpawnButtons[static_cast<std::size_t>(*point + 1)].Get()) {
                button->UpdateSelectCount(false);
            }
        }
    }
}

void vx_UIReferences::SetSpawnMenu() {
    vx_RoundTime* clock = m_MatchRef ? m_MatchRef->TimeManager.Get() : nullptr;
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
    DisablePlayerUI();
    if (FinalNoticeUI) {
        Show(FinalNoticeUI->RoundRoot, false);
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
    ChangeWindow(0);
    RefreshSelectedPointUI();

    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    if (rules && (rules->IsTutorial || rules->IsTraining)) {
        PlaySpawnSound();
        Show(m_Menu.Root, false);
        if (manager) {
            manager->SpawnPlayer(false);
        }
    }
    if (IsRoundMode() && clock && clock->IsRoundStarted()) {
        Show(m_Menu.Root, false);
        Show(m_Menu.SpawnPointList, false);
    }
}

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
            if (i < list->size() && (*list)[i]) {
                (*list)[i]->SetColor(color);
            }
        }
    }
    Show(m_Menu.SpawnPointList, id == 0);
}

void vx_UIReferences::ResetOperatorScreenUI() {
    Show(m_OperatorInfoUI.BottomInteractUI, false);
    Show(m_OperatorInfoUI.RoundStartUI, false);
    Show(m_OperatorInfoUI.LoadOutViewUI, false);
}

void vx_UIReferences::SetWaitingPlayersText(bool show) {
    Show(WaitingPlayersUI, show);
}

void vx_UIReferences::PlaySpawnSound() {
    vx_RoundTime* clock = m_MatchRef ? m_MatchRef->TimeManager.Get() : nullptr;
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
    ResetPlayerUI();
}

void vx_UIReferences::ResetPlayerUI() {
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
        if (engine::Transform* parent = HealthBar->GetTransform().Parent()) {
            parent->GetGameObject().SetActive(true);
        }
    }
    Show(MobileHUD, true);
}

void vx_UIReferences::OnConfirmLeftRoom() {
    relay::RelayClient* client = vx_NetworkHelper::Client(GetWorld());
    if (client && client->IsConnected()) {
        client->LeaveRoom();
    } else {
        vx_UtilityHelper::LoadLevel(PropertiesKeys::OnDisconnectReturn);
    }
}

// ---- match information and notices ----

void vx_UIReferences::GetRoomInfo() {
    relay::RelayClient* client = vx_NetworkHelper::Client(GetWorld());
    if (!client || !client->IsConnected() || !client->CurrentRoom()) {
        return;
    }
    const relay::Room& room = *client->CurrentRoom();
    const GameMode mode = m_MatchRef && m_MatchRef->RoomSettings ? m_MatchRef->RoomSettings->m_GameMode : GameMode::TDM;
    if (mode == GameMode::SND) {
        Show(AliveUI, true);
    } else if (mode == GameMode::CP) {
        Show(SecureAreaUI, true);
        Show(AliveUI, true);
    }
    auto prop = [&](std::string_view key) -> const relay::Value* {
        auto it = room.props.find(key);
        return it == room.props.end() ? nullptr : &it->second;
    };
    const relay::Value* maxScore = prop(PropertiesKeys::RoomMaxScore);
    SetText(MaxKillsText, engine::ToString(maxScore ? maxScore->Or<std::int32_t>(0) : 0, "000"));
    // The room's name and map come from players: escaped before they reach rich text.
    SetText(RoomNameText, EscapeRichText(Upper(room.name)));
    const std::string modeName = Upper(std::string(PlayerProperties::GetName(static_cast<std::int32_t>(mode))));
    SetText(GameModeText, modeName);
    SetText(m_GameModeText, modeName);
    const std::int32_t side = room.maxPlayers / 2;
    SetText(MaxPlayerText, engine::Format("{0} VS {1}", side, side));
    const relay::Value* level = prop(PropertiesKeys::SceneNameKey);
    const std::string* map = level ? level->As<std::string>() : nullptr;
    SetText(MapText, EscapeRichText(Upper(map ? *map : std::string())));
}

void vx_UIReferences::UpdateAlivePlayerUI() {
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    auto draw = [&](std::vector<engine::Ref<engine::Image>>& icons, Team team, std::int32_t members) {
        for (const auto& icon : icons) {
            if (icon) {
                icon->SetColor(Dead);
                icon->GetGameObject().SetActive(false);
            }
        }
        const std::int32_t alive = rules ? rules->GetAlivePlayerCount(team) : 0;
        const engine::Color color = PlayerProperties::GetTeamColor(team, 0);
        for (std::int32_t i = 0; i < members && i < static_cast<std::int32_t>(icons.size()); ++i) {
            if (engine::Image* icon = icons[static_cast<std::size_t>(i)].Get()) {
                icon->GetGameObject().SetActive(true);
                if (i < alive) {
                    icon->SetColor(color);
                }
            }
        }
    };
    draw(DeltaAlive, Team::Delta, vx_GameManager::GetPlayerInDeltaCount());
    draw(ReconAlive, Team::Recon, vx_GameManager::GetPlayerInReconCount());
}

void vx_UIReferences::ShowAliveNotifier(Team fallen, std::int32_t deltaAlive, std::int32_t reconAlive) {
    if (m_AliveNotifier) {
        m_AliveNotifier->ShowAliveNotifier(fallen, deltaAlive, reconAlive);
    }
}

void vx_UIReferences::ShowRoundNotifier(bool show, std::int32_t round, Team team) {
    FinalNotifierUI* notice = FinalNoticeUI.Get();
    if (!notice) {
        return;
    }
    Show(notice->RoundRoot, show);
    if (!show) {
        return;
    }
    SetText(notice->m_TeamText, Upper(engine::Format(vx_GameTexts::TeamPrefix, PlayerProperties::GetTeamName(team))));
    SetText(notice->m_RoundText, engine::Format(vx_GameTexts::RoundPrefix, round));
    SetText(notice->m_SideText, std::string(team == Team::Delta ? vx_GameTexts::DefendSide : vx_GameTexts::AttackSide));
    notice->ChangeRoundTeamColor(team);
}

void vx_UIReferences::ShowRoundEndNotice(bool show, Team winner, FinishReason reason, bool switchSide) {
    if (FinalNotifierUI* notice = FinalNoticeUI.Get()) {
        Show(notice->UIRoot, show);
        if (show) {
            const Team local = LocalTeam();
            notice->ChangeTeamColor(winner != local);
            notice->SetGameModeUI(m_MatchRef && m_MatchRef->RoomSettings ? m_MatchRef->RoomSettings->m_GameMode
                                                                         : GameMode::TDM);
            SetText(notice->m_Text, std::string(winner == Team::None ? vx_GameTexts::RoundDraw
                                                : winner == local    ? vx_GameTexts::RoundWon
                                                                     : vx_GameTexts::RoundLoss));
            SetText(notice->m_ReasonText, std::string(vx_GameTexts::GetReasonText(reason)));
            if (IsRoundMode()) {
                Show(notice->SwitchSide, switchSide);
            }
        }
    }
    if (show) {
        vx_EventHandler::OnKillEvent("", winner != Team::None && winner == LocalTeam() ? 100 : 50);
        SetText(Team1Final, Team1ScoreText ? Team1ScoreText->GetText() : std::string());
        SetText(Team2Final, Team2ScoreText ? Team2ScoreText->GetText() : std::string());
    }
    Show(ScoreBoardPopUp, false);
    Show(ReportWindow, false);
    Show(ChatWindow, false);
}

void vx_UIReferences::OnForceEndCountDown(bool show, std::int32_t seconds) {
    Show(ForceEndUI, show);
    SetText(ForceEndText, engine::Format(vx_GameTexts::ForceEndText, seconds));
}

void vx_UIReferences::PlayFinishMusic() {
    if (MusicSource) {
        MusicSource->SetClip(FinishSound);
        MusicSource->SetLoop(false);
        MusicSource->Play();
    }
}

void vx_UIReferences::SetCountDown(std::int32_t seconds) {
    SetText(FinalCountText, engine::Format(vx_GameTexts::FinalRounds, seconds));
}

void vx_UIReferences::SetFinalUI(Team winner) {
    SetText(Team1Final, Team1ScoreText ? Team1ScoreText->GetText() : std::string());
    SetText(Team2Final, Team2ScoreText ? Team2ScoreText->GetText() : std::string());
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    DBManager* database = DBManager::GetInstance();
    if (rules && rules->IsRanked() && database) {
        database->SaveRankingScore(winner == Team::None ? 25 : winner == LocalTeam() ? 50 : -50);
    }
}

// ---- feed lines and chat ----

void vx_UIReferences::SetKillFeed(const KillFeed& feed) {
    vx_KillFeedUI* line = PoolManager ? PoolManager->EnableKillFeedItem() : nullptr;
    if (!line) {
        return;
    }
    line->Init(feed);
    line->GetTransform().SetAsFirstSibling();
}

void vx_UIReferences::SetChat(const std::string& sender, const std::string& line) {
    if (IsMuted(sender)) {
        return;
    }
    vx_ChatUI* chat = PoolManager ? PoolManager->EnableChatUIItem() : nullptr;
    if (!chat) {
        return;
    }
    chat->SetUp(line);
    chat->GetTransform().SetAsLastSibling();
}

bool vx_UIReferences::IsMuted(const std::string& label) const {
    return !label.empty() && std::find(MutedPlayers.begin(), MutedPlayers.end(), label) != MutedPlayers.end();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_UIReferences, "vx_UIReferences", 0);
