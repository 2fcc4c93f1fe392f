/*
 * Holds the match rules that the whole room shares: the mode and limits read from the room, both
 * team scores, the sets of living players, and the hooks into the mode's objective. Team scores
 * live in room properties: a raise is queued, written with an expected old value, and counts as
 * landed when the property update brings its token back; that update also drives the display, the
 * announcements and the end of the match. Deaths arrive as room messages, shrink the alive sets,
 * and may end the round through the round clock. Init must run inside a room, since the later
 * steps read the mode and limits that it loads.
 */
#include "game/core/vx_RoomSettings.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/net/MessageInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BotRoster.h"
#include "game/core/MatchReferences.h"
#include "game/core/ObjectiveModes.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_AnnouncerManager.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_NetworkCallbacks.h"
#include "game/core/vx_NetworkGame.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoundTime.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/hud/FinalNotifierUI.h"
#include "game/hud/vx_UIReferences.h"
#include "game/loadout/vx_ClassManager.h"
#include "game/lobby/BackendManager.h"
#include "game/lobby/DBManager.h"
#include "game/modes/GunRaceLadder.h"
#include "game/modes/vx_ItemManager.h"

namespace game {

namespace {

// The room property that names the last score raise, so that its writer knows its compare-and-set landed.
constexpr std::string_view kScoreRaiseKey = "ScoreRaise";
// A raise refused this often (for a reason retrying cannot mend) is given up and logged.
constexpr int kMaxRaiseAttempts = 20;

// An absent key gives the fallback, and a present value is read through Or with the same fallback,
// so callers always get a T.
template <class T>
T RoomValue(const relay::Room& room, std::string_view key, T fallback) {
    auto it = room.props.find(key);
    return it == room.props.end() ? fallback : it->second.Or<T>(fallback);
}

// Every team but Delta maps to the second score, None included, so callers rule out None first, as
// the score raising methods do.
std::string_view ScoreKey(Team team) {
    return team == Team::Delta ? PropertiesKeys::Team1Score : PropertiesKeys::Team2Score;
}

// The pointer points into the table's own value and lives no longer than that entry. Null means
// that the field cannot be used, and the message handler drops the message then.
template <class T>
const T* TableValue(const relay::Table& table, std::string_view key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second.As<T>();
}

}  // namespace

// The relay's refusals of this client's room writes: a refused score raise is sent again.
class vx_RoomSettings::RefusalWatch final : public relay::RelayListener {
public:
    // The error code and text of a refusal are not looked at: every refused room write leads to a
    // retry, and the attempt limit of the raise is what ends the retrying.
    explicit RefusalWatch(vx_RoomSettings& rules) : m_rules(rules) {}
    void OnPropertiesRefused(std::int32_t targetActor, relay::ErrorCode, const std::string&) override {
        // The call comes from the relay client, so the component's world is entered first and the
        // handler then runs under that world's guard.
        engine::World::Scope scope(m_rules.GetWorld());
        m_rules.GetWorld().Guard(m_rules, "OnPropertiesRefused", [&] { m_rules.OnPropertiesRefused(targetActor); });
    }

private:
    // A plain reference: the component owns this watch, and OnDisable takes it off the client's
    // listener list, so no call should reach it after the component is gone.
    vx_RoomSettings& m_rules;
};

// One queued score change. The front of the queue is the one in flight; its token stays empty
// until SendRaise first sends it and is replaced at each resend, while attempts counts the sends,
// the first one included.
struct vx_RoomSettings::PendingRaise {
    Team team = Team::None;
    bool isNuke = false;
    std::int32_t amount = 1;
    std::string token;
    int attempts = 0;
};

// Constructor and destructor are defined here because RefusalWatch and PendingRaise are complete
// types only in this file, and the members that own them need that to destroy them.
vx_RoomSettings::vx_RoomSettings() = default;
vx_RoomSettings::~vx_RoomSettings() = default;

// True for the modes in which a kill by itself may raise the team score. The three objective modes
// (HR, CP, SND) and GR give false.
bool vx_RoomSettings::CanIncreaeScoreByKill() const {
    return m_GameMode == GameMode::TDM || m_GameMode == GameMode::HCTDM || m_GameMode == GameMode::Conquest ||
           m_GameMode == GameMode::NightOps;
}

void vx_RoomSettings::OnEnable() {
    vx_NetworkCallbacks::RoomPropertiesUpdate() += Slot(&vx_RoomSettings::OnNetworkCustomRoomPropertiesChanged);
    // Scheduled by method name: the first call comes at once, then one every 15 seconds until
    // OnDisable cancels it.
    InvokeRepeating("GetPing", 0.f, 15.f);
    if (relay::RelayClient* client = Client(GetWorld())) {
        m_refusals = std::make_unique<RefusalWatch>(*this);
        client->AddListener(*m_refusals);
        // Remembers which client got the listener, so that OnDisable unregisters from that same
        // object without looking the client up again. With no client at this point, no refusals
        // are heard until the next enable.
        m_refusalsClient = client;
    }
}

void vx_RoomSettings::OnDisable() {
    vx_NetworkCallbacks::RoomPropertiesUpdate() -= Slot(&vx_RoomSettings::OnNetworkCustomRoomPropertiesChanged);
    CancelInvoke("GetPing");
    if (m_refusalsClient && m_refusals) {
        m_refusalsClient->RemoveListener(*m_refusals);
    }
    // Cleared so that a second disable does not remove the listener twice. The watch object itself
    // stays owned until the next enable replaces it.
    m_refusalsClient = nullptr;
}

// None while the references or the manager are not set, so callers must expect None as well as the
// two sides.
Team vx_RoomSettings::LocalTeam() const {
    return m_MatchRef && m_MatchRef->m_Manager ? m_MatchRef->m_Manager->LocalPlayerTeam : Team::None;
}

void vx_RoomSettings::Announce(std::int32_t common) const {
    if (m_MatchRef && m_MatchRef->UIReferences && m_MatchRef->UIReferences->m_AnnouncerManager) {
        m_MatchRef->UIReferences->m_AnnouncerManager->AddCommonAnnouncer(common);
    }
}

void vx_RoomSettings::RefreshAliveDisplay() const {
    if (m_MatchRef && m_MatchRef->UIReferences) {
        m_MatchRef->UIReferences->UpdateAlivePlayerUI();
    }
}

// Does nothing outside a room. The order matters: the mode is read before GetRoomInfo, which picks
// managers and HUD parts by it, and the limits are filled in before the UI and the round clock
// start from them.
void vx_RoomSettings::Init() {
    relay::RelayClient* client = Client(GetWorld());
    if (!client || !client->CurrentRoom()) {
        return;
    }
    // The lobby paused the queue before the map load: the room's kept events and objects arrive from now on.
    client->ResumeIncoming();
    m_GameMode = GetGameMode();
    ResetRoom();
    GetRoomInfo();

    const relay::Room& room = *client->CurrentRoom();
    m_BotsActive = RoomValue<bool>(room, PropertiesKeys::WithBotsKey, false);
    m_BotDifficulty = RoomValue<std::int32_t>(room, PropertiesKeys::BotDifficulty, 0);
    MaxScore = RoomValue<std::int32_t>(room, PropertiesKeys::RoomMaxScore, 0);
    m_IsRanked = RoomValue<bool>(room, PropertiesKeys::Ranked, false);
    if (m_MatchRef && m_MatchRef->UIReferences) {
        m_MatchRef->UIReferences->GetRoomInfo();
    }
    if (m_MatchRef && m_MatchRef->TimeManager) {
        m_MatchRef->TimeManager->Init();
    }
    // Only the master client opens the room to others, and a tutorial or training match is left as
    // it was created.
    if (client->IsMasterClient() && !IsTutorial && !IsTraining) {
        client->SetRoomVisible(true);
        client->SetRoomOpen(true);
    }
    // Bots come one second later, by method name; SpawnBot tests the references again when it
    // runs.
    Invoke("SpawnBot", 1.f);
}

void vx_RoomSettings::SpawnBot() {
    if (m_MatchRef && m_MatchRef->AIManager) {
        m_MatchRef->AIManager->SpawnBot();
    }
}

// Dereferences the client without a test, so it may only be called once a client is known to
// exist, as Init makes sure.
void vx_RoomSettings::ResetRoom() {
    relay::RelayClient* client = Client(GetWorld());
    // Only the master client zeroes the team scores. If every client did, a player who joins a
    // running match would wipe its score.
    if (client->IsMasterClient()) {
        client->SetRoomProperties({{std::string(PropertiesKeys::Team1Score), relay::Value(std::int32_t{0})},
                                   {std::string(PropertiesKeys::Team2Score), relay::Value(std::int32_t{0})}});
    }
    // A nickname that is already set is kept; the account name only fills an empty one.
    if (client->Nickname().empty()) {
        if (BackendManager* backend = BackendManager::GetInstance()) {
            client->SetNickname(backend->username);
        }
    }
    // These stay 0 when there is no loadout manager, so the three properties are written either
    // way.
    std::int32_t emblem = 0, killSign = 0, banner = 0;
    if (vx_ClassManager* loadout = vx_ClassManager::Instance()) {
        emblem = loadout->CurrentEmblem;
        killSign = loadout->CurrentKillSign;
        banner = loadout->CurrentBanner;
    }
    const std::int32_t zero = 0;
    // Each client resets its own player entry, which clears what an earlier match left there. The
    // team is stored as the text "None", not as a number, and the total score is the stored one,
    // not zero.
    client->SetPlayerProperties(client->LocalActor(),
                                {{std::string(PropertiesKeys::TeamKey), relay::Value("None")},
                                 {std::string(PropertiesKeys::KillsKey), relay::Value(zero)},
                                 {std::string(PropertiesKeys::AssistKey), relay::Value(zero)},
                                 {std::string(PropertiesKeys::DeathsKey), relay::Value(zero)},
                                 {std::string(PropertiesKeys::ScoreKey), relay::Value(zero)},
                                 {std::string(PropertiesKeys::TotalScoreKey), relay::Value(DBManager::Score())},
                                 {std::string(PropertiesKeys::Ping), relay::Value(zero)},
                                 {std::string(PropertiesKeys::SpawnPoint), relay::Value(zero)},
                                 {std::string(PropertiesKeys::Operator), relay::Value(zero)},
                                 {std::string(PropertiesKeys::PrimaryWeapon), relay::Value(zero)},
                                 {std::string(PropertiesKeys::SecondaryWeapon), relay::Value(zero)},
                                 {std::string(PropertiesKeys::GadgetWeapon), relay::Value(zero)},
                                 {std::string(PropertiesKeys::Ready), relay::Value(false)},
                                 {std::string(PropertiesKeys::Emblem), relay::Value(emblem)},
                                 {std::string(PropertiesKeys::KillSign), relay::Value(killSign)},
                                 {std::string(PropertiesKeys::Banner), relay::Value(banner)}});
    // With both flags down, the first lead in this match is announced whichever side takes it.
    YourTeamLeadSent = EnemyTeamLeadSent = false;
    if (m_MatchRef && m_MatchRef->AIManager) {
        m_MatchRef->AIManager->SetUpSlots();
    }
}

// Sets the scene and the HUD up for m_GameMode, so the mode must be known by now. The managers are
// switched even without a UI; everything after that needs one.
void vx_RoomSettings::GetRoomInfo() {
    // The mode's manager on, the others off.
    auto manager = [](engine::Component* mode, bool on) {
        if (mode) {
            mode->GetGameObject().SetActive(on);
        }
    };
    manager(HostageManager.Get(), m_GameMode == GameMode::HR);
    manager(CoverPoint.Get(), m_GameMode == GameMode::CP);
    manager(BombDefuse.Get(), m_GameMode == GameMode::SND);
    manager(ConquestMode.Get(), m_GameMode == GameMode::Conquest);
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    if (!ui) {
        return;
    }
    auto show = [](const engine::Ref<engine::GameObject>& object, bool on) {
        if (object) {
            object->SetActive(on);
        }
    };
    const bool gunGame = m_GameMode == GameMode::GR;
    show(ui->TwoTeamsScoreboard, !gunGame);
    // The text's parent is toggled, not the text alone, so that whatever else sits under that
    // parent comes and goes with it.
    if (ui->GunGameText) {
        if (engine::Transform* parent = ui->GunGameText->GetTransform().Parent()) {
            parent->GetGameObject().SetActive(gunGame);
        }
    }
    if (ui->GunRace) {
        ui->GunRace->SetEnabled(gunGame);
    }
    show(ui->SecureAreaUI, m_GameMode == GameMode::CP);
    show(ui->DominationUI, m_GameMode == GameMode::Conquest);
    show(ui->NightVisionButton, m_GameMode == GameMode::NightOps);
    // Hard-core modes only hide these two; the other modes leave them as the scene has them.
    if (IsHardCore(m_GameMode)) {
        if (ui->AmmoText) {
            ui->AmmoText->GetGameObject().SetActive(false);
        }
        show(ui->HealIcon, false);
    }
    // OnUseNightVision flips the state, so it is called only while night vision is off; without
    // the test, a second run would switch it off again. m_MatchRef needs no test here, because a
    // UI was found through it.
    if (m_GameMode == GameMode::NightOps && m_MatchRef->RoomMenu && !m_MatchRef->RoomMenu->IsNVGOn) {
        m_MatchRef->RoomMenu->OnUseNightVision();
    }
}

// Takes the mode's play objects out of the map. Conquest is handled apart because Objective covers
// only the three round-based modes and gives null for it.
void vx_RoomSettings::DisableGameModeObject() {
    engine::Component* mode = Objective();
    if (!mode && m_GameMode == GameMode::Conquest) {
        mode = ConquestMode.Get();
    }
    if (mode) {
        mode->GetGameObject().SetActive(false);
    }
    for (const auto& zone : TeamSafeZone) {
        if (zone) {
            zone->SetActive(false);
        }
    }
    if (OutSide_Area) {
        OutSide_Area->SetActive(false);
    }
    if (IsObjectiveMatch()) {
        RefreshAliveDisplay();
    }
}

void vx_RoomSettings::GetPing() {
    relay::RelayClient* client = Client(GetWorld());
    // The repeating call starts with the component, which may be before the client is in a room,
    // so it skips its turn until then.
    if (client && client->InRoom()) {
        client->SetPlayerProperties(client->LocalActor(),
                                    {{std::string(PropertiesKeys::Ping), relay::Value(client->RoundTripMs())}});
    }
}

// ---- scores ----

void vx_RoomSettings::IncreaseScore(Team team, bool isNuke) {
    // Only the two real sides have a score; None is dropped here, before ScoreKey could take it
    // for Recon.
    if (team != Team::Delta && team != Team::Recon) {
        return;
    }
    m_pendingRaises.push_back({team, isNuke, 1, {}, 0});
    // Sends only when the queue was empty. With two quick kills, the first goes out at once, and
    // the second waits at size 2 until the property update confirms the first and sends the next.
    if (m_pendingRaises.size() == 1) {
        SendRaise();
    }
}

// Sends the front of the queue, as a first try or again after a refusal. Outside a room nothing
// can land, so the whole queue is dropped.
void vx_RoomSettings::SendRaise() {
    relay::RelayClient* client = Client(GetWorld());
    if (m_pendingRaises.empty() || !client || !client->CurrentRoom()) {
        m_pendingRaises.clear();
        return;
    }
    PendingRaise& raise = m_pendingRaises.front();
    const relay::Room& room = *client->CurrentRoom();
    // Read anew at each attempt, so a retry builds on the score that beat it. With 41 in the room
    // this writes 42 and expects 41; if another client's 42 lands first, the write is refused, and
    // the next attempt reads 42 and writes 43.
    const std::int32_t current = PlayerProperties::GetRoomScore(room, raise.team);
    // A nuke sets the score to 1000 whatever it was and ignores the amount; other raises add their
    // amount.
    const std::int32_t score = raise.isNuke ? 1000 : current + raise.amount;
    (raise.team == Team::Delta ? Team_1_Score : Team_2_Score) = score;
    // The actor number and a running counter, such as "3-7" for actor 3's seventh send. It tells
    // this client's own write from another client's write of the same score.
    raise.token = fmt::format("{}-{}", client->LocalActor(), ++m_raiseSequence);
    ++raise.attempts;
    // Expected: the value read (absent when the room has none), so that a raise made meanwhile is not lost.
    auto it = room.props.find(ScoreKey(raise.team));
    // The raw stored value is compared, not the number read above. If the room has no such key
    // yet, an empty value stands for "must be absent".
    relay::Table expected{{std::string(ScoreKey(raise.team)), it == room.props.end() ? relay::Value() : it->second}};
    // Score and token go in one write, so the update that carries the token proves that the score
    // landed with it.
    client->SetRoomProperties({{std::string(ScoreKey(raise.team)), relay::Value(score)},
                               {std::string(kScoreRaiseKey), relay::Value(raise.token)}},
                              expected);
}

void vx_RoomSettings::OnPropertiesRefused(std::int32_t targetActor) {
    // Only one raise is in flight at a time, so a refused room write of this client is that raise.
    if (targetActor != 0 || m_pendingRaises.empty()) {
        return;
    }
    // The count includes the first send, so a raise is dropped at its 20th refusal, and those
    // queued behind it still get their turn.
    if (m_pendingRaises.front().attempts >= kMaxRaiseAttempts) {
        engine::Debug::LogError("Team score raise given up after {} refusals", m_pendingRaises.front().attempts);
        m_pendingRaises.erase(m_pendingRaises.begin());
    }
    // Resends the same raise against the new score, or starts the next one if the front was just
    // dropped. An empty queue is fine, as SendRaise returns at once.
    SendRaise();
}

// Gives the round's winner one point. It bypasses the raise queue: each caller counts the point in
// its own copy, but only the master client writes it, so no expected value is sent.
void vx_RoomSettings::IncreaseObjectiveWinner(Team team) {
    relay::RelayClient* client = Client(GetWorld());
    if (!client || !client->CurrentRoom() || (team != Team::Delta && team != Team::Recon)) {
        return;
    }
    // Both copies are refreshed from the room first, so the point is added to the room's score and
    // not to a local value that ran ahead of it.
    Team_1_Score = PlayerProperties::GetRoomScore(*client->CurrentRoom(), Team::Delta);
    Team_2_Score = PlayerProperties::GetRoomScore(*client->CurrentRoom(), Team::Recon);
    std::int32_t& score = team == Team::Delta ? Team_1_Score : Team_2_Score;
    ++score;
    if (client->IsMasterClient()) {
        client->SetRoomProperties({{std::string(ScoreKey(team)), relay::Value(score)}});
    }
}

// Uses the same queue as IncreaseScore. Zero is dropped, as it would change nothing, while a
// negative amount passes and lowers the score.
void vx_RoomSettings::IncreaseSpecificScore(Team team, std::int32_t amount) {
    if ((team != Team::Delta && team != Team::Recon) || amount == 0) {
        return;
    }
    m_pendingRaises.push_back({team, false, amount, {}, 0});
    if (m_pendingRaises.size() == 1) {
        SendRaise();
    }
}

void vx_RoomSettings::SwapTeamScore() {
    relay::RelayClient* client = Client(GetWorld());
    if (!client || !client->IsMasterClient()) {
        return;
    }
    // Both scores are copied before the first write, so the second write cannot pick up an already
    // swapped value. A 3 to 1 becomes 1 to 3.
    const std::int32_t delta = Team_1_Score;
    const std::int32_t recon = Team_2_Score;
    client->SetRoomProperties({{std::string(PropertiesKeys::Team1Score), relay::Value(recon)}});
    client->SetRoomProperties({{std::string(PropertiesKeys::Team2Score), relay::Value(delta)}});
}

// The table holds only the keys that changed, so it tells what to refresh, while the scores
// themselves are read from the room.
void vx_RoomSettings::OnNetworkCustomRoomPropertiesChanged(const relay::Table& changed) {
    relay::RelayClient* client = Client(GetWorld());
    if (!client || !client->CurrentRoom()) {
        return;
    }
    const relay::Room& room = *client->CurrentRoom();
    const bool delta = changed.count(PropertiesKeys::Team1Score) > 0;
    const bool recon = changed.count(PropertiesKeys::Team2Score) > 0;
    if (delta) {
        Team_1_Score = PlayerProperties::GetRoomScore(room, Team::Delta);
    }
    if (recon) {
        Team_2_Score = PlayerProperties::GetRoomScore(room, Team::Recon);
    }
    // Only the token of the raise in flight counts as its confirmation; the tokens of other
    // clients' raises also arrive here and leave the queue alone.
    if (const std::string* token = TableValue<std::string>(changed, kScoreRaiseKey);
        token && !m_pendingRaises.empty() && *token == m_pendingRaises.front().token) {
        // Removed before the next send, because SendRaise takes the front of the queue and would
        // otherwise add the landed raise a second time.
        m_pendingRaises.erase(m_pendingRaises.begin());
        if (!m_pendingRaises.empty()) {
            SendRaise();
        }
    }
    if (delta || recon) {
        UpdateScoreDisplay();
        CheckLead();
        CheckHalfWay();
        // Objective matches are decided by their rounds, so the score limit is not tested for them
        // here.
        if (!IsObjectiveMatch()) {
            CheckScore();
        }
    }
    if (changed.count(PropertiesKeys::DefendPosition) > 0 && m_MatchRef && m_MatchRef->TimeManager) {
        const std::int32_t defend = RoomValue<std::int32_t>(room, PropertiesKeys::DefendPosition, 0);
        // An update that repeats the current point is ignored, so the clock syncs only on a real
        // change.
        if (defend != m_MatchRef->TimeManager->m_CurrentDefenderPoint) {
            m_MatchRef->TimeManager->SyncNextSpawnPoint(defend);
        }
    }
}

void vx_RoomSettings::UpdateScoreDisplay() {
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    if (!ui) {
        return;
    }
    const std::string delta = vx_UtilityHelper::GetThreefoldChar(static_cast<float>(Team_1_Score));
    const std::string recon = vx_UtilityHelper::GetThreefoldChar(static_cast<float>(Team_2_Score));
    // Plays the count animation only for a side whose shown text differs from the new one. It must
    // run before the texts are set below, or the two would always match and nothing would play.
    // The stop restarts an animation that is still running.
    auto count = [](engine::Text* text, engine::Animation* anim, const std::string& shown) {
        if (text && anim && text->GetText() != shown) {
            anim->Stop();
            anim->Play("Count");
        }
    };
    count(ui->Team1ScoreText.Get(), ui->Team1ScoreAnim.Get(), delta);
    count(ui->Team2ScoreText.Get(), ui->Team2ScoreAnim.Get(), recon);
    // The same text goes to the HUD and to the final notice, so the end screen agrees with the
    // last score shown.
    for (engine::Text* text :
         {ui->Team1ScoreText.Get(), ui->FinalNoticeUI ? ui->FinalNoticeUI->Team1Text.Get() : nullptr}) {
        if (text) {
            text->SetText(delta);
        }
    }
    for (engine::Text* text :
         {ui->Team2ScoreText.Get(), ui->FinalNoticeUI ? ui->FinalNoticeUI->Team2Text.Get() : nullptr}) {
        if (text) {
            text->SetText(recon);
        }
    }
    // The limit must be above 0, as it is the divisor: 120 points of 200 fill the bar to 0.6. At
    // most two bars are filled, Delta's first.
    if (m_GameMode == GameMode::Conquest && MaxScore > 0) {
        const std::int32_t scores[] = {Team_1_Score, Team_2_Score};
        for (std::size_t i = 0; i < ui->DominationScoreBar.size() && i < 2; ++i) {
            if (ui->DominationScoreBar[i]) {
                ui->DominationScoreBar[i]->SetFillAmount(static_cast<float>(scores[i]) / static_cast<float>(MaxScore));
            }
        }
    }
}

void vx_RoomSettings::CheckLead() {
    // A tie leaves both flags as they are, so regaining the same lead is not announced again. For
    // a Delta player, 5 to 4 announces 3, then 5 to 5 and 6 to 5 are silent, and 6 to 7 announces
    // 2.
    if (Team_1_Score == Team_2_Score) {
        return;
    }
    const Team leader = Team_1_Score > Team_2_Score ? Team::Delta : Team::Recon;
    // A local player without a side is treated as Recon here.
    const Team local = LocalTeam() == Team::Delta ? Team::Delta : Team::Recon;
    if (leader == local && !YourTeamLeadSent) {
        // Raising one flag lowers the other, so each change of leader is announced once, in both
        // directions.
        YourTeamLeadSent = true;
        EnemyTeamLeadSent = false;
        Announce(3);
    } else if (leader != local && !EnemyTeamLeadSent) {
        EnemyTeamLeadSent = true;
        YourTeamLeadSent = false;
        Announce(2);
    }
}

void vx_RoomSettings::CheckHalfWay() {
    if (YourTeamHalfWaySent && EnemyTeamHalfWaySent) {
        return;
    }
    // Whole-number division: a limit of 75 gives a half of 37.
    const std::int32_t half = MaxScore / 2;
    const Team local = LocalTeam();
    // The side that reached half: the local player is on it (6) or against it (7).
    auto reached = [&](Team side) {
        // Announces at most once per flag. A local player without a side matches neither branch,
        // so nothing is announced and the flags stay down.
        const Team other = side == Team::Delta ? Team::Recon : Team::Delta;
        if (local == side && !YourTeamHalfWaySent) {
            YourTeamHalfWaySent = true;
            Announce(6);
        } else if (local == other && !EnemyTeamHalfWaySent) {
            EnemyTeamHalfWaySent = true;
            Announce(7);
        }
    };
    if (Team_1_Score >= half) {
        // Must come before reached, which raises a half-way flag: CheckUAV does nothing once
        // either flag is up.
        CheckUAV();
        reached(Team::Delta);
    } else if (Team_2_Score >= half) {
        CheckUAV();
        reached(Team::Recon);
    }
}

// Gives a UAV to the trailing side in Conquest when the other side reaches half far ahead. Only
// the master client does so, because OnUAVActive reaches every client by itself.
void vx_RoomSettings::CheckUAV() {
    relay::RelayClient* client = Client(GetWorld());
    vx_RoomMenu* menu = m_MatchRef ? m_MatchRef->RoomMenu.Get() : nullptr;
    if (!client || !client->IsMasterClient() || m_GameMode != GameMode::Conquest || !menu || YourTeamHalfWaySent ||
        EnemyTeamHalfWaySent) {
        return;
    }
    // The lead must be at least 101: 150 to 49 gives Recon the UAV, 150 to 50 gives nobody one.
    if (std::abs(Team_1_Score - Team_2_Score) >= 101) {
        menu->OnUAVActive(Team_1_Score > Team_2_Score ? Team::Recon : Team::Delta);
    }
}

void vx_RoomSettings::CheckScore() {
    relay::RelayClient* client = Client(GetWorld());
    // Reads the limit again if Init found none, so that a limit that reached the room later still
    // counts.
    if (MaxScore <= 0 && client && client->CurrentRoom()) {
        MaxScore = RoomValue<std::int32_t>(*client->CurrentRoom(), PropertiesKeys::RoomMaxScore, 0);
    }
    vx_RoundTime* clock = m_MatchRef ? m_MatchRef->TimeManager.Get() : nullptr;
    // Score updates may keep coming after the limit is reached; the isFinish test keeps the clock
    // from being told to finish again.
    if ((Team_1_Score >= MaxScore || Team_2_Score >= MaxScore) && clock && !clock->isFinish) {
        clock->OnFinishRound();
    }
}

// In GR the team scores do not decide: the winner is the team of the ladder's leading player.
// Elsewhere the higher score wins, and a tie gives None.
Team vx_RoomSettings::GetWinnerName() const {
    if (m_GameMode == GameMode::GR) {
        vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
        const relay::Player* leader = ui && ui->GunRace ? ui->GunRace->GetWinnerPlayer() : nullptr;
        return leader ? PlayerProperties::GetPlayerTeam(*leader) : Team::None;
    }
    if (Team_1_Score > Team_2_Score) {
        return Team::Delta;
    }
    if (Team_2_Score > Team_1_Score) {
        return Team::Recon;
    }
    return Team::None;
}

// False on a tie and for a player without a side, so it is not simply the opposite of winning.
bool vx_RoomSettings::isLosingMatch() const {
    const Team local = LocalTeam();
    return (local == Team::Delta && Team_1_Score < Team_2_Score) ||
           (local == Team::Recon && Team_2_Score < Team_1_Score);
}

std::string vx_RoomSettings::GetStateText(bool win) const {
    // The margin alone picks how strong the wording is; whether it is a win comes from the caller.
    // Outside objective matches, 75 to 71 is hard fought (4), 75 to 50 is normal (25) and 75 to 40
    // is total (35). Objective matches use 1 and 3 as limits, since their scores count rounds.
    const int margin = std::abs(Team_1_Score - Team_2_Score);
    const int smallUpTo = IsObjectiveMatch() ? 1 : 4;
    const int mediumUpTo = IsObjectiveMatch() ? 3 : 30;
    if (margin <= smallUpTo) {
        return std::string(win ? vx_GameTexts::HardFought : vx_GameTexts::HardLose);
    }
    if (margin <= mediumUpTo) {
        return std::string(win ? vx_GameTexts::NormalWin : vx_GameTexts::NormalDefeat);
    }
    return std::string(win ? vx_GameTexts::TotalWin : vx_GameTexts::TotalLose);
}

// ---- alive lists ----

void vx_RoomSettings::GetAlivePlayer() {
    // Starts both sets over with everyone on each team, whether or not they have an actor in the
    // world, unlike SetAlivePlayers.
    Team1AlivePlayers.clear();
    Team2AlivePlayers.clear();
    for (const relay::Player* player : vx_GameManager::DeltaPlayers()) {
        Team1AlivePlayers.insert(player->actorNumber);
    }
    for (const relay::Player* player : vx_GameManager::ReconPlayers()) {
        Team2AlivePlayers.insert(player->actorNumber);
    }
    RefreshAliveDisplay();
}

// Rebuilds the sets when only the counts are known. Each set takes players in team order, skips
// those without an actor, and stops at the count, so it may end up shorter than the count but
// never longer.
void vx_RoomSettings::SetAlivePlayers(std::int32_t deltaAlive, std::int32_t reconAlive) {
    Team1AlivePlayers.clear();
    Team2AlivePlayers.clear();
    vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
    auto fill = [&](std::set<std::int32_t>& alive, const std::vector<const relay::Player*>& team, std::int32_t count) {
        for (const relay::Player* player : team) {
            if (static_cast<std::int32_t>(alive.size()) >= count) {
                break;
            }
            if (manager && manager->GetActor(player->nickname)) {
                alive.insert(player->actorNumber);
            }
        }
    };
    fill(Team1AlivePlayers, vx_GameManager::DeltaPlayers(), deltaAlive);
    fill(Team2AlivePlayers, vx_GameManager::ReconPlayers(), reconAlive);
    RefreshAliveDisplay();
}

// Any team other than Recon gets Delta's count.
std::int32_t vx_RoomSettings::GetAlivePlayerCount(Team team) const {
    return static_cast<std::int32_t>(team == Team::Recon ? Team2AlivePlayers.size() : Team1AlivePlayers.size());
}

void vx_RoomSettings::CheckObjectivePlayer(const relay::Player& player, bool /*byDeath*/) {
    vx_RoundTime* clock = m_MatchRef ? m_MatchRef->TimeManager.Get() : nullptr;
    if (!clock) {
        return;
    }
    // In state 0 a death only refreshes the display: the sets stay whole and no round can end.
    if (clock->CurrentState == 0) {
        RefreshAliveDisplay();
        return;
    }
    if (!clock->Initialized || clock->isFinish) {
        return;
    }
    // The side comes from the player's room properties. Erasing an actor that is no longer in the
    // set does nothing, so a repeated report cannot lower a count twice.
    Team dead = PlayerProperties::GetPlayerTeam(player);
    if (dead == Team::Delta) {
        Team1AlivePlayers.erase(player.actorNumber);
    } else if (dead == Team::Recon) {
        Team2AlivePlayers.erase(player.actorNumber);
    } else {
        // A player without a side is in neither set by this route, but the check still runs in
        // case a side is already empty.
        RefreshAliveDisplay();
        CheckAlivePlayers();
        return;
    }
    if (m_MatchRef->UIReferences) {
        // The counts are taken after the erase, so the notice shows who is left.
        m_MatchRef->UIReferences->ShowAliveNotifier(dead, GetAlivePlayerCount(Team::Delta),
                                                    GetAlivePlayerCount(Team::Recon));
    }
    RefreshAliveDisplay();
    CheckAlivePlayers();
}

void vx_RoomSettings::CheckAlivePlayers() {
    vx_RoundTime* clock = m_MatchRef ? m_MatchRef->TimeManager.Get() : nullptr;
    if (!clock) {
        return;
    }
    // Delta is tested first, so if both sets are empty, Recon wins the round.
    if (Team1AlivePlayers.empty()) {
        clock->RPCObjectiveRound(Team::Recon, FinishReason::Eliminate);
    } else if (Team2AlivePlayers.empty() && !(m_GameMode == GameMode::SND && BombDefuse && BombDefuse->IsBombActive)) {
        // A planted bomb keeps Recon in the round.
        clock->RPCObjectiveRound(Team::Delta, FinishReason::Eliminate);
    }
}

// True only for a player on a side whose opposing team has nobody in it; without a side the answer
// is false.
bool vx_RoomSettings::IsNoEnemyTeam() const {
    const Team local = LocalTeam();
    return (local == Team::Delta && vx_GameManager::GetPlayerInReconCount() == 0) ||
           (local == Team::Recon && vx_GameManager::GetPlayerInDeltaCount() == 0);
}

// ---- objective hooks ----

RoundObjective* vx_RoomSettings::Objective() const {
    // Null tells the callers that the mode has no round objective, and each of them tests for it.
    // A new round-based mode must be added here, or none of the hooks below will reach it.
    switch (m_GameMode) {
        case GameMode::HR:
            return HostageManager.Get();
        case GameMode::CP:
            return CoverPoint.Get();
        case GameMode::SND:
            return BombDefuse.Get();
        default:
            return nullptr;
    }
}

void vx_RoomSettings::InitObjective(std::int32_t location) {
    RoundObjective* objective = Objective();
    if (!objective) {
        return;
    }
    // The manager's object is switched on before its target is set up, and the objective's own
    // object is then hidden until ActiveObjective shows it.
    objective->GetGameObject().SetActive(true);
    objective->InitTarget(location);
    if (engine::GameObject* shown = objective->ObjectiveObject()) {
        shown->SetActive(false);
    }
}

void vx_RoomSettings::ActiveObjective() {
    if (!IsObjectiveMatch()) {
        return;
    }
    // What is shown depends on the local side: Delta gets the defender markers and the outside
    // area, and in HR Recon gets the outside trigger.
    const Team local = LocalTeam();
    if (RoundObjective* objective = Objective()) {
        if (engine::GameObject* shown = objective->ObjectiveObject()) {
            shown->SetActive(true);
        }
        if (local == Team::Delta) {
            objective->ShowDefenderMarkers();
        }
    }
    if (OutSide_Area) {
        OutSide_Area->SetActive(local == Team::Delta);
    }
    if (m_GameMode == GameMode::HR && OutSide_Trigger) {
        OutSide_Trigger->SetActive(local == Team::Recon);
    }
}

void vx_RoomSettings::ResetObjective(bool eliminated) {
    RoundObjective* objective = Objective();
    // After an elimination the objective is only stopped; its state, the thrown items and the
    // areas stay as they are until a call with false clears them.
    if (eliminated) {
        if (objective) {
            objective->Stop();
        }
        return;
    }
    if (objective) {
        objective->Reset();
    }
    // What the ended round threw, laid or left behind goes back to its pools.
    if (vx_ItemManager* items = m_MatchRef ? m_MatchRef->ItemManager.Get() : nullptr) {
        items->ResetAll();
    }
    if (!IsObjectiveMatch()) {
        return;
    }
    if (OutSide_Area) {
        OutSide_Area->SetActive(false);
    }
    // Forgets who stood in the outside triggers, so that the next round does not start with
    // entries from the last one.
    OutSideTriggers.clear();
}

void vx_RoomSettings::CheckVisibleEvent() {
    // Only clients on Delta run the check, in modes that have an objective.
    if (RoundObjective* objective = Objective(); objective && LocalTeam() == Team::Delta) {
        objective->CheckVisibleOnStart();
    }
}

bool vx_RoomSettings::IsTargetSpotted() const {
    const RoundObjective* objective = Objective();
    return objective && objective->IsTargetSpotted();
}

void vx_RoomSettings::SyncObjectiveMatch(const relay::Player& player) {
    vx_RoundTime* clock = m_MatchRef ? m_MatchRef->TimeManager.Get() : nullptr;
    RoundObjective* objective = Objective();
    // Before the clock is initialized there is no round state worth handing over, so the player
    // gets nothing yet.
    if (clock && clock->Initialized && objective) {
        objective->SyncData(player);
    }
}

// ---- the room channel ----

namespace {
// Every room message carries its kind as a number under "mt", and OnMessageReceive switches on it.
// The enum's numbers therefore travel between clients, so renumbering them breaks play between
// different builds.
relay::Table Message(vx_RoomSettings::RoomMessage mt) {
    return {{"mt", relay::Value(static_cast<std::int32_t>(mt))}};
}
}  // namespace

// Sent buffered, so the room keeps it for players who join later.
void vx_RoomSettings::SendStartTimeEvent() {
    if (vx_NetworkGame* channel = vx_NetworkGame::Instance()) {
        channel->SendDataOverNetworkBuffered(PropertiesKeys::RoomEvent, Message(RoomMessage::StartTime));
    }
}

// The old reference must be removed before the new one is sent, because the removal names only the
// message kind and would match the new one too.
void vx_RoomSettings::SendRefreshTimeEvent(float referenceTime) {
    vx_NetworkGame* channel = vx_NetworkGame::Instance();
    if (!channel) {
        return;
    }
    // The room keeps only the latest reference.
    channel->RemoveDataOverNetworkBuffered(PropertiesKeys::RoomEvent, Message(RoomMessage::RefreshTime));
    relay::Table table = Message(RoomMessage::RefreshTime);
    table.emplace("starttime", relay::Value(referenceTime));
    channel->SendDataOverNetworkBuffered(PropertiesKeys::RoomEvent, table);
}

// Sent without buffering. The receiver accepts only states 0 to 3, and only from the master
// client.
void vx_RoomSettings::SendRoundState(std::int32_t state) {
    if (vx_NetworkGame* channel = vx_NetworkGame::Instance()) {
        relay::Table table = Message(RoomMessage::RoundState);
        table.emplace("state", relay::Value(state));
        channel->SendDataOverNetwork(PropertiesKeys::RoomEvent, table);
    }
}

// Receivers act only on Recon winning by hostage rescue, claimed by the last carrier; any other
// winner or reason sent this way is ignored.
void vx_RoomSettings::SendRoundFinishEvent(Team winner, FinishReason reason) {
    if (vx_NetworkGame* channel = vx_NetworkGame::Instance()) {
        relay::Table table = Message(RoomMessage::RoundFinish);
        table.emplace("Winner", relay::Value(static_cast<std::int32_t>(winner)));
        table.emplace("Reason", relay::Value(static_cast<std::int32_t>(reason)));
        channel->SendDataOverNetwork(PropertiesKeys::RoomEvent, table);
    }
}

void vx_RoomSettings::SendLocalDeathEvent() {
    vx_NetworkGame* channel = vx_NetworkGame::Instance();
    relay::RelayClient* client = Client(GetWorld());
    if (channel && client) {
        relay::Table table = Message(RoomMessage::LocalDeath);
        // The actor named here must match the message's real sender, or the receivers drop the
        // report.
        table.emplace("sender", relay::Value(relay::PlayerRef{client->LocalActor()}));
        channel->SendDataOverNetwork(PropertiesKeys::RoomEvent, table);
    }
}

// Goes to one player only, as the full set of bot figures in a single text.
void vx_RoomSettings::SendSyncAllBotStats(const relay::Player& player, const std::string& text) {
    if (vx_NetworkGame* channel = vx_NetworkGame::Instance()) {
        relay::Table table = Message(RoomMessage::AllBotStats);
        table.emplace("BotStats", relay::Value(text));
        channel->SendDataOverNetworkToPlayer(PropertiesKeys::RoomEvent, table, player);
    }
}

// Goes to everyone but the sender, and counts only when the master client sends it. The value
// travels under the key "BotViewID".
void vx_RoomSettings::SendSyncBotStats(const std::string& botName, std::int32_t value, std::int32_t command) {
    if (vx_NetworkGame* channel = vx_NetworkGame::Instance()) {
        relay::Table table = Message(RoomMessage::BotStats);
        table.emplace("BotName", relay::Value(botName));
        table.emplace("BotViewID", relay::Value(value));
        table.emplace("BotCmd", relay::Value(command));
        channel->SendDataOverNetworkOthers(PropertiesKeys::RoomEvent, table);
    }
}

// Works in two steps. Two kinds may come from any client and are checked against the real sender,
// then return; all others go on to the master test. A message without a readable kind, or one that
// arrives before there is a clock, is dropped.
void vx_RoomSettings::OnMessageReceive(const relay::Table& table, const engine::net::MessageInfo& info) {
    const std::int32_t* mt = TableValue<std::int32_t>(table, "mt");
    vx_RoundTime* clock = m_MatchRef ? m_MatchRef->TimeManager.Get() : nullptr;
    if (!mt || !clock) {
        return;
    }
    switch (static_cast<RoomMessage>(*mt)) {
        case RoomMessage::RoundFinish: {
            // Only the hostage's rescue ends a round by message, claimed by the hostage's last carrier.
            const std::int32_t* winner = TableValue<std::int32_t>(table, "Winner");
            const std::int32_t* reason = TableValue<std::int32_t>(table, "Reason");
            // Every part of the claim is tested: the mode, the winner, the reason, and that the
            // sender is the actor who last carried the hostage. Otherwise any client could end the
            // round.
            if (info.Sender() && winner && reason && *winner == static_cast<std::int32_t>(Team::Recon) &&
                *reason == static_cast<std::int32_t>(FinishReason::HostageRescue) && m_GameMode == GameMode::HR &&
                HostageManager && HostageManager->LastCarrier == info.senderActor) {
                clock->RPCObjectiveRound(Team::Recon, FinishReason::HostageRescue);
            }
            return;
        }
        case RoomMessage::LocalDeath: {
            const relay::PlayerRef* sender = TableValue<relay::PlayerRef>(table, "sender");
            const relay::Player* player = info.Sender();
            // A client can report only its own death, since the named actor must be the one the
            // message came from.
            if (sender && player && sender->actorNumber == info.senderActor) {
                CheckObjectivePlayer(*player, false);
            }
            return;
        }
        default:
            break;
    }
    // Every other message is the master client's to send.
    if (!info.senderWasMaster) {
        return;
    }
    switch (static_cast<RoomMessage>(*mt)) {
        case RoomMessage::StartTime:
            clock->OnStartTime();
            break;
        case RoomMessage::RefreshTime:
            if (const float* start = TableValue<float>(table, "starttime")) {
                // The reference is stored in every mode, but only matches without rounds apply it
                // to the clock at once.
                clock->m_Reference = *start;
                if (!IsObjectiveMatch()) {
                    clock->CheckReferenceTime(false);
                }
            }
            break;
        case RoomMessage::RoundState:
            // A state outside 0 to 3 is dropped before it reaches the clock.
            if (const std::int32_t* state = TableValue<std::int32_t>(table, "state");
                state && *state >= 0 && *state <= 3) {
                clock->UpdateRoundState(*state);
            }
            break;
        case RoomMessage::Finish:
            clock->OnFinishRound();
            break;
        case RoomMessage::StartRound:
            // Started by name, so the clock must have a routine registered as "OnStartRound".
            clock->StartCoroutine("OnStartRound");
            break;
        case RoomMessage::StartAction:
            clock->OnStartActionPhase();
            break;
        case RoomMessage::AllBotStats:
            // m_MatchRef needs no test in these cases, because the clock was found through it; the
            // bot manager may still be unset.
            if (const std::string* stats = TableValue<std::string>(table, "BotStats"); stats && m_MatchRef->AIManager) {
                m_MatchRef->AIManager->GetAllBotsStatsFromNetwork(*stats);
            }
            break;
        case RoomMessage::BotStats: {
            const std::string* name = TableValue<std::string>(table, "BotName");
            const std::int32_t* viewId = TableValue<std::int32_t>(table, "BotViewID");
            const std::int32_t* command = TableValue<std::int32_t>(table, "BotCmd");
            if (name && viewId && command && m_MatchRef->AIManager) {
                m_MatchRef->AIManager->SyncBotStat(*name, *viewId, *command);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_RoomSettings, "vx_RoomSettings", 0);
