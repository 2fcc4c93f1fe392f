#pragma once
// The camera of the dead player's own death body: it pulls back from the body (to a wall closer than 2 m), then
// turns toward the killer and follows it until the death wait ends. A killer that is gone is not watched.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace game {

class PlayerManager;

class vx_KillCam : public engine::Component {
public:
    static constexpr float kPullBack = 2;   // metres
    static constexpr float kPhaseTime = 2;  // seconds of pulling back, then of turning

    engine::Ref<PlayerManager> target;  // the killer
    std::string Follow;                 // the killer's name
    std::int32_t state = 0;             // 1 pull back, 2 pull back and look, 3 follow
    engine::Vector3 finalPosition;
    engine::Vector3 lookPosition;
    float num = kPullBack;
    engine::Vector3 m_CameraDistance{0, 0, -3};

    template <class V>
    void Fields(V& v) {
        v("num", num);
        v("m_CameraDistance", m_CameraDistance);
    }
    template <class M>
    static void Methods(M& m) {
        m("LookRoutine", &vx_KillCam::LookRoutine);
    }

    // The killer to watch: the match's actor of that name, none when there is no such actor.
    void Send_Target(const std::string& killer);

private:
    void OnEnable() override;
    void Update() override;
    engine::Routine LookRoutine();
};

}  // namespace game
