#pragma once
// Fades, locks or lets clicks through a whole subtree: the alphas of the enabled groups on an element and
// above it multiply, and any of them can make the subtree non-interactable or let pointers pass through it.
// A group that ignores its parents starts the chain afresh.
//
// Scene fields: "Alpha", "Interactable", "BlocksRaycasts", "IgnoreParentGroups".
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = Mathf::Clamp01(alpha); }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

    template <class V>
    void Fields(V& v) {
        v("Alpha", m_alpha);
        v("Interactable", m_interactable);
        v("BlocksRaycasts", m_blocksRaycasts);
        v("IgnoreParentGroups", m_ignoreParentGroups);
        if constexpr (requires { v.Context(); }) {
            m_alpha = Mathf::Clamp01(m_alpha);
        }
    }

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
