/*
 * Keeps an on/off state and matches the graphic's alpha to it. SetIsOn ignores an unchanged state
 * and calls listeners last, after the graphic has been updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Registration.h"

namespace engine {

void Toggle::ShowState() {
    if (Graphic* g = m_graphic.Get()) {
        g->CrossFadeAlpha(m_isOn ? 1.f : 0.f, 0, true);
    }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowState();
}

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) {
        return;
    }
    SetIsOnWithoutNotify(on);
    m_onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!m_isOn);
    }
}

ENGINE_REGISTER_COMPONENT(engine::Toggle, "Toggle", 0);

}  // namespace engine
