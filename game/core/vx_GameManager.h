#pragma once
// The local client's match manager in a map scene: it starts the match side of the client, puts the local
// player on a team and changes sides, publishes the player's choices (team, operator, loadout, spawn location,
// readiness), picks a spawn point and network-instantiates the local player (or drone) there, drives the scene
// cameras, handles the local player's death and reacts to the room's callbacks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/Team.h"
#include "game/core/vx_NetworkHelper.h"

namespace engine {
class Camera;
}
namespace engine::net {
class NetworkViewComponent;
}

namespace game {

class MatchReferences;
class PlayerManager;
class vx_SpawnLocation;
class vx_SpawnPoint;

class vx_GameManager : public vx_NetworkHelper {
public:
    // The camera rig: the main camera is mounted under one place at a time.
    struct CameraPosition {
        engine::Ref<engine::Transform> CameraTransform;    // the main camera
        engine::Ref<engine::GameObject> MapSpecCameraRoot;  // moved to the selected location's camera pose
        engine::Ref<engine::Transform> MapSpecCamera;
        engine::Ref<engine::Transform> CCTV_Camera;
        engine::Ref<engine::Transform> MVP_Camera;

        template <class V>
        void Fields(V& v) {
            v("CameraTransform", CameraTransform);
            v("MapSpecCameraRoot", MapSpecCameraRoot);
            v("MapSpecCamera", MapSpecCamera);
            v("CCTV_Camera", CCTV_Camera);
            v("MVP_Camera", MVP_Camera);
        }
    };

    // One entry of the actor registry: a remote player's or bot's object, by its network view.
    struct AllOtherActors {
        std::int32_t m_ViewID = 0;  // at registration
        PlayerManager* m_Actor = nullptr;
        Team m_OwnerTeam = Team::None;  // the team the actor was registered with
        // The actor's view; null once its object is gone.
        engine::net::NetworkViewComponent* m_View() const;
        // The actor's team; None once its object is gone.
        Team m_PlayerTeam() const;
    };

    // The world's match-wide values: the local player object's view id (-1 without one), whether the local
    // player is alive, and the room camera markers are projected with.
    static std::int32_t& m_view();
    static bool& isAlive();
    static engine::Camera* m_Camera();

    // The local player object and drone; empty when there is none.
    engine::Ref<engine::GameObject> OurPlayer;
    engine::Ref<engine::GameObject> OurDrone;
    engine::Ref<engine::Camera> m_RoomCamera;
    engine::Ref<engine::Camera> m_WeaponCamera;
    CameraPosition AllCameraPos;
    engine::Ref<vx_SpawnLocation> RandomSpawnPoint;  // the random choice, id -1
    std::vector<engine::Ref<vx_SpawnLocation>> ReconSpawnPoint;
    std::vector<engine::Ref<vx_SpawnLocation>> DeltaSpawnPoint;
    std::vector<engine::Ref<vx_SpawnPoint>> AllSpawnPoint;
    engine::Vector3 m_DefaultCameraPos;
    engine::Quaternion m_DefaultCameraRot;
    engine::Ref<MatchReferences> m_MatchRef;
    std::int32_t CurrentAgent = 0;
    std::int32_t CurrentSpawnPoint = 0;  // of the local team's list; -1 random
    Team LocalPlayerTeam = Team::None;
    std::int32_t CacheSpawnID = 0;
    std::vector<AllOtherActors> AllPlayersInScene;  // the actor registry
    std::vector<AllOtherActors> AllDroneInScene;    // the drone registry
    // Master client only: newcomers of a round-mode match waiting for their round snapshot (actor numbers).
    std::vector<std::int32_t> m_ObjectiveRequestedData;

    template <class V>
    void Fields(V& v) {
        v("m_RoomCamera", m_RoomCamera);
        v("m_WeaponCamera", m_WeaponCamera);
        v("AllCameraPos", AllCameraPos);
        v("RandomSpawnPoint", RandomSpawnPoint);
        v("ReconSpawnPoint", ReconSpawnPoint);
        v("DeltaSpawnPoint", DeltaSpawnPoint);
        v("AllSpawnPoint", AllSpawnPoint);
        v("m_MatchRef", m_MatchRef);
    }
    template <class M>
    static void Methods(M& m) {
        m("AutoTeam", &vx_GameManager::AutoTeam);
        m("OnSpawnPlayer", &vx_GameManager::OnSpawnPlayer);
    }

    // ---- teams ----
    void AutoTeam();
    void RegisterTeam(Team team);
    // Delta and Recon swap (None stays), then the local player object goes and OnJoinTeam is raised.
    void RegisterSideTeam();
    static std::vector<const relay::Player*> DeltaPlayers();
    static std::vector<const relay::Player*> ReconPlayers();
    static std::int32_t GetPlayerInDeltaCount();
    static std::int32_t GetPlayerInReconCount();
    bool IsFriendly(std::string_view nickname) const;
    static const relay::Player* GetPlayer(std::string_view nickname);
    static const relay::Player* GetPlayer(std::int32_t actorNumber);

    // ---- the local player's choices ----
    void SetSpawnPoint(std::int32_t id);
    const std::vector<engine::Ref<vx_SpawnLocation>>& GetSpawnLocation() const;
    void SetAgent(std::int32_t operatorId);
    void UpdateLoadOutData();
    void SetReady(bool ready);

    // ---- spawning ----
    void SpawnPlayer(bool spawnDrone);
    void DestroyPlayer();
    // For the bot manager: a random point of the team (round modes) or of the map, no safety test, no offset.
    engine::Transform* GetAnTeamSpawnPoint(Team team);
    std::vector<vx_SpawnPoint*> GetPlayerSpawnPoint(Team team);
    // A random candidate and a random horizontal offset of at most its SpawnSpace.
    void GetSpawn(const std::vector<vx_SpawnPoint*>& points, engine::Vector3& position,
                  engine::Quaternion& rotation) const;

    // ---- registry ----
    // A remote player or bot appears (spawning) or goes. The actor handle's own event passes the handle alone;
    // its view and team are what the registry keys and searches by, so the handle's raiser passes them too.
    void OnRemoteActorChange(PlayerManager* actor, engine::net::NetworkViewComponent* view, bool spawning,
                             Team ownerTeam);
    // The first registered actor whose object exists and bears that name, or has that view id; null when none.
    const AllOtherActors* GetActor(std::string_view name) const;
    const AllOtherActors* GetActor(std::int32_t viewId) const;
    std::vector<const AllOtherActors*> TeammatesInScene() const;

    // ---- cameras ----
    void ChangeCamera(std::int32_t id);
    void ResetCameraPos();
    void ResetCCTVPos();
    void ResetCameraFOV(std::int32_t type);
    void ResetSpawnCamera();
    void DisableAllCamera();

    // The local player died (the event hub's OnLocalPlayerDeath).
    void LocalPlayerDeath();

private:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    engine::Routine OnSpawnPlayer(bool spawnDrone);
    void SpawnPlayerModel(bool drone);
    void OnMasterClientSwitched(const relay::Player& newMaster);
    void OnPlayerEnteredRoom(const relay::Player& player);
    void OnPlayerPropertiesUpdate(const relay::Player& player, const relay::Table& changed);
    void OnPlayerLeftRoom(const relay::Player& player);
    void NetworkDestroy(engine::Ref<engine::GameObject>& object);
    bool IsRoundMode();

    bool m_started = false;  // the start-up ran: there was a room
};

}  // namespace game
