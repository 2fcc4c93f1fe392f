/*
 * Gives the object a RectTransform on waking if it lacks one, and allows input only when flag,
 * active state and canvas groups agree.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Visibility.h"

namespace engine {

void Selectable::Awake() {
    if (!GetComponent<RectTransform>()) {
        GetGameObject().AddComponent<RectTransform>();
    }
}

bool Selectable::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && ui::GroupsInteractable(GetGameObject());
}

}  // namespace engine
