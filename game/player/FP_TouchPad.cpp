/*
 * Turns the drag of one finger into look movement. Pointer events only record the latest position
 * of the finger in lastId; Update makes a rate from the step since the previous frame, and
 * LookInput scales that back to pixels.
 */
#include "game/player/FP_TouchPad.h"

#include "engine/core/Registration.h"
#include "engine/core/Time.h"

namespace game {

engine::Vector2 FP_TouchPad::LookInput() const {
    return touchInput * engine::Time::DeltaTime();
}

void FP_TouchPad::OnPointerDown(engine::PointerEventData& data) {
    if (lastId != kNoPointer && !PressedByButton) {
        return;
    }
    PressedByButton = false;
    lastId = data.pointerId;
    isPressed = true;
    // Both positions start at the touch point, so the look does not jump from where the last
    // finger left off.
    dragInput = data.position;
    prevDelta = data.position;
    OnDrag(data);
}

void FP_TouchPad::OnDrag(engine::PointerEventData& data) {
    if (data.pointerId == lastId) {
        dragInput = data.position;
    }
}

void FP_TouchPad::Update() {
    float dt = engine::Time::DeltaTime();
    // 12 pixels in 0.02 s are stored as 600 per second, and LookInput's 600 * 0.02 gives 12 again.
    // A frame of zero length would divide by zero, so it counts as no movement.
    touchInput = dt > 0 ? (dragInput - prevDelta) / dt : engine::Vector2::zero;
    prevDelta = dragInput;
}

void FP_TouchPad::OnPointerUp(engine::PointerEventData& data) {
    if (data.pointerId == lastId) {
        Release();
    }
}

void FP_TouchPad::OnDisable() {
    Release();
    PressedByButton = false;
}

void FP_TouchPad::Release() {
    lastId = kNoPointer;
    touchInput = engine::Vector2::zero;
    isPressed = false;
}

}  // namespace game

// Samples before the look reads it in the same frame.
ENGINE_REGISTER_COMPONENT(game::FP_TouchPad, "FP_TouchPad", -50);
