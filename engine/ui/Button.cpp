/*
 * Raises the click event for a pointer click, unless the button is not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/Registration.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        m_onClick.Invoke();
    }
}

ENGINE_REGISTER_COMPONENT(engine::Button, "Button", 0);

}  // namespace engine
