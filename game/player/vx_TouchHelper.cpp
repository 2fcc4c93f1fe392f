/*
 * Turns interface calls into events and tracks which finger the match is using. Button entries
 * raise events that live in per-world storage, so listeners can subscribe without a hub component
 * being present. The interact and push-to-talk entries also keep flags on the component for code
 * that polls. Finger selection shares the same storage and reads the hub's ignore list when a hub
 * exists.
 */
#include "game/player/vx_TouchHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace game {
namespace {

// State shared by the static methods, one copy per world. m_Touch remembers the chosen finger
// between calls; m_Touches is a scratch list refilled on each selection.
struct TouchHub {
    vx_TouchHelper::ButtonEvent OnJump;
    vx_TouchHelper::ButtonEvent OnPause;
    vx_TouchHelper::IntTypeEvent OnClickGadgetBar;
    vx_TouchHelper::IntTypeEvent OnWeaponInteract;
    vx_TouchHelper::PressEEvent PressEvent;
    vx_TouchHelper::PressEEvent OnCrouch;
    vx_TouchHelper::PressEEvent OnPushToTalk;
    vx_TouchHelper::ButtonEvent OnSwitchWeapon;
    engine::Ref<vx_TouchHelper> m_Instance;
    std::int32_t m_Touch = -1;
    std::vector<std::int32_t> m_Touches;
};

TouchHub& Hub() {
    return engine::World::Current().Static<TouchHub>();
}

}  // namespace

vx_TouchHelper::ButtonEvent& vx_TouchHelper::OnJump() {
    return Hub().OnJump;
}
vx_TouchHelper::ButtonEvent& vx_TouchHelper::OnPause() {
    return Hub().OnPause;
}
vx_TouchHelper::IntTypeEvent& vx_TouchHelper::OnClickGadgetBar() {
    return Hub().OnClickGadgetBar;
}
vx_TouchHelper::IntTypeEvent& vx_TouchHelper::OnWeaponInteract() {
    return Hub().OnWeaponInteract;
}
vx_TouchHelper::PressEEvent& vx_TouchHelper::PressEvent() {
    return Hub().PressEvent;
}
vx_TouchHelper::PressEEvent& vx_TouchHelper::OnCrouch() {
    return Hub().OnCrouch;
}
vx_TouchHelper::PressEEvent& vx_TouchHelper::OnPushToTalk() {
    return Hub().OnPushToTalk;
}

vx_TouchHelper::ButtonEvent& vx_TouchHelper::OnSwitchWeapon() {
    return Hub().OnSwitchWeapon;
}

vx_TouchHelper* vx_TouchHelper::Instance() {
    TouchHub& hub = Hub();
    // A failed search is not remembered, so each call searches again until a hub exists.
    if (!hub.m_Instance) {
        hub.m_Instance = engine::FindObjectOfType<vx_TouchHelper>(true);
    }
    return hub.m_Instance.Get();
}

void vx_TouchHelper::OnJumpClicked() {
    OnJump()();
}

void vx_TouchHelper::OnPauseClick() {
    OnPause()();
}

void vx_TouchHelper::OnGadgtClickClicked(std::int32_t id) {
    OnClickGadgetBar()(id);
}

void vx_TouchHelper::OnInteractWeapon(std::int32_t m_Type) {
    OnWeaponInteract()(m_Type);
}

void vx_TouchHelper::OnCrouchClicked(bool IsProne) {
    OnCrouch()(IsProne);
}

// Raises the event on a change only. Two calls with true raise it once, and the second leaves
// WasPressingE and PressingE both true.
void vx_TouchHelper::SetPressE(bool yes) {
    WasPressingE = PressingE;
    PressingE = yes;
    if (WasPressingE != PressingE) {
        PressEvent()(PressingE);
    }
}

// Raises the event unconditionally and leaves PressingE as it is, so polling code does not see
// this press.
void vx_TouchHelper::OnPressEvent(bool press) {
    PressEvent()(press);
}

void vx_TouchHelper::OnPushToTalkInteract(bool m_Transmit) {
    // Set before the event so that listeners reading the flag already see the new state.
    IsTransmit = m_Transmit;
    OnPushToTalk()(m_Transmit);
}

std::int32_t vx_TouchHelper::GetUsableTouch() {
    TouchHub& hub = Hub();
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    if (touches.empty()) {
        hub.m_Touch = -1;
        return hub.m_Touch;
    }
    const vx_TouchHelper* self = Instance();
    hub.m_Touches.clear();
    for (const engine::Touch& touch : touches) {
        bool ignored = self && std::find(self->ActiveIgnoreTouches.begin(), self->ActiveIgnoreTouches.end(),
                                         touch.fingerId) != self->ActiveIgnoreTouches.end();
        if (!ignored) {
            hub.m_Touches.push_back(touch.fingerId);
        }
    }
    // The chosen finger is kept while it stays usable, so a new touch cannot take over. With
    // fingers 3 and 5 down and 5 chosen, the result stays 5; once 5 lifts it becomes 3. If all
    // touches are ignored it is -1.
    if (std::find(hub.m_Touches.begin(), hub.m_Touches.end(), hub.m_Touch) == hub.m_Touches.end()) {
        hub.m_Touch = hub.m_Touches.empty() ? -1 : hub.m_Touches.front();
    }
    return hub.m_Touch;
}

// Dividing by w makes x the tangent of half the pitch. For a pitch of 100 degrees and a maximum of
// 80, x is tan(50), the angle is cut to 80 and x becomes tan(40), about 0.84. Needs a nonzero w
// and minimumX no greater than maximumX. The result keeps w at 1, so it is not of unit length.
engine::Quaternion vx_TouchHelper::ClampRotationAroundXAxis(engine::Quaternion q, float minimumX, float maximumX) {
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    float angleX = 2.0f * engine::Mathf::Rad2Deg * std::atan(q.x);
    angleX = std::clamp(angleX, minimumX, maximumX);
    q.x = std::tan(0.5f * engine::Mathf::Deg2Rad * angleX);
    return q;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_TouchHelper, "vx_TouchHelper", -60);
