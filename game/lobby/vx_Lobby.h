/*
 * Declares the state and the entry points of the menu scene's controller as one class, with two
 * visitor templates that make chosen fields and methods reachable by text name. Control comes in
 * three ways: direct calls to public methods, calls that look a method up by name, and private
 * overrides through which the engine and the relay report events. A request and its answer are
 * separate calls, so what must survive between them is kept in members: the room whose password is
 * asked, the pending region, the options of a room still to be made. Room data is held apart from
 * the rows that show it, and choices on the panels are mostly small integers used with the lists
 * beside them.
 */
#pragma once
// The menu scene's controller: from the scene's load to the main menu (loading screen, the player's name), the
// relay connection under the account's display name in the chosen region, the relay's lobby (a new account goes
// to its tutorial room), the menu windows, the fades and the loading screen, the leave alert, log-out and quit
// (vx_Lobby.cpp); the room creation panel, the tutorial, training and matchmaking rooms, the room browser with its
// password prompt, and the ranked waiting session (vx_LobbyRooms.cpp); matchmaking (vx_LobbyMatchmaking.cpp).
//
// One per menu scene: vx_Lobby::Instance() finds it (null outside the menu scene).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/files/TemplateRef.h"
#include "engine/math/Vector3.h"
#include "engine/net/NetworkCallbacks.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameMode.h"
#include "game/core/vx_GameData.h"
#include "game/core/vx_SceneLoader.h"
#include "game/lobby/LobbyRows.h"
#include "game/lobby/StoreRows.h"
#include "relay/client/Records.h"
#include "relay/client/RelayClient.h"

namespace engine::net {
// A declaration is enough because MessageInfo appears below only as a reference parameter. Storing
// one by value here would need its full header.
struct MessageInfo;
}
namespace backend {
// Named only as a reference parameter of OnStoreRefused, so users of this header need not include
// the back end.
struct Error;
}

namespace game {

// The engine and relay overrides are private, yet they still run: access is checked against the
// static type, so a call through the base class reaches them. Other code holding a vx_Lobby cannot
// call them by mistake.
class vx_Lobby : public engine::net::NetworkCallbacks {
public:
    // ---- connection, regions, navigation ----
    std::string playerName;
    std::string hostName;
    // A default rather than a constant: Fields passes the member by reference, so a visitor that
    // writes can replace it.
    std::string AppVersion = "1.0";
    // The {0} marks the place of the inserted part: with 7 put in, the text reads "Room 7". A
    // replacement without the marker would give the same name each time.
    std::string RoomNamePrefix = "Room {0}";
    // This list and the button, text and ping lists below are separate vectors, and nothing in
    // their declarations ties their lengths together. An index that is valid in one must still be
    // checked against another before it is used there.
    std::vector<std::string> ServerRegion;
    std::vector<engine::Ref<engine::Button>> ServerButtons;
    std::vector<engine::Ref<engine::Text>> ServerText;
    std::vector<engine::Ref<engine::Button>> ServerPingUI;
    std::vector<engine::Ref<engine::GameObject>> OwnPingUI;
    engine::Ref<engine::GameObject> ConnectButton;
    std::vector<engine::Ref<engine::GameObject>> MenusUI;
    std::vector<engine::Ref<engine::GameObject>> BackButton;
    engine::Ref<engine::Transform> Characters;
    engine::Vector3 HomePos;
    engine::Ref<engine::GameObject> EnterUserNameUI;
    engine::Ref<engine::InputField> UserNameField;
    engine::Ref<engine::GameObject> ConnectionFailedUI;
    engine::Ref<engine::Text> FailedUIText;
    engine::Ref<engine::GameObject> LeaveAlert;
    engine::Ref<engine::CanvasGroup> LoadingScreen;
    engine::Ref<engine::Text> LoadingScreenText;
    engine::Ref<engine::GameObject> LoadingBottomUI;
    engine::Ref<engine::GameObject> LoadingIcon;
    engine::Ref<engine::Image> LoadingBar;
    engine::Ref<engine::Text> LoadingBarText;
    engine::Ref<engine::CanvasGroup> BGBlackFade;
    engine::Ref<engine::CanvasGroup> BlackScreen;
    engine::Ref<vx_SceneLoader> LevelLoader;
    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<engine::Text> ProfileNameText;
    engine::Ref<engine::Text> MainClanText;
    std::string CachePlayerName;
    std::string ClanName;
    // Starts at -1, which is no position in ServerRegion. Test the sign before indexing: converted
    // to the vector's unsigned index type, -1 becomes a huge number instead of failing cleanly.
    // PendingRegion starts the same way.
    std::int32_t CurrentRegion = -1;
    std::int32_t PendingRegion = -1;
    bool serverchangeRequested = false;
    bool AppQuit = false;

    // ---- room creation panel ----
    std::vector<std::int32_t> maxPlayers{6, 2, 4, 8, 10};
    std::int32_t players = 4;
    std::vector<std::int32_t> RoomTime{600, 300, 900, 1200};
    // The start value 1 is not itself an entry of RoomTime; taken as a position it selects the
    // second entry, 300. Reordering RoomTime therefore changes the default.
    std::int32_t r_Time = 1;
    std::vector<std::int32_t> RoomKills{50, 100, 150, 200};
    std::int32_t CurrentMaxKills = 0;
    // The round, conquest and kill lists have four entries each by default, so a position from 0
    // to 3 is valid in all three. Position 0 means 3 rounds, a score of 250 or 50 kills, depending
    // on the mode. Since Fields exposes each list separately, a visitor can make their lengths
    // differ, and then a position must be checked again after a change of mode.
    std::vector<std::int32_t> BDRounds{3, 5, 7, 9};
    std::vector<std::int32_t> ConquestScore{250, 350, 450, 500};
    std::int32_t CurrentGameMode = 0;
    std::int32_t CurrentScene = 0;
    bool IsBotEnabled = false;
    // Empty until it is filled, while CurrentBotDifficulty already starts at 1. As a position, 1
    // needs at least two names in this list.
    std::vector<std::string> BotDifficulty;
    std::int32_t CurrentBotDifficulty = 1;
    // Held by value and left out of Fields, so it is working state of the panel and not something
    // a visitor supplies. An edit to the source of these settings does not show here until the
    // member is assigned again.
    GameModeSetting m_GameModeData;
    engine::Ref<engine::InputField> RoomNameField;
    engine::Ref<engine::InputField> PassWordField;
    engine::Ref<engine::Text> MaxPlayerText, RoundTimeText, GameModeText, MaxKillsText, BotText, BotDifficultyText,
        MapNameText;
    engine::Ref<engine::GameObject> MaxKillUI, BotUI, BotDifficultyUI;
    engine::Ref<engine::Image> MapPreviewImage;

    // ---- room browser ----
    engine::TemplateRef RoomInfoTemplate;
    engine::Ref<engine::Transform> RoomListPanel;
    engine::Ref<engine::Text> NoRoomText;
    // Keyed by room name, so one name has at most one entry. Iteration follows string order, not
    // number order: "Room 10" comes before "Room 2". A pointer to an entry stays valid while other
    // rooms are added or removed, but dangles once its own entry is erased.
    std::map<std::string, relay::RoomInfo> AllRoomList;
    // The visible rows, kept apart from the data in AllRoomList. Changing the map alone does not
    // alter a row.
    std::vector<engine::Ref<vx_RoomInfo>> CacheRoomList;
    // OnEnterRoomPassworld takes no argument, so the choice has to be remembered here while the
    // prompt is open. A name, unlike a pointer into AllRoomList, does not dangle if the room
    // disappears meanwhile; look it up again before use.
    std::string checkingRoom;  // the room whose password is asked; empty for none

    // ---- waiting session ----
    std::vector<engine::Ref<engine::GameObject>> SessionUI;  // 0 seeking a match, 1 the waiting session
    engine::Ref<engine::Text> MatchModeText, MatchInfoText, MatchStateText;
    std::vector<engine::Ref<PlayerSessionUI>> AllPlayerSessionUI;
    // Not visited by Fields, so a new lobby starts with 10 whatever the scene supplies.
    // StartCountDown brings its own number of seconds as an argument.
    std::int32_t countdown = 10;
    bool InvokingCountdown = false;
    engine::Ref<engine::Text> LoadingGameModeText;

    // ---- matchmaking ----
    std::int32_t PrefferedCasual = -1;
    std::int32_t PrefferedRanked = -1;
    bool IsRankedMatch = false;
    bool isSeekingMatch = false;
    std::int32_t TargetTime = 0;
    float MatchMakingTime = 0;
    float NextIETime = 0;
    engine::Ref<engine::Text> MatchMakeButtonText;
    engine::Ref<engine::GameObject> SeekingMatchUI;
    engine::Ref<engine::GameObject> CancelMatchMakeUI;
    engine::Ref<engine::Text> MatchMakingModeText, EstimateTimeText, MatchMakingTimeText, MatchMakingGameModeText;
    engine::Ref<engine::GameObject> WaitingForPartyLeader;
    engine::Ref<engine::Text> GameModeNameText, GameModeDescriptionText;
    engine::Ref<engine::GameObject> EXPMode;
    // The shift by one is easy to lose: mode 2 is button 3, and a list covering n modes needs n +
    // 1 buttons.
    std::vector<engine::Ref<engine::Button>> GameModeButtons;  // 0 any, i + 1 game mode i
    std::vector<engine::Ref<engine::GameObject>> RankedModeButtons;

    // ---- profile, leaderboard, store ----
    engine::Ref<engine::Text> KillScore, DeathScore, ScoreText, WinScore, LoseScore, GamesPlayedText, TotalPlayTimeText,
        RankingScore, KDScore, WLRate, LvlProfileText, LvlProgressText, BoosterCountText;
    engine::Ref<engine::Slider> LvlProgressBar, LvlProgressTopBar;
    engine::Ref<engine::Image> LvlIcon;
    std::vector<engine::Ref<PlayerLeaderBoardUI>> LeaderBoardRows;
    // The order matches the flag of ChangeLeaderBoardWindow: next = false goes with button 0 and
    // next = true with button 1.
    std::vector<engine::Ref<engine::GameObject>> RankingButtons;  // 0 previous page, 1 next page
    std::int32_t m_LeaderBoardID = 0;
    std::int32_t m_LeaderBoardCount = 0;
    // Stored by value, so a reference or pointer to an entry becomes invalid when the vector grows
    // or is replaced. Do not keep the argument of OpenBundleWindows across such a change.
    std::vector<BundleInfo> m_Bundles;
    engine::Ref<engine::GameObject> BundleWindows;
    engine::Ref<engine::Text> BundleText, BundlePriceText, BundleButtonText;
    engine::Ref<engine::Button> m_BundleButton;
    std::vector<engine::Ref<BundleItemUI>> m_BundleItems;
    // Starts at -1, outside m_Bundles. The purchase methods take no index and depend on the
    // object's state for the chosen bundle, so -1 must be ruled out before the list is indexed.
    std::int32_t m_CurrentBundle = -1;
    std::int32_t PurchaseCount = 0;

    // Hands each listed member to the visitor with its name. The members go by non-const
    // reference, so one list can serve both reading and writing. The visitor must accept each type
    // that occurs: strings, numbers, flags, a vector, references, a template reference and lists,
    // including a list of BundleInfo. Run-time state such as AllRoomList, checkingRoom,
    // isSeekingMatch and CurrentRegion is left out on purpose of no visitor touching it; a new
    // member takes part only when a line is added here.
    template <class V>
    void Fields(V& v) {
        // The text is the key and is independent of the C++ identifier. Renaming the member leaves
        // the key working, while changing the text breaks the match with data stored under the old
        // one.
        v("playerName", playerName);
        v("KillScore", KillScore);
        v("DeathScore", DeathScore);
        v("ScoreText", ScoreText);
        v("WinScore", WinScore);
        v("LoseScore", LoseScore);
        v("GamesPlayedText", GamesPlayedText);
        v("TotalPlayTimeText", TotalPlayTimeText);
        v("RankingScore", RankingScore);
        v("KDScore", KDScore);
        v("WLRate", WLRate);
        v("LvlProfileText", LvlProfileText);
        v("LvlProgressText", LvlProgressText);
        v("BoosterCountText", BoosterCountText);
        v("LvlProgressBar", LvlProgressBar);
        v("LvlProgressTopBar", LvlProgressTopBar);
        v("LvlIcon", LvlIcon);
        v("LeaderBoardRows", LeaderBoardRows);
        v("RankingButtons", RankingButtons);
        v("m_Bundles", m_Bundles);
        v("BundleWindows", BundleWindows);
        v("BundleText", BundleText);
        v("BundlePriceText", BundlePriceText);
        v("BundleButtonText", BundleButtonText);
        v("m_BundleButton", m_BundleButton);
        v("m_BundleItems", m_BundleItems);
        v("AppVersion", AppVersion);
        v("RoomNamePrefix", RoomNamePrefix);
        v("ServerRegion", ServerRegion);
        v("ServerButtons", ServerButtons);
        v("ServerText", ServerText);
        v("ServerPingUI", ServerPingUI);
        v("OwnPingUI", OwnPingUI);
        v("ConnectButton", ConnectButton);
        v("MenusUI", MenusUI);
        v("BackButton", BackButton);
        v("Characters", Characters);
        v("HomePos", HomePos);
        v("EnterUserNameUI", EnterUserNameUI);
        v("UserNameField", UserNameField);
        v("ConnectionFailedUI", ConnectionFailedUI);
        v("FailedUIText", FailedUIText);
        v("LeaveAlert", LeaveAlert);
        v("LoadingScreen", LoadingScreen);
        v("LoadingScreenText", LoadingScreenText);
        v("LoadingBottomUI", LoadingBottomUI);
        v("LoadingIcon", LoadingIcon);
        v("LoadingBar", LoadingBar);
        v("LoadingBarText", LoadingBarText);
        v("BGBlackFade", BGBlackFade);
        v("BlackScreen", BlackScreen);
        v("LevelLoader", LevelLoader);
        v("PlayerNameText", PlayerNameText);
        v("ProfileNameText", ProfileNameText);
        v("MainClanText", MainClanText);
        v("maxPlayers", maxPlayers);
        v("players", players);
        v("RoomTime", RoomTime);
        v("r_Time", r_Time);
        v("RoomKills", RoomKills);
        v("CurrentMaxKills", CurrentMaxKills);
        v("BDRounds", BDRounds);
        v("ConquestScore", ConquestScore);
        v("CurrentGameMode", CurrentGameMode);
        v("CurrentScene", CurrentScene);
        v("IsBotEnabled", IsBotEnabled);
        v("BotDifficulty", BotDifficulty);
        v("CurrentBotDifficulty", CurrentBotDifficulty);
        v("RoomNameField", RoomNameField);
        v("PassWordField", PassWordField);
        v("MaxPlayerText", MaxPlayerText);
        v("RoundTimeText", RoundTimeText);
        v("GameModeText", GameModeText);
        v("MaxKillsText", MaxKillsText);
        v("BotText", BotText);
        v("BotDifficultyText", BotDifficultyText);
        v("MapNameText", MapNameText);
        v("MaxKillUI", MaxKillUI);
        v("BotUI", BotUI);
        v("BotDifficultyUI", BotDifficultyUI);
        v("MapPreviewImage", MapPreviewImage);
        // A TemplateRef, unlike the Ref members around it, so the visitor needs handling for this
        // type too.
        v("RoomInfoTemplate", RoomInfoTemplate);
        v("RoomListPanel", RoomListPanel);
        v("NoRoomText", NoRoomText);
        v("SessionUI", SessionUI);
        v("MatchModeText", MatchModeText);
        v("MatchInfoText", MatchInfoText);
        v("MatchStateText", MatchStateText);
        v("AllPlayerSessionUI", AllPlayerSessionUI);
        v("LoadingGameModeText", LoadingGameModeText);
        v("MatchMakeButtonText", MatchMakeButtonText);
        v("SeekingMatchUI", SeekingMatchUI);
        v("CancelMatchMakeUI", CancelMatchMakeUI);
        v("MatchMakingModeText", MatchMakingModeText);
        v("EstimateTimeText", EstimateTimeText);
        v("MatchMakingTimeText", MatchMakingTimeText);
        v("MatchMakingGameModeText", MatchMakingGameModeText);
        v("WaitingForPartyLeader", WaitingForPartyLeader);
        v("GameModeNameText", GameModeNameText);
        v("GameModeDescriptionText", GameModeDescriptionText);
        v("EXPMode", EXPMode);
        v("GameModeButtons", GameModeButtons);
        v("RankedModeButtons", RankedModeButtons);
    }
    // Pairs a text name with a member pointer, so that a caller can reach a method knowing only
    // its name. Signatures differ: some take nothing, others a flag, a number, a string or a
    // MessageInfo, and a few return a Routine, so the visitor must accept these forms. Listed
    // methods must not be overloaded, because &vx_Lobby::Name would then be ambiguous. A
    // misspelled text still compiles and shows up only when the lookup fails.
    template <class M>
    static void Methods(M& m) {
        m("EnterNameLogin", &vx_Lobby::EnterNameLogin);
        m("SubmitUserName", &vx_Lobby::SubmitUserName);
        m("ConnectToRelay", &vx_Lobby::ConnectToRelay);
        m("ChangeRegion", &vx_Lobby::ChangeRegion);
        m("ConnectToRegion", &vx_Lobby::ConnectToRegion);
        m("RestoreRegion", &vx_Lobby::RestoreRegion);
        m("DelayDisconnect", &vx_Lobby::DelayDisconnect);
        m("LoadLocalLevel", &vx_Lobby::LoadLocalLevel);
        m("LogOut", &vx_Lobby::LogOut);
        m("QuitGame", &vx_Lobby::QuitGame);
        m("ChangeWindow", &vx_Lobby::ChangeWindow);
        m("ChangeRoomName", &vx_Lobby::ChangeRoomName);
        m("ChangeMaxPlayer", &vx_Lobby::ChangeMaxPlayer);
        m("ChangeRoundTime", &vx_Lobby::ChangeRoundTime);
        m("ChangeMaxKills", &vx_Lobby::ChangeMaxKills);
        m("ChangeGameMode", &vx_Lobby::ChangeGameMode);
        m("ChangeMap", &vx_Lobby::ChangeMap);
        m("ChangeBotDifficulty", &vx_Lobby::ChangeBotDifficulty);
        m("ChangeBotSetting", &vx_Lobby::ChangeBotSetting);
        m("CreateRoom", &vx_Lobby::CreateRoom);
        m("CreateTrainingArea", &vx_Lobby::CreateTrainingArea);
        m("InvokeStartRound", &vx_Lobby::InvokeStartRound);
        m("SwitchLevel", &vx_Lobby::SwitchLevel);
        m("StartCountDown", &vx_Lobby::StartCountDown);
        m("ChangeSessionWindow", &vx_Lobby::ChangeSessionWindow);
        m("QuickPlay", &vx_Lobby::QuickPlay);
        m("CasualMatchmaking", &vx_Lobby::CasualMatchmaking);
        m("RankingMatchMake", &vx_Lobby::RankingMatchMake);
        m("CancelMatchMake", &vx_Lobby::CancelMatchMake);
        m("UpdateGameModeButtons", &vx_Lobby::UpdateGameModeButtons);
        m("SelectGameMode", &vx_Lobby::SelectGameMode);
        // FadeIn is private, but its address may be taken here inside the class, and the resulting
        // pointer can be called from outside. The same holds for FadeOut, the two matchmaking
        // routines and MoveToGameScene.
        m("FadeIn", &vx_Lobby::FadeIn);
        // Unlike FadeIn this one takes a float, so a caller by name has to supply the starting
        // value.
        m("FadeOut", &vx_Lobby::FadeOut);
        m("ChangeLeaderBoardWindow", &vx_Lobby::ChangeLeaderBoardWindow);
        m("SetBoosterPurchaseWindow", &vx_Lobby::SetBoosterPurchaseWindow);
        m("OnChangeUserInfo", &vx_Lobby::OnChangeUserInfo);
        m("OpenBundle", &vx_Lobby::OpenBundle);
        m("OpenPurchaseBundle", &vx_Lobby::OpenPurchaseBundle);
        m("CasualMatchMakeIE", &vx_Lobby::CasualMatchMakeIE);
        m("RankedMatchMakeIE", &vx_Lobby::RankedMatchMakeIE);
        m("MoveToGameScene", &vx_Lobby::MoveToGameScene);
    }

    // The pointer does not give ownership. Ask again after a scene change instead of keeping it,
    // since the lobby belongs to its scene.
    static vx_Lobby* Instance();

    // ---- connection, regions, navigation ----
    void Init();
    void GetPlayerName();
    void EnterNameLogin(const std::string& name);
    // The name entry panel's OK: the back end takes the typed name as the account's display name first.
    void SubmitUserName();
    void ConnectToRelay();
    void GoToMainMenu();
    void ChangeRegion(std::int32_t index);
    void ConnectToRegion();
    void RestoreRegion();
    void DelayDisconnect();
    void Disconect();
    void LoadLocalLevel(const std::string& scene);
    void LogOut();
    void OnLogOut();
    void QuitGame();
    void ChangeWindow(std::int32_t id);
    void UpdatePlayerNickName();
    void SetMainClanInfo();
    std::string ClanPrefix() const;
    void PlayFadeInEffect();
    void PlayFadeOutEffect(float from);
    void ShowLoadingScreen();
    void ShowLoadingBar(bool on);
    void ShowConnectionError(const std::string& text);
    void DrawRegionButtons();

    // ---- rooms ----
    void SetUpUI();
    void ChangeRoomName(const std::string& text);
    // The flag gives the direction, true for forward, so one method serves both arrows. The
    // steppers for time, limit, mode, map and bot difficulty follow the same form;
    // ChangeBotSetting needs no flag because IsBotEnabled has just two states.
    void ChangeMaxPlayer(bool plus);
    void ChangeRoundTime(bool plus);
    void ChangeMaxKills(bool plus);
    void ChangeGameMode(bool plus);
    void ChangeMap(bool plus);
    void ChangeBotDifficulty(bool plus);
    void ChangeBotSetting();
    // Returns a pointer and not a copy, so the result can be null and must be checked before use.
    // It is const, so asking for a mode does not select it.
    const GameModeSetting* GetGameModeInfo(std::int32_t index) const;
    void CreateRoom();
    void CreateTutorialRoom();
    void CreateTrainingArea();
    void CreateRandomRoom(bool ranked);
    void ServerList(const std::vector<relay::RoomInfo>& changed);
    // Receives the changed rooms, not the whole list, so rooms absent from the argument must not
    // be taken as gone. RefreshServerList gets no argument and can draw only from what is already
    // held, so the merge has to come first.
    void UpdateCachedRoomList(const std::vector<relay::RoomInfo>& changed);
    void RefreshServerList();
    // Check for null, as a room can leave the list between being shown and being picked. Use the
    // result at once and do not store it across a list update.
    const relay::RoomInfo* GetRoomInfo(const std::string& name) const;
    void JoinFromBrowser(const std::string& room);
    void CheckRoomPassword(const std::string& room);
    void OnEnterRoomPassworld();
    void OnUpdateSessionUI();
    void OnUpdateSessionMemberUI();
    void OnMatchFound();
    void InvokeStartRound();
    // The MessageInfo parameter marks this and StartCountDown as receivers of network messages.
    // Their names in Methods and their parameter order are part of what the sending side relies
    // on, so change both ends together.
    void SwitchLevel(const engine::net::MessageInfo& info);
    void StartCountDown(std::int32_t seconds, const engine::net::MessageInfo& info);
    void ChangeSessionWindow(std::int32_t id);
    // The chosen limit of the panel for its mode: rounds, conquest score or kills.
    std::int32_t ChosenLimit() const;
    // The party: member nicknames, leader first; the local nickname alone without a party service.
    std::vector<std::string> PartyMembers() const;
    bool IsPartyLeader() const;

    // ---- profile, leaderboard, store ----
    void UpdateProfile();
    void UpdateBoosterText();
    void RefreshLeaderBoardUI();
    void ChangeLeaderBoardWindow(bool next);
    void SetBoosterPurchaseWindow();
    void PurchaseBooster(bool withGold);
    // 0 rename, 2 statistics reset.
    void OnChangeUserInfo(std::int32_t action);
    void OnShowNickNamePurchase();
    void OnChangePlayerName();
    void OnResetUser();
    void OpenBundle(std::int32_t index);  // the bundle window of entry `index` of m_Bundles
    void OpenBundleWindows(const BundleInfo& bundle);
    bool IsPurchasedBundle(const BundleInfo& bundle);
    void UpdateBundleItems();
    void OpenPurchaseBundle();
    void OnPurchaseBundle();
    std::string BoosterKey() const;

    // ---- matchmaking ----
    void QuickPlay();
    void CasualMatchmaking();
    void RankingMatchMake();
    void CancelMatchMake();
    void GetMatchMakingInfo(std::int32_t kind, std::int32_t gameMode, std::int32_t target, bool showCancel);
    // Const, so it can be tried on room after room without altering the search.
    bool CanJoinRoom(const relay::RoomInfo* room, bool ranked) const;
    std::int32_t GetEstimateTime(std::int32_t kind, bool matchmaking);
    void UpdateGameModeButtons(bool ranked);
    void SelectGameMode(std::int32_t id);
    void UpdateGameModeUI(std::int32_t id);
    void UpdateMPText();
    void ResetMatchMakingData();

    // Preference keys.
    static constexpr const char* kRegionKey = "settings.serverregion";
    static constexpr const char* kCasualKey = "settings.casual";
    static constexpr const char* kRankedKey = "settings.ranked";
    static constexpr const char* kModeKey = "settings.MPMode";
    // A compile-time constant outside Fields, so a visitor cannot alter it, unlike maxPlayers for
    // rooms made on the panel.
    static constexpr std::int32_t kRankedPlayers = 4;

private:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationQuit() override;

    // The override keyword on these handlers is a guard: if a signature in the base class changes,
    // the build fails here instead of the event silently going unhandled.
    void OnConnectedToMaster() override;
    void OnDisconnected(relay::DisconnectCause cause) override;
    void OnJoinedLobby() override;
    // The vector belongs to the caller and comes by reference, so rooms needed later must be
    // copied; AllRoomList holds them by value.
    void OnRoomListUpdate(const std::vector<relay::RoomInfo>& changed) override;
    // Reports the failure of a room creation without saying who asked. m_randomRoom tells a
    // matchmaking request, which may be tried again under another name, from one made on the
    // panel.
    void OnCreateRoomFailed(relay::ErrorCode code, const std::string& message) override;
    void OnJoinedRoom() override;
    // The code and message do not say how the join was sent; m_passwordJoin supplies that, so a
    // wrong password can be told from other failures.
    void OnJoinRoomFailed(relay::ErrorCode code, const std::string& message) override;
    void OnJoinRequestFailed(const std::string& text) override;
    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const relay::Player& player) override;
    void OnPlayerLeftRoom(const relay::Player& player) override;
    void OnMasterClientSwitched(const relay::Player& newMaster) override;
    void OnNicknameRefused(relay::ErrorCode code, const std::string& message) override;

    // The routines below take their arguments by value. Keep it so: a routine that continues after
    // its caller has returned could not rely on a reference to the caller's variable.
    engine::Routine StartFade();
    engine::Routine FadeIn();
    engine::Routine FadeOut(float from);
    engine::Routine BGFadeOut(float from);
    engine::Routine HideLoadingScreen();
    engine::Routine MoveToGameScene();
    engine::Routine MoveToSession();
    engine::Routine MasterChangeMap();
    engine::Routine CasualMatchMakeIE();
    engine::Routine RankedMatchMakeIE();
    // Takes the kind of search as a number and has no entry in Methods. A start by name has to go
    // through CasualMatchMakeIE or RankedMatchMakeIE, which take no argument.
    engine::Routine MatchMakeIE(std::int32_t kind);
    void StopSearch();
    // The routine is given as text, so it has to match a name in Methods exactly. A string_view
    // does not own its characters; copy it into a string if it must outlast the call.
    void ToggleSearch(std::string_view routine, int mode);
    void OnPlayerDataReady();
    void OnProfileLoaded();
    // The result is known at the call, whereas a refusal by the relay comes later through
    // OnCreateRoomFailed. A true result therefore does not prove that the room exists.
    bool CreateLobbyRoom(const std::string& name, const relay::RoomOptions& options);
    void ShowMapOf(std::int32_t scene);
    void ShowMaxKills();
    std::string RandomRoomName() const;

    void OnProfileRequestDone();
    // The product id is the only link back to what was bought, so boosters and bundles have to be
    // told apart by it.
    void OnStorePurchased(const std::string& productId);
    void OnStoreRefused(const std::string& productId, const backend::Error& error);

    bool m_initialized = false;
    int m_purchaseListener = 0;
    int m_refusedListener = 0;
    std::string m_typedName;
    // Must be set anew for each join; a value left from an earlier attempt would make an unrelated
    // failure look like a wrong password.
    bool m_passwordJoin = false;  // the join on the way was sent with a typed password
    bool m_loadingScreenHidden = false;
    bool m_kickedNotice = false;  // told once the scene's popup service listens
    // A matchmaking room asked for and not made yet: a name refused as taken is tried with a new number.
    std::optional<relay::RoomOptions> m_randomRoom;
};

}  // namespace game
