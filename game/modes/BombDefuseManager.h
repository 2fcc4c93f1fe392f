#pragma once
// Bomb defuse: each round a Recon player carries the device, may drop it for a team-mate to pick up, and plants it
// at one of the defended location's two bomb sites with a PlantDuration hold; the bomb then counts DetonationTime
// seconds and wins the round for Recon when it runs out, unless a Delta player completes a DefuseDuration hold at
// it first. Every client applies the same game-mode messages; each decides alone only what concerns its own
// player (zones, prompts, holds).
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/files/AssetRef.h"
#include "game/core/ObjectiveModes.h"
#include "game/core/Team.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

class vx_BombDefuse;
class vx_Hud;

class BombDefuseManager : public BombDefuseRules {
public:
    engine::Ref<engine::GameObject> Root;
    std::vector<engine::Ref<vx_BombDefuse>> AllBomb;  // the site id is the index
    std::int32_t DetonationTime = 30;
    std::int32_t PlantDuration = 5;
    std::int32_t DefuseDuration = 5;
    Team BombTeam = Team::All;                // the planting side as the prompts see it (Recon on a playable map)
    engine::Ref<engine::GameObject> Defuser;  // the device: hidden while carried
    engine::Ref<engine::Collider> m_DefuserCol;
    engine::Ref<vx_Hud> Defuser_Icon;            // shown to Recon while the device lies on the ground
    engine::Ref<engine::AudioSource> m_Sources;  // the armed bomb's beep

    bool isLocalInZone = false;
    std::int32_t LocalZone = 0;
    bool IsInteracting = false;
    float ActiveTimer = 0;
    engine::Vector3 dropPosition;
    engine::Quaternion dropRotation;

    template <class V>
    void Fields(V& v) {
        v("Root", Root);
        v("AllBomb", AllBomb);
        v("DetonationTime", DetonationTime);
        v("PlantDuration", PlantDuration);
        v("DefuseDuration", DefuseDuration);
        v("BombTeam", BombTeam);
        v("Defuser", Defuser);
        v("m_DefuserCol", m_DefuserCol);
        v("Defuser_Icon", Defuser_Icon);
        v("m_Sources", m_Sources);
    }
    template <class M>
    static void Methods(M& m) {
        m("BombActiveCountDown", &BombDefuseManager::BombActiveCountDown);
        m("EnableDefuserCollider", &BombDefuseManager::EnableDefuserCollider);
        m("DoPlant", &BombDefuseManager::DoPlant);
        m("DoDefuse", &BombDefuseManager::DoDefuse);
    }

    // ---- what the match core calls ----
    engine::GameObject* ObjectiveObject() override { return Root.Get(); }
    void InitTarget(std::int32_t location) override;
    // Every site's marker on a Delta client.
    void ShowDefenderMarkers() override { ActiveHUD(); }
    void ActiveHUD();
    void CheckVisibleOnStart() override;
    bool IsTargetSpotted() const override;
    void SyncData(const relay::Player& target) override;
    void Stop() override;
    void Reset() override;
    std::int32_t SiteCount() const override { return static_cast<std::int32_t>(AllBomb.size()); }
    void SetDefuser() override;

    // ---- the game-mode messages ----
    void SyncMatchData(bool bombActive, std::int32_t activeBombId, std::int32_t bombTimer, bool site0Visible,
                       bool site1Visible, std::int32_t carrier) override;
    void OnVisibleReceive(std::int32_t site, const relay::Player& sender) override;
    void OnActiveDefuser(std::int32_t site, engine::Vector3 position, engine::Quaternion rotation,
                         const relay::Player& sender) override;
    void BombDefused() override;
    void DefuserDefused(const relay::Player& sender) override;
    void OnSyncBombState(std::int32_t site, bool interacting, const relay::Player& sender) override;
    void OnSelectDefuser(const relay::Player* player) override;
    void OnDropDefuser(engine::Vector3 position, engine::Quaternion rotation) override;

    // ---- the local player ----
    // A site's zone entered or left by the local player (its plant zone, or the planted device for Delta).
    void OnEnterInZone(bool enter, std::int32_t zone);
    // The local player touched the device, or (Delta, at a planted bomb) walked away from it.
    void OnTouchDefuser();
    void OnLeaveDefuser();
    void OnInteractE(bool pressing);
    void OnClickDefuser(std::int32_t slot);
    // The local player carries the device.
    bool IsLocalCarrier() const;
    // The bomb panel's text for a number of seconds: at least four digits, a colon after the second from the
    // right (30 gives "00:30").
    static std::string BombTimerText(std::int32_t seconds);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnLocalPlayerDeath();
    void OnLocalPlayerSpawn();
    void OnPlayerLeft(const relay::Player& player);
    void OnMasterClientSwitched(const relay::Player& newMaster);
    // Master client: a random Recon player other than `except` carries the device (message 11).
    void HandOutDefuser(std::int32_t except);
    void OnLocalDropDefuser();
    void GetDropPosition();
    void PlaceDefuser(engine::Vector3 position, engine::Quaternion rotation);
    void ArmSite(std::int32_t site);
    void StartCountDown();
    void BombActiveCountDown();
    void UpdateBombPanel();
    void ShowBombPanel(bool show);
    void EnableDefuserCollider();
    // Ends the local hold: bar hidden, routine stopped, message 10 false.
    void CancelHold();
    engine::Routine DoPlant();
    engine::Routine DoDefuse();
    vx_BombDefuse* Site(std::int32_t site) const;

    engine::Vector3 m_LastLocalPosition;
    bool m_HasLastLocalPosition = false;
    bool m_LocalCarriedUntilPlant = false;
};

}  // namespace game
