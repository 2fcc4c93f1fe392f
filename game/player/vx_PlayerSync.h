#pragma once
// The player's network object: sets the player up as the local player or a remote copy, spawns its third-person
// body, marks its team, streams its pose, weapon state, weapon, lean, head pitch and body state, smooths a remote
// copy's pose, and answers the shield test of the damage protocol. It links the player's other components.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/TransformSmoothing.h"
#include "game/core/Team.h"
#include "game/core/vx_NetworkHelper.h"
#include "game/player/PlayerState.h"
#include "game/weapons/GunType.h"

namespace engine {
class AudioSource;
class CharacterController;
class Transform;
}  // namespace engine

namespace game {

class MatchReferences;
class PlayerManager;
class ThirdPersonInstancer;
class vx_FirstPersonController;
class vx_PlayerDamageManager;
class vx_PlayerSettings;

class vx_PlayerSync : public vx_NetworkHelper {
public:
    Team RemoteTeam = Team::None;
    std::int32_t WeaponState = 0;  // 0 idle, 1 firing, 2 reloading, 3 running, 4 aiming, 5 firing while aiming
    engine::net::PositionModel m_PositionModel;
    engine::net::RotationModel m_RotationModel;
    bool m_ReceivedNetworkUpdate = false;
    engine::Ref<ThirdPersonInstancer> TPInstance;
    engine::Ref<vx_FirstPersonController> Controller;
    engine::Ref<vx_PlayerDamageManager> PDM;
    engine::Ref<vx_PlayerSettings> m_Setting;
    engine::Ref<PlayerManager> m_PlayerManager;
    bool isFriend = false;
    engine::Ref<engine::CharacterController> m_CController;
    engine::Ref<engine::Transform> TPModelPos;
    engine::Ref<engine::Transform> PlayerCamera;   // the owner's view point, also the shield test's origin
    engine::Ref<engine::AudioSource> RadioSource;  // this player's radio lines
    engine::Ref<engine::AudioSource> HitSource;    // the hit sounds of this player's body
    bool IsEventAdded = false;
    engine::Ref<MatchReferences> m_MatchRef;
    float HeadRot = 0;  // 0..360, looking down positive
    std::int32_t m_state = 0;
    std::string RemotePlayerName;
    std::int32_t CurNetGun = 0;
    std::int32_t PreviousGun = -1;
    std::int32_t UpperState = 0;
    float Leaning = 0;  // -1 left .. 1 right
    bool TakeDown = false;
    engine::Vector3 OriginalPosition;
    engine::Quaternion OriginalRot;
    engine::Ref<engine::Transform> AttackerPos;  // where an attacker stands to take this player down
    // The camera anchors of a takedown: 0 for the attacker, 1 for the victim.
    std::vector<engine::Ref<engine::Transform>> TakeDownCameraPos;
    // The last shield test.
    engine::Vector3 rhs;
    engine::Vector3 forward;
    float m_GetDotPos = 0;
    float rotationOffset = 0;

    template <class V>
    void Fields(V& v) {
        v("m_PositionModel", m_PositionModel);
        v("m_RotationModel", m_RotationModel);
        v("Controller", Controller);
        v("PDM", PDM);
        v("m_Setting", m_Setting);
        v("m_PlayerManager", m_PlayerManager);
        v("m_CController", m_CController);
        v("TPModelPos", TPModelPos);
        v("PlayerCamera", PlayerCamera);
        v("RadioSource", RadioSource);
        v("HitSource", HitSource);
        v("AttackerPos", AttackerPos);
        v("TakeDownCameraPos", TakeDownCameraPos);
    }
    template <class M>
    static void Methods(M& m) {
        m("CheckPlayer", &vx_PlayerSync::CheckPlayer);
        m("CheckRemoteActor", &vx_PlayerSync::CheckRemoteActor);
        m("OnTakeDownSync", &vx_PlayerSync::OnTakeDownSync);
        m("FireGrenadeRpc", &vx_PlayerSync::FireGrenadeRpc);
        m("RadioVoice", &vx_PlayerSync::RadioVoice);
        m("PlayHealAnim", &vx_PlayerSync::PlayHealAnim);
        m("RpcC4", &vx_PlayerSync::RpcC4);
    }

    // A launch of the owner's gun: every other device flies a copy of the projectile from the same muzzle.
    void IsFireGrenade(std::int32_t weaponId, float spread, engine::Vector3 position, engine::Quaternion rotation);
    // Counts only from the owner; a weapon id outside the table is ignored.
    void FireGrenadeRpc(std::int32_t weaponId, float spread, engine::Vector3 position, engine::Quaternion rotation,
                        const engine::net::MessageInfo& info);

    // Radio lines, by index into the body's records.
    static constexpr std::int32_t kRadioReload = 0, kRadioHit = 1, kRadioLowHealth = 2, kRadioGrenade = 3,
                                  kRadioReviving = 4, kRadioRevived = 5, kRadioHeal = 7, kRadioSpotted = 8,
                                  kRadioEngaging = 9, kRadioObjective = 10, kRadioExplosive = 11;
    // The owner sends one of its radio lines; its team hears it on every device, its own included.
    void OnRadioVoice(std::int32_t index);
    void RadioVoice(std::int32_t index, const engine::net::MessageInfo& info);
    // The owner's heal of a team-mate and its charge placed (false) or set off (true), shown on its body
    // elsewhere.
    void PlayerHealAnim();
    void PlayC4(bool detonate);
    void PlayHealAnim(const engine::net::MessageInfo& info);
    void RpcC4(bool detonate, const engine::net::MessageInfo& info);

    // A takedown: the knife hands the victim to the attacker body's look component, then the takedown starts
    // (and ends) on the attacker's and on the victim's object, on every device.
    void SetTakeDownInfo(const std::string& attacker, const std::string& weapon, vx_PlayerSync* victim);
    void OnTakeDownAttacker(bool active, bool isVictim);
    void OnTakeDownSync(bool enabled, bool isVictim, const engine::net::MessageInfo& info);

    // Re-reads the owner's team and friend flag and marks the copy (damage on or off for a team-mate).
    void CheckPlayer();
    // Registers the actor again when the match manager's registry missed it.
    void CheckRemoteActor();
    void Reset();

    // The kind of weapon the player holds, told by the weapon side; none while it holds nothing.
    void SetHeldWeaponType(std::optional<GunType> type) { m_HeldWeaponType = type; }
    std::optional<GunType> HeldWeaponType() const { return m_HeldWeaponType; }
    // Whether the player's shield stops damage coming from that point.
    bool CanBlockDamage(engine::Vector3 damagePoint);
    // The signed angle amount of a point around the player's view: (1 - dot) x ±90.
    float m_GetAngleAmount(engine::Vector3 damage_Pos);

    bool IsCrouch() const { return m_state == static_cast<std::int32_t>(PlayerState::Crouching); }
    bool IsProne() const {
        return m_state == static_cast<std::int32_t>(PlayerState::Knocked) ||
               m_state == static_cast<std::int32_t>(PlayerState::Proning);
    }
    bool IsGrounded() const { return m_state != static_cast<std::int32_t>(PlayerState::Jumping); }
    // The owner's "OperatorKey"; 0 when it has none.
    std::int32_t GetOperatorID() const;
    // The owner's body is spawned and shown on this device.
    bool IsBodyVisible() const;
    // The object's world velocity over the last frame.
    engine::Vector3 MeasuredVelocity() const { return m_MeasuredVelocity; }

    void OnNetworkInstantiate(const engine::net::MessageInfo& info) override;
    void OnNetworkSerializeView(engine::net::NetworkStream& stream, const engine::net::MessageInfo& info) override;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetUpTPModel();
    void SetUpDrawName();
    void ReleaseBody();
    void Subscribe();
    void Unsubscribe();

    engine::net::TransformSmoother m_Smoother;
    std::optional<GunType> m_HeldWeaponType;
    engine::Vector3 m_LastPosition;
    engine::Vector3 m_MeasuredVelocity;
};

}  // namespace game
