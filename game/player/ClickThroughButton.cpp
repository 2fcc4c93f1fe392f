/*
 * Passes a button's pointer events on to the player's look pad. The pad's lastId decides who owns
 * it: a press claims it only when no pointer does, and drags and the release are forwarded only
 * while it still follows this finger.
 */
#include "game/player/ClickThroughButton.h"

#include "engine/core/Registration.h"
#include "game/player/FP_TouchPad.h"
#include "game/player/MobileInputManager.h"

namespace game {
namespace {

FP_TouchPad* PlayerPad() {
    MobileInputManager* input = MobileInputManager::Instance();
    return input ? input->GetPlayerPad() : nullptr;
}

}  // namespace

void ClickThroughButton::OnPointerDown(engine::PointerEventData& data) {
    OnPointerDownEvent.Raise();
    FP_TouchPad* pad = PlayerPad();
    if (pad && pad->lastId == FP_TouchPad::kNoPointer) {
        pad->OnPointerDown(data);
        pad->PressedByButton = true;
    }
}

void ClickThroughButton::OnDrag(engine::PointerEventData& data) {
    FP_TouchPad* pad = PlayerPad();
    if (pad && pad->lastId == data.pointerId) {
        pad->OnDrag(data);
    }
}

void ClickThroughButton::OnPointerUp(engine::PointerEventData& data) {
    // Raised whether or not the pad followed this finger, so the release actions don't depend on
    // the pad.
    OnPointerUpEvent.Raise();
    FP_TouchPad* pad = PlayerPad();
    if (pad && pad->lastId == data.pointerId) {
        pad->OnPointerUp(data);
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ClickThroughButton, "ClickThroughButton", 0);
