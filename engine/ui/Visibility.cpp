/*
 * Answers visibility and input questions by walking from an object up through its parents.
 * Canvases and canvas groups are read afresh on each call, with no cached state. The three group
 * queries share one walk and differ only in what they combine, while IsShown joins the canvas,
 * alpha and graphic tests.
 */
#include "engine/ui/Visibility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

Canvas* CanvasOf(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) {
            return c;
        }
    }
    return nullptr;
}

bool CanvasesEnabled(const GameObject& object) {
    bool any = false;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        for (Canvas* c : t->GetGameObject().GetComponents<Canvas>()) {
            // One disabled canvas anywhere up the chain is enough, even if a nearer one is
            // enabled.
            if (!c->Enabled()) {
                return false;
            }
            any = true;
        }
    }
    return any;
}

namespace {
// Walks the enabled groups from the object up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>()) {
            // A disabled group is skipped entirely, so its wish to ignore parents does not count
            // either.
            if (!g->Enabled()) {
                continue;
            }
            visit(*g);
            // The walk ends only after this object's remaining groups are visited, so their order
            // does not matter. With alpha 0.5 here and 0.2 on the parent, the product is 0.5 if
            // this group ignores parents, otherwise 0.1.
            stop = stop || g->IgnoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}
}  // namespace

float GroupAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool GroupsInteractable(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.Interactable(); });
    return on;
}

bool GroupsBlockRaycasts(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.BlocksRaycasts(); });
    return on;
}

bool IsShown(const GameObject& object) {
    if (!object.ActiveInHierarchy() || !CanvasesEnabled(object) || GroupAlpha(object) <= 0) {
        return false;
    }
    if (const Graphic* g = object.GetComponent<Graphic>()) {
        return g->Enabled() && g->VisibleColor().a > 0;
    }
    // Without a graphic of its own, an object counts as shown once the tests above pass.
    return true;
}

}  // namespace engine::ui
