#pragma once
// Scene data for the object-pool facility: its object becomes the facility's parent of idle objects, and its
// items are the pools. Registered as "ObjectPool".
//
//     {"name": "Pools", "components": [{"type": "ObjectPool", "fields": {"Items": [
//         {"Template": "Explosion", "Preload": 4, "Limit": 8}]}}]}
#include <vector>

#include "engine/core/Component.h"
#include "engine/pool/ObjectPool.h"

namespace engine {

class PoolSettings final : public Component {
public:
    std::vector<PoolItem> Items;

    template <class V>
    void Fields(V& v) {
        v("Items", Items);
    }
    void Awake() override;
};

}  // namespace engine
