#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider's rectangle (the drag
// starts at once, without the drag threshold) or from code; a change raises OnValueChanged. The "FillRect" and
// "HandleRect" follow the value through their anchors.
//
// Scene fields: "MinValue", "MaxValue", "Value", "WholeNumbers", "Direction" (LeftToRight, RightToLeft,
// BottomToTop, TopToBottom), "FillRect", "HandleRect", "OnValueChanged", plus Selectable's.
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

constexpr std::array<std::pair<SliderDirection, std::string_view>, 4> EnumNames(SliderDirection) {
    return {{{SliderDirection::LeftToRight, "LeftToRight"},
             {SliderDirection::RightToLeft, "RightToLeft"},
             {SliderDirection::BottomToTop, "BottomToTop"},
             {SliderDirection::TopToBottom, "TopToBottom"}}};
}

class Slider : public Selectable, public PointerDownHandler, public InitializePotentialDragHandler, public DragHandler {
public:
    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool on);
    float Value() const { return m_value; }
    // Clamped to the range (and rounded with whole numbers); a change raises OnValueChanged.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 across the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    WidgetEvent<float>& OnValueChanged() { return m_onValueChanged; }
    void SetFillRect(RectTransform* rect) {
        m_fillRect = rect;
        UpdateVisuals();
    }
    void SetHandleRect(RectTransform* rect) {
        m_handleRect = rect;
        UpdateVisuals();
    }

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void OnDrag(PointerEventData& data) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("MinValue", m_min);
        v("MaxValue", m_max);
        v("Value", m_value);
        v("WholeNumbers", m_wholeNumbers);
        v("Direction", m_direction);
        v("FillRect", m_fillRect);
        v("HandleRect", m_handleRect);
        v("OnValueChanged", m_onValueChanged);
        if constexpr (requires { v.Context(); }) {
            m_value = Clamped(m_value);
        }
    }

    void Start() override { UpdateVisuals(); }

private:
    float Clamped(float v) const;
    bool Set(float v, bool notify);
    void FollowPointer(const PointerEventData& data);
    void UpdateVisuals();

    float m_min = 0;
    float m_max = 1;
    float m_value = 0;
    bool m_wholeNumbers = false;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    WidgetEvent<float> m_onValueChanged;
};

}  // namespace engine
