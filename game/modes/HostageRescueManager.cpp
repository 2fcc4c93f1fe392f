/*
 * Runs the hostage objective on a client: who is in reach, the timed hold, the state changes,
 * damage, sighting and the snapshot for a newcomer. A finished hold only sends the next state;
 * OnChangeState is where a state is applied, storing it on the hostage before the handler for it
 * updates carrier, animation, prompt and score. The hostage object keeps state, health and killer,
 * while this class keeps the carrier, the reach and the hold, so both sides have to change
 * together. Health running out leads first to Injured and, from there, to death and the end of the
 * round.
 */
#include "game/modes/HostageRescueManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/files/EnumNames.h"
#include "engine/net/MessageInfo.h"
#include "engine/net/NetworkViewComponent.h"
#include "game/core/CustomCulling.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_NetworkCallbacks.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/core/vx_SpawnPoint.h"
#include "game/hud/vx_Hud.h"
#include "game/modes/MatchAccess.h"
#include "game/modes/vx_Hostage.h"
#include "game/player/PlayerManager.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_TouchHelper.h"
#include "game/weapons/vx_GunManager.h"

namespace game {

namespace {
// The numbers themselves are passed to modes::Announce, so an entry has to keep its value when
// others are added.
enum Announce : std::int32_t {
    kSpottedByUs = 0,
    kSpottedByEnemy = 1,
    kPickedUp = 2,
    kInjured = 3,
    kRevived = 4,
    kDropped = 5,
};

std::string LocalLabel() {
    relay::RelayClient* client = vx_NetworkHelper::Client();
    const relay::Player* local = client ? client->LocalPlayer() : nullptr;
    return local ? PlayerProperties::NickNameAndRole(*local) : std::string();
}

// A hostage line of the kill feed, named by the local player.
void FeedLine(std::string_view format, const std::string& team) {
    // The format is only known at run time, so the compiler does not check it; it may use one
    // argument, the local label, and fmt throws on a malformed one.
    vx_EventHandler::KillEvent(fmt::format(fmt::runtime(format), LocalLabel()), "", "", team);
}

std::string LocalTeamName() {
    return std::string(engine::EnumToName(modes::LocalTeam()));
}

vx_GunManager* LocalGuns() {
    // Null when the local player has no object or that object has no controller yet, so callers
    // test it before each use.
    vx_PlayerSync* sync = modes::LocalPlayerSync();
    return sync && sync->Controller ? sync->Controller->GunManager() : nullptr;
}

// The player object registered under that nickname; null when there is none.
vx_PlayerSync* PlayerObjectOf(const std::string& nickname) {
    vx_GameManager* manager = modes::Manager();
    const vx_GameManager::AllOtherActors* actor = manager ? manager->GetActor(nickname) : nullptr;
    return actor && actor->m_Actor ? actor->m_Actor->m_PlayerSync.Get() : nullptr;
}
}  // namespace

void HostageRescueManager::Awake() {
    Reset();
}

void HostageRescueManager::OnEnable() {
    vx_TouchHelper::PressEvent() += Slot(&HostageRescueManager::OnInteract);
    vx_EventHandler::OnLocalPlayerDeath() += Slot(&HostageRescueManager::OnLocalDeath);
    vx_NetworkCallbacks::PlayerLeftRoom() += Slot(&HostageRescueManager::OnLeftRoom);
}

void HostageRescueManager::OnDisable() {
    vx_TouchHelper::PressEvent() -= Slot(&HostageRescueManager::OnInteract);
    vx_EventHandler::OnLocalPlayerDeath() -= Slot(&HostageRescueManager::OnLocalDeath);
    vx_NetworkCallbacks::PlayerLeftRoom() -= Slot(&HostageRescueManager::OnLeftRoom);
}

HostageState HostageRescueManager::State() const {
    // Without a hostage the state reads as Dropped, which lets the prompt and permission checks
    // run without a null test of their own.
    return m_Hostage ? m_Hostage->m_Status : HostageState::Dropped;
}

std::string HostageRescueManager::PromptText() const {
    switch (State()) {
        case HostageState::Injured:
            return std::string(vx_GameTexts::ReviveHostage);
        case HostageState::PickUp:
            return std::string(vx_GameTexts::DropHostage);
        default:
            return fmt::format(fmt::runtime(vx_GameTexts::PickUpPrefix), "Hostage");
    }
}

bool HostageRescueManager::MayInteract() const {
    // Recon may hold in any state, while Delta may only revive: with the hostage Dropped a Delta
    // player gets false, with it Injured true.
    const Team local = modes::LocalTeam();
    return local == Team::Recon || (local == Team::Delta && State() == HostageState::Injured);
}

// ---- the match core's calls ----

engine::GameObject* HostageRescueManager::ObjectiveObject() {
    return m_Hostage ? &m_Hostage->GetGameObject() : nullptr;
}

void HostageRescueManager::InitTarget(std::int32_t location) {
    vx_GameManager* manager = modes::Manager();
    // The location is an index into the Delta spawn places; one out of range, or a place without a
    // hostage point, leaves the hostage where it is.
    if (!manager || !m_Hostage || location < 0 ||
        location >= static_cast<std::int32_t>(manager->DeltaSpawnPoint.size())) {
        return;
    }
    const vx_SpawnLocation* place = manager->DeltaSpawnPoint[static_cast<std::size_t>(location)].Get();
    if (place && place->HostagePoint) {
        m_Hostage->GetTransform().SetPositionAndRotation(place->HostagePoint->Position(),
                                                         place->HostagePoint->Rotation());
        m_Hostage->lastPosition = place->HostagePoint->Position();
    }
}

void HostageRescueManager::ShowDefenderMarkers() {
    if (m_Hostage && m_Hostage->m_Icon) {
        m_Hostage->m_Icon->Show();
    }
}

void HostageRescueManager::CheckVisibleOnStart() {
    // The bonus depends on the same flag that a local sighting, a received one and the snapshot
    // all set.
    if (!IsVisibleSent) {
        modes::Score("Hidden Objective", 25);
    }
}

void HostageRescueManager::SyncData(const relay::Player& target) {
    // The values go in the order in which SyncMatchData takes them. Health is cut to a whole
    // number, so 62.7 is sent as 62.
    if (vx_RoomSettings* rules = modes::Rules(); rules && m_Hostage) {
        rules->SendHRData(target, CarrierActorNumber, IsVisibleSent, State(),
                          static_cast<std::int32_t>(m_Hostage->HostageHealth), m_Hostage->m_Killer);
    }
}

void HostageRescueManager::Stop() {
    if (m_Hostage) {
        m_Hostage->Stop();
    }
    // Lets the next zero-health report send an injury again.
    m_InjurySent = false;
    if (IsInteracting) {
        CancelHold(false);
    }
}

void HostageRescueManager::Reset() {
    // Comes before the hostage is reset, because CancelHold reads the hostage's state to decide
    // whether the weapon has to come back.
    Stop();
    ClearCarrier();
    LastCarrier = -1;
    IsInTrigger = false;
    IsVisibleSent = false;
    ActiveTimer = 0;
    if (m_Hostage) {
        m_Hostage->Reset();
        if (m_Hostage->m_Icon) {
            m_Hostage->m_Icon->Hide();
        }
    }
    modes::Prompt(false, "");
}

void HostageRescueManager::ClearCarrier() {
    // Object and actor number are cleared as a pair, since the death and leave handlers go by the
    // number alone. LastCarrier is left as it was.
    m_Carrier = nullptr;
    CarrierActorNumber = -1;
}

// ---- reach and holds ----

void HostageRescueManager::OnEnterZone(bool enter) {
    // While the hostage is carried, OnPickup decides who counts as in reach. A trigger exit let
    // through here would clear the carrier's IsInTrigger, and OnInteract would then refuse the
    // hold that drops the hostage.
    if (State() == HostageState::PickUp) {
        return;
    }
    IsInTrigger = enter;
    if (!enter) {
        if (IsInteracting) {
            CancelHold(false);
        }
        modes::Prompt(false, "");
        return;
    }
    // The reach is already stored at this point, so a player who enters while someone else is
    // holding can still get the prompt from OnSyncInteractState once that hold ends.
    if ((m_Hostage && m_Hostage->IsBusy) || !MayInteract()) {
        return;
    }
    modes::Prompt(true, PromptText());
    if (m_Hostage) {
        // OnInteract accepts a press only while the hostage is the last trigger.
        modes::SetLastTrigger(&m_Hostage->GetGameObject());
    }
}

void HostageRescueManager::OnSyncInteractState(bool interacting, const relay::Player& sender) {
    if (m_Hostage) {
        // Stored even for a player out of reach, because OnEnterZone and OnInteract read it later.
        m_Hostage->IsBusy = interacting;
    }
    if (!IsInTrigger) {
        return;
    }
    // The holder's own message does not touch the holder's prompt.
    if (modes::IsLocal(sender)) {
        return;
    }
    if (MayInteract()) {
        modes::Prompt(!interacting, PromptText());
    }
}

void HostageRescueManager::OnInteract(bool pressing) {
    if (!IsInTrigger || !m_Hostage) {
        return;
    }
    if (pressing) {
        // IsInteracting is set before the coroutine starts, so a repeated press cannot start a
        // second hold. The coroutine is started by name because CancelHold stops it by that same
        // name.
        if (!IsInteracting && modes::IsLastTrigger(m_Hostage->GetGameObject()) && !m_Hostage->IsBusy && MayInteract()) {
            IsInteracting = true;
            StartCoroutine("InteractHostage");
        }
    } else if (IsInteracting) {
        CancelHold(false);
    }
}

engine::Routine HostageRescueManager::InteractHostage() {
    ActiveTimer = 0;
    IsInteracting = true;
    vx_RoomSettings* rules = modes::Rules();
    if (rules) {
        rules->SendHostageStateEvent(true);
    }
    // Read once at the start, so that the hold time, the revive pose and the return of the weapon
    // at the end all agree.
    const bool injured = State() == HostageState::Injured;
    const float holdTime = injured ? HostageReviveTime : static_cast<float>(HostagePickUpTime);
    modes::ShowActionBar(holdTime);
    if (injured) {
        if (vx_GunManager* guns = LocalGuns()) {
            guns->PlayReviveAnim();
        }
    }
    // The wait comes before the addition, so the frame of the press is not counted. The bar gets
    // elapsed seconds, not a fraction: halfway through a 4-second hold it receives 2.
    while (ActiveTimer < holdTime) {
        co_await engine::NextFrame{};
        ActiveTimer += engine::Time::DeltaTime();
        modes::SetActionBar(ActiveTimer);
    }
    if (injured) {
        ReturnWeapon();
    }
    // Clears IsInteracting before the new status is sent, so OnChangeState does not take this
    // finished hold for one to cancel.
    DisableInteractUI();
    // A hold on a carried hostage drops it, on an injured one revives it, and otherwise picks it
    // up.
    HostageState next = HostageState::PickUp;
    if (State() == HostageState::PickUp) {
        next = HostageState::Dropped;
    } else if (State() == HostageState::Injured) {
        next = HostageState::Revived;
    }
    if (rules) {
        rules->SendHostageStatus(next);
    }
}

void HostageRescueManager::DisableInteractUI() {
    // Shared by a finished and a cancelled hold; the message sent here is what clears IsBusy again
    // through OnSyncInteractState.
    IsInteracting = false;
    if (vx_RoomSettings* rules = modes::Rules()) {
        rules->SendHostageStateEvent(false);
    }
    modes::HideActionBar();
}

void HostageRescueManager::ReturnWeapon() {
    if (vx_GunManager* guns = LocalGuns()) {
        guns->OnReturnWeapon();
    }
}

void HostageRescueManager::CancelHold(bool revived) {
    StopCoroutine("InteractHostage");
    DisableInteractUI();
    // When somebody else's revive ends the hold, the state is already Revived, so it no longer
    // shows that the weapon was put away; the flag says so instead.
    if (State() == HostageState::Injured || revived) {
        ReturnWeapon();
    }
}

// ---- states ----

void HostageRescueManager::OnChangeState(HostageState state, const relay::Player& sender,
                                         const relay::Player* injurer) {
    if (!m_Hostage) {
        return;
    }
    // Stored before the handlers run, because PromptText and MayInteract read it: after a pickup
    // the carrier has to see the drop text, not the pick-up one.
    m_Hostage->m_Status = state;
    switch (state) {
        case HostageState::PickUp:
            OnPickup(sender);
            break;
        case HostageState::Dropped:
            OnDrop(sender);
            break;
        case HostageState::Injured:
            // The sender counts as the injurer only when no injurer was named.
            OnInjured(injurer ? *injurer : sender);
            break;
        case HostageState::Revived:
            OnRevived(sender);
            break;
        // Only the status is stored here; OnDeath does the rest, including the end of the round.
        case HostageState::Dead:
            break;
    }
    // A change while the local player holds ends the hold (a revive by someone else ends the revive pose).
    if (IsInteracting) {
        CancelHold(state == HostageState::Revived);
    }
}

void HostageRescueManager::OnPickup(const relay::Player& actor) {
    vx_PlayerSync* carrier = PlayerObjectOf(actor.nickname);
    if (!carrier) {
        return;
    }
    m_Carrier = carrier;
    CarrierActorNumber = actor.actorNumber;
    LastCarrier = actor.actorNumber;
    m_Hostage->SetAnimState(1);
    modes::Announce(GameMode::HR, kPickedUp);
    if (modes::IsLocal(actor)) {
        modes::Score(std::string(vx_GameTexts::HostageGrab), 15);
        FeedLine(vx_GameTexts::HostagePicked, "Recon");
        // Set by hand, since OnEnterZone ignores the trigger while the hostage is carried and the
        // carrier needs the reach to drop it.
        IsInTrigger = true;
        modes::Prompt(true, PromptText());
    } else if (IsInTrigger) {
        // The hostage leaves with its carrier, so everyone else loses the reach and the prompt
        // here.
        IsInTrigger = false;
        modes::Prompt(false, "");
    }
}

void HostageRescueManager::OnDrop(const relay::Player& actor) {
    ClearCarrier();
    modes::Announce(GameMode::HR, kDropped);
    m_Hostage->SetAnimState(0);
    // Only the client of the player who dropped it goes on, so one client rather than each of them
    // finishes the round and posts the feed line.
    if (!modes::IsLocal(actor)) {
        return;
    }
    vx_RoomSettings* rules = modes::Rules();
    // A drop in the outside area is the rescue and wins the round for Recon.
    if (rules && rules->IsPlayerInOutSide()) {
        if (vx_RoundTime* clock = modes::Clock()) {
            clock->FinishObjectiveRound(Team::Recon, FinishReason::HostageRescue);
        }
    }
    if (PlayerProperties::GetPlayerTeam(actor) == Team::Recon) {
        FeedLine(vx_GameTexts::HostageDropped, "Recon");
        modes::Prompt(true, PromptText());
    }
}

void HostageRescueManager::OnInjured(const relay::Player& injurer) {
    ClearCarrier();
    // The injury has arrived, so the guard set in OnZeroHealth is released.
    m_InjurySent = false;
    m_Hostage->m_Status = HostageState::Injured;
    m_Hostage->m_Killer = injurer.nickname;
    // The injured hostage starts again from full health, and running out a second time is what
    // makes OnZeroHealth report its death.
    m_Hostage->HostageHealth = vx_Hostage::kFullHealth;
    m_Hostage->SetAnimState(2);
    m_Hostage->StartBleeding();
    modes::Announce(GameMode::HR, kInjured);
    if (modes::IsLocal(injurer)) {
        FeedLine(vx_GameTexts::HostageInjured, LocalTeamName());
        if (IsInTrigger) {
            modes::Prompt(true, PromptText());
        }
    }
}

void HostageRescueManager::OnRevived(const relay::Player& actor) {
    ClearCarrier();
    m_Hostage->m_Status = HostageState::Revived;
    m_Hostage->HostageHealth = 50;
    // The old injurer is forgotten, so that name is not carried into the next injury.
    m_Hostage->m_Killer.clear();
    m_Hostage->SetAnimState(0);
    m_Hostage->StopBleeding();
    modes::Announce(GameMode::HR, kRevived);
    if (modes::IsLocal(actor)) {
        FeedLine(vx_GameTexts::HostageRevived, LocalTeamName());
        // A Recon reviver can go straight on to pick the hostage up; a Delta reviver has nothing
        // left to do, so the prompt goes.
        modes::Prompt(modes::LocalTeam() == Team::Recon, PromptText());
    }
}

// ---- damage and death ----

void HostageRescueManager::OnApplyDamage(float damage) {
    if (m_View) {
        // Sent as a whole number with the fraction cut off, so 34.9 becomes 34. The hit is applied
        // in ApplyDamage, not here.
        m_View->RPC("ApplyDamage", relay::RpcTarget::All, static_cast<std::int32_t>(damage));
    }
}

void HostageRescueManager::ApplyDamage(std::int32_t damage, const engine::net::MessageInfo& info) {
    const relay::Player* from = info.Sender();
    // Values from 0 up to and including kMaxDamage pass. A hit without a known sender is dropped,
    // because the nickname goes along with the damage.
    if (!from || !m_Hostage || damage < 0 || damage > kMaxDamage) {
        return;
    }
    m_Hostage->ApplyDamage(static_cast<float>(damage), from->nickname);
}

void HostageRescueManager::OnZeroHealth() {
    vx_RoomSettings* rules = modes::Rules();
    if (!rules || !m_Hostage) {
        return;
    }
    // Second time at zero: the status turns Dead at once, so further reports stop at the test
    // below instead of sending another death.
    if (State() == HostageState::Injured) {
        m_Hostage->m_Status = HostageState::Dead;
        m_Hostage->SetAnimState(3);
        m_Hostage->StopBleeding();
        rules->SendHostageDeath(m_Hostage->m_Killer);
        return;
    }
    // Until OnInjured or Stop clears the flag, more hits at zero health do not send the injury
    // again.
    if (State() == HostageState::Dead || m_InjurySent) {
        return;
    }
    // Whoever brought it down is named as the injurer; the master stands in for one who is gone.
    m_InjurySent = true;
    relay::RelayClient* client = Client(GetWorld());
    const relay::Player* injurer = modes::PlayerByName(m_Hostage->m_Killer);
    if (!injurer && client) {
        injurer = client->LocalPlayer();
    }
    rules->SendHostageStatus(HostageState::Injured, injurer);
}

void HostageRescueManager::OnDeath(const std::string& killer) {
    if (!m_Hostage) {
        return;
    }
    m_Hostage->m_Status = HostageState::Dead;
    m_Hostage->StopBleeding();
    ClearCarrier();
    m_Hostage->SetAnimState(3);
    const relay::Player* player = modes::PlayerByName(killer);
    const Team killerTeam = player ? PlayerProperties::GetPlayerTeam(*player) : Team::None;
    if (vx_RoundTime* clock = modes::Clock()) {
        // The round goes to the side opposite the killer: a Delta killer gives it to Recon, a
        // Recon killer to Delta. A killer who can no longer be found counts as Team::None, which
        // also gives it to Delta.
        clock->RPCObjectiveRound(killerTeam == Team::Delta ? Team::Recon : Team::Delta, FinishReason::HostageKilled);
    }
    if (killer == LocalName()) {
        modes::Score(std::string(vx_GameTexts::HostageKill), -50);
        FeedLine(vx_GameTexts::HostageKilled, LocalTeamName());
    }
}

// ---- losing the carrier ----

void HostageRescueManager::OnLocalDeath() {
    // The value -1 means nobody carries, so it is ruled out before the comparison. A dying carrier
    // only sends the drop; OnChangeState then clears the carrier and ends any hold.
    if (CarrierActorNumber != -1 && CarrierActorNumber == modes::LocalActor()) {
        if (vx_RoomSettings* rules = modes::Rules()) {
            rules->SendHostageStatus(HostageState::Dropped);
        }
    } else if (IsInTrigger && IsInteracting) {
        CancelHold(false);
    }
}

void HostageRescueManager::OnLeftRoom(const relay::Player& player) {
    if (player.actorNumber == CarrierActorNumber) {
        // The carrier is gone: the hostage stays where it stands, on every client.
        ClearCarrier();
        if (m_Hostage) {
            m_Hostage->m_Status = HostageState::Dropped;
            m_Hostage->SetAnimState(0);
        }
        if (IsInTrigger && MayInteract()) {
            modes::Prompt(true, PromptText());
        }
        return;
    }
    if (CarrierActorNumber != -1 && CarrierActorNumber == modes::LocalActor()) {
        if (vx_RoomSettings* rules = modes::Rules()) {
            rules->SendHostageStatus(HostageState::Dropped);
        }
    }
}

// ---- sighting and snapshot ----

void HostageRescueManager::OnTargetVisible() {
    // Delta players report no sighting. For others the flag is set before sending, so a client
    // reports at most once until Reset or a snapshot clears it.
    if (IsVisibleSent || modes::LocalTeam() == Team::Delta) {
        return;
    }
    IsVisibleSent = true;
    if (vx_RoomSettings* rules = modes::Rules()) {
        rules->SendHostageVisibleEvent();
    }
}

void HostageRescueManager::OnTargetSighted(const relay::Player& sender) {
    // Also set for those who only receive the sighting, which keeps them from reporting it again.
    IsVisibleSent = true;
    if (PlayerProperties::GetPlayerTeam(sender) == modes::LocalTeam()) {
        // The spotter gets 25 points and each teammate 15; the other team gets only the
        // announcement.
        modes::Score(std::string(vx_GameTexts::TargetSight), modes::IsLocal(sender) ? 25 : 15);
        modes::Announce(GameMode::HR, kSpottedByUs);
    } else {
        modes::Announce(GameMode::HR, kSpottedByEnemy);
    }
    ShowDefenderMarkers();
}

void HostageRescueManager::SyncMatchData(std::int32_t carrier, bool visible, HostageState state, std::int32_t health,
                                         const std::string& killer) {
    CarrierActorNumber = carrier;
    // A snapshot without a carrier leaves the last known one in place.
    if (carrier != -1) {
        LastCarrier = carrier;
    }
    IsVisibleSent = visible;
    if (!m_Hostage) {
        return;
    }
    // The fields are written directly instead of through OnChangeState, so a newcomer gets no
    // announcement, score or feed line for something that happened earlier.
    m_Hostage->m_Status = state;
    m_Hostage->HostageHealth = static_cast<float>(health);
    m_Hostage->m_Killer = killer;
    if (const relay::Player* player = carrier > 0 ? modes::PlayerByActor(carrier) : nullptr) {
        m_Carrier = PlayerObjectOf(player->nickname);
    }
    // The marker is held back only from Recon while the hostage is unsighted; Delta sees it either
    // way, and after a sighting so does Recon.
    if (!(modes::LocalTeam() == Team::Recon && !visible)) {
        ShowDefenderMarkers();
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::HostageRescueManager, "HostageRescueManager", 0);
