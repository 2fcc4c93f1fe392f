#pragma once
// The first-person weapon rig's sway: the weapon lags behind the look, turns against sideways movement, rolls
// while the head leans, and kicks briefly when the player's shield is hit.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game {

class vx_GunManager;

class SwayGunManager : public engine::Component {
public:
    static constexpr float kLeanRoll = 10;  // degrees

    float maxAmount = 0.05f;  // largest positional sway per axis
    float amount = 0.02f;
    float AimSwayAmount = 0.01f;
    float smooth = 3;
    float HoriMovementValue = 3;  // degrees of yaw per unit of sideways stick
    float KickTime = 0.1f;
    float m_ReturnSpeed = 5;
    bool isAimed = false;
    engine::Vector3 def;  // the rig's local position when it was created
    engine::Ref<vx_GunManager> GManager;
    engine::Vector3 m_FinalPos;
    engine::Vector3 m_FinalRot;
    engine::Vector2 m_FactorXY;
    float CurrentTime = 0;
    float EndTime = 0;
    engine::Vector3 m_TargetRot;

    template <class V>
    void Fields(V& v) {
        v("maxAmount", maxAmount);
        v("amount", amount);
        v("AimSwayAmount", AimSwayAmount);
        v("smooth", smooth);
        v("HoriMovementValue", HoriMovementValue);
        v("KickTime", KickTime);
        v("m_ReturnSpeed", m_ReturnSpeed);
        v("GManager", GManager);
    }
    template <class M>
    static void Methods(M& m) {
        m("SmoothKick", &SwayGunManager::SmoothKick);
    }

    // Kicks the rig up by `KickBack` degrees and sideways by up to `KickSide`.
    void WeaponKick(float KickBack, float KickSide);
    float SwayAmount() const { return isAimed ? AimSwayAmount : amount; }
    void Reset();

private:
    void Awake() override;
    void Update() override;
    engine::Routine SmoothKick();
};

}  // namespace game
