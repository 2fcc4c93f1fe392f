/*
 * Walks the children in order, pins each visible one to the parent's top-left corner and offsets
 * it by its slot number.
 */
#include "game/hud/ListLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ListLayout::Arrange() {
    engine::Transform& parent = GetTransform();
    // Counts placed children only, apart from i, so a hidden child leaves no gap.
    int slot = 0;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        engine::Transform* child = parent.GetChild(i);
        auto* rect = child ? child->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
        if (!rect || !child->GetGameObject().ActiveSelf()) {
            continue;
        }
        // With the default 80 high cells and spacing 10, rows sit at 0, -90 and -180.
        const float step = (Horizontal ? CellSize.x : CellSize.y) + Spacing;
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta(CellSize);
        rect->SetAnchoredPosition(Horizontal ? engine::Vector2{step * static_cast<float>(slot), 0}
                                             : engine::Vector2{0, -step * static_cast<float>(slot)});
        ++slot;
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ListLayout, "ListLayout", 0);
