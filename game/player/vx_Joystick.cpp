/*
 * Turns pointer events on the base image into a movement vector and moves the knob to match.
 * lastId names the finger that owns the stick: a press claims it, drags and lifts from other
 * fingers are ignored, and Release gives it up. Release also serves OnDisable, so a stick hidden
 * while held does not stay claimed.
 */
#include "game/player/vx_Joystick.h"

#include "engine/core/Registration.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransformUtility.h"

namespace game {

std::int32_t vx_Joystick::GetTouchID() const {
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    for (std::size_t i = 0; i < touches.size(); ++i) {
        if (touches[i].fingerId == lastId) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

void vx_Joystick::OnEnable() {
    FadeImages(NormalColor, 0.1f);
}

void vx_Joystick::OnDisable() {
    Release();
}

void vx_Joystick::OnPointerDown(engine::PointerEventData& data) {
    if (lastId != kNoPointer) {
        return;
    }
    // The claim comes before the OnDrag call, which rejects a pointer that is not lastId.
    lastId = data.pointerId;
    OnDrag(data);
    if (backImage) {
        FadeImages(PressColor, Duration);
    }
}

void vx_Joystick::OnDrag(engine::PointerEventData& data) {
    if (data.pointerId != lastId || !backImage) {
        return;
    }
    auto* back = backImage->GetComponent<engine::RectTransform>();
    engine::Vector2 local;
    if (!back || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*back, data.position,
                                                                                   data.pressEventCamera, local)) {
        return;
    }
    engine::Vector2 size = back->GetRect().Size();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    // Maps the rectangle, measured from its lower-left corner, to -1..1 around its centre. With a
    // width of 200 and local.x at 150, x is 0.5, and an EdgeWidth of 0.5 puts the knob 50 units
    // right of centre.
    _inputVector.x = 2 * (local.x / size.x) - 1;
    _inputVector.z = 2 * (local.y / size.y) - 1;
    // Corners and drags beyond the image would exceed length 1, so only the direction is kept
    // there.
    if (_inputVector.Magnitude() > 1) {
        _inputVector = _inputVector.Normalized();
    }
    if (StickRect) {
        StickRect->SetAnchoredPosition({_inputVector.x * size.x * EdgeWidth, _inputVector.z * size.y * EdgeWidth});
    }
}

void vx_Joystick::OnPointerUp(engine::PointerEventData& data) {
    if (data.pointerId != lastId) {
        return;
    }
    Release();
}

void vx_Joystick::Release() {
    lastId = kNoPointer;
    _inputVector = engine::Vector3::zero;
    if (StickRect) {
        StickRect->SetAnchoredPosition(engine::Vector2::zero);
    }
    FadeImages(NormalColor, Duration);
}

void vx_Joystick::FadeImages(engine::Color target, float duration) {
    for (engine::Image* image : {stickImage.Get(), backImage.Get()}) {
        if (image) {
            image->CrossFadeColor(target, duration, true, true);
        }
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::vx_Joystick, "vx_Joystick", 0);
