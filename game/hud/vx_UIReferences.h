#pragma once
// The one interface object of a match: it holds the match screen's widgets (set in the scene) and runs the
// screens between lives and rounds that the match core drives: the spawn menu with its spawn-location buttons,
// the match information, the alive counters and notices, the round banner and result notice, the surrender
// countdown and the leave countdown.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/files/AssetRef.h"
#include "engine/files/TemplateRef.h"
#include "engine/tools/Color.h"
#include "game/core/FinishReason.h"
#include "game/core/Team.h"
#include "game/hud/vx_UCrosshair.h"

namespace engine {
class Animation;
class AudioSource;
class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class InputField;
class Slider;
class Text;
}  // namespace engine

namespace game {

class AliveUINotifier;
class LocalKillFeedManager;
class OperatorScreenUI;
class PlayerManager;
class vx_ClassCustomize;
class FinalNotifierUI;
class GunRaceLadder;
struct KillFeed;
class UIPoolManager;
class MatchReferences;
class vx_AnnouncerManager;
class vx_GameManager;
class vx_SpawnLocation;
class vx_SpawnLocationButton;

enum class RoomMenuState : std::int32_t { Show = 0, Hidden = 1 };

// The crosshair style of the menus, the kill camera, spectating and the end of the match: nothing to aim with.
inline constexpr std::int32_t kHiddenCrosshairStyle = 4;

// The spawn menu: its steps in order, the spawn-location list and the bottom bar with one line and label per
// step.
struct MenuLayOutHUD {
    engine::Ref<engine::GameObject> Root;
    std::vector<engine::Ref<engine::GameObject>> Windows;
    engine::Ref<engine::GameObject> SpawnPointList;
    engine::Ref<engine::GameObject> BottomSection;
    std::vector<engine::Ref<engine::Graphic>> Bottom_Lines;
    std::vector<engine::Ref<engine::Graphic>> Bottom_Text;
    engine::Color Bottom_Selected = engine::Color::white;
    engine::Color Bottom_NotSelected = engine::Color::grey;

    template <class V>
    void Fields(V& v) {
        v("Root", Root);
        v("Windows", Windows);
        v("SpawnPointList", SpawnPointList);
        v("BottomSection", BottomSection);
        v("Bottom_Lines", Bottom_Lines);
        v("Bottom_Text", Bottom_Text);
        v("Bottom_Selected", Bottom_Selected);
        v("Bottom_NotSelected", Bottom_NotSelected);
    }
};

// The parts of the round modes' team operator screen that the spawn menu switches.
struct OperatorHUD {
    engine::Ref<engine::Text> TopTeamText;
    engine::Ref<engine::Text> ReadyCountText;
    engine::Ref<engine::GameObject> BottomInteractUI;
    engine::Ref<engine::GameObject> RoundStartUI;
    engine::Ref<engine::GameObject> LoadOutViewUI;
    std::vector<engine::Ref<OperatorScreenUI>> AllOperatorHUD;  // one card per team-mate

    template <class V>
    void Fields(V& v) {
        v("TopTeamText", TopTeamText);
        v("ReadyCountText", ReadyCountText);
        v("BottomInteractUI", BottomInteractUI);
        v("RoundStartUI", RoundStartUI);
        v("LoadOutViewUI", LoadOutViewUI);
        v("AllOperatorHUD", AllOperatorHUD);
    }
};

// One conquest point on the heads-up display.
struct PointUI {
    engine::Ref<engine::Image> PointRoot;
    engine::Ref<engine::Text> PointText;
    engine::Ref<engine::Image> PointBar;  // the point's capture bar (fill)

    template <class V>
    void Fields(V& v) {
        v("PointRoot", PointRoot);
        v("PointText", PointText);
        v("PointBar", PointBar);
    }
};

// The kill-camera and spectator panels: who is shown, with operator, health, weapon and profile cosmetics.
struct PlayerSpectateUI {
    engine::Ref<engine::GameObject> Root;
    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<engine::GameObject> PlayerInfo;
    engine::Ref<engine::Image> OperatorSprite;
    engine::Ref<engine::Text> OperatorText;
    engine::Ref<engine::Image> HealthBar;
    engine::Ref<engine::Image> WeaponIcon;
    engine::Ref<engine::Text> WeaponText;
    engine::Ref<engine::Image> EmblemIcon;
    engine::Ref<engine::Text> KillSignText;
    engine::Ref<engine::Image> BannerIcon;
    engine::Ref<engine::GameObject> DroneInfoRoot;
    engine::Ref<engine::GameObject> NoDroneUI;

    template <class V>
    void Fields(V& v) {
        v("Root", Root);
        v("PlayerNameText", PlayerNameText);
        v("PlayerInfo", PlayerInfo);
        v("OperatorSprite", OperatorSprite);
        v("OperatorText", OperatorText);
        v("HealthBar", HealthBar);
        v("WeaponIcon", WeaponIcon);
        v("WeaponText", WeaponText);
        v("EmblemIcon", EmblemIcon);
        v("KillSignText", KillSignText);
        v("BannerIcon", BannerIcon);
        v("DroneInfoRoot", DroneInfoRoot);
        v("NoDroneUI", NoDroneUI);
    }
};

class vx_UIReferences : public engine::Component {
public:
    engine::Ref<MatchReferences> m_MatchRef;
    engine::Ref<vx_AnnouncerManager> m_AnnouncerManager;
    engine::Ref<vx_ClassCustomize> m_ClassManager;  // the spawn menu's operator screen
    RoomMenuState State = RoomMenuState::Hidden;
    std::int32_t ReadyCount = 0;  // ready team-mates on the operator screen, as last counted

    // Spawn menu and team marks.
    MenuLayOutHUD m_Menu;
    OperatorHUD m_OperatorInfoUI;
    std::vector<engine::Ref<engine::GameObject>> YourTeam;  // entry 0 Delta's mark, entry 1 the other's
    engine::TemplateRef SpawnButtonTemplate;
    engine::Ref<engine::Transform> SpawnPanel;
    std::vector<engine::Ref<vx_SpawnLocationButton>> AllSpawnButtons;  // index = location id + 1
    engine::Ref<engine::GameObject> WaitingPlayersUI;
    engine::Ref<engine::GameObject> PreparingWindows;
    engine::Ref<engine::GameObject> ScoreboardUI;
    engine::Ref<engine::GameObject> ScoreBoardPopUp;
    engine::Ref<engine::GameObject> ReportWindow;
    engine::Ref<engine::GameObject> ChatWindow;
    engine::Ref<engine::GameObject> ChangeTeamButton;  // hidden after the one change of a match
    engine::Ref<engine::GameObject> ChangeTeamMenu;
    engine::Ref<engine::GameObject> PauseMenuUI;
    std::vector<engine::Ref<engine::GameObject>> PauseMenus;

    // Feed lines and chat.
    engine::Ref<UIPoolManager> PoolManager;
    engine::Ref<engine::GameObject> Chat_Read_Icon;  // the unread marker
    engine::Ref<engine::Text> ChatText;              // the chat window's history
    engine::Ref<engine::InputField> ChatInputField;
    engine::Ref<engine::AudioSource> ChatSource;
    engine::Ref<engine::AudioSource> aSource;  // kill sounds
    std::vector<std::string> MutedPlayers;     // display labels, as NickNameAndRole builds them

    // The player display.
    engine::Ref<engine::Canvas> PlayerUICanvas;
    engine::Ref<vx_UCrosshair> Crosshair;
    engine::Ref<engine::CanvasGroup> Normal_Panel;
    engine::Ref<engine::GameObject> Drone_Panel;
    engine::Ref<engine::GameObject> MobileHUD;
    engine::Ref<engine::Image> HealthBar;
    engine::Ref<engine::Image> KnockedBar;  // the bleeding player's health
    engine::Ref<engine::CanvasGroup> BarAlpha, BloodScreen, DirtScreen, ToxicScreen, LowHealth, Flash, SuppressFire;
    engine::Ref<engine::Animation> HealAnim;  // the screen animations: clips "DamageHit", "OnUpgrade", "OnHeal"
    engine::Ref<engine::Text> AlertText;      // the alert line
    engine::Ref<engine::GameObject> FriendlyFireUI;
    PlayerSpectateUI KillCamUI, SpectatorUI;
    engine::Ref<PlayerManager> m_KillerActor;  // the killer on the kill-camera panel; none when not found
    engine::Ref<engine::Slider> ActiveBar;
    engine::Ref<engine::GameObject> PickUpUI, DefuserIcon, KnockedPanel, RevivingPanel;
    engine::Ref<engine::GameObject> KillZoneUI;  // the battle-zone warning
    engine::Ref<engine::Text> KillZoneText;
    engine::Ref<engine::Text> RevivingText;  // on the reviving panel: who revives the local player
    engine::Ref<engine::Text> LowAmmoNotice;
    engine::Ref<engine::CanvasGroup> BlackScreen;  // the full-screen fade

    // Mode widgets.
    engine::Ref<engine::GameObject> TwoTeamsScoreboard, SecureAreaUI, DominationUI, NightVisionButton, HealIcon;
    engine::Ref<engine::Text> GunGameText;           // its parent is the gun race's panel
    engine::Ref<GunRaceLadder> GunRace;              // switched on in the gun game only
    engine::Ref<engine::Transform> TopPlayersPanel;  // the gun game's end-of-match top players
    engine::Ref<engine::Text> AmmoText;
    std::vector<engine::Ref<engine::Image>> DominationScoreBar;  // Delta, then Recon
    std::vector<PointUI> DominationPointUI;                      // by conquest point id
    engine::Ref<engine::GameObject> DomineBarUI;                 // the local player's capture bar in a point
    engine::Ref<engine::Image> DomineBar;
    engine::Ref<engine::GameObject> ContestedUI;  // "contested" warning (secure area, conquest)
    engine::Ref<engine::Image> BarImage;          // the secure area's capture progress
    engine::Ref<engine::Image> BombBar;           // its parent is the bomb panel, shown while a bomb is planted
    engine::Ref<engine::Text> BombTimer;

    // Clock and scores.
    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Animation> TimeAnim;  // clip "Timer_Count"
    engine::Ref<engine::AudioSource> m_CountdownSource;
    engine::Ref<engine::Text> Team1ScoreText, Team2ScoreText;
    engine::Ref<engine::Animation> Team1ScoreAnim, Team2ScoreAnim;  // clip "Count"

    // Match information, alive counters and notices.
    engine::Ref<engine::GameObject> AliveUI;
    engine::Ref<engine::Text> RoomNameText, GameModeText, m_GameModeText, MaxPlayerText, MaxKillsText, MapText;
    std::vector<engine::Ref<engine::Image>> DeltaAlive, ReconAlive;
    engine::Color Dead = engine::Color::grey;
    engine::Ref<AliveUINotifier> m_AliveNotifier;
    engine::Ref<FinalNotifierUI> FinalNoticeUI;
    engine::Ref<engine::GameObject> ForceEndUI;
    engine::Ref<engine::Text> ForceEndText;
    engine::Ref<engine::Text> FinalCountText;
    engine::Ref<engine::Text> Team1Final, Team2Final;

    // The local player's score lines, running score and level.
    engine::Ref<LocalKillFeedManager> m_LocalFeed;
    engine::Ref<engine::GameObject> NukeStreakUI;
    engine::AssetRef<engine::AudioClip> LevelUpSource;
    std::int32_t level = 0;  // at the match start, raised at each announced level-up
    bool isReachedNewLevel = false;
    std::int32_t ScoreCache = 0;  // stored total + this match's score events (doubled by the booster)
    bool BoosterEnabled = false;
    std::int32_t KillStreakCount = 0;  // kills of the current life

    // The end of the match: windows (1 the best players, 2 the final scoreboard), result and rewards.
    engine::Ref<engine::GameObject> MatchInfoUI;
    engine::Ref<engine::GameObject> PauseButton;
    std::vector<engine::Ref<engine::GameObject>> FinalWindows;
    engine::Ref<engine::Text> TeamWonText, VictoryStateText, MVPTeamText, MVPPlayerNameText, MVPScoreText;
    std::vector<engine::Ref<engine::Text>> MVPPlayerList;  // the best players' names, in order
    engine::Ref<engine::Image> m_MVPAlert;
    engine::Ref<engine::Text> XPEarnedText, CreditScore, CreditEarnedText, LvlText, NextLvlText, m_BoosterText;
    engine::Ref<engine::Slider> XPEarnedBar, LvlProgressBar;
    engine::Ref<engine::GameObject> m_LevelUp, m_BoosterUI;
    std::int32_t score = 0;  // the match's score and credit reward
    std::int32_t coins = 0;

    // Sound.
    engine::Ref<engine::AudioSource> MusicSource;
    engine::AssetRef<engine::AudioClip> AmbientMenu_Clip;
    engine::AssetRef<engine::AudioClip> Spawn_Clip;
    engine::AssetRef<engine::AudioClip> FinishSound;

    template <class V>
    void Fields(V& v) {
        v("m_MatchRef", m_MatchRef);
        v("m_AnnouncerManager", m_AnnouncerManager);
        v("m_ClassManager", m_ClassManager);
        v("m_Menu", m_Menu);
        v("m_OperatorInfoUI", m_OperatorInfoUI);
        v("YourTeam", YourTeam);
        v("SpawnButtonTemplate", SpawnButtonTemplate);
        v("SpawnPanel", SpawnPanel);
        v("WaitingPlayersUI", WaitingPlayersUI);
        v("PreparingWindows", PreparingWindows);
        v("ScoreboardUI", ScoreboardUI);
        v("ScoreBoardPopUp", ScoreBoardPopUp);
        v("ReportWindow", ReportWindow);
        v("ChatWindow", ChatWindow);
        v("ChangeTeamButton", ChangeTeamButton);
        v("ChangeTeamMenu", ChangeTeamMenu);
        v("PauseMenuUI", PauseMenuUI);
        v("PauseMenus", PauseMenus);
        v("PoolManager", PoolManager);
        v("Chat_Read_Icon", Chat_Read_Icon);
        v("ChatText", ChatText);
        v("ChatInputField", ChatInputField);
        v("ChatSource", ChatSource);
        v("aSource", aSource);
        v("PlayerUICanvas", PlayerUICanvas);
        v("Crosshair", Crosshair);
        v("Normal_Panel", Normal_Panel);
        v("Drone_Panel", Drone_Panel);
        v("MobileHUD", MobileHUD);
        v("HealthBar", HealthBar);
        v("KnockedBar", KnockedBar);
        v("BarAlpha", BarAlpha);
        v("BloodScreen", BloodScreen);
        v("DirtScreen", DirtScreen);
        v("ToxicScreen", ToxicScreen);
        v("LowHealth", LowHealth);
        v("Flash", Flash);
        v("SuppressFire", SuppressFire);
        v("HealAnim", HealAnim);
        v("AlertText", AlertText);
        v("FriendlyFireUI", FriendlyFireUI);
        v("KillCamUI", KillCamUI);
        v("SpectatorUI", SpectatorUI);
        v("ActiveBar", ActiveBar);
        v("PickUpUI", PickUpUI);
        v("KillZoneUI", KillZoneUI);
        v("KillZoneText", KillZoneText);
        v("DefuserIcon", DefuserIcon);
        v("KnockedPanel", KnockedPanel);
        v("RevivingPanel", RevivingPanel);
        v("RevivingText", RevivingText);
        v("LowAmmoNotice", LowAmmoNotice);
        v("BlackScreen", BlackScreen);
        v("TwoTeamsScoreboard", TwoTeamsScoreboard);
        v("SecureAreaUI", SecureAreaUI);
        v("DominationUI", DominationUI);
        v("NightVisionButton", NightVisionButton);
        v("HealIcon", HealIcon);
        v("GunGameText", GunGameText);
        v("GunRace", GunRace);
        v("TopPlayersPanel", TopPlayersPanel);
        v("AmmoText", AmmoText);
        v("DominationScoreBar", DominationScoreBar);
        v("DominationPointUI", DominationPointUI);
        v("DomineBarUI", DomineBarUI);
        v("DomineBar", DomineBar);
        v("ContestedUI", ContestedUI);
        v("BarImage", BarImage);
        v("BombBar", BombBar);
        v("BombTimer", BombTimer);
        v("TimeText", TimeText);
        v("TimeAnim", TimeAnim);
        v("m_CountdownSource", m_CountdownSource);
        v("Team1ScoreText", Team1ScoreText);
        v("Team2ScoreText", Team2ScoreText);
        v("Team1ScoreAnim", Team1ScoreAnim);
        v("Team2ScoreAnim", Team2ScoreAnim);
        v("AliveUI", AliveUI);
        v("RoomNameText", RoomNameText);
        v("GameModeText", GameModeText);
        v("m_GameModeText", m_GameModeText);
        v("MaxPlayerText", MaxPlayerText);
        v("MaxKillsText", MaxKillsText);
        v("MapText", MapText);
        v("DeltaAlive", DeltaAlive);
        v("ReconAlive", ReconAlive);
        v("Dead", Dead);
        v("m_AliveNotifier", m_AliveNotifier);
        v("FinalNoticeUI", FinalNoticeUI);
        v("ForceEndUI", ForceEndUI);
        v("ForceEndText", ForceEndText);
        v("FinalCountText", FinalCountText);
        v("Team1Final", Team1Final);
        v("Team2Final", Team2Final);
        v("MusicSource", MusicSource);
        v("m_LocalFeed", m_LocalFeed);
        v("NukeStreakUI", NukeStreakUI);
        v("LevelUpSource", LevelUpSource);
        v("MatchInfoUI", MatchInfoUI);
        v("PauseButton", PauseButton);
        v("FinalWindows", FinalWindows);
        v("TeamWonText", TeamWonText);
        v("VictoryStateText", VictoryStateText);
        v("MVPTeamText", MVPTeamText);
        v("MVPPlayerNameText", MVPPlayerNameText);
        v("MVPScoreText", MVPScoreText);
        v("MVPPlayerList", MVPPlayerList);
        v("m_MVPAlert", m_MVPAlert);
        v("XPEarnedText", XPEarnedText);
        v("CreditScore", CreditScore);
        v("CreditEarnedText", CreditEarnedText);
        v("LvlText", LvlText);
        v("NextLvlText", NextLvlText);
        v("m_BoosterText", m_BoosterText);
        v("XPEarnedBar", XPEarnedBar);
        v("LvlProgressBar", LvlProgressBar);
        v("m_LevelUp", m_LevelUp);
        v("m_BoosterUI", m_BoosterUI);
        v("AmbientMenu_Clip", AmbientMenu_Clip);
        v("Spawn_Clip", Spawn_Clip);
        v("FinishSound", FinishSound);
    }
    template <class M>
    static void Methods(M& m) {
        m("SelectSpawnPoint", &vx_UIReferences::SelectSpawnPoint);
        m("ChangeWindow", &vx_UIReferences::ChangeWindow);
        m("OnConfirmAgent", &vx_UIReferences::OnConfirmAgent);
        m("ChangeFinalWindow", &vx_UIReferences::ChangeFinalWindow);
        m("FinalCount", &vx_UIReferences::FinalCount);
        m("SetReady", &vx_UIReferences::SetReady);
        m("ChangeTeam", &vx_UIReferences::ChangeTeam);
        m("ShowMenu", &vx_UIReferences::ShowMenu);
        m("Resume", &vx_UIReferences::Resume);
        m("ChangePauseWindow", &vx_UIReferences::ChangePauseWindow);
        m("OnConfirmLeftRoom", &vx_UIReferences::OnConfirmLeftRoom);
        m("ShowAlert", &vx_UIReferences::ShowAlert);
        m("OnShowFriendlyFire", &vx_UIReferences::OnShowFriendlyFire);
    }

    // The world's interface hub: found once by a scene search and cached while it lives.
    static vx_UIReferences* Instance();
    // The match screen's crosshair; null where there is none.
    static vx_UCrosshair* CrosshairOfMatch();
    vx_GameManager* m_Manager() const;

    // ---- spawn menu ----
    void AutoTeam();
    void UpdateMyTeamUI();
    void UpdateSpawnLocationUI();
    void RefreshSelectedPointUI();
    void SelectSpawnPoint(std::int32_t id);
    void SetSpawnPointLocked(std::int32_t id);
    void UpdateSpawnSelectCount();
    void SetSpawnMenu();
    void ChangeWindow(std::int32_t id);
    void ResetOperatorScreenUI();
    // The operator chosen on the operator screen: in the round modes before the action phase the team operator
    // screen with the ready flag, otherwise the menu closes; then the operator is set (spawning after selection).
    void OnConfirmAgent(bool force);
    void UpdateOperatorScreen();
    std::int32_t GetTeamReadyCount();
    void SetReady(bool ready);
    void PlayOperatorConfirmAnim();
    // The once-per-match change of side; refused on the losing side while the other side has players.
    void ChangeTeam();
    void SetWaitingPlayersText(bool show);
    void PlaySpawnSound();
    void DisablePlayerUI();
    void ResetPlayerUI();
    void OnConfirmLeftRoom();

    // ---- objective widgets ----
    // The pick-up prompt with `text` in upper case, or hidden.
    void SetPickUp(bool show, const std::string& text);
    // The secure area's capture progress, 0..1.
    void ShowBar(float percent);
    // The local player's capture bar in a conquest point.
    void SetDomineBar(bool active, float fill);

    // ---- alerts ----
    static constexpr float kAlertTime = 2;
    static constexpr float kFriendlyFireTime = 3;
    // The alert line with `text` for 2 s; a newer alert replaces a showing one and gets the full 2 s.
    void ShowAlertText(const std::string& text);
    // The friendly-fire warning for 3 s, restarted by every hit on a team-mate.
    void ShowFriendlyUI();
    // A screen animation: 0 the damage hit, 1 an upgrade, 2 a heal; other values play nothing.
    void PlayScreenEffect(std::int32_t type);

    // ---- kill camera and spectating ----
    // Both panels and the contested notice hidden.
    void DisableSpectateUI();
    // The kill-camera panel for `killer` (on), or hidden.
    void OnKillCam(bool active, const std::string& killer);
    // The spectator panel shown on entering spectating (the drone part for a drone view), hidden on leaving.
    void OnSpectator(bool enter, bool droneView);
    // The spectator panel's player part for the watched actor; "NOONE" without one.
    void OnUpdateSpectatorUI(const PlayerManager* actor);
    void OnUpdateSpectatorHealth(const PlayerManager* actor);
    void ResetSpectatorUI();

    // ---- pause menu ----
    void ShowMenu(bool active);
    bool isMenuActive() const;
    void Resume();
    void ChangePauseWindow(std::int32_t id);

    // ---- match information and notices ----
    void GetRoomInfo();
    void UpdateAlivePlayerUI();
    void ShowAliveNotifier(Team fallen, std::int32_t deltaAlive, std::int32_t reconAlive);
    void ShowRoundNotifier(bool show, std::int32_t round, Team team);
    void ShowRoundEndNotice(bool show, Team winner, FinishReason reason, bool switchSide);
    void OnForceEndCountDown(bool show, std::int32_t seconds);
    void PlayFinishMusic();
    void SetCountDown(std::int32_t seconds);
    // Copies the score texts to the final panel and settles a ranked room's ranking points.
    void SetFinalUI(Team winner);
    void ChangeFinalWindow(std::int32_t id);
    // The level of the running score on the level bar and texts.
    void UpdateLevelUI();

    // ---- feed lines and chat ----
    // A kill-feed line at the top of the list.
    void SetKillFeed(const KillFeed& feed);
    // A chat line at the bottom of the list, unless the sender label is muted (system lines pass an empty one).
    void SetChat(const std::string& sender, const std::string& line);
    bool IsMuted(const std::string& label) const;
    void SetSubtitle(const std::string& sender, const std::string& message);
    // A score event of the local player: score line, running total and score, level-up, and "Score" (undoubled).
    void SetLocalKillFeed(const std::string& kind, std::int32_t amount, bool isKill, std::int32_t killType);
    // The kill sound of the kill type from the chosen set, through the crosshair.
    void PlayKillSound(std::int32_t killType);
    // One more kill in this life; the thirtieth shows the nuke button.
    void IncreaseKillCount();

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetUpUI();
    void OnPlayerSpawn();
    void OnLocalPlayerDeath();
    void OnLeftRoom();
    // The owned booster of this match, counted and one used up once the local database is set up.
    void UseOwnedBooster();
    void OnDatabaseUpdated(const std::string& changedId);
    bool IsRoundMode() const;
    // The end of the match: the result notice, fades, the best players (unless a draw), the final scoreboard.
    engine::Routine FinalCount(Team winner);
    engine::Routine ShowAlert(std::string text);
    engine::Routine OnShowFriendlyFire();
    void DisableWhenFinalUI();
    void GetMVPInfo(Team winner);
    void ShowMVPUI(Team winner);
    void CollectData(Team winner);
    Team LocalTeam() const;

    bool m_boosterPending = false;  // this match's booster is still to be looked for in the local database
};

}  // namespace game
