/*
 * Translates between layer names and numbers through the current world's settings, so a current
 * world is needed.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    return World::Current().Settings().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return World::Current().Settings().LayerToName(layer);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto name : names) {
        // With names at layers 0 and 3 the mask is 1 | 8 = 9; repeated names change nothing.
        if (int layer = NameToLayer(name); layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return mask;
}

}  // namespace engine
