/*
 * Drives the match screen's widgets from local player events, room data and calls made by the
 * match code. Enabling the component sets up the screen and subscribes to the event sources;
 * disabling it drops the same subscriptions. From then on, spawn and death switch the player
 * canvas, and the pause menu, notices and feed lines are drawn on request. The methods share
 * widget references that may be empty, so a missing widget or match object usually means a skipped
 * step or a default value. Methods declared in the header but not defined here, such as
 * ResetPlayerUI and UpdateLevelUI, are called as part of the same flow.
 */
#include "game/hud/vx_UIReferences.h"

#include <algorithm>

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
#include "game/core/vx_NetworkCallbacks.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/core/vx_SpawnPoint.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/hud/AliveUINotifier.h"
#include "game/hud/FinalNotifierUI.h"
#include "game/hud/KillFeed.h"
#include "game/hud/LocalKillFeedManager.h"
#include "game/hud/OperatorScreenUI.h"
#include "game/hud/vx_ChatUI.h"
#include "game/hud/vx_KillFeedUI.h"
#include "game/core/UIPoolManager.h"
#include "game/hud/HubWidgets.h"
#include "game/loadout/vx_ClassCustomize.h"
#include "game/loadout/vx_ClassManager.h"
#include "game/lobby/DBManager.h"
#include "game/lobby/LevelManager.h"
#include "game/modes/GunRaceLadder.h"

namespace game {

using namespace hubwidgets;

namespace {

// Kept per world through World::Static instead of in a plain global, so a hub cached for one world
// is not handed out in another.
struct HubStatics {
    engine::Ref<vx_UIReferences> Instance;
};

}  // namespace

vx_UIReferences* vx_UIReferences::Instance() {
    HubStatics& statics = engine::World::Current().Static<HubStatics>();
    // An empty reference triggers a new search. A failed search is not remembered, so calls made
    // before the hub exists return null and a later call can still find it.
    if (!statics.Instance) {
        statics.Instance = engine::FindObjectOfType<vx_UIReferences>();
    }
    return statics.Instance.Get();
}

vx_UCrosshair* vx_UIReferences::CrosshairOfMatch() {
    vx_UIReferences* ui = Instance();
    return ui ? ui->Crosshair.Get() : nullptr;
}

vx_GameManager* vx_UIReferences::m_Manager() const {
    return m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
}

bool vx_UIReferences::IsRoundMode() const {
    return m_MatchRef && m_MatchRef->RoomSettings && m_MatchRef->RoomSettings->IsObjectiveMatch();
}

// Team::None stands for "no manager yet", so callers that compare it with a winner must rule out
// Team::None first, as a draw uses the same value.
Team vx_UIReferences::LocalTeam() const {
    vx_GameManager* manager = m_Manager();
    return manager ? manager->LocalPlayerTeam : Team::None;
}

// ---- set-up and the local player's life ----

void vx_UIReferences::Awake() {
    relay::RelayClient* client = vx_NetworkHelper::Client(GetWorld());
    // Outside a room nothing is read, and level and ScoreCache keep their initial zeros.
    if (!client || !client->IsConnected() || !client->InRoom()) {
        return;
    }
    if (const LevelManager* levels = LevelManager::Instance()) {
        level = levels->GetLevelID(DBManager::Score());
    }
    // The running score starts from the stored total, the same value the level above was taken
    // from, so level and score agree when the match begins.
    ScoreCache = DBManager::Score();
    if (PlayerUICanvas) {
        PlayerUICanvas->SetEnabled(false);
    }
}

void vx_UIReferences::OnEnable() {
    // Runs before the subscriptions, so the handlers below find the widgets and the booster state
    // already initialised.
    SetUpUI();
    vx_EventHandler::OnKill() += Slot(&vx_UIReferences::SetLocalKillFeed);
    vx_EventHandler::OnLocalPlayerSpawn() += Slot(&vx_UIReferences::OnPlayerSpawn);
    vx_EventHandler::OnLocalPlayerDeath() += Slot(&vx_UIReferences::OnLocalPlayerDeath);
    vx_NetworkCallbacks::LeftRoom() += Slot(&vx_UIReferences::OnLeftRoom);
    DBManager::updatedDataEvent() += Slot(&vx_UIReferences::OnDatabaseUpdated);
}

// Mirrors OnEnable line for line. A subscription added there needs its removal here, otherwise the
// event would keep a slot to a disabled hub.
void vx_UIReferences::OnDisable() {
    vx_EventHandler::OnKill() -= Slot(&vx_UIReferences::SetLocalKillFeed);
    vx_EventHandler::OnLocalPlayerSpawn() -= Slot(&vx_UIReferences::OnPlayerSpawn);
    vx_EventHandler::OnLocalPlayerDeath() -= Slot(&vx_UIReferences::OnLocalPlayerDeath);
    vx_NetworkCallbacks::LeftRoom() -= Slot(&vx_UIReferences::OnLeftRoom);
    DBManager::updatedDataEvent() -= Slot(&vx_UIReferences::OnDatabaseUpdated);
}

void vx_UIReferences::SetUpUI() {
    for (const auto* object : {&ScoreboardUI, &ScoreBoardPopUp, &ChatWindow, &ReportWindow}) {
        Show(*object, false);
    }
    if (BlackScreen) {
        BlackScreen->GetGameObject().SetActive(true);
    }
    // Read from the room itself: the hub is set up with the scene, before the rules keeper has read the room.
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    relay::RelayClient* client = vx_NetworkHelper::Client(GetWorld());
    const relay::Room* room = client && client->InRoom() ? client->CurrentRoom() : nullptr;
    // The game:: qualifier is required: inside the class the plain name finds the member
    // IsRoundMode, which takes no argument and asks the room settings instead of the given mode.
    const bool roundMode = rules && room && game::IsRoundMode(rules->GetGameMode());
    // Ranked only when the property exists, reads as a bool and is true; a missing property or one
    // of another type leaves the room unranked.
    bool ranked = false;
    if (room) {
        auto it = room->props.find(PropertiesKeys::Ranked);
        const bool* value = it == room->props.end() ? nullptr : it->second.As<bool>();
        ranked = value && *value;
    }
    // Changing sides is offered only in a room that is neither ranked nor in a round mode; without
    // a room the button stays hidden.
    Show(ChangeTeamButton, room && !ranked && !roundMode);
    Show(PauseMenuUI, false);
    Show(DefuserIcon, false);
    // The round modes count every score event double; an owned booster does too, and one is used per match.
    BoosterEnabled = roundMode;
    // Must be set before the call below, which returns at once when nothing is pending. If the
    // database is not there yet the flag stays set, and OnDatabaseUpdated tries again.
    m_boosterPending = true;
    UseOwnedBooster();
    if (PlayerUICanvas) {
        PlayerUICanvas->SetEnabled(false);
    }
    ResetPlayerUI();
    UpdateLevelUI();
}

void vx_UIReferences::UseOwnedBooster() {
    // The map's database sets itself up once the item catalogue has loaded, which may be after this enable.
    DBManager* database = DBManager::GetInstance();
    if (!m_boosterPending || !database) {
        return;
    }
    // Cleared before the purchase is written, so a further call, even one arriving during the
    // write, stops at the guard and cannot use up a second booster.
    m_boosterPending = false;
    const vx_ClassManager* store = vx_ClassManager::Instance();
    if (store && store->IsXPBoosterEnable()) {
        // Only ever raises the flag. In a round mode it is already true, and an owned booster is
        // still counted down without doubling anything twice.
        BoosterEnabled = true;
        database->SetPurchase(store->BoosterKey, database->GetPurchase(store->BoosterKey) - 1);
    }
}

// The changed id does not matter: an update is simply another chance to find the database, and
// once the booster is settled the call does nothing.
void vx_UIReferences::OnDatabaseUpdated(const std::string& /*changedId*/) {
    UseOwnedBooster();
}

void vx_UIReferences::OnPlayerSpawn() {
    if (MusicSource) {
        MusicSource->Stop();
    }
    Show(m_Menu.Root, false);
    Show(m_Menu.SpawnPointList, false);
    if (PlayerUICanvas) {
        PlayerUICanvas->SetEnabled(true);
    }
    ResetPlayerUI();
}

void vx_UIReferences::OnLocalPlayerDeath() {
    // The streak covers a single life, so it restarts here and a respawn has nothing to clear.
    KillStreakCount = 0;
    ResetPlayerUI();
    if (PlayerUICanvas) {
        PlayerUICanvas->SetEnabled(false);
    }
}

void vx_UIReferences::OnLeftRoom() {
    ShowMenu(false);
}

// ---- pause menu ----

void vx_UIReferences::ShowMenu(bool active) {
    // Goes back to the first page on opening and on closing, so the menu never reopens on the page
    // last used.
    ChangePauseWindow(0);
    Show(ScoreboardUI, false);
    Show(PauseMenuUI, active);
    Show(ScoreBoardPopUp, false);
    Show(ChatWindow, false);
    Show(ReportWindow, false);
    State = active ? RoomMenuState::Show : RoomMenuState::Hidden;
}

bool vx_UIReferences::isMenuActive() const {
    // Reads the widget itself, not State, so it also reflects a menu object switched on or off by
    // something other than ShowMenu.
    return PauseMenuUI && PauseMenuUI->ActiveSelf();
}

void vx_UIReferences::Resume() {
    vx_UtilityHelper::LockCursor(true);
    ShowMenu(false);
}

// Shows the page whose index equals id and hides the others. An id outside the list, such as -1,
// hides them all.
void vx_UIReferences::ChangePauseWindow(std::int32_t id) {
    for (std::size_t i = 0; i < PauseMenus.size(); ++i) {
        Show(PauseMenus[i], static_cast<std::int32_t>(i) == id);
    }
}

// ---- leaving ----

void vx_UIReferences::OnConfirmLeftRoom() {
    relay::RelayClient* client = vx_NetworkHelper::Client(GetWorld());
    if (client && client->IsConnected()) {
        // While connected, only the leave request is sent, and OnLeftRoom closes the menu when the
        // LeftRoom event arrives. Without a connection there is no room to leave, so the return
        // level is loaded directly.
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
    // Without room settings the mode falls back to TDM, which switches on no extra widgets below.
    // This method only turns mode widgets on; it does not hide them for other modes.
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
    // Integer division: 10 places give "5 VS 5", and an odd 11 gives the same.
    const std::int32_t side = room.maxPlayers / 2;
    SetText(MaxPlayerText, engine::Format("{0} VS {1}", side, side));
    const relay::Value* level = prop(PropertiesKeys::SceneNameKey);
    const std::string* map = level ? level->As<std::string>() : nullptr;
    SetText(MapText, EscapeRichText(Upper(map ? *map : std::string())));
}

// Redraws both rows from scratch. With 5 members and 3 alive, icons 0 to 2 get the team colour,
// icons 3 and 4 stay in the Dead colour and the rest are hidden. The icons show numbers, not
// particular players.
void vx_UIReferences::UpdateAlivePlayerUI() {
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    auto draw = [&](std::vector<engine::Ref<engine::Image>>& icons, Team team, std::int32_t members) {
        // Every icon is reset first, so one left over from a member who has gone, or coloured for
        // a player now dead, does not survive the redraw.
        for (const auto& icon : icons) {
            if (icon) {
                icon->SetColor(Dead);
                icon->GetGameObject().SetActive(false);
            }
        }
        // Without room settings nobody counts as alive, so the members are drawn in the Dead
        // colour.
        const std::int32_t alive = rules ? rules->GetAlivePlayerCount(team) : 0;
        const engine::Color color = PlayerProperties::GetTeamColor(team, 0);
        // Bounded by the icon list as well as the member count, since a team may have more members
        // than the scene has icons.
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
    // Hiding leaves the texts and colours alone; they are rewritten the next time the banner is
    // shown.
    if (!show) {
        return;
    }
    SetText(notice->m_TeamText, Upper(engine::Format(vx_GameTexts::TeamPrefix, PlayerProperties::GetTeamName(team))));
    SetText(notice->m_RoundText, engine::Format(vx_GameTexts::RoundPrefix, round));
    // Delta is described as defending; any other value, Team::None included, gets the attacking
    // text.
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
            // The draw is tested first: with no manager the local team is also Team::None and
            // would otherwise match the winner and read as a win.
            SetText(notice->m_Text, std::string(winner == Team::None ? vx_GameTexts::RoundDraw
                                                : winner == local    ? vx_GameTexts::RoundWon
                                                                     : vx_GameTexts::RoundLoss));
            SetText(notice->m_ReasonText, std::string(vx_GameTexts::GetReasonText(reason)));
            // Outside the round modes the side-switch mark is not touched, whatever switchSide
            // says.
            if (IsRoundMode()) {
                Show(notice->SwitchSide, switchSide);
            }
        }
    }
    if (show) {
        // Passes 100 when the local team won and 50 for a loss or a draw. It sits outside the
        // notice block, so it happens even when the scene has no notice widget.
        vx_EventHandler::OnKillEvent("", winner != Team::None && winner == LocalTeam() ? 100 : 50);
        // The final panel copies the score texts as displayed at this moment, so the score display
        // has to be up to date before this call.
        SetText(Team1Final, Team1ScoreText ? Team1ScoreText->GetText() : std::string());
        SetText(Team2Final, Team2ScoreText ? Team2ScoreText->GetText() : std::string());
    }
    // These windows close when the notice is shown and also when it is hidden.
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
        // The source is shared with the music that OnPlayerSpawn stops, so looping is switched off
        // explicitly to play the clip just once.
        MusicSource->SetLoop(false);
        MusicSource->Play();
    }
}

void vx_UIReferences::SetCountDown(std::int32_t seconds) {
    SetText(FinalCountText, engine::Format(vx_GameTexts::FinalRounds, seconds));
}

// ---- feed lines and chat ----

void vx_UIReferences::SetKillFeed(const KillFeed& feed) {
    vx_KillFeedUI* line = PoolManager ? PoolManager->EnableKillFeedItem() : nullptr;
    if (!line) {
        return;
    }
    line->Init(feed);
    // Moves the line to the top of the list on each use, since a pooled item may still sit where
    // its previous use left it.
    line->GetTransform().SetAsFirstSibling();
}

void vx_UIReferences::SetChat(const std::string& sender, const std::string& line) {
    // Checked before a line is taken from the pool, so muted senders do not use up chat items.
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
    // The whole label must match exactly, including case. An empty label is never muted, which
    // keeps system lines visible whatever the list holds.
    return !label.empty() && std::find(MutedPlayers.begin(), MutedPlayers.end(), label) != MutedPlayers.end();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_UIReferences, "vx_UIReferences", 0);
