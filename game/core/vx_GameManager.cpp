/*
 * Runs the local player's part in a match: joining a team, choosing a spawn location and operator,
 * spawning and removing the networked soldier or drone, and moving the room camera between its
 * mounts. Choices are kept in fields here and published as player properties, and the property and
 * room callbacks then refresh the interface and the round logic. Awake must find a joined room
 * before the rest starts; without one, Start returns to the menu. A spawn runs from SpawnPlayer
 * through a coroutine to SpawnPlayerModel, which picks a point and instantiates the object over
 * the network. The manager also keeps a registry of actors in the scene, keyed by network view id.
 */
#include "game/core/vx_GameManager.h"

#include <algorithm>

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/files/EnumNames.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/tools/NumberFormat.h"
#include "engine/tools/Random.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "engine/net/NetworkViewComponent.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_FeedManager.h"
#include "game/core/vx_GameData.h"
#include "game/core/vx_NetworkCallbacks.h"
#include "game/core/vx_NetworkGame.h"
#include "game/core/vx_RoomMenu.h"
#include "game/core/vx_RoomSettings.h"
#include "game/core/vx_RoundTime.h"
#include "game/core/vx_SpawnPoint.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/hud/vx_UIReferences.h"
#include "game/loadout/vx_ClassManager.h"
#include "game/lobby/DBManager.h"
#include "game/modes/GunRaceLadder.h"
#include "game/weapons/FirstPersonModelData.h"

namespace game {

namespace {

// Held per world rather than per manager, so the static accessors below work without a manager
// instance.
struct ManagerStatics {
    std::int32_t m_view = -1;
    bool isAlive = false;
    engine::Ref<engine::Camera> m_Camera;
};

ManagerStatics& Statics() {
    return engine::World::Current().Static<ManagerStatics>();
}

// Publishes one property of the local player. Outside a room the write is dropped silently, so
// callers set their own field first and do not depend on this call for local state.
void SetLocalProperty(std::string_view key, relay::Value value) {
    relay::RelayClient* client = vx_NetworkHelper::Client();
    if (client && client->InRoom()) {
        client->SetPlayerProperties(client->LocalActor(), {{std::string(key), std::move(value)}});
    }
}

}  // namespace

std::int32_t& vx_GameManager::m_view() {
    return Statics().m_view;
}

bool& vx_GameManager::isAlive() {
    return Statics().isAlive;
}

// Null until Awake has stored the room camera, which it does only when a room is joined.
engine::Camera* vx_GameManager::m_Camera() {
    return Statics().m_Camera.Get();
}

bool vx_GameManager::IsRoundMode() {
    return game::IsRoundMode(GetGameMode());
}

// ---- start-up ----

void vx_GameManager::Awake() {
    // The room check comes before any other work: returning here leaves m_started false, so no
    // callbacks are subscribed, OnEnable schedules no team join and Start loads the menu.
    relay::RelayClient* client = Client(GetWorld());
    if (!client || !client->IsConnected() || !client->CurrentRoom()) {
        return;  // Start goes back to the menu
    }
    m_started = true;
    Statics().m_Camera = m_RoomCamera.Get();
    if (AllCameraPos.MapSpecCameraRoot) {
        // The authored pose is saved before SetSpawnPoint can move the root; a negative spawn
        // choice and ResetSpawnCamera both go back to it.
        m_DefaultCameraPos = AllCameraPos.MapSpecCameraRoot->GetTransform().Position();
        m_DefaultCameraRot = AllCameraPos.MapSpecCameraRoot->GetTransform().Rotation();
    }
    if (m_MatchRef && m_MatchRef->RoomSettings) {
        m_MatchRef->RoomSettings->Init();
    }
    if (DBManager* database = DBManager::GetInstance()) {
        database->RecordTime();
    }
    if (vx_ClassManager* loadout = vx_ClassManager::Instance()) {
        // Begins with the operator already selected in the loadout. It is only stored here;
        // SetAgent is what publishes a choice.
        CurrentAgent = loadout->m_CurrentOperatorID;
    }
    ChangeCamera(0);
    vx_EventHandler::OnLocalPlayerDeath() += Slot(&vx_GameManager::LocalPlayerDeath);
    vx_NetworkCallbacks::PlayerEnteredRoom() += Slot(&vx_GameManager::OnPlayerEnteredRoom);
    vx_NetworkCallbacks::PlayerLeftRoom() += Slot(&vx_GameManager::OnPlayerLeftRoom);
    vx_NetworkCallbacks::PlayerPropertiesUpdate() += Slot(&vx_GameManager::OnPlayerPropertiesUpdate);
    vx_NetworkCallbacks::MasterClientUpdate() += Slot(&vx_GameManager::OnMasterClientSwitched);
}

void vx_GameManager::Start() {
    // Without a room the match does not start; the menu scene is loaded from the first frame, never from inside
    // the load that is making this scene.
    if (!m_started) {
        vx_UtilityHelper::LoadLevel(PropertiesKeys::OnDisconnectReturn);
    }
}

void vx_GameManager::OnEnable() {
    if (m_started) {
        // The team is picked 0.1 seconds later, by method name, and not within start-up itself.
        Invoke("AutoTeam", 0.1f);
    }
}

void vx_GameManager::OnDisable() {
    vx_EventHandler::OnLocalPlayerDeath() -= Slot(&vx_GameManager::LocalPlayerDeath);
    vx_NetworkCallbacks::PlayerEnteredRoom() -= Slot(&vx_GameManager::OnPlayerEnteredRoom);
    vx_NetworkCallbacks::PlayerLeftRoom() -= Slot(&vx_GameManager::OnPlayerLeftRoom);
    vx_NetworkCallbacks::PlayerPropertiesUpdate() -= Slot(&vx_GameManager::OnPlayerPropertiesUpdate);
    vx_NetworkCallbacks::MasterClientUpdate() -= Slot(&vx_GameManager::OnMasterClientSwitched);
}

void vx_GameManager::OnApplicationQuit() {
    if (relay::RelayClient* client = Client(GetWorld())) {
        client->Disconnect();
    }
}

// ---- teams ----

void vx_GameManager::AutoTeam() {
    // Joins the smaller side, and Delta on a tie: with 3 in Delta and 2 in Recon the player goes
    // to Recon, with 2 against 2 to Delta. The counts come from the team properties of the players
    // in the room.
    const std::int32_t delta = GetPlayerInDeltaCount();
    const std::int32_t recon = GetPlayerInReconCount();
    RegisterTeam(recon < delta ? Team::Recon : Team::Delta);
    if (m_MatchRef && m_MatchRef->UIReferences) {
        m_MatchRef->UIReferences->AutoTeam();
    }
    // Raised last, so listeners already find LocalPlayerTeam set and the interface told.
    vx_EventHandler::OnJoinTeamEvent();
}

void vx_GameManager::RegisterTeam(Team team) {
    // The field is set before the property is sent, so local reads such as GetSpawnLocation see
    // the new team at once. Team counts and IsFriendly read the property instead.
    LocalPlayerTeam = team;
    SetLocalProperty(PropertiesKeys::TeamKey, relay::Value(engine::EnumToName(team)));
    if (m_MatchRef && m_MatchRef->UIReferences) {
        m_MatchRef->UIReferences->UpdateMyTeamUI();
    }
}

// Swaps Delta and Recon; a player on neither keeps the current team. In both cases the soldier and
// drone are removed, the map view returns and the join event is raised, so the player has to spawn
// again.
void vx_GameManager::RegisterSideTeam() {
    if (LocalPlayerTeam == Team::Recon) {
        RegisterTeam(Team::Delta);
    } else if (LocalPlayerTeam == Team::Delta) {
        RegisterTeam(Team::Recon);
    }
    DestroyPlayer();
    vx_EventHandler::OnJoinTeamEvent();
}

// Empty outside a room, which makes the matching count 0.
std::vector<const relay::Player*> vx_GameManager::DeltaPlayers() {
    relay::RelayClient* client = Client();
    if (!client || !client->CurrentRoom()) {
        return {};
    }
    return PlayerProperties::GetPlayersInTeam(*client->CurrentRoom(), Team::Delta);
}

std::vector<const relay::Player*> vx_GameManager::ReconPlayers() {
    relay::RelayClient* client = Client();
    if (!client || !client->CurrentRoom()) {
        return {};
    }
    return PlayerProperties::GetPlayersInTeam(*client->CurrentRoom(), Team::Recon);
}

std::int32_t vx_GameManager::GetPlayerInDeltaCount() {
    return static_cast<std::int32_t>(DeltaPlayers().size());
}

std::int32_t vx_GameManager::GetPlayerInReconCount() {
    return static_cast<std::int32_t>(ReconPlayers().size());
}

// Compares the player's published team with the local field. A nickname not found in the room is
// not friendly.
bool vx_GameManager::IsFriendly(std::string_view nickname) const {
    const relay::Player* player = GetPlayer(nickname);
    return player && PlayerProperties::GetPlayerTeam(*player) == LocalPlayerTeam;
}

// Nicknames are compared exactly and the first match wins, so with two equal nicknames only the
// earlier player can be reached this way. The overload by actor number has no such ambiguity.
const relay::Player* vx_GameManager::GetPlayer(std::string_view nickname) {
    for (const relay::Player* player : AllPlayerList()) {
        if (player->nickname == nickname) {
            return player;
        }
    }
    return nullptr;
}

const relay::Player* vx_GameManager::GetPlayer(std::int32_t actorNumber) {
    relay::RelayClient* client = Client();
    return client ? client->FindPlayer(actorNumber) : nullptr;
}

// ---- choices ----

const std::vector<engine::Ref<vx_SpawnLocation>>& vx_GameManager::GetSpawnLocation() const {
    // Any team other than Delta, including None, gets the Recon locations.
    return LocalPlayerTeam == Team::Delta ? DeltaSpawnPoint : ReconSpawnPoint;
}

// Stores and publishes the chosen location and shows it on the map camera. An id of -1 means no
// choice, which GetPlayerSpawnPoint resolves by itself when spawning.
void vx_GameManager::SetSpawnPoint(std::int32_t id) {
    CurrentSpawnPoint = id;
    if (m_MatchRef && m_MatchRef->RoomMenu) {
        m_MatchRef->RoomMenu->PlayFadeOut(1.f);
    }
    if (engine::GameObject* root = AllCameraPos.MapSpecCameraRoot.Get()) {
        const auto& locations = GetSpawnLocation();
        vx_SpawnLocation* location =
            id >= 0 && id < static_cast<std::int32_t>(locations.size()) ? locations[static_cast<std::size_t>(id)].Get()
                                                                         : nullptr;
        // A negative id returns the map camera to its default pose. An id past the end, or a
        // location without a camera position, leaves the camera where it is, yet the id is still
        // published below.
        if (id < 0) {
            root->GetTransform().SetPositionAndRotation(m_DefaultCameraPos, m_DefaultCameraRot);
        } else if (location && location->CameraPosition) {
            root->GetTransform().SetPositionAndRotation(location->CameraPosition->Position(),
                                                        location->CameraPosition->Rotation());
        }
    }
    SetLocalProperty(PropertiesKeys::SpawnPoint, relay::Value(id));
}

void vx_GameManager::SetAgent(std::int32_t operatorId) {
    CurrentAgent = operatorId;
    SetLocalProperty(PropertiesKeys::Operator, relay::Value(operatorId));
    // While the match state is still 0 the choice is only stored and published; from state 1 on,
    // choosing an operator also spawns the player at once.
    if (m_MatchRef && m_MatchRef->TimeManager && m_MatchRef->TimeManager->CurrentState > 0) {
        SpawnPlayer(false);
    }
}

void vx_GameManager::UpdateLoadOutData() {
    vx_ClassManager* loadout = vx_ClassManager::Instance();
    relay::RelayClient* client = Client(GetWorld());
    // CurrentAgent indexes AgentData directly below, so both ends of its range are checked here.
    // If any of these conditions fails, nothing is published.
    if (!loadout || !client || !client->InRoom() || CurrentAgent < 0 ||
        CurrentAgent >= static_cast<std::int32_t>(loadout->AgentData.size())) {
        return;
    }
    const AgentClassData& agent = loadout->AgentData[static_cast<std::size_t>(CurrentAgent)];
    // The three weapon ids go out in one call, so they travel as a single change and not as three
    // separate ones.
    client->SetPlayerProperties(client->LocalActor(),
                                {{std::string(PropertiesKeys::PrimaryWeapon), relay::Value(agent.PrimaryID)},
                                 {std::string(PropertiesKeys::SecondaryWeapon), relay::Value(agent.SecondaryID)},
                                 {std::string(PropertiesKeys::GadgetWeapon), relay::Value(agent.GrenadeID)}});
}

// The change comes back through OnPlayerPropertiesUpdate, which redraws the operator screen while
// a round match is in state 0.
void vx_GameManager::SetReady(bool ready) {
    SetLocalProperty(PropertiesKeys::Ready, relay::Value(ready));
}

// ---- spawning ----

void vx_GameManager::SpawnPlayer(bool spawnDrone) {
    // Once the player is leaving the room, no new networked object may be created.
    if (m_MatchRef && m_MatchRef->RoomMenu && m_MatchRef->RoomMenu->LeavingRoom) {
        return;
    }
    if (m_MatchRef && m_MatchRef->UIReferences && m_MatchRef->UIReferences->PreparingWindows) {
        m_MatchRef->UIReferences->PreparingWindows->SetActive(true);
    }
    // A request still waiting for its data is cancelled first, so two quick calls end in one
    // spawn, with the drone flag of the later call.
    StopCoroutine("OnSpawnPlayer");
    StartCoroutine("OnSpawnPlayer", spawnDrone);
}

// The body of a spawn: wait for the first-person data if needed, clear the old soldier and the
// cameras, then create the new object. The preparing window opened by SpawnPlayer stays up during
// the wait.
engine::Routine vx_GameManager::OnSpawnPlayer(bool spawnDrone) {
    // Only a soldier waits for the first-person models; a drone spawn goes straight on, as does a
    // soldier once the data is cached.
    if (!spawnDrone && !FirstPersonModelData::isDataCached()) {
        co_await FirstPersonModelData::AsyncLoadData();
        co_await engine::WaitForEndOfFrame{};
    }
    if (m_MatchRef && m_MatchRef->UIReferences && m_MatchRef->UIReferences->PreparingWindows) {
        m_MatchRef->UIReferences->PreparingWindows->SetActive(false);
    }
    if (m_MatchRef && m_MatchRef->RoomMenu) {
        m_MatchRef->RoomMenu->PlayFadeOut(1.f);
    }
    // The old soldier goes before a new one is made, since SpawnPlayerModel overwrites OurPlayer
    // and the old object could no longer be destroyed through it. This also happens when a drone
    // is spawned.
    NetworkDestroy(OurPlayer);
    DisableAllCamera();
    // Tested after the wait, so a match that finished while the models were loading shows the map
    // view and creates no player.
    if (m_MatchRef && m_MatchRef->TimeManager && m_MatchRef->TimeManager->isFinish) {
        ChangeCamera(0);
    } else {
        SpawnPlayerModel(spawnDrone);
        vx_UtilityHelper::LockCursor(true);
    }
    if (m_MatchRef && m_MatchRef->RoomMenu) {
        m_MatchRef->RoomMenu->PlayAmbientSound(true);
    }
}

// Creates the soldier or drone at a chosen point. With no candidate points or no settings asset it
// does nothing, and if instantiation fails the stored references stay as they were and no spawn
// event is raised.
void vx_GameManager::SpawnPlayerModel(bool drone) {
    const std::vector<vx_SpawnPoint*> candidates = GetPlayerSpawnPoint(LocalPlayerTeam);
    const vx_GameData* data = vx_GameData::Instance();
    if (candidates.empty() || !data) {
        return;
    }
    engine::Vector3 position;
    engine::Quaternion rotation;
    GetSpawn(candidates, position, rotation);
    const engine::TemplateRef& networkTemplate = drone ? data->DroneTemplate : data->PlayerTemplate;
    engine::GameObject* object = engine::net::Instantiate(networkTemplate.name, position, rotation, 0, {});
    if (!object) {
        return;
    }
    (drone ? OurDrone : OurPlayer) = object;
    // The reference is stored before this event, so a listener can already reach the new object
    // through the manager.
    vx_EventHandler::PlayerLocalSpawnEvent();
    if (vx_UIReferences* ui = m_MatchRef ? m_MatchRef->UIReferences.Get() : nullptr; ui && ui->Crosshair) {
        ui->Crosshair->Show(true);
    }
}

// Gathers candidate points by mode and choice. Conquest uses the team's location 0 whatever was
// chosen; a mode without rounds and with no choice uses all the points in the scene; a round mode
// with no choice draws one of the team's locations; otherwise the chosen location is used. An
// index out of range gives an empty list, and entries may be null, which GetSpawn filters.
std::vector<vx_SpawnPoint*> vx_GameManager::GetPlayerSpawnPoint(Team team) {
    const auto& locations = team == Team::Delta ? DeltaSpawnPoint : ReconSpawnPoint;
    auto pointsOf = [](const vx_SpawnLocation* location) {
        std::vector<vx_SpawnPoint*> points;
        if (location) {
            for (const auto& point : location->SpawnPoint) {
                points.push_back(point.Get());
            }
        }
        return points;
    };
    auto location = [&](std::int32_t index) -> vx_SpawnLocation* {
        return index >= 0 && index < static_cast<std::int32_t>(locations.size())
                   ? locations[static_cast<std::size_t>(index)].Get()
                   : nullptr;
    };
    if (GetGameMode() == GameMode::Conquest) {
        return pointsOf(location(0));
    }
    if (!IsRoundMode() && CurrentSpawnPoint == -1) {
        std::vector<vx_SpawnPoint*> all;
        for (const auto& point : AllSpawnPoint) {
            all.push_back(point.Get());
        }
        return all;
    }
    if (CurrentSpawnPoint == -1) {
        if (locations.empty()) {
            return {};
        }
        // The upper bound is exclusive: with three locations the index is 0, 1 or 2. The empty
        // list has to be ruled out first.
        return pointsOf(location(engine::Random::Range(0, static_cast<int>(locations.size()))));
    }
    return pointsOf(location(CurrentSpawnPoint));
}

void vx_GameManager::GetSpawn(const std::vector<vx_SpawnPoint*>& points, engine::Vector3& position,
                              engine::Quaternion& rotation) const {
    // In the round modes every point; otherwise the safe ones, or every point when none is safe.
    std::vector<vx_SpawnPoint*> present;
    const bool roundMode = game::IsRoundMode(mGameMode);
    for (vx_SpawnPoint* point : points) {
        if (point && (roundMode || point->IsSafe())) {
            present.push_back(point);
        }
    }
    // Reached when no point passed the filter above. Crowded points are then accepted rather than
    // refusing the spawn, and only null entries are still left out.
    if (present.empty()) {
        for (vx_SpawnPoint* point : points) {
            if (point) {
                present.push_back(point);
            }
        }
    }
    if (present.empty()) {
        // The list held nothing but null entries, so position and rotation keep the values the
        // caller passed in.
        return;
    }
    vx_SpawnPoint* point = present[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(present.size())))];
    // Scatters players around the point so that they need not share one spot. With a SpawnSpace of
    // 2 the result lies at most 2 units away, and clearing y keeps it at the height of the point.
    engine::Vector3 offset = engine::Random::InsideUnitSphere() * point->SpawnSpace;
    offset.y = 0;
    position = point->GetTransform().Position() + offset;
    rotation = point->GetTransform().Rotation();
}

// Picks a random point without asking IsSafe or reading the player's own choice. In round modes it
// comes from one random location of the team, whose index is kept in CacheSpawnID; in other modes
// the team is ignored. The result is null when there is nothing to pick or the drawn entry is
// null, so callers must check it.
engine::Transform* vx_GameManager::GetAnTeamSpawnPoint(Team team) {
    std::vector<vx_SpawnPoint*> points;
    if (IsRoundMode()) {
        const auto& locations = team == Team::Delta ? DeltaSpawnPoint : ReconSpawnPoint;
        if (locations.empty()) {
            return nullptr;
        }
        CacheSpawnID = engine::Random::Range(0, static_cast<int>(locations.size()));
        if (vx_SpawnLocation* location = locations[static_cast<std::size_t>(CacheSpawnID)].Get()) {
            for (const auto& point : location->SpawnPoint) {
                points.push_back(point.Get());
            }
        }
    } else {
        for (const auto& point : AllSpawnPoint) {
            points.push_back(point.Get());
        }
    }
    if (points.empty()) {
        return nullptr;
    }
    vx_SpawnPoint* point = points[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(points.size())))];
    return point ? &point->GetTransform() : nullptr;
}

// Takes the reference itself, so the caller's field is cleared along with the object. Calling it
// again on the same field then does nothing.
void vx_GameManager::NetworkDestroy(engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* live = object.Get()) {
        engine::net::Destroy(*live);
    }
    object.Reset();
}

// Removes the soldier and the drone, whichever exist, and falls back to the map view so that the
// player still has a picture.
void vx_GameManager::DestroyPlayer() {
    NetworkDestroy(OurPlayer);
    NetworkDestroy(OurDrone);
    ChangeCamera(0);
}

// ---- registry ----

engine::net::NetworkViewComponent* vx_GameManager::AllOtherActors::m_View() const {
    // Resolved from the id on each call. The registry holds no view pointer, so users of an entry
    // test this result instead of trusting that the object still exists.
    return engine::net::FindView(m_ViewID);
}

// An entry whose view is gone reports None, whatever team was recorded when it was registered.
Team vx_GameManager::AllOtherActors::m_PlayerTeam() const {
    return m_View() ? m_OwnerTeam : Team::None;
}

// Adds, updates or removes a registry entry. The view id is the key: registering id 2001 twice
// leaves one entry with the newer actor and team, and removing an unknown id changes nothing.
void vx_GameManager::OnRemoteActorChange(PlayerManager* actor, engine::net::NetworkViewComponent* view,
                                         bool spawning, Team ownerTeam) {
    if (!view) {
        return;
    }
    const std::int32_t viewId = view->ViewId();
    auto same = [&](const AllOtherActors& entry) { return entry.m_ViewID == viewId; };
    auto it = std::find_if(AllPlayersInScene.begin(), AllPlayersInScene.end(), same);
    if (!spawning) {
        if (it != AllPlayersInScene.end()) {
            AllPlayersInScene.erase(it);
        }
        return;
    }
    if (it != AllPlayersInScene.end()) {
        it->m_Actor = actor;
        it->m_OwnerTeam = ownerTeam;
    } else {
        AllPlayersInScene.push_back({viewId, actor, ownerTeam});
    }
    if (!AllPlayersInScene.empty() && AllPlayersInScene.front().m_ViewID == 0) {
        AllPlayersInScene.erase(AllPlayersInScene.begin());
    }
}

// Matches the name of the view's game object, not a nickname. The pointer leads into the registry
// itself, so do not keep it across a call to OnRemoteActorChange, which can erase the entry.
const vx_GameManager::AllOtherActors* vx_GameManager::GetActor(std::string_view name) const {
    for (const AllOtherActors& entry : AllPlayersInScene) {
        engine::net::NetworkViewComponent* view = entry.m_View();
        if (view && view->GetGameObject().Name() == name) {
            return &entry;
        }
    }
    return nullptr;
}

const vx_GameManager::AllOtherActors* vx_GameManager::GetActor(std::int32_t viewId) const {
    for (const AllOtherActors& entry : AllPlayersInScene) {
        if (entry.m_ViewID == viewId && entry.m_View()) {
            return &entry;
        }
    }
    return nullptr;
}

std::vector<const vx_GameManager::AllOtherActors*> vx_GameManager::TeammatesInScene() const {
    std::vector<const AllOtherActors*> mates;
    for (const AllOtherActors& entry : AllPlayersInScene) {
        // The view test matters beyond existence: an entry without a view reports None and would
        // otherwise count as a teammate while the local player has no team.
        if (entry.m_View() && entry.m_PlayerTeam() == LocalPlayerTeam) {
            mates.push_back(&entry);
        }
    }
    return mates;
}

// ---- cameras ----

void vx_GameManager::DisableAllCamera() {
    // Switches off the map and CCTV mounts only; the MVP mount is not touched here or in
    // ChangeCamera.
    if (AllCameraPos.MapSpecCameraRoot) {
        AllCameraPos.MapSpecCameraRoot->SetActive(false);
    }
    if (AllCameraPos.CCTV_Camera) {
        AllCameraPos.CCTV_Camera->GetGameObject().SetActive(false);
    }
}

// Moves the one room camera to another mount: 0 is the map view, 2 the CCTV and 3 the MVP view.
// For any other id the camera stays under its present parent, with the map and CCTV objects off
// and the local pose and field of view reset.
void vx_GameManager::ChangeCamera(std::int32_t id) {
    DisableAllCamera();
    engine::Transform* mount = nullptr;
    switch (id) {
        case 0:
            mount = AllCameraPos.MapSpecCamera.Get();
            if (AllCameraPos.MapSpecCameraRoot) {
                AllCameraPos.MapSpecCameraRoot->SetActive(true);
            }
            break;
        case 2:
            mount = AllCameraPos.CCTV_Camera.Get();
            if (mount) {
                mount->GetGameObject().SetActive(true);
                // Undoes any turn or shift the CCTV mount has picked up, so the view opens at its
                // parent's pose.
                ResetCCTVPos();
            }
            break;
        case 3:
            mount = AllCameraPos.MVP_Camera.Get();
            break;
        default:
            break;
    }
    if (mount && AllCameraPos.CameraTransform) {
        // With false the camera keeps its local offset instead of its world pose. ResetCameraPos
        // then zeroes that offset, which puts the camera exactly on the mount.
        AllCameraPos.CameraTransform->SetParent(mount, false);
    }
    ResetCameraPos();
    ResetCameraFOV(id);
}

void vx_GameManager::ResetCameraPos() {
    if (engine::Transform* camera = AllCameraPos.CameraTransform.Get()) {
        camera->SetLocalPosition(engine::Vector3::zero);
        camera->SetLocalRotation(engine::Quaternion::identity);
    }
}

void vx_GameManager::ResetCCTVPos() {
    if (engine::Transform* mount = AllCameraPos.CCTV_Camera.Get()) {
        mount->SetLocalPosition(engine::Vector3::zero);
        mount->SetLocalRotation(engine::Quaternion::identity);
    }
}

void vx_GameManager::ResetCameraFOV(std::int32_t type) {
    if (m_RoomCamera) {
        // The MVP view is narrower, 40 degrees against 60 for the others; the weapon camera gets
        // 55 in either case.
        m_RoomCamera->SetFieldOfView(type == 3 ? 40.f : 60.f);
    }
    if (m_WeaponCamera) {
        m_WeaponCamera->SetFieldOfView(55.f);
    }
}

void vx_GameManager::ResetSpawnCamera() {
    // Goes to location 0 and not to -1, so the next spawn uses the team's first location instead
    // of a free or random pick.
    CurrentSpawnPoint = 0;
    if (AllCameraPos.MapSpecCameraRoot) {
        AllCameraPos.MapSpecCameraRoot->GetTransform().SetPositionAndRotation(m_DefaultCameraPos, m_DefaultCameraRot);
    }
}

// ---- death and room callbacks ----

void vx_GameManager::LocalPlayerDeath() {
    // Only the reference is dropped; the dead soldier's object is not destroyed here. The drone,
    // by contrast, is removed from the network at once.
    OurPlayer.Reset();
    NetworkDestroy(OurDrone);
    if (IsRoundMode() && m_MatchRef && m_MatchRef->RoomSettings) {
        m_MatchRef->RoomSettings->SendLocalDeathEvent();
    }
}

void vx_GameManager::OnMasterClientSwitched(const relay::Player& newMaster) {
    if (m_MatchRef && m_MatchRef->m_FeedManager) {
        // Formatted with at least two digits: actor 3 called Player appears as #03 'Player'. Every
        // client adds this line locally, so it is not sent.
        m_MatchRef->m_FeedManager->AddLine(
            "We have a new masterclient: " +
            engine::Format("#{0:00} '{1}'", newMaster.actorNumber, newMaster.nickname));
    }
    relay::RelayClient* client = Client(GetWorld());
    // Only the client that has just become master goes on to check the reference time.
    if (client && newMaster.actorNumber == client->LocalActor() && m_MatchRef && m_MatchRef->TimeManager) {
        m_MatchRef->TimeManager->CheckReferenceTime(false);
    }
}

void vx_GameManager::OnPlayerEnteredRoom(const relay::Player& player) {
    relay::RelayClient* client = Client(GetWorld());
    if (client && client->IsMasterClient() && IsRoundMode()) {
        // The newcomer has no team at this point, so the master just notes the actor number.
        // OnPlayerPropertiesUpdate picks it up when the team property arrives.
        m_ObjectiveRequestedData.push_back(player.actorNumber);
    }
}

void vx_GameManager::OnPlayerPropertiesUpdate(const relay::Player& player, const relay::Table& changed) {
    // The order of these tests matters. The number is erased only once a team change has been
    // seen, so an earlier update of another property does not use it up, and since it is then
    // gone, a later team switch does not send the snapshot again.
    if (IsRoundMode() && changed.count(PropertiesKeys::TeamKey) > 0 &&
        std::erase(m_ObjectiveRequestedData, player.actorNumber) > 0 && m_MatchRef && m_MatchRef->RoomSettings) {
        // The newcomer is on a team: its round snapshot, whatever the call makes of it.
        m_MatchRef->RoomSettings->SyncObjectiveMatch(player);
    }
    if (GetGameMode() == GameMode::GR && m_MatchRef && m_MatchRef->UIReferences && m_MatchRef->UIReferences->GunRace) {
        m_MatchRef->UIReferences->GunRace->OnNetworkPlayerPropertiesChanged(player, changed);
    }
    // Told of every property change, whichever key it was; the blocks around this one react to
    // particular keys or modes.
    if (m_MatchRef && m_MatchRef->TimeManager) {
        m_MatchRef->TimeManager->OnPlayerPropertiesUpdate();
    }
    if (changed.count(PropertiesKeys::SpawnPoint) > 0 && m_MatchRef && m_MatchRef->UIReferences) {
        m_MatchRef->UIReferences->UpdateSpawnSelectCount();
    }
    // The operator screen shows both the operator and the ready flag, so either one calls for a
    // redraw, but only in round modes before the match leaves state 0.
    const bool choiceChanged = changed.count(PropertiesKeys::Operator) > 0 || changed.count(PropertiesKeys::Ready) > 0;
    if (choiceChanged && IsRoundMode() && m_MatchRef && m_MatchRef->TimeManager &&
        m_MatchRef->TimeManager->CurrentState == 0 && m_MatchRef->UIReferences) {
        m_MatchRef->UIReferences->UpdateOperatorScreen();
    }
}

void vx_GameManager::OnPlayerLeftRoom(const relay::Player& player) {
    if (IsRoundMode() && m_MatchRef && m_MatchRef->RoomSettings) {
        m_MatchRef->RoomSettings->CheckObjectivePlayer(player, false);
    }
    // The operator screen is refreshed up to state 1 here, one state longer than for a property
    // change.
    if (IsRoundMode() && m_MatchRef && m_MatchRef->TimeManager && m_MatchRef->TimeManager->CurrentState <= 1 &&
        m_MatchRef->UIReferences) {
        m_MatchRef->UIReferences->UpdateOperatorScreen();
    }
    if (m_MatchRef && m_MatchRef->TimeManager) {
        m_MatchRef->TimeManager->OnPlayerPropertiesUpdate();
    }
    vx_NetworkGame* channel = vx_NetworkGame::Instance();
    if (!channel) {
        return;
    }
    // The party list is matched by nickname and its first entry is the leader. With A, B and C in
    // the list, B leaving gives A and C, while A leaving makes this client leave the room too. A
    // player outside the party changes nothing.
    std::vector<std::string>& party = channel->AllPartyMembers;
    auto it = std::find(party.begin(), party.end(), player.nickname);
    if (it == party.end()) {
        return;
    }
    if (it == party.begin()) {
        // The party leader left: the party follows it out.
        if (m_MatchRef && m_MatchRef->UIReferences) {
            m_MatchRef->UIReferences->OnConfirmLeftRoom();
        }
    } else {
        party.erase(it);
    }
}

}  // namespace game

// After the scene's other components have woken: its start-up drives them.
ENGINE_REGISTER_COMPONENT(game::vx_GameManager, "vx_GameManager", 100);
