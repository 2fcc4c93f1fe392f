#pragma once
// Lays the active children of an interface element out in one row or column of equal cells from its top-left
// corner, in sibling order, every frame: the spawn-location and operator lists fill at run time.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace game {

class ListLayout : public engine::Component {
public:
    engine::Vector2 CellSize{300, 80};
    float Spacing = 10;
    bool Horizontal = false;

    template <class V>
    void Fields(V& v) {
        v("CellSize", CellSize);
        v("Spacing", Spacing);
        v("Horizontal", Horizontal);
    }

    void Arrange();

private:
    void LateUpdate() override { Arrange(); }
};

}  // namespace game
