#pragma once
// The camera kick of the local player's first-person rig: per shot the camera's kick pivot jolts up, sideways and
// rolls (the roll alternating shot by shot) and the weapon's kick pivot kicks back; damage and near misses kick
// the camera too, and a nearby explosion shakes it. Both pivots settle back to rest every frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class CameraShake;
class Transform;
}  // namespace engine

namespace game {

class vx_CameraShaker : public engine::Component {
public:
    engine::Ref<engine::Transform> KickRoot;  // the camera's kick pivot
    float KickTime = 10;
    float ReturnTime = 10;  // rate of the return to rest, per second
    float DamageShakeAmount = 15;
    // Weapon kick-back per unit of kick: x pitch in degrees, y height, z a fixed depth offset.
    engine::Vector3 m_KickBackPreset;
    float KickBackTime = 0.1f;
    engine::Ref<engine::Transform> WeaponKick;  // the weapon's kick pivot
    engine::Ref<engine::CameraShake> Shaker;
    engine::Ref<engine::CameraShake> m_WeaponShaker;
    float CurrentTime = 0;
    float EndTime = 0;
    bool IsLeft = false;
    engine::Vector3 m_TargetRot;
    engine::Vector3 KickPos;
    engine::Vector3 KickRot;

    template <class V>
    void Fields(V& v) {
        v("KickRoot", KickRoot);
        v("KickTime", KickTime);
        v("ReturnTime", ReturnTime);
        v("DamageShakeAmount", DamageShakeAmount);
        v("m_KickBackPreset", m_KickBackPreset);
        v("KickBackTime", KickBackTime);
        v("WeaponKick", WeaponKick);
        v("Shaker", Shaker);
        v("m_WeaponShaker", m_WeaponShaker);
    }
    template <class M>
    static void Methods(M& m) {
        m("SmoothKick", &vx_CameraShaker::SmoothKick);
        m("KickWeapon", &vx_CameraShaker::KickWeapon);
    }

    void CameraShake(float KickBack, float KickSide, float ShakeAmount);
    void PlayKickBack(float amount);
    void OnDamageShake();
    void OnShake();
    void Reset();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    engine::Routine SmoothKick();
    engine::Routine KickWeapon();
};

}  // namespace game
