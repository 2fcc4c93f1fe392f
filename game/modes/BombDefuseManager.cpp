/*
 * Runs the bomb mode on a client: who carries the defuser, where it lies, which site is armed, the
 * plant and defuse holds, the countdown and its panel. Local input, touches and finished holds
 * send events through the room settings, and separate handlers apply the results to the state and
 * the HUD. CarrierActorNumber, IsBombActive and m_ActiveBombID decide what is possible: carrying
 * and planting before the bomb is active, defusing after. The master client also hands out the
 * defuser and sends the end of a countdown that reached zero. Reset puts the whole round state
 * back to its start.
 */
#include "game/modes/BombDefuseManager.h"

#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tools/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_GameTexts.h"
#include "game/core/vx_NetworkCallbacks.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/core/vx_SpawnPoint.h"
#include "game/hud/vx_Hud.h"
#include "game/hud/vx_UIReferences.h"
#include "game/modes/MatchAccess.h"
#include "game/modes/vx_BombDefuse.h"
#include "game/player/vx_TouchHelper.h"

namespace game {

namespace {
constexpr std::int32_t kDropDefuserSlot = 8;
constexpr float kDropRayLength = 5;
constexpr float kDropperLockSeconds = 1;

enum Announce : std::int32_t {
    kSite0SpottedByUs = 0,
    kSite0SpottedByEnemy = 2,
    kPlantedByUs = 4,
    kPlantedByEnemy = 5,
    kDropped = 6,
    kCarrierChosen = 7,
};

void ShowObject(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) {
        object->SetActive(on);
    }
}
}  // namespace

// Lookups by id go through here, so an id out of range and an empty list entry both come back as
// null and callers need one check.
vx_BombDefuse* BombDefuseManager::Site(std::int32_t site) const {
    return site >= 0 && site < SiteCount() ? AllBomb[static_cast<std::size_t>(site)].Get() : nullptr;
}

bool BombDefuseManager::IsLocalCarrier() const {
    // -1 stands for no carrier. It is ruled out first, so a local actor number of -1 could not
    // pass for the carrier.
    return CarrierActorNumber != -1 && CarrierActorNumber == modes::LocalActor();
}

std::string BombDefuseManager::BombTimerText(std::int32_t seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 100, seconds % 100);
    return text;
}

void BombDefuseManager::Awake() {
    Reset();
}

void BombDefuseManager::OnEnable() {
    // These events outlive the component's enabled time: each handler added here needs its removal
    // in OnDisable, or it would go on being called while the manager is off.
    vx_TouchHelper::PressEvent() += Slot(&BombDefuseManager::OnInteractE);
    vx_TouchHelper::OnClickGadgetBar() += Slot(&BombDefuseManager::OnClickDefuser);
    vx_EventHandler::OnLocalPlayerDeath() += Slot(&BombDefuseManager::OnLocalPlayerDeath);
    vx_EventHandler::OnLocalPlayerSpawn() += Slot(&BombDefuseManager::OnLocalPlayerSpawn);
    vx_NetworkCallbacks::PlayerLeftRoom() += Slot(&BombDefuseManager::OnPlayerLeft);
    vx_NetworkCallbacks::MasterClientUpdate() += Slot(&BombDefuseManager::OnMasterClientSwitched);
}

void BombDefuseManager::OnDisable() {
    vx_TouchHelper::PressEvent() -= Slot(&BombDefuseManager::OnInteractE);
    vx_TouchHelper::OnClickGadgetBar() -= Slot(&BombDefuseManager::OnClickDefuser);
    vx_EventHandler::OnLocalPlayerDeath() -= Slot(&BombDefuseManager::OnLocalPlayerDeath);
    vx_EventHandler::OnLocalPlayerSpawn() -= Slot(&BombDefuseManager::OnLocalPlayerSpawn);
    vx_NetworkCallbacks::PlayerLeftRoom() -= Slot(&BombDefuseManager::OnPlayerLeft);
    vx_NetworkCallbacks::MasterClientUpdate() -= Slot(&BombDefuseManager::OnMasterClientSwitched);
}

void BombDefuseManager::Update() {
    // Where the local player was last: a death drops the device there once its object is gone.
    if (engine::GameObject* player = modes::LocalPlayerObject()) {
        m_LastLocalPosition = player->GetTransform().Position();
        m_HasLastLocalPosition = true;
    }
}

// ---- the match core's calls ----

void BombDefuseManager::InitTarget(std::int32_t location) {
    vx_GameManager* manager = modes::Manager();
    if (!manager) {
        return;
    }
    // The group is the common parent of a location's anchors, found through the first one. A
    // location without anchors, with an empty first entry or with an anchor that has no parent
    // yields null and is skipped.
    auto group = [](const vx_SpawnLocation* place) -> engine::GameObject* {
        if (!place || place->BombPosition.empty() || !place->BombPosition.front()) {
            return nullptr;
        }
        engine::Transform* parent = place->BombPosition.front()->Parent();
        return parent ? &parent->GetGameObject() : nullptr;
    };
    // Every group goes off before the chosen one goes on, so a change of location leaves no old
    // anchors active. With an invalid location they all stay off and the sites keep their places.
    for (const auto& place : manager->DeltaSpawnPoint) {
        if (engine::GameObject* anchors = group(place.Get())) {
            anchors->SetActive(false);
        }
    }
    if (location < 0 || location >= static_cast<std::int32_t>(manager->DeltaSpawnPoint.size())) {
        return;
    }
    const vx_SpawnLocation* place = manager->DeltaSpawnPoint[static_cast<std::size_t>(location)].Get();
    if (!place) {
        return;
    }
    // Sites and anchors are paired by index; a site with no anchor of its own index stays where it
    // is.
    for (std::int32_t i = 0; i < SiteCount(); ++i) {
        vx_BombDefuse* site = Site(i);
        if (site && static_cast<std::size_t>(i) < place->BombPosition.size() && place->BombPosition[i]) {
            const engine::Transform& anchor = *place->BombPosition[static_cast<std::size_t>(i)];
            site->GetTransform().SetPositionAndRotation(anchor.Position(), anchor.Rotation());
        }
    }
    if (engine::GameObject* anchors = group(place)) {
        anchors->SetActive(true);
    }
}

void BombDefuseManager::ActiveHUD() {
    // Only Delta gets the markers of all sites here. For Recon, SyncMatchData shows just those of
    // the sites already spotted.
    if (modes::LocalTeam() != Team::Delta) {
        return;
    }
    for (const auto& site : AllBomb) {
        if (site && site->m_HUD) {
            site->m_HUD->Show();
        }
    }
}

void BombDefuseManager::CheckVisibleOnStart() {
    if (modes::LocalTeam() != Team::Delta) {
        return;
    }
    // The award is made per site: two sites still unseen give two scores of 25, one unseen site
    // gives one.
    for (const auto& site : AllBomb) {
        if (site && !site->IsVisibleSent) {
            modes::Score("Hidden Objective", 25);
        }
    }
}

bool BombDefuseManager::IsTargetSpotted() const {
    for (const auto& site : AllBomb) {
        if (site && site->IsVisibleSent) {
            return true;
        }
    }
    return false;
}

// The sending half of the snapshot that SyncMatchData applies: both carry the same values in the
// same order, with sighting flags for sites 0 and 1 only. A missing site is sent as not spotted.
void BombDefuseManager::SyncData(const relay::Player& target) {
    vx_RoomSettings* rules = modes::Rules();
    if (!rules) {
        return;
    }
    const vx_BombDefuse* site0 = Site(0);
    const vx_BombDefuse* site1 = Site(1);
    rules->SendBombDefuseData(target, IsBombActive, m_ActiveBombID, BombTimer, site0 && site0->IsVisibleSent,
                              site1 && site1->IsVisibleSent, CarrierActorNumber);
}

void BombDefuseManager::SetDefuser() {
    // No player is left out of the draw, since -1 is the number used for nobody.
    HandOutDefuser(-1);
}

void BombDefuseManager::HandOutDefuser(std::int32_t except) {
    vx_RoomSettings* rules = modes::Rules();
    // The draw is random, so it is made by the master alone; clients drawing for themselves would
    // name different carriers.
    if (!rules || !modes::IsMasterClient()) {
        return;
    }
    std::vector<const relay::Player*> recon;
    for (const relay::Player* player : vx_GameManager::ReconPlayers()) {
        if (player->actorNumber != except) {
            recon.push_back(player);
        }
    }
    // The upper bound of the integer range is exclusive: three candidates give the indexes 0 to 2.
    // With no candidate the event goes out with a null player, which OnSelectDefuser reads as no
    // carrier.
    const relay::Player* chosen =
        recon.empty() ? nullptr
                      : recon[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(recon.size())))];
    rules->SendDefuserEvent(chosen);
}

void BombDefuseManager::Stop() {
    // The countdown and the holds are stopped by the same names they were started with, so a
    // renamed method must be changed in each of these strings too.
    CancelInvoke("BombActiveCountDown");
    StopCoroutine("DoPlant");
    StopCoroutine("DoDefuse");
    // m_ActiveBombID is also 0 when nothing is armed, so the index alone does not tell;
    // IsBombActive has to be asked as well.
    if (vx_BombDefuse* armed = Site(m_ActiveBombID); armed && IsBombActive) {
        ShowObject(armed->BombObject, false);
    }
}

void BombDefuseManager::Reset() {
    // Has to come before the fields are cleared: Stop reads m_ActiveBombID and IsBombActive to
    // find the bomb object it hides.
    Stop();
    for (const auto& site : AllBomb) {
        if (site) {
            site->Reset();
        }
    }
    ShowObject(Defuser, false);
    modes::Prompt(false, "");
    ShowBombPanel(false);
    // Asked before the flag is cleared below, so the action bar is hidden only if a hold of this
    // manager was using it.
    if (IsInteracting) {
        modes::HideActionBar();
    }
    isLocalInZone = false;
    IsInteracting = false;
    m_ActiveBombID = 0;
    LocalZone = 0;
    CarrierActorNumber = -1;
    IsBombActive = false;
    // Refilled before the panel is updated, so the bar and the text show the full time.
    BombTimer = DetonationTime;
    UpdateBombPanel();
    if (Defuser_Icon) {
        Defuser_Icon->Hide();
    }
    if (m_DefuserCol) {
        m_DefuserCol->SetEnabled(true);
    }
    // The collider is on again already, so a re-enable still pending from a drop has nothing left
    // to do.
    CancelInvoke("EnableDefuserCollider");
    ActiveTimer = 0;
    m_LocalCarriedUntilPlant = false;
    if (vx_UIReferences* ui = modes::UI()) {
        ShowObject(ui->DefuserIcon, false);
    }
}

// ---- carrier and device ----

void BombDefuseManager::OnSelectDefuser(const relay::Player* player) {
    // The device is now held by a player or by nobody, so the one lying in the world and its icon
    // go. The collider is switched on again for the next drop, as an earlier one may have left it
    // off.
    ShowObject(Defuser, false);
    if (m_DefuserCol) {
        m_DefuserCol->SetEnabled(true);
    }
    if (Defuser_Icon) {
        Defuser_Icon->Hide();
    }
    CarrierActorNumber = player ? player->actorNumber : -1;
    if (modes::LocalTeam() == Team::Recon) {
        modes::Announce(GameMode::SND, kCarrierChosen);
    }
    // IsLocalCarrier compares with the number stored just above, so this test must follow the
    // assignment.
    if (vx_UIReferences* ui = modes::UI(); ui && IsLocalCarrier()) {
        ShowObject(ui->DefuserIcon, true);
    }
}

void BombDefuseManager::OnLocalPlayerSpawn() {
    // Shows the icon again on each spawn as long as this player is the carrier, which covers a
    // carrier chosen before the spawn.
    if (vx_UIReferences* ui = modes::UI(); ui && IsLocalCarrier()) {
        ShowObject(ui->DefuserIcon, true);
    }
}

void BombDefuseManager::OnClickDefuser(std::int32_t slot) {
    if (slot == kDropDefuserSlot && IsLocalCarrier()) {
        OnLocalDropDefuser();
    }
}

void BombDefuseManager::OnLocalPlayerDeath() {
    if (!IsLocalCarrier()) {
        return;
    }
    if (isLocalInZone) {
        modes::Prompt(false, "");
    }
    OnLocalDropDefuser();
}

void BombDefuseManager::OnLocalDropDefuser() {
    // A running hold is ended first; otherwise the plant could still finish after the device has
    // left the player's hands.
    if (IsInteracting) {
        CancelHold();
    }
    GetDropPosition();
    // Only the event is sent here. The carrier number, the icon and the device in the world change
    // in OnDropDefuser.
    if (vx_RoomSettings* rules = modes::Rules()) {
        rules->SendDefuserDropEvent(dropPosition, dropRotation);
    }
}

void BombDefuseManager::GetDropPosition() {
    engine::GameObject* player = modes::LocalPlayerObject();
    // The position comes from the player object, then from the last one Update recorded, and from
    // the origin if there has been neither. The second case serves a death, when the object may be
    // gone.
    dropPosition = player ? player->GetTransform().Position()
                          : (m_HasLastLocalPosition ? m_LastLocalPosition : engine::Vector3::zero);
    dropRotation = engine::Quaternion::identity;
    const vx_RoomMenu* menu = modes::Hub() ? modes::Hub()->RoomMenu.Get() : nullptr;
    engine::RaycastHit hit;
    // Looks for the ground up to 5 units below. Triggers are ignored, so a zone volume cannot stop
    // the ray in mid-air. Without a hit, the position stays as it is and the rotation stays
    // identity.
    if (menu && engine::Physics::Raycast(dropPosition, engine::Vector3::down, hit, kDropRayLength,
                                         menu->EnvironmentMask, engine::QueryTriggerInteraction::Ignore)) {
        dropPosition = hit.point;
        dropRotation = engine::Quaternion::LookRotation(hit.normal, engine::Vector3::up);
    }
}

void BombDefuseManager::PlaceDefuser(engine::Vector3 position, engine::Quaternion rotation) {
    if (Defuser) {
        Defuser->GetTransform().SetPositionAndRotation(position, rotation);
    }
}

void BombDefuseManager::OnDropDefuser(engine::Vector3 position, engine::Quaternion rotation) {
    const bool recon = modes::LocalTeam() == Team::Recon;
    if (recon) {
        modes::Announce(GameMode::SND, kDropped);
    }
    if (IsLocalCarrier()) {
        if (vx_UIReferences* ui = modes::UI()) {
            ShowObject(ui->DefuserIcon, false);
        }
        if (isLocalInZone) {
            modes::Prompt(false, "");
        }
        // The dropper does not take it up again at once.
        if (m_DefuserCol) {
            m_DefuserCol->SetEnabled(false);
        }
        // A re-enable left from an earlier drop would end this lock early: after drops at 0 s and
        // 0.6 s the collider would come back at 1.0 s instead of 1.6 s.
        CancelInvoke("EnableDefuserCollider");
        Invoke("EnableDefuserCollider", kDropperLockSeconds);
    }
    PlaceDefuser(position, rotation);
    ShowObject(Defuser, true);
    if (recon && Defuser_Icon) {
        Defuser_Icon->Show();
    }
    // Cleared last, because the IsLocalCarrier test above must still recognise the dropper.
    CarrierActorNumber = -1;
}

void BombDefuseManager::EnableDefuserCollider() {
    if (m_DefuserCol) {
        m_DefuserCol->SetEnabled(true);
    }
}

void BombDefuseManager::OnTouchDefuser() {
    const Team local = modes::LocalTeam();
    // The device has two uses. Before the plant, a Recon player who touches it takes it up if
    // nobody carries it; once the bomb is active, touching it counts for Delta as entering the
    // armed site's zone.
    if (!IsBombActive) {
        if (local == Team::Recon && CarrierActorNumber == -1) {
            relay::RelayClient* client = Client(GetWorld());
            vx_RoomSettings* rules = modes::Rules();
            if (client && rules && client->LocalPlayer()) {
                // Taking it up uses the same event as the master's draw, so the carrier changes in
                // one place, OnSelectDefuser.
                rules->SendDefuserEvent(client->LocalPlayer());
            }
        }
        return;
    }
    if (local == Team::Delta && Site(m_ActiveBombID)) {
        // OnInteractE accepts a press only if the last trigger is the site's object, so the site
        // is recorded here and not the device that was touched.
        modes::SetLastTrigger(&Site(m_ActiveBombID)->GetGameObject());
        OnEnterInZone(true, m_ActiveBombID);
    }
}

void BombDefuseManager::OnLeaveDefuser() {
    if (IsBombActive && isLocalInZone && LocalZone == m_ActiveBombID && modes::LocalTeam() == Team::Delta) {
        // The mirror of OnTouchDefuser: leaving the device counts as leaving the zone, which
        // cancels a running defuse and closes the prompt.
        modes::SetLastTrigger(nullptr);
        OnEnterInZone(false, m_ActiveBombID);
    }
}

void BombDefuseManager::OnPlayerLeft(const relay::Player& player) {
    // A player who leaves during a hold can no longer send its end. Without this the site would
    // stay busy and OnInteractE would refuse everyone there.
    for (const auto& site : AllBomb) {
        if (site && site->isBusy && site->m_BusyActor == player.actorNumber) {
            site->isBusy = false;
            site->m_BusyActor = -1;
        }
    }
    if (player.actorNumber == CarrierActorNumber) {
        // The leaver is excluded by number in case the list of Recon players still holds them. On
        // clients other than the master the call does nothing.
        HandOutDefuser(player.actorNumber);
    }
}

void BombDefuseManager::OnMasterClientSwitched(const relay::Player& newMaster) {
    if (!modes::IsLocal(newMaster)) {
        return;
    }
    // The device of a carrier who left before this client was master, and a bomb whose end only the master
    // declares.
    if (CarrierActorNumber != -1 && !modes::PlayerByActor(CarrierActorNumber)) {
        HandOutDefuser(CarrierActorNumber);
    }
    // The count cancels itself at zero, so no later tick would send the end if the former master
    // left before doing so.
    if (IsBombActive && BombTimer <= 0) {
        if (vx_RoomSettings* rules = modes::Rules()) {
            rules->SendDefusedEvent();
        }
    }
}

// ---- zones, prompts and holds ----

void BombDefuseManager::OnEnterInZone(bool enter, std::int32_t zone) {
    // Stored before the busy check, so a player who walks into a busy zone is still known to be
    // there and OnSyncBombState can show the prompt once the site is free.
    isLocalInZone = enter;
    LocalZone = zone;
    vx_BombDefuse* site = Site(zone);
    if (enter) {
        if (!site || site->isBusy) {
            return;
        }
        const Team local = modes::LocalTeam();
        // Before the plant only the carrier on the planting team gets a prompt; after it, only the
        // other team at the armed site does.
        if (local == BombTeam && !IsBombActive && IsLocalCarrier()) {
            modes::Prompt(true, std::string(vx_GameTexts::PressPlant));
        } else if (local != BombTeam && IsBombActive && LocalZone == m_ActiveBombID) {
            modes::Prompt(true, std::string(vx_GameTexts::PressDefuse));
        }
        return;
    }
    if (IsInteracting) {
        CancelHold();
    }
    modes::Prompt(false, "");
}

// Breaks off a hold without its plant or defuse event. Its progress is lost, since the next hold
// starts again from ActiveTimer 0, and the site is reported free.
void BombDefuseManager::CancelHold() {
    modes::HideActionBar();
    IsInteracting = false;
    // Only one of the two runs.
    StopCoroutine("DoPlant");
    StopCoroutine("DoDefuse");
    if (vx_RoomSettings* rules = modes::Rules()) {
        rules->SendBombStateEvent(LocalZone, false);
    }
}

void BombDefuseManager::OnInteractE(bool pressing) {
    vx_BombDefuse* site = Site(LocalZone);
    if (!site || !modes::IsLastTrigger(site->GetGameObject())) {
        return;
    }
    // Letting go before the hold is full cancels it; after it is full, IsInteracting is false and
    // the release does nothing.
    if (!pressing) {
        if (IsInteracting) {
            CancelHold();
        }
        return;
    }
    if (IsInteracting || site->isBusy || !isLocalInZone) {
        return;
    }
    // With the bomb active, Delta can only defuse, and only at the armed site. Planting needs the
    // carrier, and a plant sets the carrier to -1, so the second branch cannot start another one
    // afterwards.
    if (IsBombActive && modes::LocalTeam() == Team::Delta) {
        if (LocalZone == m_ActiveBombID) {
            StartCoroutine("DoDefuse");
        }
    } else if (IsLocalCarrier()) {
        StartCoroutine("DoPlant");
    }
    // The started hold has sent its busy message; this one clears the flag on every client again.
    if (vx_RoomSettings* rules = modes::Rules()) {
        rules->SendBombStateEvent(LocalZone, false);
    }
}

// Started by name so that CancelHold and Stop can end it at any frame. The timer adds up frame
// times, so the hold lasts PlantDuration seconds at any frame rate, rounded up to the next frame.
engine::Routine BombDefuseManager::DoPlant() {
    ActiveTimer = 0;
    IsInteracting = true;
    modes::ShowActionBar(static_cast<float>(PlantDuration));
    if (vx_RoomSettings* rules = modes::Rules()) {
        rules->SendBombStateEvent(LocalZone, true);
    }
    while (ActiveTimer < static_cast<float>(PlantDuration)) {
        co_await engine::NextFrame{};
        ActiveTimer += engine::Time::DeltaTime();
        modes::SetActionBar(ActiveTimer);
    }
    IsInteracting = false;
    modes::HideActionBar();
    // The place is taken at the end of the hold, and nothing is armed yet: the event carries the
    // place and OnActiveDefuser changes the state.
    GetDropPosition();
    if (vx_RoomSettings* rules = modes::Rules()) {
        rules->SendPlantEvent(LocalZone, dropPosition, dropRotation);
    }
}

// Works like DoPlant but needs no position. The countdown goes on during the hold, so the bomb can
// reach zero before the defuse is complete.
engine::Routine BombDefuseManager::DoDefuse() {
    ActiveTimer = 0;
    IsInteracting = true;
    modes::ShowActionBar(static_cast<float>(DefuseDuration));
    if (vx_RoomSettings* rules = modes::Rules()) {
        rules->SendBombStateEvent(LocalZone, true);
    }
    while (ActiveTimer < static_cast<float>(DefuseDuration)) {
        co_await engine::NextFrame{};
        ActiveTimer += engine::Time::DeltaTime();
        modes::SetActionBar(ActiveTimer);
    }
    modes::HideActionBar();
    IsInteracting = false;
    if (vx_RoomSettings* rules = modes::Rules()) {
        rules->SendDefuserDefusedEvent();
    }
}

void BombDefuseManager::OnSyncBombState(std::int32_t id, bool interacting, const relay::Player& sender) {
    vx_BombDefuse* site = Site(id);
    if (!site) {
        return;
    }
    // The busy flag is stored for every sender, the local one included, since OnInteractE and
    // OnEnterInZone read it. The actor number lets OnPlayerLeft release the site.
    site->isBusy = interacting;
    site->m_BusyActor = interacting ? sender.actorNumber : -1;
    // The prompt changes only for someone else standing in that zone; the sender's own is left to
    // the hold and zone code.
    if (modes::IsLocal(sender) || !isLocalInZone || LocalZone != id) {
        return;
    }
    const Team local = modes::LocalTeam();
    // The prompt goes while another player works at the site and comes back when that player
    // stops.
    if (local == BombTeam && !IsBombActive && IsLocalCarrier()) {
        modes::Prompt(!interacting, std::string(vx_GameTexts::PressPlant));
    } else if (local != BombTeam && IsBombActive) {
        modes::Prompt(!interacting, std::string(vx_GameTexts::PressDefuse));
    }
}

// ---- plant, countdown and the two endings ----

void BombDefuseManager::ArmSite(std::int32_t site) {
    // Arming site 1 of two shows its bomb object and marks site 0 as inactive. A local player in
    // zone 0 is treated as leaving it, which cancels a hold there and closes the prompt.
    for (std::int32_t i = 0; i < SiteCount(); ++i) {
        vx_BombDefuse* other = Site(i);
        if (!other) {
            continue;
        }
        if (i == site) {
            other->IsDesactive = false;
            ShowObject(other->BombObject, true);
            continue;
        }
        other->IsDesactive = true;
        ShowObject(other->BombObject, false);
        if (isLocalInZone && LocalZone == i) {
            OnEnterInZone(false, i);
        }
    }
}

void BombDefuseManager::StartCountDown() {
    // A second repeat on top of a running one would take two seconds off the timer each second.
    // The first tick comes one second after the start.
    CancelInvoke("BombActiveCountDown");
    InvokeRepeating("BombActiveCountDown", 1.f, 1.f);
}

void BombDefuseManager::OnActiveDefuser(std::int32_t site, engine::Vector3 position, engine::Quaternion rotation,
                                        const relay::Player& sender) {
    m_ActiveBombID = site;
    IsBombActive = true;
    ArmSite(site);
    BombTimer = DetonationTime;
    StartCountDown();
    // Remembered before the carrier is cleared on the next line; the icon and the hold further
    // down still depend on it.
    m_LocalCarriedUntilPlant = IsLocalCarrier();
    CarrierActorNumber = -1;
    PlaceDefuser(position, rotation);
    ShowObject(Defuser, true);
    // A drop shortly before may have left the collider off, and Delta needs it on to reach the
    // defuse by touching the device.
    if (m_DefuserCol) {
        m_DefuserCol->SetEnabled(true);
    }
    ShowBombPanel(true);
    UpdateBombPanel();
    modes::Prompt(false, "");
    if (Defuser_Icon) {
        Defuser_Icon->Hide();
    }
    // The bonus goes to everyone on the planter's team, as each client compares the sender's team
    // with its own.
    if (PlayerProperties::GetPlayerTeam(sender) == modes::LocalTeam()) {
        modes::Score("PLANT BONUS", 50);
        modes::Announce(GameMode::SND, kPlantedByUs);
    } else {
        modes::Announce(GameMode::SND, kPlantedByEnemy);
    }
    if (vx_UIReferences* ui = modes::UI(); ui && m_LocalCarriedUntilPlant) {
        ShowObject(ui->DefuserIcon, false);
    }
    // ArmSite has already taken the player out of any other zone, so isLocalInZone can only mean
    // the armed site from here on.
    if (!isLocalInZone) {
        return;
    }
    // The planter's hold is over. Clearing the last trigger makes OnInteractE ignore further
    // presses until a trigger is recorded again.
    if (modes::LocalTeam() == Team::Recon && m_LocalCarriedUntilPlant) {
        modes::HideActionBar();
        IsInteracting = false;
        modes::SetLastTrigger(nullptr);
    } else {
        // Entering the zone anew chooses the prompt again under the changed state: a Delta player
        // already standing there now gets the defuse prompt.
        OnEnterInZone(true, site);
    }
}

void BombDefuseManager::BombActiveCountDown() {
    // A detonation time of 40 gives 40 ticks, the last one taking the timer from 1 to 0 and ending
    // the repeat.
    --BombTimer;
    UpdateBombPanel();
    if (BombTimer > 0) {
        return;
    }
    CancelInvoke("BombActiveCountDown");
    // Every client counts; the master's count ends the bomb.
    if (vx_RoomSettings* rules = modes::Rules(); rules && modes::IsMasterClient()) {
        rules->SendDefusedEvent();
    }
}

void BombDefuseManager::ShowBombPanel(bool show) {
    vx_UIReferences* ui = modes::UI();
    if (ui && ui->BombBar) {
        // The panel is the bar's parent, so moving the bar under another object changes what is
        // shown and hidden here.
        if (engine::Transform* panel = ui->BombBar->GetTransform().Parent()) {
            panel->GetGameObject().SetActive(show);
        }
    }
}

void BombDefuseManager::UpdateBombPanel() {
    vx_UIReferences* ui = modes::UI();
    if (!ui) {
        return;
    }
    // 10 of 40 seconds left fill a quarter of the bar. The check on DetonationTime keeps the
    // division from a zero divisor.
    if (ui->BombBar && DetonationTime > 0) {
        ui->BombBar->SetFillAmount(static_cast<float>(BombTimer) / static_cast<float>(DetonationTime));
    }
    if (ui->BombTimer) {
        ui->BombTimer->SetText(BombTimerText(BombTimer));
    }
}

void BombDefuseManager::BombDefused() {
    // This ending gives the round to Recon with FinishReason::Plant; DefuserDefused is the one
    // that gives it to Delta.
    if (vx_BombDefuse* armed = Site(m_ActiveBombID)) {
        ShowObject(armed->BombObject, false);
    }
    if (vx_RoundTime* clock = modes::Clock()) {
        clock->RPCObjectiveRound(Team::Recon, FinishReason::Plant);
    }
}

void BombDefuseManager::DefuserDefused(const relay::Player& sender) {
    // Stopped first, so that the master's count cannot still reach zero and send the other ending.
    CancelInvoke("BombActiveCountDown");
    if (isLocalInZone) {
        modes::Prompt(false, "");
        modes::SetLastTrigger(nullptr);
    }
    if (PlayerProperties::GetPlayerTeam(sender) == modes::LocalTeam()) {
        // The score event carries the bonus to "Score" as well.
        modes::Score("DEFUSE BONUS", 50);
    }
    if (vx_BombDefuse* armed = Site(m_ActiveBombID)) {
        ShowObject(armed->BombObject, false);
    }
    if (vx_RoundTime* clock = modes::Clock()) {
        clock->RPCObjectiveRound(Team::Delta, FinishReason::Defuse);
    }
}

// ---- sighting and snapshot ----

void BombDefuseManager::OnVisibleReceive(std::int32_t site, const relay::Player& sender) {
    if (vx_BombDefuse* spotted = Site(site)) {
        spotted->OnVisible(sender);
    }
}

void BombDefuseManager::SyncMatchData(bool bombActive, std::int32_t activeBombId, std::int32_t bombTimer,
                                      bool site0Visible, bool site1Visible, std::int32_t carrier) {
    // The timer is taken over as sent and not refilled from DetonationTime: a snapshot with 12
    // seconds left shows 12 and counts to 11 one second later.
    m_ActiveBombID = activeBombId;
    BombTimer = bombTimer;
    IsBombActive = bombActive;
    CarrierActorNumber = carrier;
    if (IsBombActive) {
        ArmSite(activeBombId);
        ShowBombPanel(true);
        UpdateBombPanel();
        StartCountDown();
    }
    const bool visible[] = {site0Visible, site1Visible};
    const bool recon = modes::LocalTeam() == Team::Recon;
    for (std::int32_t i = 0; i < 2; ++i) {
        if (vx_BombDefuse* site = Site(i)) {
            // Only the flag and Recon's marker are set, with no score or announcement for a
            // sighting that happened earlier.
            site->IsVisibleSent = visible[i];
            if (recon && visible[i] && site->m_HUD) {
                site->m_HUD->Show();
            }
        }
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::BombDefuseManager, "BombDefuseManager", 0);
