#pragma once
// Layer numbers and masks by name, from the layer table of World::Current().
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t v) : value(v) {}
    constexpr operator std::uint32_t() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

    static int NameToLayer(std::string_view name);                            // -1 when unknown
    static std::string LayerToName(int layer);                                // empty when unnamed
    static LayerMask GetMask(std::initializer_list<std::string_view> names);  // unknown names add nothing
};

}  // namespace engine
