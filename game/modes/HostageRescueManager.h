#pragma once
// Hostage rescue: each round a hostage stands at the defended location's hostage point. Recon picks it up with a
// HostagePickUpTime hold, carries it and puts it down with another; a put-down in the extraction area wins the
// round for Recon. Shot to zero health the hostage is injured and bleeds; anyone in reach revives it with a
// HostageReviveTime hold; an injured hostage that reaches zero dies and the round goes to the opponents of the
// player held responsible. States travel on the game-mode channel, damage as the remote call "ApplyDamage" on the
// manager's own view.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ObjectiveModes.h"

namespace engine::net {
class NetworkViewComponent;
struct MessageInfo;
}  // namespace engine::net

namespace game {

class vx_Hostage;
class vx_PlayerSync;

class HostageRescueManager : public HostageRescueRules {
public:
    static constexpr std::int32_t kMaxDamage = 500;  // the most one "ApplyDamage" counts

    std::int32_t HostagePickUpTime = 1;
    float HostageReviveTime = 2.5f;
    engine::Ref<vx_Hostage> m_Hostage;
    engine::Ref<engine::net::NetworkViewComponent> m_View;
    bool IsInTrigger = false;  // the local player is within reach (the carrier always is)
    bool IsVisibleSent = false;
    engine::Ref<vx_PlayerSync> m_Carrier;
    bool IsInteracting = false;
    float ActiveTimer = 0;

    template <class V>
    void Fields(V& v) {
        v("HostagePickUpTime", HostagePickUpTime);
        v("HostageReviveTime", HostageReviveTime);
        v("m_Hostage", m_Hostage);
        v("m_View", m_View);
    }
    template <class M>
    static void Methods(M& m) {
        m("ApplyDamage", &HostageRescueManager::ApplyDamage);
        m("InteractHostage", &HostageRescueManager::InteractHostage);
        m("OnTargetVisible", &HostageRescueManager::OnTargetVisible);
    }

    // ---- what the match core calls ----
    engine::GameObject* ObjectiveObject() override;
    void InitTarget(std::int32_t location) override;
    void ShowDefenderMarkers() override;
    void CheckVisibleOnStart() override;
    bool IsTargetSpotted() const override { return IsVisibleSent; }
    void SyncData(const relay::Player& target) override;
    void Stop() override;
    void Reset() override;
    HostageState State() const override;
    void OnApplyDamage(float damage) override;

    // ---- the game-mode messages ----
    void OnChangeState(HostageState state, const relay::Player& sender, const relay::Player* injurer) override;
    void OnDeath(const std::string& killer) override;
    void OnSyncInteractState(bool interacting, const relay::Player& sender) override;
    void SyncMatchData(std::int32_t carrier, bool visible, HostageState state, std::int32_t health,
                       const std::string& killer) override;
    void OnTargetSighted(const relay::Player& sender) override;

    // "ApplyDamage": every client, the sender too; held to 0..kMaxDamage.
    void ApplyDamage(std::int32_t damage, const engine::net::MessageInfo& info);
    // The hostage's reach entered or left by the local player.
    void OnEnterZone(bool enter);
    void OnInteract(bool pressing);
    // The hostage's culling sighted it.
    void OnTargetVisible();
    // The master client found the hostage at zero health: it is injured, or dies when it already was.
    void OnZeroHealth();
    // The prompt for the hostage's state: revive, drop or pick up.
    std::string PromptText() const;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnLocalDeath();
    void OnLeftRoom(const relay::Player& player);
    void OnPickup(const relay::Player& actor);
    void OnDrop(const relay::Player& actor);
    void OnInjured(const relay::Player& injurer);
    void OnRevived(const relay::Player& actor);
    void ClearCarrier();
    // Whether the local player's side may act on the hostage as it is: Recon always, Delta on an injured one.
    bool MayInteract() const;
    engine::Routine InteractHostage();
    void DisableInteractUI();
    // The local hold ends; the revive pose too when the hostage is injured (or `revived`).
    void CancelHold(bool revived);
    void ReturnWeapon();

    bool m_InjurySent = false;  // master: the Injured message is on its way
};

}  // namespace game
