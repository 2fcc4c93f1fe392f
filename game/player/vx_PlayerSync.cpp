/*
 * Runs a networked player from its instantiation in a room until it is disabled and wiped.
 * Instantiation spawns the body, takes the owner's name, works out the team and announces the
 * actor, in an order where later steps use earlier results. From then on the owner writes pose and
 * state to the stream, and copies read them into fields that Update smooths and hands to the
 * body's animator. Disabling raises the departure before the fields are cleared. The shield test
 * relies on the same weapon state that is streamed.
 */
#include "game/player/vx_PlayerSync.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/files/Instantiate.h"
#include "engine/net/NetworkViewComponent.h"
#include "engine/physics/CharacterController.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/CustomCulling.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/modes/OperatorData.h"
#include "game/player/PlayerManager.h"
#include "game/player/ThirdPersonInstancer.h"
#include "game/player/vx_FirstPersonController.h"
#include "game/player/vx_PlayerAnimations.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSettings.h"
#include "game/weapons/vx_GunManager.h"

namespace game {
namespace {

vx_GameManager* Manager() {
    MatchReferences* hub = MatchReferences::Instance();
    return hub ? hub->m_Manager.Get() : nullptr;
}

// The event hub hears of the actor's arrival or departure, and the match manager's registry takes it.
void RaiseActorChange(vx_PlayerSync& sync, bool spawning) {
    // Both calls carry RemoteTeam, so it has to be worked out before an arrival and must not be
    // wiped before a departure.
    vx_EventHandler::OnRemoteActorChange(sync.m_PlayerManager.Get(), spawning, sync.RemoteTeam);
    if (vx_GameManager* manager = Manager()) {
        manager->OnRemoteActorChange(sync.m_PlayerManager.Get(), sync.View(), spawning, sync.RemoteTeam);
    }
}

// The weapon state codes in which a shield does not cover: reloading, aiming, firing while aiming.
bool ShieldLowered(std::int32_t code) {
    return code == 2 || code == 4 || code == 5;
}

}  // namespace

void vx_PlayerSync::Awake() {
    if (!isConnected()) {
        engine::Destroy(this);
        return;
    }
    m_MatchRef = MatchReferences::Instance();
    m_Smoother = engine::net::TransformSmoother(m_PositionModel, m_RotationModel);
    m_LastPosition = GetTransform().Position();
}

void vx_PlayerSync::OnEnable() {
    // Restarting the measurement here keeps a move made while disabled from showing up as a burst
    // of velocity in the first frame.
    m_LastPosition = GetTransform().Position();
}

void vx_PlayerSync::OnDisable() {
    // Must run before Reset, which clears IsEventAdded and RemoteTeam. In the other order
    // Unsubscribe would return early, leaving the handlers attached and the departure unannounced.
    Unsubscribe();
    Reset();
}

// The flag is set for the owner too, although only copies listen to the events, because
// Unsubscribe uses it to decide whether a departure has to be raised.
void vx_PlayerSync::Subscribe() {
    if (IsEventAdded) {
        return;
    }
    IsEventAdded = true;
    if (!isMine()) {
        vx_EventHandler::OnLocalPlayerSpawn() += Slot(&vx_PlayerSync::CheckPlayer);
        vx_EventHandler::OnJoinTeam() += Slot(&vx_PlayerSync::CheckPlayer);
    }
}

void vx_PlayerSync::Unsubscribe() {
    if (!IsEventAdded) {
        return;
    }
    vx_EventHandler::OnLocalPlayerSpawn() -= Slot(&vx_PlayerSync::CheckPlayer);
    vx_EventHandler::OnJoinTeam() -= Slot(&vx_PlayerSync::CheckPlayer);
    RaiseActorChange(*this, false);
    IsEventAdded = false;
}

// The owner's device reads the manager's current choice; other devices read the owner's room
// property. A missing owner, a missing key or a value of another type gives 0.
std::int32_t vx_PlayerSync::GetOperatorID() const {
    if (vx_GameManager* manager = Manager(); manager && isMine()) {
        return manager->CurrentAgent;
    }
    engine::net::NetworkViewComponent* view = View();
    const relay::Player* owner = view ? view->Owner() : nullptr;
    if (!owner) {
        return 0;
    }
    auto found = owner->props.find(PropertiesKeys::Operator);
    const std::int32_t* id = found != owner->props.end() ? found->second.As<std::int32_t>() : nullptr;
    return id ? *id : 0;
}

// Outside a ready room nothing is set up or subscribed, so a later disable raises no departure.
// CheckPlayer comes before the announcement because it fills in the team that is announced.
void vx_PlayerSync::OnNetworkInstantiate(const engine::net::MessageInfo& info) {
    if (!isRoomReady()) {
        return;
    }
    SetUpTPModel();
    SetUpDrawName();
    if (m_CController) {
        m_CController->SetEnabled(isMine() && info.senderActor == View()->OwnerActor());
    }
    CheckPlayer();
    RaiseActorChange(*this, true);
    // Invoke finds the method by the name registered in Methods, so renaming one means renaming
    // the other, along with the CancelInvoke in Reset.
    Invoke("CheckRemoteActor", 1);
    Subscribe();
}

void vx_PlayerSync::CheckRemoteActor() {
    vx_GameManager* manager = Manager();
    // The registry is searched by object name, which SetUpDrawName has set to the owner's nickname
    // unless there was no owner.
    if (manager && !manager->GetActor(GetGameObject().Name())) {
        RaiseActorChange(*this, true);
    }
}

void vx_PlayerSync::SetUpTPModel() {
    const OperatorData* operators = OperatorData::Instance();
    if (!operators || operators->Agents.empty() || !TPModelPos) {
        return;
    }
    std::int32_t id = GetOperatorID();
    // An id outside the list falls back to the first agent: with 3 agents, ids -1 and 5 both give
    // index 0. That index exists because an empty list has already returned.
    std::size_t index =
        id >= 0 && static_cast<std::size_t>(id) < operators->Agents.size() ? static_cast<std::size_t>(id) : 0;
    const engine::TemplateRef& model = operators->Agents[index].IngameModel;
    engine::ObjectPool& pool = GetWorld().Static<engine::ObjectPool>();
    // A pooled body is preferred; a fresh one is made when the pool does not know the model or
    // hands back nothing. ReleaseBody later tells the two cases apart.
    engine::GameObject* body =
        pool.Has(model.name) ? pool.Spawn(model.name, TPModelPos->Position(), TPModelPos->Rotation()) : nullptr;
    if (!body) {
        body = engine::Instantiate(model, TPModelPos.Get());
    }
    ThirdPersonInstancer* instancer = body ? body->GetComponent<ThirdPersonInstancer>() : nullptr;
    if (!instancer) {
        if (body) {
            engine::Destroy(body);
        }
        return;
    }
    // The body is switched off while its link to this player and its parent are set, so both are
    // in place when it is activated again.
    body->SetActive(false);
    instancer->m_Sync = this;
    body->GetTransform().SetParent(TPModelPos.Get(), false);
    body->GetTransform().SetLocalPosition(engine::Vector3::zero);
    body->GetTransform().SetLocalRotation(engine::Quaternion::identity);
    body->SetActive(true);
    TPInstance = instancer;
    instancer->SetUp();
}

void vx_PlayerSync::SetUpDrawName() {
    engine::net::NetworkViewComponent* view = View();
    const relay::Player* owner = view ? view->Owner() : nullptr;
    if (!owner) {
        return;
    }
    RemotePlayerName = PlayerProperties::NickNameAndRole(*owner);
    GetGameObject().SetName(owner->nickname);
}

// Runs at instantiation and, on copies, again whenever the local player spawns or joins a team,
// since either can change who counts as a friend.
void vx_PlayerSync::CheckPlayer() {
    engine::net::NetworkViewComponent* view = View();
    const relay::RelayClient* client = Client();
    if (!view || !client) {
        return;
    }
    const relay::Player* owner = view->Owner();
    const relay::Player* local = client->LocalPlayer();
    RemoteTeam = owner ? PlayerProperties::GetPlayerTeam(*owner) : Team::None;
    vx_GameManager* manager = Manager();
    // The manager's team takes precedence over the local player's room property, which is used
    // only when there is no manager.
    Team localTeam =
        manager ? manager->LocalPlayerTeam : (local ? PlayerProperties::GetPlayerTeam(*local) : Team::None);
    isFriend = RemoteTeam == localTeam;
    if (isMine()) {
        return;
    }
    if (PDM) {
        // A team-mate's copy takes damage only in a hardcore mode; an enemy's copy does in every
        // mode.
        PDM->DamageEnabled = !isFriend || IsHardCore(GetGameMode());
    }
}

bool vx_PlayerSync::IsBodyVisible() const {
    return TPInstance && TPInstance->GetGameObject().ActiveInHierarchy();
}

// Values are read in the order they are written: pose, weapon state, gun, lean, head pitch, body
// state. A new value must go into both branches at the same place.
void vx_PlayerSync::OnNetworkSerializeView(engine::net::NetworkStream& stream, const engine::net::MessageInfo& info) {
    engine::Transform& t = GetTransform();
    if (stream.IsWriting()) {
        m_Smoother.Write(stream, t.LocalPosition(), t.LocalRotation());
        UpperState = WeaponState;
        stream.SendNext(WeaponState);
        stream.SendNext(CurNetGun);
        stream.SendNext(Leaning);
        stream.SendNext(Controller ? Controller->HeadRotation : HeadRot);
        stream.SendNext(static_cast<std::int32_t>(Controller ? Controller->State : PlayerState::Idle));
        return;
    }
    m_Smoother.Read(stream, info);
    stream.ReceiveNext(UpperState);
    std::int32_t gun = CurNetGun;
    if (stream.ReceiveNext(gun)) {
        CurNetGun = gun;
    }
    stream.ReceiveNext(Leaning);
    // Head pitch and body state come last in the stream, so skipping them for a hidden body does
    // not shift the values before them.
    if (IsBodyVisible()) {
        stream.ReceiveNext(HeadRot);
        stream.ReceiveNext(m_state);
    }
    if (CurNetGun != PreviousGun) {
        PreviousGun = CurNetGun;
    }
    // Update leaves the copy's pose alone until this is set, so nothing is smoothed before a first
    // pose has been read.
    m_ReceivedNetworkUpdate = true;
}

void vx_PlayerSync::Update() {
    engine::Transform& t = GetTransform();
    float dt = engine::Time::DeltaTime();
    if (isMine() || !isRoomReady()) {
        // A zero frame time yields zero velocity instead of a division by zero. Moving 0.1 units
        // in 0.02 seconds gives 5 units per second.
        m_MeasuredVelocity = dt > 0 ? (t.Position() - m_LastPosition) / dt : engine::Vector3::zero;
        m_LastPosition = t.Position();
        return;
    }
    if (m_ReceivedNetworkUpdate && m_PositionModel.SynchronizeEnabled && m_RotationModel.SynchronizeEnabled) {
        t.SetPosition(m_Smoother.SmoothedPosition(t.LocalPosition(), dt));
        t.SetRotation(m_Smoother.SmoothedRotation(t.LocalRotation(), dt));
    }
    // Head pitch and body state only reach a body on screen; weapon state and lean every frame.
    if (vx_PlayerAnimations* animations = TPInstance ? TPInstance->m_Animator.Get() : nullptr) {
        if (TPInstance->CullingManager && TPInstance->CullingManager->IsVisible()) {
            animations->HeadRot = HeadRot;
            animations->state = m_state;
        }
        animations->UpperState = UpperState;
        animations->LeaningAmount = Leaning;
    }
    m_MeasuredVelocity = dt > 0 ? (t.Position() - m_LastPosition) / dt : engine::Vector3::zero;
    m_LastPosition = t.Position();
}

// The result is a scale, not a true angle. With a level view, a point 60 degrees to the side gives
// (1 - 0.5) x 90 = 45, one at 90 degrees gives 90 and one directly behind gives 180 in size. The
// sign tells the side, and the point's height is dropped.
float vx_PlayerSync::m_GetAngleAmount(engine::Vector3 damage_Pos) {
    const engine::Transform& view = PlayerCamera ? *PlayerCamera : GetTransform();
    rhs = damage_Pos - view.Position();
    rhs.y = 0;
    rhs = rhs.Normalized();
    forward = view.Forward();
    m_GetDotPos = engine::Vector3::Dot(forward, rhs);
    rotationOffset = engine::Vector3::Cross(forward, rhs).y > 0 ? (1 - m_GetDotPos) * 90 : (1 - m_GetDotPos) * -90;
    return rotationOffset;
}

bool vx_PlayerSync::CanBlockDamage(engine::Vector3 damagePoint) {
    if (m_HeldWeaponType != GunType::Shield) {
        return false;
    }
    // The owner's live state is WeaponState; a copy only has UpperState, which the stream fills.
    if (ShieldLowered(isMine() ? WeaponState : UpperState)) {
        return false;
    }
    float amount = m_GetAngleAmount(damagePoint);
    // With a level view these bounds cover just under 60 degrees to each side: 30 degrees off
    // gives about 12 and is blocked, 90 degrees off gives 90 and is not.
    return amount > -45 && amount < 45;
}

// The reference is cleared first, so a second call finds no body and does nothing. Pooled bodies
// go back to the pool and instantiated ones are destroyed.
void vx_PlayerSync::ReleaseBody() {
    ThirdPersonInstancer* body = TPInstance.Get();
    TPInstance = nullptr;
    if (!body) {
        return;
    }
    engine::GameObject& object = body->GetGameObject();
    engine::ObjectPool& pool = GetWorld().Static<engine::ObjectPool>();
    if (pool.IsSpawned(&object)) {
        pool.Despawn(&object);
    } else {
        engine::Destroy(&object);
    }
}

void vx_PlayerSync::Reset() {
    GetGameObject().SetName("MPlayer");
    // Drops a check that is still pending, which would otherwise look up the placeholder name and
    // announce an actor that has left.
    CancelInvoke("CheckRemoteActor");
    RemoteTeam = Team::None;
    WeaponState = 0;
    isFriend = false;
    IsEventAdded = false;
    HeadRot = 0;
    m_state = 0;
    UpperState = 0;
    Leaning = 0;
    RemotePlayerName.clear();
    CurNetGun = 0;
    PreviousGun = -1;
    m_ReceivedNetworkUpdate = false;
    m_HeldWeaponType.reset();
    if (m_CController) {
        m_CController->SetEnabled(true);
    }
    TakeDown = false;
    OriginalPosition = engine::Vector3::zero;
    OriginalRot = engine::Quaternion::identity;
    // A new smoother replaces the old one, so poses received earlier do not carry over into the
    // next use.
    m_Smoother = engine::net::TransformSmoother(m_PositionModel, m_RotationModel);
    if (Controller) {
        Controller->Reset();
    }
    // The search includes inactive children, so the gun manager is reset even when its branch is
    // switched off.
    if (vx_GunManager* guns = GetGameObject().GetComponentInChildren<vx_GunManager>(true)) {
        guns->Reset();
    }
    if (m_Setting) {
        m_Setting->Reset();
    }
    if (PDM) {
        PDM->Reset();
    }
    ReleaseBody();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_PlayerSync, "vx_PlayerSync", -20);
