/*
 * Holds a light's values and offers them through accessors and a field visitor; it does no
 * lighting work itself.
 */
#pragma once
// A light as state. Scene fields: "Type" (Spot, Directional, Point), "Color", "Intensity", "Range", "SpotAngle".
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/tools/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point };

// The unnamed parameter only selects the overload by enum type; a new enumerator needs an entry
// here and a larger array size.
constexpr std::array<std::pair<LightType, std::string_view>, 3> EnumNames(LightType) {
    return {{{LightType::Spot, "Spot"}, {LightType::Directional, "Directional"}, {LightType::Point, "Point"}}};
}

class Light : public Component {
public:
    LightType Type() const { return m_type; }
    void SetType(LightType type) { m_type = type; }
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    float Intensity() const { return m_intensity; }
    // A negative value is stored as 0, so -2 reads back as 0; range and angle are stored as given.
    void SetIntensity(float intensity) { m_intensity = intensity < 0 ? 0 : intensity; }
    float Range() const { return m_range; }
    void SetRange(float range) { m_range = range; }
    float SpotAngle() const { return m_spotAngle; }
    void SetSpotAngle(float degrees) { m_spotAngle = degrees; }

    template <class V>
    void Fields(V& v) {
        v("Type", m_type);
        v("Color", m_color);
        // A visitor that writes to this member bypasses SetIntensity and its lower limit.
        v("Intensity", m_intensity);
        v("Range", m_range);
        v("SpotAngle", m_spotAngle);
    }

private:
    LightType m_type = LightType::Point;
    Color m_color = Color::white;
    float m_intensity = 1;
    float m_range = 10;
    float m_spotAngle = 30;
};

}  // namespace engine
