#pragma once
// The head pivot of the local player's first-person rig: leaning left or right (and the smoothed lean amount the
// player's stream sends), the landing bob after a fall or a jump, and the short climb kick when a vault starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game {

class vx_GunManager;

class HeadManager : public engine::Component {
public:
    float smooth = 4;                   // easing rate toward the lean pose, per second
    float BobDuration = 0;              // half the landing bob's length
    float BobAmount = 0;                // the landing bob's lowest offset
    engine::Vector2 AnimOffset{-6, 6};  // range of the climb kick's yaw, degrees
    bool IsPlayingAnim = false;
    float LeanTime = 0.3f;
    bool LeaningLeft = false;
    bool LeaningRight = false;
    float LeanMove = 0.5f;  // sideways offset while leaning
    float angle = 10;       // roll while leaning
    engine::Ref<vx_GunManager> GManager;
    engine::Vector3 LeanMovePos;
    engine::Vector3 LeanMoveRot;
    float m_Offset = 0;  // the landing bob's current offset, also taken off by the stance's camera move
    engine::Vector3 m_ClimbTarget;
    float LeaningAmount = 0;  // -1 left .. 1 right
    bool IsMoving = false;    // a lean move or a landing bob runs
    float CurrentTime = 0;
    float EndTime = 0;

    template <class V>
    void Fields(V& v) {
        v("smooth", smooth);
        v("BobDuration", BobDuration);
        v("BobAmount", BobAmount);
        v("AnimOffset", AnimOffset);
        v("LeanTime", LeanTime);
        v("LeanMove", LeanMove);
        v("angle", angle);
        v("GManager", GManager);
    }
    template <class M>
    static void Methods(M& m) {
        m("MoveToPos", &HeadManager::MoveToPos);
        m("DoGroundLandBob", &HeadManager::DoGroundLandBob);
        m("ClimbKick", &HeadManager::ClimbKick);
    }

    // Toggles the side (true: left) and clears the other, then moves there.
    void OnLean(bool left);
    void OnDisableLean();
    void OnGroundLand();
    void ClimbEffect();
    // A drawn gun other than a knife, no reload, neither sliding nor running, on the ground.
    bool CanLean() const;
    float TargetLeaningAmount() const { return LeaningLeft ? -1.f : (LeaningRight ? 1.f : 0.f); }
    void Reset();

private:
    void Update() override;
    void ComputeLeanTarget();
    void ApplyOffset();
    void TellGun() const;
    engine::Routine MoveToPos();
    engine::Routine DoGroundLandBob();
    engine::Routine ClimbKick();
};

}  // namespace game
