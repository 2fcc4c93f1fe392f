/*
 * Runs the match clock and the round cycle on top of a shared reference time. FixedUpdate derives
 * the remaining time from the server clock, the reference and the current state's duration, and
 * Update shows it. States run 0 (selection), 1 (preparation), 2 (action); modes without rounds go
 * straight to 2. When a state's time runs out, Tick starts the next one or ends the round or
 * match. The master client publishes state and reference as room properties, from which late
 * joiners pick up the match. GetTime must follow a change of CurrentState, since it picks the
 * duration from it.
 */
#include "game/core/vx_RoundTime.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/MatchReferences.h"
#include "game/core/ObjectiveModes.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_AnnouncerManager.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/hud/vx_UIReferences.h"

namespace game {

namespace {

// A missing key reads as 0, just like a stored 0; callers that must tell the two apart ask RoomHas
// first.
std::int32_t RoomInt(const relay::Room& room, std::string_view key) {
    auto it = room.props.find(key);
    return it == room.props.end() ? 0 : it->second.Or<std::int32_t>(0);
}

// "StartTime" of the room, 0 when it has none.
float RoomStartTime(const relay::Room& room) {
    auto it = room.props.find(PropertiesKeys::StartTimeKey);
    return it == room.props.end() ? 0.f : it->second.Or<float>(0.f);
}

bool RoomHas(const relay::Room& room, std::string_view key) {
    return room.props.find(key) != room.props.end();
}

}  // namespace

// Start references are stamped from this server clock, so a reference published by the master can
// be compared with the local reading of another client. Without a relay client it reads 0.
float vx_RoundTime::ClockNow() const {
    relay::RelayClient* client = Client(GetWorld());
    return client ? static_cast<float>(client->ServerTime()) : 0.f;
}

bool vx_RoundTime::IsRoundMode() {
    return game::IsRoundMode(GetGameMode());
}

bool vx_RoundTime::IsMaster() const {
    relay::RelayClient* client = Client(GetWorld());
    return client && client->IsMasterClient();
}

// Does not check for the master itself; both callers test IsMaster first.
void vx_RoundTime::CloseRoom() {
    if (relay::RelayClient* client = Client(GetWorld())) {
        client->SetRoomOpen(false);
        client->SetRoomVisible(false);
    }
}

// Rounds up, so 59.2 s left shows as 60 whole seconds, that is 1 minute 0 seconds, and the display
// reaches zero only when the time is really up. Minutes wrap at 60: 3600 s gives 0 minutes.
std::string vx_RoundTime::TimerText(float remaining) {
    const auto whole = static_cast<std::int64_t>(std::ceil(remaining));
    const auto seconds = static_cast<float>(whole % 60);
    const auto minutes = static_cast<float>((whole / 60) % 60);
    return vx_UtilityHelper::GetTimeFormat(minutes, seconds);
}

// In round modes the selection state 0 does not count as started, so OnCheckForceEnd ignores an
// empty team until the preparation begins.
bool vx_RoundTime::IsRoundStarted() {
    return Initialized && !isFinish && !m_IsMatchFinish && (!IsRoundMode() || CurrentState != 0);
}

// True makes FixedUpdate skip Tick, so CurrentTime keeps its last value and no state can expire.
// Only the local countdown is held: the server clock runs on, and the next Tick subtracts the held
// time at once.
bool vx_RoundTime::ForceStopTime() const {
    if (!Initialized || isFinish || m_ForceEndCounting) {
        return true;
    }
    const vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    if (!rules) {
        return false;
    }
    if (rules->m_GameMode == GameMode::SND && rules->BombDefuse && rules->BombDefuse->IsBombActive) {
        return true;
    }
    // In CP a contested point holds the clock only below 10 s; at 12 s left the countdown goes on
    // despite the contest.
    return rules->m_GameMode == GameMode::CP && rules->CoverPoint && CurrentTime < 10 &&
           rules->CoverPoint->ObjectiveContested();
}

// Loads the duration that belongs to CurrentState and sets CurrentTime to all of it; the next Tick
// replaces that with the value from m_Reference. Initialized turns true here, which is what lets
// ForceStopTime release the clock. Entering state 0 also opens the spawn menu.
void vx_RoundTime::GetTime() {
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    if (CurrentState == 0) {
        RoundDuration = kSelectionSeconds;
        if (ui) {
            ui->SetSpawnMenu();
        }
    } else if (CurrentState == 1) {
        RoundDuration = kPreparationSeconds;
    } else {
        relay::RelayClient* client = Client(GetWorld());
        RoundDuration = client && client->CurrentRoom() ? RoomInt(*client->CurrentRoom(), PropertiesKeys::TimeRoomKey) : 0;
    }
    CurrentTime = static_cast<float>(RoundDuration);
    // Clearing these lets Update give the time warnings again in the new state.
    OneMinSent = SecSent = CountSent = false;
    Initialized = true;
}

// Each client in the room stamps its own m_Reference from the server clock, but only the master
// writes the state and reference to the room, where late joiners read them in Init. GetTime comes
// last because it depends on the new CurrentState.
void vx_RoundTime::UpdateRoundState(std::int32_t state) {
    CurrentState = state;
    relay::RelayClient* client = Client(GetWorld());
    if (client && client->InRoom()) {
        m_Reference = ClockNow();
        if (client->IsMasterClient()) {
            client->SetRoomProperties({{std::string(PropertiesKeys::RoundState), relay::Value(state)}});
            client->SetRoomProperties({{std::string(PropertiesKeys::StartTimeKey), relay::Value(m_Reference)}});
        }
    }
    GetTime();
}

// Changes nothing locally; the master only sends the new state through RoomSettings.
void vx_RoundTime::ChangeState(std::int32_t state) {
    if (IsMaster() && m_MatchRef && m_MatchRef->RoomSettings) {
        m_MatchRef->RoomSettings->SendRoundState(state);
    }
}

// Sends the reference in two ways: the event reaches clients already in the room, while the
// property stays there for Init and CheckReferenceTime to read later.
void vx_RoundTime::PublishReference() {
    relay::RelayClient* client = Client(GetWorld());
    if (!client || !m_MatchRef || !m_MatchRef->RoomSettings) {
        return;
    }
    m_Reference = ClockNow();
    m_MatchRef->RoomSettings->SendRefreshTimeEvent(m_Reference);
    client->SetRoomProperties({{std::string(PropertiesKeys::StartTimeKey), relay::Value(m_Reference)}});
}

// Takes one of three paths. A master with bots active starts at once, since it need not wait for a
// second team. Another client that finds a start time joins the running match with the room's
// reference and state. Otherwise the client waits for players.
void vx_RoundTime::Init() {
    OnCheckForceEnd();
    relay::RelayClient* client = Client(GetWorld());
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    if (!client || !client->CurrentRoom() || !rules) {
        return;
    }
    const relay::Room& room = *client->CurrentRoom();
    if (client->IsMasterClient() && rules->BotsActive()) {
        rules->SendStartTimeEvent();
        return;
    }
    if (!client->IsMasterClient() && RoomHas(room, PropertiesKeys::StartTimeKey)) {
        // A match in progress.
        m_Reference = RoomStartTime(room);
        if (IsRoundMode()) {
            rules->GetAlivePlayer();
            CurrentState = RoomInt(room, PropertiesKeys::RoundState);
        } else {
            // Modes without rounds have no selection or preparation, so a running match is in
            // state 2 by definition.
            CurrentState = 2;
        }
        GetTime();
        return;
    }
    SetWaitingPlayer();
}

void vx_RoundTime::SetWaitingPlayer() {
    if (m_MatchRef && m_MatchRef->UIReferences) {
        m_MatchRef->UIReferences->SetWaitingPlayersText(true);
    }
    if (m_MatchRef && m_MatchRef->RoomSettings) {
        m_MatchRef->RoomSettings->DisableGameModeObject();
    }
    CurrentState = 2;
}

// Before the start, the master waits until both teams have at least one player; after it, the same
// updates serve to notice a team that has emptied or filled again.
void vx_RoundTime::OnPlayerPropertiesUpdate() {
    if (!IsMaster()) {
        return;
    }
    if (Initialized) {
        OnCheckForceEnd();
        return;
    }
    if (vx_GameManager::GetPlayerInDeltaCount() > 0 && vx_GameManager::GetPlayerInReconCount() > 0) {
        // Property updates can arrive repeatedly before OnStartTime sets Initialized, so the flag
        // keeps the start event from being sent twice.
        if (!IsStartTimeSent && m_MatchRef && m_MatchRef->RoomSettings) {
            IsStartTimeSent = true;
            m_MatchRef->RoomSettings->SendStartTimeEvent();
        }
    } else if (m_MatchRef && m_MatchRef->UIReferences) {
        m_MatchRef->UIReferences->SetWaitingPlayersText(true);
    }
}

// Initialized makes a repeated start event harmless: a second one would otherwise reset a running
// match to its first state.
void vx_RoundTime::OnStartTime() {
    if (Initialized) {
        return;
    }
    CurrentState = IsRoundMode() ? 0 : 2;
    GetTime();
    relay::RelayClient* client = Client(GetWorld());
    // An existing start time is left alone here. In round modes ResetObjectiveRound stamps a new
    // one shortly after through UpdateRoundState.
    if (client && client->IsMasterClient() && client->CurrentRoom() &&
        !RoomHas(*client->CurrentRoom(), PropertiesKeys::StartTimeKey)) {
        PublishReference();
    }
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    if (ui) {
        ui->SetWaitingPlayersText(false);
    }
    if (IsRoundMode()) {
        ResetObjectiveRound();
    } else if (ui) {
        ui->UpdateSpawnLocationUI();
        ui->SetSpawnMenu();
    }
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    if (rules && rules->m_GameMode == GameMode::Conquest && rules->ConquestMode) {
        rules->ConquestMode->GetGameObject().SetActive(true);
    }
}

// A reference of 0 means unknown. Without force the room is read only in that case; with force a
// known reference is replaced too. If it is still 0 afterwards, the master publishes a new one.
void vx_RoundTime::CheckReferenceTime(bool force) {
    relay::RelayClient* client = Client(GetWorld());
    if (client && client->CurrentRoom() && (m_Reference == 0 || force)) {
        if (RoomHas(*client->CurrentRoom(), PropertiesKeys::StartTimeKey)) {
            m_Reference = RoomStartTime(*client->CurrentRoom());
        }
        if (m_Reference == 0 && client->IsMasterClient()) {
            PublishReference();
        }
    }
}

void vx_RoundTime::FixedUpdate() {
    if (!ForceStopTime()) {
        Tick();
    }
}

// Remaining time is duration minus time since the reference: with 300 s, reference 1000 and server
// clock 1270, 30 s remain. Computing it anew each time, instead of subtracting frame times, keeps
// clients with the same reference together.
void vx_RoundTime::Tick() {
    // In 32-bit floats, as every client computes it.
    const float t = static_cast<float>(RoundDuration) - (ClockNow() - m_Reference);
    m_CalculateSecond = t;
    if (t > 0.0001f) {
        CurrentTime = t;
        PreviousTime = t;
        // New players are kept out of the last 30 s of the action state. roomClose makes the
        // master do this once, not on each tick.
        if (t <= 30 && !roomClose && CurrentState == 2 && IsMaster()) {
            roomClose = true;
            CloseRoom();
        }
        return;
    }
    // A map loaded less than 7 s ago, or a jump of more than 60 s (an unknown reference), changes nothing.
    if (t > 0.001f || engine::Time::TimeSinceLevelLoad() <= 7 || PreviousTime - t > 60) {
        return;
    }
    CurrentTime = 0;
    switch (CurrentState) {
        case 0:
            // Tick keeps coming here during the two seconds in which OnStartRound is still in
            // state 0, so the flag stops it from starting the coroutine again. ResetObjectiveRound
            // clears it for the next round.
            if (!StartRoundCalled) {
                StartRoundCalled = true;
                StartCoroutine("OnStartRound");
            }
            break;
        case 1:
            if (!StartActionCalled) {
                StartActionCalled = true;
                OnStartActionPhase();
            }
            break;
        default:
            if (IsRoundMode()) {
                // Running out of time in a round mode is a win for Delta. Each client decides this
                // from its own clock, without an event.
                RPCObjectiveRound(Team::Delta, FinishReason::TimeUp);
            } else if (!isFinish) {
                OnFinishRound();
            }
            break;
    }
}

void vx_RoundTime::Update() {
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    engine::Text* timeText = ui ? ui->TimeText.Get() : nullptr;
    if (CurrentTime == 0) {
        if (timeText) {
            timeText->SetText("00:00");
        }
        m_shownText = "00:00";
        return;
    }
    const std::string text = TimerText(CurrentTime);
    // The text changes once per whole second, so comparing it with the last one shown plays the
    // animation and sound once a second rather than every frame.
    if (CurrentTime < 6 && text != m_shownText && ui) {
        if (ui->TimeAnim) {
            ui->TimeAnim->Stop();
            ui->TimeAnim->Play("Timer_Count");
        }
        if (ui->m_CountdownSource) {
            ui->m_CountdownSource->Play();
        }
    }
    m_shownText = text;
    if (timeText) {
        timeText->SetText(text);
    }
    if (CurrentState == 2 || CurrentState == 3) {
        vx_AnnouncerManager* announcer = ui ? ui->m_AnnouncerManager.Get() : nullptr;
        // The windows do not overlap, so a client that joins with 25 s left gets only the second
        // announcement and not the one-minute one as well.
        if (CurrentTime <= 60 && CurrentTime > 30 && !OneMinSent) {
            OneMinSent = true;
            if (announcer) {
                announcer->AddCommonAnnouncer(4);
            }
        } else if (CurrentTime <= 30 && CurrentTime > 10 && !SecSent) {
            SecSent = true;
            if (announcer) {
                announcer->AddCommonAnnouncer(5);
            }
        } else if (CurrentTime <= 10 && !CountSent) {
            CountSent = true;
            if (m_Source) {
                m_Source->PlayOneShot(m_CountDownClip);
            }
        }
    }
    // With a duration of 300 and a reference 5 s ahead of the server clock, Tick gives 305.
    if (CurrentTime > static_cast<float>(RoundDuration)) {
        // The reference lies ahead of this client's clock: read "StartTime" again, every frame while it does.
        CheckReferenceTime(true);
    }
}

// Begins a round at the selection state. The flags are cleared first: isFinish would keep
// ForceStopTime holding the clock, and the other two would keep Tick from leaving states 0 and 1.
void vx_RoundTime::ResetObjectiveRound() {
    isFinish = StartRoundCalled = StartActionCalled = false;
    UpdateRoundState(0);
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    if (ui) {
        ui->ShowRoundNotifier(false, 0, Team::None);
    }
    if (rules) {
        rules->GetAlivePlayer();
    }
    if (ui) {
        ui->UpdateAlivePlayerUI();
    }
    // Another round is set up only while both scores are below MaxScore and there is an enemy
    // team; otherwise the match ends here.
    if (rules && rules->Team_1_Score < rules->MaxScore && rules->Team_2_Score < rules->MaxScore &&
        !rules->IsNoEnemyTeam()) {
        if (ui) {
            ui->UpdateSpawnLocationUI();
            ui->SetSpawnMenu();
        }
        UpdateDefendPoint();
        SyncNextSpawnPoint(m_CurrentDefenderPoint);
    } else if (!isFinish) {
        OnFinishRound();
    }
}

// Moves to the next location and wraps around: with 3 locations, 2 becomes (2 + 1) % 3 = 0. With
// none it returns early, which also avoids a modulo by zero. All clients advance locally, but only
// the master's result goes into the room.
void vx_RoundTime::UpdateDefendPoint() {
    vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
    const auto locations = manager ? static_cast<std::int32_t>(manager->DeltaSpawnPoint.size()) : 0;
    if (locations == 0) {
        return;
    }
    m_CurrentDefenderPoint = (m_CurrentDefenderPoint + 1) % locations;
    SyncNextSpawnPoint(m_CurrentDefenderPoint);
    relay::RelayClient* client = Client(GetWorld());
    if (client && client->IsMasterClient()) {
        client->SetRoomProperties(
            {{std::string(PropertiesKeys::DefendPosition), relay::Value(m_CurrentDefenderPoint)}});
    }
}

// Takes over the master's stored location before the round starts, correcting a client whose own
// rotation differs. Without a stored value the local one stays.
void vx_RoundTime::OnCheckDefendPoint() {
    relay::RelayClient* client = Client(GetWorld());
    if (client && client->CurrentRoom() && RoomHas(*client->CurrentRoom(), PropertiesKeys::DefendPosition)) {
        m_CurrentDefenderPoint = RoomInt(*client->CurrentRoom(), PropertiesKeys::DefendPosition);
    }
    SyncNextSpawnPoint(m_CurrentDefenderPoint);
}

void vx_RoundTime::SyncNextSpawnPoint(std::int32_t locationId) {
    m_CurrentDefenderPoint = locationId;
    if (m_MatchRef && m_MatchRef->RoomSettings) {
        m_MatchRef->RoomSettings->InitObjective(locationId);
    }
    vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    if (!manager || !ui) {
        return;
    }
    // Players outside Recon are tied to the objective's location. A Recon player keeps the chosen
    // point unless its index lies past the end of the Recon list, in which case the selection is
    // reset to -1.
    if (manager->LocalPlayerTeam != Team::Recon) {
        ui->SetSpawnPointLocked(locationId);
    } else if (manager->CurrentSpawnPoint >= static_cast<std::int32_t>(manager->ReconSpawnPoint.size())) {
        ui->SelectSpawnPoint(-1);
    }
}

// Closes the selection and leads into the preparation. State 0 lasts through both waits;
// UpdateRoundState(1) then starts the preparation clock, so these two seconds are not taken from
// it.
engine::Routine vx_RoundTime::OnStartRound() {
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    if (ui) {
        if (ui->TimeText) {
            ui->TimeText->SetText("00:00");
        }
        ui->UpdateAlivePlayerUI();
        ui->OnConfirmAgent(true);
        ui->PlayOperatorConfirmAnim();
        ui->PlaySpawnSound();
    }
    OnCheckDefendPoint();
    co_await engine::WaitForSeconds(1.f);
    if (m_MatchRef && m_MatchRef->RoomMenu) {
        m_MatchRef->RoomMenu->PlayFadeIn(false);
    }
    co_await engine::WaitForSeconds(1.f);
    UpdateRoundState(1);
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
    if (rules) {
        rules->GetAlivePlayer();
    }
    const Team team = manager ? manager->LocalPlayerTeam : Team::None;
    if (manager) {
        manager->SpawnPlayer(team == Team::Recon);
    }
    // Fetched again because the earlier pointer dates from before the two waits.
    ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    if (ui && ui->m_AnnouncerManager) {
        ui->m_AnnouncerManager->AddRoundStartAnnouncer(0, GetGameMode(), team, false);
    }
    if (rules) {
        rules->ActiveObjective();
    }
}

// Switching to state 2 first restarts the clock with the room's round length; spawning and
// announcements follow.
void vx_RoundTime::OnStartActionPhase() {
    UpdateRoundState(2);
    vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    const Team team = manager ? manager->LocalPlayerTeam : Team::None;
    if (IsRoundMode() && rules) {
        rules->CheckVisibleEvent();
        if (rules->m_GameMode == GameMode::SND && rules->BombDefuse && IsMaster()) {
            rules->BombDefuse->SetDefuser();
        }
    }
    if (ui && ui->m_AnnouncerManager) {
        // Recon hears whether the objective was spotted during the preparation.
        const bool spotted = team == Team::Recon && rules && rules->IsTargetSpotted();
        ui->m_AnnouncerManager->AddRoundStartAnnouncer(1, GetGameMode(), team, spotted);
    }
    if (m_MatchRef && m_MatchRef->RoomSettings) {
        m_MatchRef->RoomSettings->GetAlivePlayer();
    }
    // Catches players who have no character yet, such as those who did not spawn during the
    // preparation.
    if (manager && !manager->OurPlayer) {
        manager->SpawnPlayer(false);
    }
}

// The end can come from the local clock as well as from a finish event, so isFinish lets only the
// first one score. It also holds the clock through ForceStopTime until ResetObjectiveRound clears
// it.
void vx_RoundTime::RPCObjectiveRound(Team winner, FinishReason reason) {
    if (isFinish) {
        return;
    }
    isFinish = true;
    CurrentState = 3;
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    if (reason == FinishReason::Eliminate && rules) {
        rules->ResetObjective(true);
    }
    if (ui) {
        ui->ShowRoundEndNotice(true, winner, reason, true);
    }
    if (rules) {
        // Must precede the comparison below, which decides on the finish music from the updated
        // scores.
        rules->IncreaseObjectiveWinner(winner);
        if (ui && (rules->Team_1_Score >= rules->MaxScore || rules->Team_2_Score >= rules->MaxScore)) {
            ui->PlayFinishMusic();
        }
    }
    // The state reads 0, not 3, while the result is shown.
    CurrentState = 0;
    StartCoroutine(RoundResultWait());
}

engine::Routine vx_RoundTime::RoundResultWait() {
    co_await engine::WaitForSeconds(5.f);
    // Started by name so that SyncData can stop it by the same name.
    StartCoroutine("RoundSequence");
}

engine::Routine vx_RoundTime::RoundSequence() {
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    vx_GameManager* manager = m_MatchRef ? m_MatchRef->m_Manager.Get() : nullptr;
    if (ui) {
        ui->DisablePlayerUI();
    }
    if (rules) {
        rules->ResetObjective(false);
    }
    if (manager) {
        manager->DestroyPlayer();
        manager->ResetSpawnCamera();
    }
    // A team has reached MaxScore, so the match ends instead of going on to another round.
    if (rules && (rules->Team_1_Score >= rules->MaxScore || rules->Team_2_Score >= rules->MaxScore)) {
        // EndMatch returns early while isFinish is set, and it still is from the end of the round.
        isFinish = false;
        OnFinishRound();
        co_return;
    }
    if (ui) {
        ui->ShowRoundEndNotice(false, Team::None, FinishReason::None, false);
    }
    if (manager) {
        manager->RegisterSideTeam();
    }
    if (IsMaster() && rules) {
        rules->SwapTeamScore();
        rules->SendRefreshTimeEvent(m_Reference);
    }
    if (ui && rules && manager) {
        // Each finished round adds one point to one side, so scores of 2 and 1 announce round 4.
        ui->ShowRoundNotifier(true, rules->Team_1_Score + rules->Team_2_Score + 1, manager->LocalPlayerTeam);
    }
    co_await engine::WaitForSeconds(4.f);
    ResetObjectiveRound();
}

// Only sends the event; isFinish is set later, in RPCObjectiveRound.
void vx_RoundTime::FinishObjectiveRound(Team winner, FinishReason reason) {
    if (!isFinish && m_MatchRef && m_MatchRef->RoomSettings) {
        m_MatchRef->RoomSettings->SendRoundFinishEvent(winner, reason);
    }
}

// Brings a client to a state received from outside. CurrentState is set before GetTime, which
// needs it for the duration, and the result sequence is stopped when the new state is no longer 3.
void vx_RoundTime::SyncData(float time, std::int32_t state, float startTime, std::int32_t location) {
    (void)time;  // the remaining time follows from the reference at the next tick
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    if (state != 3 && CurrentState == 3) {
        StopCoroutine("RoundSequence");
        if (ui) {
            ui->ShowRoundNotifier(false, 0, Team::None);
        }
    }
    CurrentState = state;
    m_Reference = startTime;
    Initialized = true;
    GetTime();
    SyncNextSpawnPoint(location);
    if (state == 3) {
        StartCoroutine("RoundSequence");
    } else if (state == 1 || state == 2) {
        // Spectating the running round comes with the spectator; until then the newcomer waits for the next round.
        if (m_MatchRef && m_MatchRef->RoomSettings) {
            m_MatchRef->RoomSettings->ActiveObjective();
        }
    }
    // State 0: GetTime has opened the spawn menu.
}

void vx_RoundTime::FinishRound() {
    if (!isFinish) {
        OnFinishRound();
    }
}

void vx_RoundTime::OnFinishRound() {
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    EndMatch(rules ? rules->GetWinnerName() : Team::None);
}

// The end event and the hidden crosshair come before the isFinish test, so they happen even when
// the round is already marked finished; the rest runs once. Setting roomClose keeps Tick from
// closing the room again.
void vx_RoundTime::EndMatch(Team winner) {
    if (!isConnected()) {
        return;
    }
    vx_EventHandler::OnRoundEndEvent();
    if (vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr; ui && ui->Crosshair) {
        ui->Crosshair->Show(false);
    }
    if (isFinish) {
        return;
    }
    isFinish = true;
    m_IsMatchFinish = true;
    roomClose = true;
    if (IsMaster()) {
        CloseRoom();
    }
    if (m_MatchRef && m_MatchRef->UIReferences) {
        m_MatchRef->UIReferences->SetCountDown(m_countdown);
    }
    InvokeRepeating("MatchCountDown", 1.f, 1.f);
    if (m_MatchRef && m_MatchRef->UIReferences) {
        m_MatchRef->UIReferences->SetFinalUI(winner);
    }
}

// Runs once a second after EndMatch. At zero it leaves the room, or loads the return level
// directly when there is no room to leave, then stops itself and restores the 60 s.
void vx_RoundTime::MatchCountDown() {
    --m_countdown;
    if (m_MatchRef && m_MatchRef->UIReferences) {
        m_MatchRef->UIReferences->SetCountDown(m_countdown);
    }
    if (m_countdown > 0) {
        return;
    }
    vx_UtilityHelper::LockCursor(false);
    relay::RelayClient* client = Client(GetWorld());
    if (client && client->IsConnected() && client->InRoom()) {
        client->LeaveRoom();
    } else {
        vx_UtilityHelper::LoadLevel(PropertiesKeys::OnDisconnectReturn);
    }
    CancelInvoke("MatchCountDown");
    m_countdown = 60;
}

// Master only. When a team is empty it starts a 30 s countdown, and it calls that off once both
// teams have players again. With bots active outside round modes an empty team is no reason to
// end.
void vx_RoundTime::OnCheckForceEnd() {
    if (!IsMaster() || !IsRoundStarted()) {
        return;
    }
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    auto cancel = [&] {
        m_ForceEndCounting = false;
        CancelInvoke("ForceEndCountDown");
        m_ForceCountdown = 30;
        if (ui) {
            ui->OnForceEndCountDown(false, m_ForceCountdown);
        }
    };
    vx_RoomSettings* rules = m_MatchRef ? m_MatchRef->RoomSettings.Get() : nullptr;
    if (rules && rules->BotsActive() && !IsRoundMode()) {
        if (m_ForceEndCounting) {
            cancel();
        }
        return;
    }
    const bool bothTeams = vx_GameManager::GetPlayerInDeltaCount() > 0 && vx_GameManager::GetPlayerInReconCount() > 0;
    if (bothTeams) {
        // ForceStopTime held the clock during the countdown while server time ran on, so keeping
        // the old reference would take those seconds off the round.
        if (m_ForceEndCounting) {
            cancel();
            // Every client restarts the current state from its full duration.
            ChangeState(CurrentState);
        }
        return;
    }
    // This is reached on repeated property updates, and without the test each would schedule
    // another countdown and make it run faster.
    if (!m_ForceEndCounting) {
        m_ForceEndCounting = true;
        InvokeRepeating("ForceEndCountDown", 1.f, 1.f);
        if (ui) {
            ui->OnForceEndCountDown(true, m_ForceCountdown);
        }
    }
}

void vx_RoundTime::ForceEndCountDown() {
    --m_ForceCountdown;
    vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr;
    if (ui) {
        ui->OnForceEndCountDown(true, m_ForceCountdown);
    }
    if (m_ForceCountdown > 0) {
        return;
    }
    // An empty Delta gives the win to Recon, even if Recon is empty too.
    const Team winner = vx_GameManager::GetPlayerInDeltaCount() == 0 ? Team::Recon : Team::Delta;
    if (ui) {
        ui->OnForceEndCountDown(false, m_ForceCountdown);
        ui->ShowRoundEndNotice(true, winner, FinishReason::Surrender, false);
    }
    if (!isFinish) {
        // The remaining team won, whatever the scores say.
        EndMatch(winner);
    }
    CancelInvoke("ForceEndCountDown");
    m_ForceCountdown = 30;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_RoundTime, "vx_RoundTime", 0);
