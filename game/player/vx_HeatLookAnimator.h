#pragma once
// The body's left-hand inverse kinematics and, on the attacker's device, the kill and the end of a takedown, run
// by the takedown animation's events: the kill hands the victim an insta-kill record of 200, the end lets the
// attacker's player object leave the takedown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/vx_OnDamageInfo.h"

namespace engine {
class Animator;
}

namespace game {

class ThirdPersonInstancer;
class vx_PlayerSync;

class vx_HeatLookAnimator : public engine::Component {
public:
    static constexpr float kTakeDownDamage = 200;

    engine::Ref<engine::Animator> animator;
    float LeftHand = 1;                 // the left hand's current weight
    engine::Ref<vx_PlayerSync> m_Sync;  // the takedown's victim, on the attacker's device only
    vx_OnDamageInfo m_Info;
    engine::Ref<ThirdPersonInstancer> Instance;

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
        v("Instance", Instance);
    }
    template <class M>
    static void Methods(M& m) {
        m("OnTakeDownKill", &vx_HeatLookAnimator::OnTakeDownKill);
        m("OnTakeDownEnd", &vx_HeatLookAnimator::OnTakeDownEnd);
    }

    // The victim is remembered and the takedown's damage record is built.
    void SetTakeDownInfo(const std::string& attacker, const std::string& weapon, vx_PlayerSync* victim);
    // Animation events of the takedown clip; they act only on the device that owns the body's player.
    void OnTakeDownKill();
    void OnTakeDownEnd();

private:
    void OnDisable() override;
    void OnAnimatorIK(int layer) override;
    vx_PlayerSync* Owner() const;
};

}  // namespace game
