// The lobby's rooms: the creation panel, the custom, tutorial, training and matchmaking rooms, the room browser
// and its password prompt, the way into a joined room, and the ranked waiting session.
#include <algorithm>
#include <cctype>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/files/EnumNames.h"
#include "engine/files/Instantiate.h"
#include "engine/net/MessageInfo.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/tools/NumberFormat.h"
#include "engine/tools/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/MatchEntry.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_NetworkGame.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/core/vx_SceneLoader.h"
#include "game/lobby/BackendManager.h"
#include "game/lobby/LobbyRows.h"
#include "game/lobby/LobbyWidgets.h"
#include "game/lobby/ShopManager.h"
#include "game/lobby/vx_Lobby.h"

namespace game {

using namespace lobbywidgets;

namespace {

// In seconds, like the entries of RoomTime. Round modes use these 3 minutes whatever time was
// picked in the panel.
constexpr std::int32_t kRoundModeTime = 180;
constexpr std::int32_t kMatchmakingPlayers = 10;

relay::RelayClient* Relay() {
    return vx_NetworkHelper::Client();
}

// One step through a list of `count` entries, wrapping at both ends.
std::int32_t Step(std::int32_t index, std::int32_t count, bool plus) {
    // An empty list gives index 0, which At then answers with its fallback. Otherwise, with three
    // entries, plus takes 2 to 0 and minus takes 0 to 2.
    if (count <= 0) {
        return 0;
    }
    return plus ? (index + 1 >= count ? 0 : index + 1) : (index - 1 < 0 ? count - 1 : index - 1);
}

// Reads an entry by value and gives the fallback for an index outside the list, by default 0 or an
// empty string. The panel can therefore draw its labels even when a list has not been filled.
template <class T>
T At(const std::vector<T>& list, std::int32_t index, T fallback = {}) {
    return index >= 0 && index < static_cast<std::int32_t>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                                        : fallback;
}

}  // namespace

// ---- the creation panel ----

const GameModeSetting* vx_Lobby::GetGameModeInfo(std::int32_t index) const {
    const vx_GameData* data = vx_GameData::Instance();
    // The preference -1, meaning any mode, ends here too and gives null, so callers must test the
    // result. The pointer aims into the shared list, which is why the panel copies the entry into
    // m_GameModeData.
    if (!data || index < 0 || index >= static_cast<std::int32_t>(data->m_GameModes.size())) {
        return nullptr;
    }
    return &data->m_GameModes[static_cast<std::size_t>(index)];
}

// CurrentMaxKills is one index used for three lists, chosen by the mode. Index 2 means the third
// round limit, Conquest score or kill limit, and an index past the end of the list gives 0.
std::int32_t vx_Lobby::ChosenLimit() const {
    const GameMode mode = m_GameModeData.m_GameMode;
    if (IsRoundMode(mode)) {
        return At(BDRounds, CurrentMaxKills);
    }
    if (mode == GameMode::Conquest) {
        return At(ConquestScore, CurrentMaxKills);
    }
    return At(RoomKills, CurrentMaxKills);
}

void vx_Lobby::ShowMapOf(std::int32_t scene) {
    const std::string map = scene >= 0 && scene < static_cast<std::int32_t>(m_GameModeData.m_Scene.size())
                                ? m_GameModeData.m_Scene[static_cast<std::size_t>(scene)].m_SceneName
                                : std::string();
    SetText(MapNameText, map);
    if (MapPreviewImage && LevelLoader) {
        // An unknown map clears the name above but leaves the last preview picture in place.
        if (const vx_SceneLoaderInfo* info = LevelLoader->GetSceneInfo(map)) {
            MapPreviewImage->SetSprite(info->Background);
        }
    }
}

void vx_Lobby::ShowMaxKills() {
    const GameMode mode = m_GameModeData.m_GameMode;
    const std::string unit = IsRoundMode(mode) ? " Rounds" : mode == GameMode::Conquest ? " Score" : " Kills";
    SetText(MaxKillsText, std::to_string(ChosenLimit()) + unit);
}

void vx_Lobby::SetUpUI() {
    SetText(MaxPlayerText, fmt::format("{} {}", At(maxPlayers, players), "Players"));
    SetText(RoundTimeText, std::to_string(At(RoomTime, r_Time) / 60) + " Minutes");
    // Filled before the mode and map labels below, because both read m_GameModeData. If the index
    // names no mode, the previous setting stays.
    if (const GameModeSetting* mode = GetGameModeInfo(CurrentGameMode)) {
        m_GameModeData = *mode;
    }
    SetText(GameModeText, std::string(PlayerProperties::GetName(static_cast<std::int32_t>(m_GameModeData.m_GameMode))));
    SetText(MaxKillsText, std::to_string(At(RoomKills, CurrentMaxKills)) + " Kills");
    SetText(BotText, IsBotEnabled ? "Enable" : "Disable");
    SetText(BotDifficultyText, At(BotDifficulty, CurrentBotDifficulty));
    ShowMapOf(CurrentScene);
    UpdateMPText();
}

void vx_Lobby::ChangeRoomName(const std::string& text) {
    hostName = text;
}

void vx_Lobby::ChangeMaxPlayer(bool plus) {
    players = Step(players, static_cast<std::int32_t>(maxPlayers.size()), plus);
    SetText(MaxPlayerText, fmt::format("{} {}", At(maxPlayers, players), "Players"));
}

void vx_Lobby::ChangeRoundTime(bool plus) {
    r_Time = Step(r_Time, static_cast<std::int32_t>(RoomTime.size()), plus);
    SetText(RoundTimeText, std::to_string(At(RoomTime, r_Time) / 60) + " Minutes");
}

void vx_Lobby::ChangeBotDifficulty(bool plus) {
    CurrentBotDifficulty = Step(CurrentBotDifficulty, static_cast<std::int32_t>(BotDifficulty.size()), plus);
    SetText(BotDifficultyText, At(BotDifficulty, CurrentBotDifficulty));
}

void vx_Lobby::ChangeMaxKills(bool plus) {
    CurrentMaxKills = Step(CurrentMaxKills, static_cast<std::int32_t>(RoomKills.size()), plus);
    ShowMaxKills();
}

void vx_Lobby::ChangeGameMode(bool plus) {
    const vx_GameData* data = vx_GameData::Instance();
    if (!data) {
        return;
    }
    CurrentGameMode = Step(CurrentGameMode, static_cast<std::int32_t>(data->m_GameModes.size()), plus);
    // The old index belonged to the previous mode's map list and may be out of range in the new
    // one.
    CurrentScene = 0;
    if (const GameModeSetting* mode = GetGameModeInfo(CurrentGameMode)) {
        m_GameModeData = *mode;
    }
    const GameMode mode = m_GameModeData.m_GameMode;
    SetText(GameModeText, std::string(PlayerProperties::GetName(static_cast<std::int32_t>(mode))));
    // Put on the last entry so that the step forward wraps to the first, which also redraws the
    // label. With four limits the index goes from 3 to 0. The mode must be set by now, since the
    // label's unit depends on it.
    CurrentMaxKills = static_cast<std::int32_t>(RoomKills.size()) - 1;
    ChangeMaxKills(true);
    Show(MaxKillUI, mode != GameMode::GR);
    const bool botsOffered = !IsRoundMode(mode);
    Show(BotUI, botsOffered);
    Show(BotDifficultyUI, botsOffered && IsBotEnabled);
    // Clears the choice as well as hiding it; otherwise CreateRoom would pass on bots left enabled
    // in an earlier mode.
    if (!botsOffered) {
        IsBotEnabled = false;
    }
    ShowMapOf(0);
}

void vx_Lobby::ChangeMap(bool plus) {
    CurrentScene = Step(CurrentScene, static_cast<std::int32_t>(m_GameModeData.m_Scene.size()), plus);
    ShowMapOf(CurrentScene);
}

void vx_Lobby::ChangeBotSetting() {
    IsBotEnabled = !IsBotEnabled;
    SetText(BotText, IsBotEnabled ? "Enable" : "Disable");
    Show(BotDifficultyUI, IsBotEnabled);
}

// ---- creating rooms ----

std::vector<std::string> vx_Lobby::PartyMembers() const {
    // Without a party service the party is the local player alone, so the creator is among the expected users.
    const vx_NetworkGame* channel = vx_NetworkGame::Instance();
    // The shared list counts as a party from two names upwards. An empty or one-name list falls
    // through to the local player.
    if (channel && channel->AllPartyMembers.size() > 1) {
        return channel->AllPartyMembers;
    }
    relay::RelayClient* relay = Relay();
    return {relay ? relay->Nickname() : playerName};
}

// The leader is the first name in the list, so a player alone leads a party of one. PartyMembers
// returns at least one name, which means that without a relay client the answer is false and the
// search actions stay closed.
bool vx_Lobby::IsPartyLeader() const {
    const std::vector<std::string> party = PartyMembers();
    relay::RelayClient* relay = Relay();
    return party.empty() || (relay && party.front() == relay->Nickname());
}

// The result tells whether the request was sent, not whether the room exists; that arrives later
// in OnJoinedRoom or OnCreateRoomFailed. The nickname is set first, so the room is created under
// the name the player typed.
bool vx_Lobby::CreateLobbyRoom(const std::string& name, const relay::RoomOptions& options) {
    relay::RelayClient* relay = Relay();
    if (!relay) {
        return false;
    }
    if (!playerName.empty() && playerName != relay->Nickname()) {
        relay->SetNickname(playerName);
    }
    const bool asked = relay->CreateRoom(name, options);
    PlayFadeInEffect();
    return asked;
}

void vx_Lobby::CreateRoom() {
    // Reads the chosen mode again, because a matchmaking room also writes m_GameModeData and may
    // have left its own mode there.
    if (const GameModeSetting* mode = GetGameModeInfo(CurrentGameMode)) {
        m_GameModeData = *mode;
    }
    MatchRoomSettings settings;
    settings.mode = m_GameModeData.m_GameMode;
    // A scene index outside the mode's list gives a default entry here and not an invalid read.
    settings.map = At(m_GameModeData.m_Scene, CurrentScene).m_SceneName;
    settings.timeRoom = IsRoundMode(settings.mode) ? kRoundModeTime : At(RoomTime, r_Time);
    settings.maxScore = ChosenLimit();
    settings.password = PassWordField ? PassWordField->GetText() : std::string();
    settings.withBots = IsBotEnabled;
    settings.botDifficulty = CurrentBotDifficulty;
    settings.maxPlayers = At(maxPlayers, players, 10);
    relay::RoomOptions options = MatchEntry::LobbyRoomOptions(settings);
    options.publishUserId = true;
    // The party members are named in the room options, so the relay knows who is meant to follow
    // the creator.
    options.expectedUsers = PartyMembers();
    CreateLobbyRoom(hostName, options);
}

void vx_Lobby::CreateTutorialRoom() {
    const vx_GameData* data = vx_GameData::Instance();
    MatchRoomSettings settings;
    settings.mode = GameMode::TDM;
    // Without game data the map name is empty. Time and score still come from the creation panel's
    // current choices.
    settings.map = data ? data->m_TutorialScene : std::string();
    settings.timeRoom = At(RoomTime, r_Time);
    settings.maxScore = At(RoomKills, CurrentMaxKills);
    settings.maxPlayers = 2;
    relay::RoomOptions options = MatchEntry::LobbyRoomOptions(settings);
    options.publishUserId = true;
    CreateLobbyRoom(hostName, options);
}

// Built like the tutorial room, but with the training map and ten places instead of two.
void vx_Lobby::CreateTrainingArea() {
    const vx_GameData* data = vx_GameData::Instance();
    MatchRoomSettings settings;
    settings.mode = GameMode::TDM;
    settings.map = data ? data->m_TrainingAreaScene : std::string();
    settings.timeRoom = At(RoomTime, r_Time);
    settings.maxScore = At(RoomKills, CurrentMaxKills);
    settings.maxPlayers = 10;
    relay::RoomOptions options = MatchEntry::LobbyRoomOptions(settings);
    options.publishUserId = true;
    CreateLobbyRoom(hostName, options);
}

std::string vx_Lobby::RandomRoomName() const {
    relay::RelayClient* relay = Relay();
    const std::string nickname = relay ? relay->Nickname() : playerName;
    // Takes up to two characters of the nickname and a number below 9999, for example "[PUBLIC]
    // Ab421". Two rooms can draw the same name; OnCreateRoomFailed then asks for another.
    return fmt::format("[PUBLIC] {}{}", nickname.substr(0, 2), engine::Random::Range(0, 9999));
}

void vx_Lobby::CreateRandomRoom(bool ranked) {
    const vx_GameData* data = vx_GameData::Instance();
    if (!data || data->m_GameModes.empty()) {
        return;
    }
    const std::int32_t preference = ranked ? PrefferedRanked : PrefferedCasual;
    std::int32_t index = preference;
    // With no preference a mode is drawn at random. The ranked list holds indexes into
    // m_GameModes, not modes, and if it is empty the first mode is used.
    if (preference == -1) {
        if (ranked) {
            index = data->RankedGameModes.empty()
                        ? 0
                        : data->RankedGameModes[static_cast<std::size_t>(
                              engine::Random::Range(0, static_cast<int>(data->RankedGameModes.size())))];
        } else {
            index = engine::Random::Range(0, static_cast<int>(data->m_GameModes.size()));
        }
    }
    const GameModeSetting* mode = GetGameModeInfo(index);
    // Catches an index that names no mode, and a mode without maps, for which the draw below would
    // have nothing to pick from.
    if (!mode || mode->m_Scene.empty()) {
        return;
    }
    m_GameModeData = *mode;
    MatchRoomSettings settings;
    settings.mode = mode->m_GameMode;
    settings.map =
        mode->m_Scene[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(mode->m_Scene.size())))]
            .m_SceneName;
    const bool rounds = IsRoundMode(settings.mode);
    // Uses the second entry of RoomTime, or 300 seconds if the list has fewer than two.
    settings.timeRoom = rounds ? kRoundModeTime : At(RoomTime, 1, 300);
    // The limit counts rounds, Conquest score or kills, according to the mode.
    settings.maxScore = rounds ? 3 : settings.mode == GameMode::Conquest ? 500 : 50;
    settings.withBots = !rounds;
    settings.botDifficulty = 1;
    settings.ranked = ranked;
    // State 0 sends those who join to the waiting session and 1 sends them straight into the map;
    // OnJoinedRoom makes that choice from this value.
    settings.matchState = ranked ? 0 : 1;
    settings.maxPlayers = kMatchmakingPlayers;
    relay::RoomOptions options = MatchEntry::LobbyRoomOptions(settings);
    options.publishUserId = false;
    options.expectedUsers = PartyMembers();
    // Kept until a room is joined or creation fails for another reason, so that a taken name can
    // be retried with the same mode, map and party.
    m_randomRoom = options;
    CreateLobbyRoom(RandomRoomName(), options);
}

void vx_Lobby::OnCreateRoomFailed(relay::ErrorCode code, const std::string& message) {
    // Just matchmaking rooms are retried, since their names are generated. A taken name that the
    // player typed is reported instead, for the player to change.
    if (code == relay::ErrorCode::RoomNameTaken && m_randomRoom) {
        CreateLobbyRoom(RandomRoomName(), *m_randomRoom);
        return;
    }
    m_randomRoom.reset();
    isSeekingMatch = false;
    Show(SeekingMatchUI, false);
    // Undoes the fade that CreateLobbyRoom started, or the lobby would stay behind the dark
    // screen.
    PlayFadeOutEffect(1);
    BackendManager::GetInstance()->OnBackendMessageCall(message);
}

// ---- the room browser ----

void vx_Lobby::OnRoomListUpdate(const std::vector<relay::RoomInfo>& changed) {
    ServerList(changed);
}

// The argument holds changes and not the whole list, so rooms it does not mention stay as they
// are. A room that is closed, hidden or removed is erased, and erasing an unknown name does
// nothing. Matchmaking and the browser both read the result.
void vx_Lobby::UpdateCachedRoomList(const std::vector<relay::RoomInfo>& changed) {
    for (const relay::RoomInfo& room : changed) {
        if (room.open && room.visible && !room.removedFromList) {
            AllRoomList[room.name] = room;
        } else {
            AllRoomList.erase(room.name);
        }
    }
}

void vx_Lobby::ServerList(const std::vector<relay::RoomInfo>& changed) {
    for (const auto& row : CacheRoomList) {
        if (row) {
            engine::Destroy(&row->GetGameObject());
        }
    }
    CacheRoomList.clear();
    // Comes before the empty test, because this update may bring the first room or take away the
    // last.
    UpdateCachedRoomList(changed);
    if (AllRoomList.empty()) {
        SetText(NoRoomText, "SESSION NOT FOUND");
        return;
    }
    SetText(NoRoomText, "");
    for (const auto& [name, room] : AllRoomList) {
        const bool* ranked = Prop<bool>(room.props, PropertiesKeys::Ranked);
        if (ranked && *ranked) {
            continue;  // ranked rooms are found by matchmaking only
        }
        engine::GameObject* row =
            RoomInfoTemplate.name.empty() ? nullptr : engine::Instantiate(RoomInfoTemplate, RoomListPanel.Get());
        vx_RoomInfo* info = row ? row->GetComponent<vx_RoomInfo>() : nullptr;
        if (!info) {
            continue;
        }
        // Numbered by the rows made so far, so skipped ranked rooms leave no gap: Room0, Room1 and
        // so on.
        row->SetName("Room" + std::to_string(CacheRoomList.size()));
        info->GetInfo(room, *this);
        CacheRoomList.emplace_back(info);
    }
}

void vx_Lobby::RefreshServerList() {
    for (const auto& row : CacheRoomList) {
        if (row) {
            row->Refresh();
        }
    }
}

// The pointer goes into AllRoomList and is valid until an update erases that room. Don't keep it
// over a wait; keep the name and look it up again, as the password prompt does.
const relay::RoomInfo* vx_Lobby::GetRoomInfo(const std::string& name) const {
    const auto it = AllRoomList.find(name);
    return it == AllRoomList.end() ? nullptr : &it->second;
}

void vx_Lobby::JoinFromBrowser(const std::string& name) {
    const relay::RoomInfo* room = GetRoomInfo(name);
    if (!room) {
        return;
    }
    const std::string* password = Prop<std::string>(room->props, PropertiesKeys::RoomPassworld);
    // A room with a password is not joined here; the prompt takes over and its callback does the
    // joining.
    if (password && !password->empty()) {
        CheckRoomPassword(name);
        return;
    }
    PlayFadeInEffect();
    if (room->playerCount < room->maxPlayers) {
        Relay()->JoinRoom(name);
    }
}

void vx_Lobby::CheckRoomPassword(const std::string& name) {
    // Stores the name and not the room, because the list can change while the player is typing.
    checkingRoom = name;
    if (ShopManager* popup = ShopManager::GetInstance()) {
        popup->SetFieldWindow("ENTER ROOM PASSWORD TO JOIN", [this] { OnEnterRoomPassworld(); });
    }
}

// The password goes with the join: only the relay knows it and checks it.
void vx_Lobby::OnEnterRoomPassworld() {
    // Looked up afresh: the room may have closed or vanished since the prompt opened, and then the
    // player is told so.
    const relay::RoomInfo* room = checkingRoom.empty() ? nullptr : GetRoomInfo(checkingRoom);
    if (!room) {
        BackendManager::GetInstance()->OnBackendMessageCall("THIS SESSION IS CLOSED");
        return;
    }
    if (room->playerCount >= room->maxPlayers) {
        BackendManager::GetInstance()->OnBackendMessageCall("PASSWORD IS INVAID, PLEASE CHECK IT AGAIN");
        return;
    }
    ShopManager* popup = ShopManager::GetInstance();
    // Set before the join, so that OnJoinRoomFailed can tell a password attempt from an ordinary
    // one.
    m_passwordJoin = true;
    Relay()->JoinRoom(room->name, popup ? popup->FieldText() : std::string());
}

void vx_Lobby::OnJoinRoomFailed(relay::ErrorCode code, const std::string& message) {
    // Reads and clears the mark in one step, so a later failure without a password is not taken
    // for a wrong one.
    const bool byPassword = std::exchange(m_passwordJoin, false);
    isSeekingMatch = false;
    // A join may have begun a fade to black. Both fades are stopped before the screen is cleared,
    // or a running one could darken it again.
    StopCoroutine("FadeIn");
    StopCoroutine("FadeOut");
    if (BlackScreen) {
        BlackScreen->SetAlpha(0);
        BlackScreen->GetGameObject().SetActive(false);
    }
    if (byPassword && (code == relay::ErrorCode::WrongPassword || code == relay::ErrorCode::RoomFull)) {
        BackendManager::GetInstance()->OnBackendMessageCall("PASSWORD IS INVAID, PLEASE CHECK IT AGAIN");
        return;
    }
    BackendManager::GetInstance()->OnBackendMessageCall(message);
}

// ---- into a joined room ----

void vx_Lobby::OnJoinedRoom() {
    // Drops the saved options, so a name clash in a later custom room does not create this
    // matchmaking room again.
    m_randomRoom.reset();
    m_passwordJoin = false;
    // A search ends with the room it reached.
    isSeekingMatch = false;
    // Stopped here as well because the room may have been reached another way; a search left
    // running would go on to join or create a second room.
    StopCoroutine("CasualMatchMakeIE");
    StopCoroutine("RankedMatchMakeIE");
    if (vx_NetworkGame* channel = vx_NetworkGame::Instance()) {
        channel->AllPartyMembers = PartyMembers();
    }
    const relay::Room* room = Relay()->CurrentRoom();
    const std::int32_t* state = room ? Prop<std::int32_t>(room->props, PropertiesKeys::MatchState) : nullptr;
    // State 0 is the ranked room still waiting for players. Any other value, or no state at all,
    // as in a room that does not set one, goes straight to the map.
    if (state && *state == 0) {
        StartCoroutine(MoveToSession());
    } else {
        StartCoroutine("MoveToGameScene");
    }
}

engine::Routine vx_Lobby::MoveToGameScene() {
    // The lines below use the client and the room without testing them, so this wait is what
    // guarantees both.
    co_await engine::WaitUntil([] { return Relay() && Relay()->CurrentRoom(); });
    relay::RelayClient& relay = *Relay();
    // Holds incoming messages from before the load begins, so those meant for the map are not
    // handled while the lobby is still up.
    relay.PauseIncoming();
    const relay::Room* room = relay.CurrentRoom();
    const std::string* map = Prop<std::string>(room->props, PropertiesKeys::SceneNameKey);
    const std::string* mode = Prop<std::string>(room->props, PropertiesKeys::GameModeKey);
    SetText(LoadingGameModeText, Upper(std::string(vx_GameTexts::GetGameModeName(mode ? *mode : ""))));
    // Uses the lobby's own loader if there is one and MatchEntry otherwise. A room without a map
    // name counts as a failed load.
    if (!map || !(LevelLoader ? LevelLoader->LoadLevel(*map) : MatchEntry::LoadMap(*map))) {
        engine::Debug::LogError("The room names no map this client has; leaving it");
        // The player stays in the lobby, so message handling has to start again before the room is
        // left.
        relay.ResumeIncoming();
        relay.LeaveRoom();
    }
}

engine::Routine vx_Lobby::MoveToSession() {
    co_await engine::WaitUntil([] { return Relay() && Relay()->InRoom(); });
    PlayFadeOutEffect(1);
    ChangeSessionWindow(1);
    OnUpdateSessionUI();
    OnMatchFound();
    relay::RelayClient& relay = *Relay();
    // Only the master changes the room's state. A room has to be open and visible to stay in
    // AllRoomList, where other players' searches look for it.
    if (relay.IsMasterClient()) {
        relay.SetRoomOpen(true);
        relay.SetRoomVisible(true);
    }
}

// Shows the one panel whose index equals id: 0 during the search and 1 in the waiting session. An
// id outside the list hides them all.
void vx_Lobby::ChangeSessionWindow(std::int32_t id) {
    for (std::size_t i = 0; i < SessionUI.size(); ++i) {
        Show(SessionUI[i], static_cast<std::int32_t>(i) == id);
    }
}

void vx_Lobby::OnMatchFound() {
    const relay::Room* room = Relay() ? Relay()->CurrentRoom() : nullptr;
    if (!room) {
        return;
    }
    const bool* ranked = Prop<bool>(room->props, PropertiesKeys::Ranked);
    SetText(MatchModeText, ranked && *ranked ? "MULTIPLAYER - RANKED" : "MULTIPLAYER - CASUAL");
    const std::string* mode = Prop<std::string>(room->props, PropertiesKeys::GameModeKey);
    const std::string* map = Prop<std::string>(room->props, PropertiesKeys::SceneNameKey);
    // Half the places, rounded down, so 10 reads "5 VS 5".
    const std::int32_t side = room->maxPlayers / 2;
    SetText(MatchInfoText, fmt::format("{} VS {}-{}-{}", side, side,
                                       Upper(std::string(vx_GameTexts::GetGameModeName(mode ? *mode : "TDM"))),
                                       Upper(map ? *map : std::string())));
}

void vx_Lobby::OnPlayerEnteredRoom(const relay::Player&) {
    OnUpdateSessionUI();
}

void vx_Lobby::OnPlayerLeftRoom(const relay::Player&) {
    OnUpdateSessionUI();
}

void vx_Lobby::OnMasterClientSwitched(const relay::Player&) {
    OnUpdateSessionUI();
}

// Runs again whenever a player comes or goes or the master changes, and each time decides from the
// player count whether the countdown should run. The timer exists on the master alone; the others
// show what it sends.
void vx_Lobby::OnUpdateSessionUI() {
    relay::RelayClient* relay = Relay();
    const relay::Room* room = relay ? relay->CurrentRoom() : nullptr;
    if (!room) {
        return;
    }
    const std::int32_t* state = Prop<std::int32_t>(room->props, PropertiesKeys::MatchState);
    if (!state || *state != 0) {
        return;  // no waiting session in this room
    }
    const auto count = static_cast<std::int32_t>(room->players.size());
    if (count < kRankedPlayers) {
        // A player who leaves during the countdown stops it. The count goes back to 10, so a
        // refilled room waits the full time again.
        if (relay->IsMasterClient() && InvokingCountdown) {
            CancelInvoke("InvokeStartRound");
            InvokingCountdown = false;
        }
        countdown = 10;
        // The 4 in the text is written out and does not follow kRankedPlayers, so the two have to
        // be changed together.
        SetText(MatchStateText, fmt::format("WAITING FOR OTHER PLAYERS {}/4...", count));
    } else if (relay->IsMasterClient() && !InvokingCountdown) {
        // Marked running at once, so one countdown runs at most.
        InvokingCountdown = true;
        countdown = 10;
        // The first tick comes after one second and shows 09; the tenth reaches 0 and starts the
        // match. After a change of master the new one starts again from 10, as its own flag was
        // never set.
        InvokeRepeating("InvokeStartRound", 1, 1);
    }
    OnUpdateSessionMemberUI();
}

void vx_Lobby::OnUpdateSessionMemberUI() {
    for (const auto& row : AllPlayerSessionUI) {
        if (row) {
            row->GetGameObject().SetActive(false);
        }
    }
    relay::RelayClient* relay = Relay();
    const relay::Room* room = relay ? relay->CurrentRoom() : nullptr;
    if (!room) {
        return;
    }
    std::size_t i = 0;
    for (const auto& [actor, player] : room->players) {
        if (i >= AllPlayerSessionUI.size()) {
            break;
        }
        // The slot advances for every player, even when its widget is missing, so players keep
        // their places. Those beyond the last row are not shown.
        if (const auto& row = AllPlayerSessionUI[i++]) {
            row->GetGameObject().SetActive(true);
            row->GetInfo(player, actor == room->masterActor);
        }
    }
}

void vx_Lobby::InvokeStartRound() {
    relay::RelayClient* relay = Relay();
    // A client that has lost the master role ends its own timer here, so two countdowns don't run
    // side by side.
    if (!relay || !relay->IsMasterClient()) {
        CancelInvoke("InvokeStartRound");
        InvokingCountdown = false;
        return;
    }
    InvokingCountdown = true;
    --countdown;
    SetText(MatchStateText, "MATCH STARTS IN <color=#18FFFFFF>" + engine::ToString(countdown, "00") + "</color>");
    if (auto* view = GetComponent<engine::net::NetworkViewComponent>()) {
        // Sent to the others only, because the master has just written its own text.
        view->RPC("StartCountDown", relay::RpcTarget::Others, countdown);
    }
    if (countdown > 0) {
        return;
    }
    CancelInvoke("InvokeStartRound");
    InvokingCountdown = false;
    relay::Table props;
    // From now on a player who joins goes straight to the map, and OnUpdateSessionUI returns
    // early, so a late change in the room can't start a second countdown.
    props[std::string(PropertiesKeys::MatchState)] = relay::Value(std::int32_t{1});
    relay->SetRoomProperties(props);
    if (auto* view = GetComponent<engine::net::NetworkViewComponent>()) {
        // This call includes the master, which depends on it as well: SwitchLevel is what starts
        // the map change on every client.
        view->RPC("SwitchLevel", relay::RpcTarget::AllViaServer);
    }
}

// Every client shows the master's count.
void vx_Lobby::StartCountDown(std::int32_t seconds, const engine::net::MessageInfo& info) {
    // Judged by the sender's role as given with the message, so a count from any other player is
    // ignored.
    if (!info.senderWasMaster) {
        return;
    }
    SetText(MatchStateText, "MATCH STARTS IN <color=#18FFFFFF>" + engine::ToString(seconds, "00") + "</color>");
}

// Only the master's call moves the room into its map.
void vx_Lobby::SwitchLevel(const engine::net::MessageInfo& info) {
    if (!info.senderWasMaster) {
        return;
    }
    StartCoroutine(MasterChangeMap());
}

engine::Routine vx_Lobby::MasterChangeMap() {
    PlayFadeInEffect();
    // Gives the fade a second to cover the lobby. The client and room are fetched after the wait,
    // since the player may have left in the meantime, and then nothing is loaded.
    co_await engine::WaitForSeconds(1);
    relay::RelayClient* relay = Relay();
    const relay::Room* room = relay ? relay->CurrentRoom() : nullptr;
    const std::string* map = room ? Prop<std::string>(room->props, PropertiesKeys::SceneNameKey) : nullptr;
    if (!map) {
        co_return;
    }
    // Messages are held before loading, as in MoveToGameScene. If the load is refused they flow
    // again, but here the player stays in the room.
    relay->PauseIncoming();
    if (!(LevelLoader ? LevelLoader->LoadLevel(*map) : MatchEntry::LoadMap(*map))) {
        relay->ResumeIncoming();
    }
}

}  // namespace game
