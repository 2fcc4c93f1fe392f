#pragma once
// The movement stick: one finger at a time drags the knob across the base image; the input vector (x right,
// z forward) has at most length 1 and is zero when no finger holds the stick.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tools/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace game {

class vx_Joystick : public engine::Component,
                    public engine::PointerDownHandler,
                    public engine::DragHandler,
                    public engine::PointerUpHandler {
public:
    static constexpr std::int32_t kNoPointer = -2;

    float EdgeWidth = 0.5f;
    engine::Color NormalColor = engine::Color::white;
    engine::Color PressColor = engine::Color::white;
    float Duration = 1.0f;
    // The base image's rectangle has its pivot at its lower-left corner; the knob is anchored at its centre.
    engine::Ref<engine::RectTransform> StickRect;
    engine::Ref<engine::Image> stickImage;
    engine::Ref<engine::Image> backImage;
    std::int32_t lastId = kNoPointer;
    engine::Vector3 _inputVector;
    engine::Vector3 m_StickAnchorPos;

    template <class V>
    void Fields(V& v) {
        v("EdgeWidth", EdgeWidth);
        v("NormalColor", NormalColor);
        v("PressColor", PressColor);
        v("Duration", Duration);
        v("StickRect", StickRect);
        v("stickImage", stickImage);
        v("backImage", backImage);
    }

    float Horizontal() const { return _inputVector.x; }
    float Vertical() const { return _inputVector.z; }
    engine::Vector3 InputVector() const { return _inputVector; }
    // The index of the holding finger in this frame's touches; -1 when it is not among them.
    std::int32_t GetTouchID() const;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Release();
    void FadeImages(engine::Color target, float duration);
};

}  // namespace game
