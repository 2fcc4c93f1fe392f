/*
 * Maps pointer positions to a value and the value to the anchors of the fill and handle. Setters
 * and pointer input all go through Set, which clamps, stores, redraws and then notifies, and does
 * nothing when the clamped value equals the current one. Pointer input first becomes a fraction of
 * the rectangle, which is then spread over the range.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Registration.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::Clamped(float v) const {
    // The bounds are ordered first, so a minimum above the maximum still gives a valid range.
    v = Mathf::Clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    return m_wholeNumbers ? std::round(v) : v;
}

bool Slider::Set(float v, bool notify) {
    float next = Clamped(v);
    if (next == m_value) {
        return false;
    }
    m_value = next;
    // Redrawn before the event, so listeners find the fill and handle already at the new value.
    UpdateVisuals();
    if (notify) {
        m_onValueChanged.Invoke(m_value);
    }
    return true;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    m_min = v;
    Set(m_value, true);
    // Set redraws only when the value changes, but a new bound moves the fraction anyway: value 5
    // in 0..10 sits at 0.5, and in 0..20 at 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    m_max = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    m_wholeNumbers = on;
    Set(m_value, true);
}

float Slider::NormalizedValue() const {
    // An empty range has no fraction, so it counts as 0.
    return m_max == m_min ? 0.f : Mathf::InverseLerp(m_min, m_max, m_value);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(m_min, m_max, t));
}

void Slider::FollowPointer(const PointerEventData& data) {
    auto* rect = GetComponent<RectTransform>();
    Vector2 local;
    if (!rect ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position, data.pressEventCamera, local)) {
        return;
    }
    Rect r = rect->GetRect();
    bool horizontal = m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft;
    // Both local.x and r.x are measured from the pivot. With r.x -100 and width 200, a press at 50
    // gives 0.75, or 0.25 once reversed. A rectangle without extent gives 0 instead of dividing by
    // zero.
    float t =
        horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom) {
        t = 1 - t;
    }
    SetNormalizedValue(Mathf::Clamp01(t));
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (IsInteractable()) {
        FollowPointer(data);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    // Checked on each drag event, so a slider disabled in mid-drag stops following the pointer.
    if (IsInteractable()) {
        FollowPointer(data);
    }
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool horizontal = m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft;
    bool reversed = m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = m_fillRect.Get()) {
        Vector2 min(0, 0), max(1, 1);
        // Only one edge moves: at 0.25 the fill spans 0..0.25, or 0.75..1 when reversed.
        if (horizontal) {
            (reversed ? min.x : max.x) = reversed ? 1 - t : t;
        } else {
            (reversed ? min.y : max.y) = reversed ? 1 - t : t;
        }
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        // Both anchors share this position along the slider and span the full parent across it.
        float at = reversed ? 1 - t : t;
        handle->SetAnchorMin(horizontal ? Vector2(at, 0) : Vector2(0, at));
        handle->SetAnchorMax(horizontal ? Vector2(at, 1) : Vector2(1, at));
    }
}

ENGINE_REGISTER_COMPONENT(engine::Slider, "Slider", 0);

}  // namespace engine
