#pragma once
// A field naming an authored asset (assets/<name>.json) of type T; checked when its file loads, loaded (and
// cached by the world's asset store) on first Get().
#include <memory>
#include <string>

namespace engine {

template <class T>
struct AssetRef {
    std::string name;

    bool Empty() const { return name.empty(); }
    // Null when the asset cannot be loaded (the store logs why).
    std::shared_ptr<T> Get() const;
    bool operator==(const AssetRef&) const = default;
};

}  // namespace engine

#include "engine/files/AssetStore.h"
