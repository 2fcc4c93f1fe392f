#pragma once
// The touch hub of the match interface: the discrete touch input (jump, pause, the gadget bar, weapon actions,
// stance, interact, push-to-talk) as static events, and the held-button flags other parts poll. The events belong
// to the world and outlive any one hub; listeners subscribe while enabled.
//
//     void OnEnable() override  { vx_TouchHelper::OnJump() += Slot(&vx_FirstPersonController::OnJump); }
//     void OnDisable() override { vx_TouchHelper::OnJump() -= Slot(&vx_FirstPersonController::OnJump); }
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"

namespace game {

class vx_TouchHelper : public engine::Component {
public:
    using ButtonEvent = engine::Event<>;
    using IntTypeEvent = engine::Event<std::int32_t>;
    using PressEEvent = engine::Event<bool>;

    static ButtonEvent& OnJump();
    static ButtonEvent& OnPause();
    static IntTypeEvent& OnClickGadgetBar();  // gadget-bar slot
    static IntTypeEvent& OnWeaponInteract();  // 0 single shot, 1 aim toggle, 2 reload, 3 fire-mode toggle
    static PressEEvent& PressEvent();         // true on press, false on release
    static PressEEvent& OnCrouch();           // IsProne
    static PressEEvent& OnPushToTalk();       // transmit on
    // The weapon button's swipe: the weapon holder draws its next weapon.
    static ButtonEvent& OnSwitchWeapon();

    // The hub of the loaded scenes, cached once found; null when there is none.
    static vx_TouchHelper* Instance();

    // Entries bound to the interface's buttons.
    void OnJumpClicked();
    void OnPauseClick();
    void OnGadgtClickClicked(std::int32_t id);
    void OnInteractWeapon(std::int32_t m_Type);
    void OnCrouchClicked(bool IsProne);
    void SetPressE(bool yes);
    void OnPressEvent(bool press);
    void OnPushToTalkInteract(bool m_Transmit);
    void SetFireDown(bool down) { FireDown = down; }
    void SetRunDown(bool down) { RunDown = down; }

    // The finger the match uses among the current touches, leaving out ActiveIgnoreTouches; -1 for none.
    static std::int32_t GetUsableTouch();
    // The pitch clamp of the look with explicit limits (degrees, negative looks up).
    static engine::Quaternion ClampRotationAroundXAxis(engine::Quaternion q, float minimumX, float maximumX);
    bool FireDown = false;
    bool PressingE = false;
    bool WasPressingE = false;
    bool IsTransmit = false;
    bool RunDown = false;
    std::vector<std::int32_t> ActiveIgnoreTouches;

    template <class M>
    static void Methods(M& m) {
        m("OnJumpClicked", &vx_TouchHelper::OnJumpClicked);
        m("OnPauseClick", &vx_TouchHelper::OnPauseClick);
        m("OnGadgtClickClicked", &vx_TouchHelper::OnGadgtClickClicked);
        m("OnInteractWeapon", &vx_TouchHelper::OnInteractWeapon);
        m("OnCrouchClicked", &vx_TouchHelper::OnCrouchClicked);
        m("SetPressE", &vx_TouchHelper::SetPressE);
        m("OnPressEvent", &vx_TouchHelper::OnPressEvent);
        m("OnPushToTalkInteract", &vx_TouchHelper::OnPushToTalkInteract);
        m("SetFireDown", &vx_TouchHelper::SetFireDown);
        m("SetRunDown", &vx_TouchHelper::SetRunDown);
    }
};

}  // namespace game
