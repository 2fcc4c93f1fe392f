/*
 * Gives static access to event lists that are stored in the current world. Each accessor returns
 * one list for subscribing and unsubscribing, and each raise method calls one list with its
 * arguments unchanged. Both go through Hub, so a raise reaches only listeners subscribed in the
 * world that is current at that moment.
 */
#include "game/core/vx_EventHandler.h"

#include "engine/core/World.h"

namespace game {

namespace {
// One instance per world holds all the lists. A new event needs a field here, an accessor and a
// raise method.
struct Events {
    vx_EventHandler::KillFeedEvent OnKillFeed;
    vx_EventHandler::ItemsPickUp OnPickUp;
    vx_EventHandler::AmmoKit OnKitAmmo;
    vx_EventHandler::NewKill OnKill;
    vx_EventHandler::RoundEnd OnRoundEnd;
    vx_EventHandler::SmallImpact OnSmallImpact;
    vx_EventHandler::GetDamage OnDamage;
    vx_EventHandler::LocalPlayerDeath OnLocalPlayerDeath;
    vx_EventHandler::LocalPlayerSpawn OnLocalPlayerSpawn;
    vx_EventHandler::LocalPlayerShake OnLocalPlayerShake;
    vx_EventHandler::CCTVScan OnCCTVScan;
    vx_EventHandler::JoinTeam OnJoinTeam;
    vx_EventHandler::ChangeWeapon OnChangeWeapon;
    vx_EventHandler::GadgetActive OnGadgetActive;
    vx_EventHandler::RemoteActorsChangeEvent RemoteActorsChange;
};

// Looks the world up on every call. A reference kept from an accessor stays tied to the world it
// came from, even after another becomes current.
Events& Hub() {
    return engine::World::Current().Static<Events>();
}
}  // namespace

vx_EventHandler::KillFeedEvent& vx_EventHandler::OnKillFeed() {
    return Hub().OnKillFeed;
}
vx_EventHandler::ItemsPickUp& vx_EventHandler::OnPickUp() {
    return Hub().OnPickUp;
}
vx_EventHandler::AmmoKit& vx_EventHandler::OnKitAmmo() {
    return Hub().OnKitAmmo;
}
vx_EventHandler::NewKill& vx_EventHandler::OnKill() {
    return Hub().OnKill;
}
vx_EventHandler::RoundEnd& vx_EventHandler::OnRoundEnd() {
    return Hub().OnRoundEnd;
}
vx_EventHandler::SmallImpact& vx_EventHandler::OnSmallImpact() {
    return Hub().OnSmallImpact;
}
vx_EventHandler::GetDamage& vx_EventHandler::OnDamage() {
    return Hub().OnDamage;
}
vx_EventHandler::LocalPlayerDeath& vx_EventHandler::OnLocalPlayerDeath() {
    return Hub().OnLocalPlayerDeath;
}
vx_EventHandler::LocalPlayerSpawn& vx_EventHandler::OnLocalPlayerSpawn() {
    return Hub().OnLocalPlayerSpawn;
}
vx_EventHandler::LocalPlayerShake& vx_EventHandler::OnLocalPlayerShake() {
    return Hub().OnLocalPlayerShake;
}
vx_EventHandler::CCTVScan& vx_EventHandler::OnCCTVScan() {
    return Hub().OnCCTVScan;
}
vx_EventHandler::JoinTeam& vx_EventHandler::OnJoinTeam() {
    return Hub().OnJoinTeam;
}
vx_EventHandler::ChangeWeapon& vx_EventHandler::OnChangeWeapon() {
    return Hub().OnChangeWeapon;
}
vx_EventHandler::GadgetActive& vx_EventHandler::OnGadgetActive() {
    return Hub().OnGadgetActive;
}
vx_EventHandler::RemoteActorsChangeEvent& vx_EventHandler::RemoteActorsChange() {
    return Hub().RemoteActorsChange;
}

// The match feed listens here and passes the four texts on to the network, so one raise can become
// a line on other clients.
void vx_EventHandler::KillEvent(const std::string& kl, const std::string& kd, const std::string& hw,
                                const std::string& t_team) {
    Hub().OnKillFeed(kl, kd, hw, t_team);
}
void vx_EventHandler::PickUpEvent(std::int32_t t_amount) {
    Hub().OnPickUp(t_amount);
}
// Raises OnKitAmmo; the names of raise methods and lists do not always match.
void vx_EventHandler::OnAmmo(std::int32_t clips) {
    Hub().OnKitAmmo(clips);
}
// With the default arguments, a call with only a text and 50 raises (text, 50, false, 0), a score
// that is not a kill.
void vx_EventHandler::OnKillEvent(const std::string& t_type, std::int32_t t_amount, bool isKill,
                                  std::int32_t KillType) {
    Hub().OnKill(t_type, t_amount, isKill, KillType);
}
void vx_EventHandler::OnRoundEndEvent() {
    Hub().OnRoundEnd();
}
void vx_EventHandler::OnSmallImpactEvent() {
    Hub().OnSmallImpact();
}
// Listeners get the caller's record by const reference; one that needs it after the raise must
// copy it.
void vx_EventHandler::eDamage(const vx_OnDamageInfo& e) {
    Hub().OnDamage(e);
}
void vx_EventHandler::PlayerLocalDeathEvent() {
    Hub().OnLocalPlayerDeath();
}
void vx_EventHandler::PlayerLocalSpawnEvent() {
    Hub().OnLocalPlayerSpawn();
}
void vx_EventHandler::PlayerLocalShakeEvent() {
    Hub().OnLocalPlayerShake();
}
void vx_EventHandler::CCTVScanEvent() {
    Hub().OnCCTVScan();
}
void vx_EventHandler::OnJoinTeamEvent() {
    Hub().OnJoinTeam();
}
void vx_EventHandler::ChangeWeaponEvent(std::int32_t GunID) {
    Hub().OnChangeWeapon(GunID);
}
void vx_EventHandler::GadgetActiveEvent(std::int32_t ID, bool active) {
    Hub().OnGadgetActive(ID, active);
}
// The actor pointer is passed on unchecked, and a listener that stores it has to watch the actor's
// lifetime itself.
void vx_EventHandler::OnRemoteActorChange(PlayerManager* actor, bool spawning, Team Owner) {
    Hub().RemoteActorsChange(actor, spawning, Owner);
}

}  // namespace game
