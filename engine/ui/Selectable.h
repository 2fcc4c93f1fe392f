#pragma once
// Base of the widgets a person operates (button, toggle, slider, drop-down, input field): it takes input only
// while it is interactable, enabled, active, and no canvas group above it says otherwise.
//
// Scene fields: "Interactable".
#include "engine/core/Component.h"

namespace engine {

class Selectable : public Component {
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    bool IsInteractable() const;

    template <class V>
    void Fields(V& v) {
        v("Interactable", m_interactable);
    }

    void Awake() override;

private:
    bool m_interactable = true;
};

}  // namespace engine
