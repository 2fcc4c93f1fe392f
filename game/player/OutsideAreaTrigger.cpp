/*
 * Keeps the OutSideTriggers list of vx_RoomSettings in step with the triggers the player stands
 * in: entering adds this object and leaving removes it. With overlapping triggers, leaving one
 * keeps the entries of the others.
 */
#include "game/player/OutsideAreaTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/physics/Collider.h"
#include "game/core/vx_RoomSettings.h"

namespace game {

void OutsideAreaTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || !m_RoomSettings) {
        return;
    }
    auto& inside = m_RoomSettings->OutSideTriggers;
    // The entry can still be there, because the exit of a switched-off body is ignored, so it is
    // added only when absent.
    if (std::find(inside.begin(), inside.end(), &GetGameObject()) == inside.end()) {
        inside.emplace_back(&GetGameObject());
    }
}

void OutsideAreaTrigger::OnTriggerExit(engine::Collider& other) {
    // A body switched off (the player's death) has not walked out: a carrier dying here still rescues.
    if (!other.CompareTag("Player") || !m_RoomSettings || !other.IsActiveAndEnabled()) {
        return;
    }
    std::erase_if(m_RoomSettings->OutSideTriggers,
                  [&](const engine::Ref<engine::GameObject>& trigger) { return trigger.Get() == &GetGameObject(); });
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::OutsideAreaTrigger, "OutsideAreaTrigger", 0);
