#pragma once
// The extraction area of hostage rescue: while the local player stands in one of its triggers, the rules keeper
// knows it (IsPlayerInOutSide).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class vx_RoomSettings;

class OutsideAreaTrigger : public engine::Component {
public:
    engine::Ref<vx_RoomSettings> m_RoomSettings;

    template <class V>
    void Fields(V& v) {
        v("m_RoomSettings", m_RoomSettings);
    }

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
