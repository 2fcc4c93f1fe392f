/*
 * Runs the capture of the secure area on each client. Trigger, death and sighting events of the
 * local player are sent out through the room settings, and the Sync and Rpc handlers apply what
 * arrives to the list of players inside, the progress and the alarm. The holder passes calls on to
 * SecurePointLogic, which calls back OnCoverPoint once the area is taken. Stop only halts the
 * coroutines; Reset has to run between rounds, because owner, progress and the sent flags
 * otherwise carry over.
 */
#include "game/modes/vx_SecureAreaManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_NetworkCallbacks.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/core/vx_SpawnPoint.h"
#include "game/hud/vx_Hud.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/MatchAccess.h"

namespace game {

namespace {
enum Announce : std::int32_t { kSpottedByUs = 0, kSpottedByEnemy = 1, kEntered = 2, kContested = 3 };
constexpr float kTintAlpha = 0.2f;

engine::Color TintOf(Team team) {
    return PlayerProperties::GetTeamColor(team, kTintAlpha);
}
}  // namespace

// ---- the holder ----

engine::GameObject* vx_SecureAreaManager::ObjectiveObject() {
    return Points ? &Points->GetGameObject() : nullptr;
}

void vx_SecureAreaManager::InitTarget(std::int32_t location) {
    if (Points) {
        Points->InitTarget(location);
    }
}

void vx_SecureAreaManager::ShowDefenderMarkers() {
    if (Points && Points->m_Icon) {
        Points->m_Icon->Show();
    }
}

void vx_SecureAreaManager::CheckVisibleOnStart() {
    if (Points) {
        Points->CheckVisibleOnStart();
    }
}

bool vx_SecureAreaManager::IsTargetSpotted() const {
    return Points && Points->IsVisibleSent;
}

void vx_SecureAreaManager::SyncData(const relay::Player& target) {
    if (Points) {
        Points->SyncData(target);
    }
}

void vx_SecureAreaManager::Stop() {
    if (Points) {
        Points->Stop();
    }
}

void vx_SecureAreaManager::Reset() {
    if (Points) {
        // Reset is called directly, so it still clears the state although the object has just been
        // switched off.
        Points->GetGameObject().SetActive(false);
        Points->Reset();
    }
}

bool vx_SecureAreaManager::ObjectiveContested() {
    return Points && Points->ObjectiveContested();
}

void vx_SecureAreaManager::SyncMatchData(float progress, bool contested, bool visible,
                                         const std::vector<std::int32_t>& inside) {
    if (Points) {
        Points->SyncMatchData(progress, contested, visible, inside);
    }
}

void vx_SecureAreaManager::OnTargetSighted(const relay::Player& sender) {
    if (Points) {
        Points->OnTargetSighted(sender);
    }
}

void vx_SecureAreaManager::SyncDomine() {
    if (Points) {
        Points->SyncDomine();
    }
}

void vx_SecureAreaManager::SyncBusy(bool entered, const relay::Player& sender) {
    if (Points) {
        Points->SyncBusy(entered, sender);
    }
}

void vx_SecureAreaManager::RpcCountDown(bool started, const relay::Player& sender) {
    if (Points) {
        Points->RpcCountDown(started, sender);
    }
}

// Reached from SyncDomine, whose owner test lets it run once per capture. A missing clock skips
// only the round's end; the sound still plays.
void vx_SecureAreaManager::OnCoverPoint() {
    if (Source) {
        Source->PlayOneShot(CoverPointSound);
    }
    if (vx_RoundTime* clock = modes::Clock()) {
        clock->RPCObjectiveRound(Team::Recon, FinishReason::Dominated);
    }
}

// ---- the area ----

void SecurePointLogic::Awake() {
    SetTint(TintOf(Team::None));
    CurrentProgress = 0;
}

// Each subscription here needs its counterpart in OnDisable, or a disabled area would go on
// reacting to deaths and departures.
void SecurePointLogic::OnEnable() {
    vx_EventHandler::OnLocalPlayerDeath() += Slot(&SecurePointLogic::OnLocalDeath);
    vx_NetworkCallbacks::PlayerLeftRoom() += Slot(&SecurePointLogic::OnPlayerLeft);
}

void SecurePointLogic::OnDisable() {
    vx_EventHandler::OnLocalPlayerDeath() -= Slot(&SecurePointLogic::OnLocalDeath);
    vx_NetworkCallbacks::PlayerLeftRoom() -= Slot(&SecurePointLogic::OnPlayerLeft);
}

// Seconds of progress needed for a capture, with 10 as the fallback when no holder is set.
float SecurePointLogic::Duration() const {
    return CPRoom ? static_cast<float>(CPRoom->TimeToCoverPoint) : 10.f;
}

void SecurePointLogic::ShowProgress(float fraction) {
    if (vx_UIReferences* ui = modes::UI()) {
        ui->ShowBar(fraction);
    }
}

void SecurePointLogic::SetTint(engine::Color color) {
    for (const auto& renderer : BaseRenderer) {
        if (renderer) {
            if (auto material = renderer->GetMaterial()) {
                material->SetColor("_TintColor", color);
            }
        }
    }
}

void SecurePointLogic::InitTarget(std::int32_t location) {
    vx_GameManager* manager = modes::Manager();
    if (!manager) {
        return;
    }
    // Every point is switched off before the location is checked, so only the chosen one can end
    // up on. With four spawn points, location 5 leaves all of them off and the area where it was.
    for (const auto& place : manager->DeltaSpawnPoint) {
        if (place && place->SecureAreaPoint) {
            place->SecureAreaPoint->SetActive(false);
        }
    }
    if (location < 0 || location >= static_cast<std::int32_t>(manager->DeltaSpawnPoint.size())) {
        return;
    }
    const vx_SpawnLocation* place = manager->DeltaSpawnPoint[static_cast<std::size_t>(location)].Get();
    if (place && place->SecureAreaPoint) {
        place->SecureAreaPoint->SetActive(true);
        GetTransform().SetPosition(place->SecureAreaPoint->GetTransform().Position());
    }
}

// Pays the 25 points only if the area is still unspotted at the time of the call.
void SecurePointLogic::CheckVisibleOnStart() {
    if (!IsVisibleSent) {
        modes::Score("Hidden Objective", 25);
    }
}

void SecurePointLogic::SyncData(const relay::Player& target) {
    if (vx_RoomSettings* rules = modes::Rules()) {
        rules->SendSecureAreaData(target, CurrentProgress, ObjectiveContested(), IsVisibleSent, PlayersInBase);
    }
}

// Recounts both counters on each call, relative to the local team. For a Recon player, a list of
// two Recon and one Delta gives 2 and 1, so contested; a Delta player gets 1 and 2 and the same
// answer. Actors that can't be resolved to a player count for neither side.
bool SecurePointLogic::ObjectiveContested() {
    TeammateCount = 0;
    EnemyCount = 0;
    const Team local = modes::LocalTeam();
    for (std::int32_t actor : PlayersInBase) {
        if (const relay::Player* player = modes::PlayerByActor(actor)) {
            ++(PlayerProperties::GetPlayerTeam(*player) == local ? TeammateCount : EnemyCount);
        }
    }
    return TeammateCount > 0 && EnemyCount > 0;
}

// Leaves CurrentProgress alone, so a capture started later goes on from there.
void SecurePointLogic::Stop() {
    StopCoroutine(m_Capture);
    StopCoroutine("EffectSequence");
}

void SecurePointLogic::Reset() {
    // Must go through SetAlarm while EffectOn still holds the old state, since that is what hides
    // the contested notice.
    SetAlarm(false);
    Stop();
    SetTint(TintOf(Team::None));
    // The colour FillIcon blends from, until SyncDomine replaces it with the Recon tint.
    OriginalColor = engine::Color::white;
    CurrentProgress = 0;
    TeamDomine = Team::Delta;
    PlayersInBase.clear();
    isLocalCovering = false;
    isLocalIn = false;
    IsVisibleSent = false;
    // If this stayed set, the master would never declare a capture in the next round.
    m_CaptureSent = false;
    playerTeam = Team::None;
    if (vx_RoomSettings* rules = modes::Rules(); rules && rules->OutSide_Area) {
        rules->OutSide_Area->SetActive(false);
    }
    ShowProgress(0);
    if (m_Icon) {
        m_Icon->Hide();
    }
}

// ---- the local player ----

void SecurePointLogic::OnEnterTrigger() {
    isLocalIn = true;
    vx_RoomSettings* rules = modes::Rules();
    relay::RelayClient* client = Client(GetWorld());
    const relay::Player* local = client ? client->LocalPlayer() : nullptr;
    if (!rules || !local) {
        return;
    }
    // The list doesn't hold this entry yet. With only a Delta player inside, a Recon player
    // therefore still sends the start; the busy event after it makes the area contested and
    // SyncBusy stops the capture. In the reverse order the start would come last and the capture
    // would run while contested. isLocalCovering stays set, which lets Leave resume later.
    if (!isLocalCovering && PlayerProperties::GetPlayerTeam(*local) != TeamDomine && !ObjectiveContested()) {
        isLocalCovering = true;
        rules->SendPointCountDownEvent(true);
    }
    rules->SendPointBusyEvent(true);
}

void SecurePointLogic::OnExitTrigger() {
    isLocalIn = false;
    vx_RoomSettings* rules = modes::Rules();
    if (!rules) {
        return;
    }
    // The stop goes out before the leave. If another covering Recon player remains, that client's
    // Leave asks for a new start, which a stop arriving afterwards would cancel.
    if (isLocalCovering) {
        rules->SendPointCountDownEvent(false);
        isLocalCovering = false;
    }
    rules->SendPointBusyEvent(false);
}

// Does the work of an exit for a player who dies inside. Clearing both flags keeps a second death
// event from sending anything.
void SecurePointLogic::OnLocalDeath() {
    vx_RoomSettings* rules = modes::Rules();
    if (!rules) {
        return;
    }
    if (isLocalCovering) {
        isLocalCovering = false;
        rules->SendPointCountDownEvent(false);
    }
    if (isLocalIn) {
        isLocalIn = false;
        rules->SendPointBusyEvent(false);
    }
}

// ---- the players inside ----

void SecurePointLogic::SetAlarm(bool on) {
    // Repeated calls with the same state return here, so a running alarm keeps its rhythm instead
    // of starting over.
    if (on == EffectOn) {
        return;
    }
    // Set before the coroutine starts, because EffectSequence runs only while this is true.
    EffectOn = on;
    if (vx_UIReferences* ui = modes::UI(); ui && ui->ContestedUI) {
        ui->ContestedUI->SetActive(on);
    }
    StopCoroutine("EffectSequence");
    if (on) {
        StartCoroutine("EffectSequence");
    }
}

void SecurePointLogic::SyncBusy(bool entered, const relay::Player& sender) {
    if (!entered) {
        Leave(sender.actorNumber);
        return;
    }
    // Tested before the sender is added, so the notice marks the first non-owner to enter an empty
    // area; later entries don't repeat it.
    if (PlayersInBase.empty() && PlayerProperties::GetPlayerTeam(sender) != TeamDomine) {
        modes::Announce(GameMode::CP, kEntered);
    }
    PlayersInBase.push_back(sender.actorNumber);
    if (ObjectiveContested()) {
        // Only the coroutine ends and the progress stays: stopped at 6 of 10 seconds, a resumed
        // capture needs 4 more.
        StopCoroutine(m_Capture);
        if (!EffectOn) {
            SetAlarm(true);
        }
        modes::Announce(GameMode::CP, kContested);
    } else if (EffectOn) {
        SetAlarm(false);
    }
}

void SecurePointLogic::Leave(std::int32_t actor) {
    // Removes one entry at most. An actor who isn't listed still passes through the alarm and
    // resume tests below.
    if (auto it = std::find(PlayersInBase.begin(), PlayersInBase.end(), actor); it != PlayersInBase.end()) {
        PlayersInBase.erase(it);
    }
    const bool contested = ObjectiveContested();
    if (!contested && EffectOn) {
        SetAlarm(false);
    }
    // Each client whose Recon player is covering asks for the resume, so several starts may
    // arrive; RpcCountDown ignores those that find a capture running.
    if (isLocalCovering && modes::LocalTeam() == Team::Recon && !contested) {
        if (vx_RoomSettings* rules = modes::Rules()) {
            rules->SendPointCountDownEvent(true);
        }
    }
}

// The membership test comes first because Leave can send a resume request even for an actor who
// was never inside.
void SecurePointLogic::OnPlayerLeft(const relay::Player& player) {
    // Gone from the room is gone from the area.
    if (std::find(PlayersInBase.begin(), PlayersInBase.end(), player.actorNumber) != PlayersInBase.end()) {
        Leave(player.actorNumber);
    }
}

// ---- capture ----

void SecurePointLogic::RpcCountDown(bool started, const relay::Player& sender) {
    if (!started) {
        StopCoroutine(m_Capture);
        return;
    }
    // One capture at a time: a second start changes nothing.
    if (m_Capture.IsRunning()) {
        return;
    }
    // The side is taken from the sender of the start and stays fixed for this run, even if that
    // player leaves while others keep the capture going.
    m_Capture = StartCoroutine(FillIcon(PlayerProperties::GetPlayerTeam(sender)));
}

// Adds frame time to the progress until it reaches Duration(). At 4 of 10 seconds the fraction is
// 0.4, so the bar is 40% full and the tint 40% of the way from OriginalColor to the team's.
// Completion is tested at the top of the loop, so the frame that fills the bar is drawn first and
// the capture is declared on the next.
engine::Routine SecurePointLogic::FillIcon(Team team) {
    playerTeam = team;
    const engine::Color target = TintOf(team);
    while (true) {
        if (CurrentProgress >= Duration()) {
            ShowProgress(1);
            // A start that arrives after the bar is full lands here again at once; the flag keeps
            // the master from sending the event twice.
            if (modes::IsMasterClient() && !m_CaptureSent) {
                m_CaptureSent = true;
                if (vx_RoomSettings* rules = modes::Rules()) {
                    rules->SendSecureEvent();
                }
            }
            co_return;
        }
        CurrentProgress += engine::Time::DeltaTime();
        const float fraction = std::min(CurrentProgress / Duration(), 1.f);
        SetTint(engine::Color::Lerp(OriginalColor, target, fraction));
        ShowProgress(fraction);
        co_await engine::NextFrame{};
    }
}

void SecurePointLogic::SyncDomine() {
    // A repeated message ends here, so score, sound and the round's end can't be triggered twice.
    if (TeamDomine == Team::Recon) {
        return;
    }
    TeamDomine = Team::Recon;
    OriginalColor = TintOf(Team::Recon);
    SetTint(OriginalColor);
    if (m_Icon) {
        m_Icon->SetColor(PlayerProperties::GetTeamColor(Team::Recon, 0));
    }
    relay::RelayClient* client = Client(GetWorld());
    const relay::Player* local = client ? client->LocalPlayer() : nullptr;
    if (local && PlayerProperties::GetPlayerTeam(*local) == Team::Recon) {
        // The score event carries the amount to "Score" as well.
        modes::Score("", 50);
    }
    StopCoroutine("EffectSequence");
    if (CPRoom) {
        CPRoom->OnCoverPoint();
    }
}

// Plays the alarm every AlarmRate seconds, the first time after one full interval. At a rate of 2,
// a frame of 0.02 s adds 0.01, so the sound comes about every 100 frames. A rate of zero or less
// adds 1 instead of dividing, which plays it on each frame.
engine::Routine SecurePointLogic::EffectSequence() {
    d = 0;
    while (EffectOn) {
        d += AlarmRate > 0 ? engine::Time::DeltaTime() / AlarmRate : 1;
        if (d >= 1) {
            d = 0;
            if (aSource) {
                aSource->Play();
            }
        }
        co_await engine::NextFrame{};
    }
}

// ---- sighting and snapshot ----

void SecurePointLogic::OnTargetVisible() {
    // Delta clients never report their own area. Others set the flag before sending, so repeated
    // sightings send one event.
    if (IsVisibleSent || modes::LocalTeam() == Team::Delta) {
        return;
    }
    IsVisibleSent = true;
    if (vx_RoomSettings* rules = modes::Rules()) {
        rules->SendPointVisibleEvent();
    }
}

// Doesn't test IsVisibleSent, because the spotter's client has already set it and would miss its
// own score. The spotter gets 25, teammates 15 and the other side only the notice.
void SecurePointLogic::OnTargetSighted(const relay::Player& sender) {
    IsVisibleSent = true;
    if (PlayerProperties::GetPlayerTeam(sender) == modes::LocalTeam()) {
        modes::Score(std::string(vx_GameTexts::TargetSight), modes::IsLocal(sender) ? 25 : 15);
        modes::Announce(GameMode::CP, kSpottedByUs);
    } else {
        modes::Announce(GameMode::CP, kSpottedByEnemy);
    }
    if (m_Icon) {
        m_Icon->Show();
    }
}

void SecurePointLogic::SyncMatchData(float progress, bool contested, bool visible,
                                     const std::vector<std::int32_t>& inside) {
    CurrentProgress = progress;
    // The snapshot carries seconds while the bar takes a fraction: 4 of 10 seconds shows 0.4.
    ShowProgress(progress / Duration());
    PlayersInBase = inside;
    // EffectOn is set here as SetAlarm would do, so a later SetAlarm(false) still takes effect and
    // ends the sound.
    if (contested && !EffectOn) {
        // The alarm without the notice: the snapshot shows no contested notice.
        EffectOn = true;
        StopCoroutine("EffectSequence");
        StartCoroutine("EffectSequence");
    }
    IsVisibleSent = visible;
    if (visible && m_Icon) {
        m_Icon->Show();
    }
}

// ---- the trigger ----

void SecureAreaTrigger::OnTriggerEnter(engine::Collider& other) {
    // OnEnterTrigger acts for the local player, so this tag test is what keeps other colliders
    // from sending events in that player's name.
    if (other.CompareTag("Player") && m_Point) {
        m_Point->OnEnterTrigger();
    }
}

void SecureAreaTrigger::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player") && m_Point) {
        m_Point->OnExitTrigger();
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_SecureAreaManager, "vx_SecureAreaManager", 0);
ENGINE_REGISTER_COMPONENT(game::SecurePointLogic, "SecurePointLogic", 0);
ENGINE_REGISTER_COMPONENT(game::SecureAreaTrigger, "SecureAreaTrigger", 0);
