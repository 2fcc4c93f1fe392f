#pragma once
// A look pad: the finger that holds it reports its pixel movement of the last frame. A finger that came from a
// click-through button holds it only until a finger pressed on the pad itself takes it over.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class FP_TouchPad : public engine::Component,
                    public engine::PointerDownHandler,
                    public engine::DragHandler,
                    public engine::PointerUpHandler {
public:
    static constexpr std::int32_t kNoPointer = -2;

    bool PressedByButton = false;
    std::int32_t lastId = kNoPointer;
    engine::Vector2 touchInput;  // pixels per second
    engine::Vector2 prevDelta;   // the pointer position sampled last frame
    engine::Vector2 dragInput;   // the latest pointer position
    bool isPressed = false;

    // The pointer's movement during the last frame, in pixels.
    engine::Vector2 LookInput() const;
    bool IsPressed() const { return isPressed; }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    void Update() override;
    void OnDisable() override;
    void Release();
};

}  // namespace game
