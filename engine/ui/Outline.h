#pragma once
// An outline drawn around its object's graphic. Scene fields: "EffectColor", "EffectDistance".
#include "engine/core/Component.h"
#include "engine/tools/Color.h"

namespace engine {

class Outline : public Component {
public:
    Color EffectColor() const { return m_color; }
    void SetEffectColor(Color c) { m_color = c; }
    Vector2 EffectDistance() const { return m_distance; }
    void SetEffectDistance(Vector2 d) { m_distance = d; }
    template <class V>
    void Fields(V& v) {
        v("EffectColor", m_color);
        v("EffectDistance", m_distance);
    }

private:
    Color m_color{0, 0, 0, 0.5f};
    Vector2 m_distance{1, -1};
};

}  // namespace engine
