/*
 * Passes the component's own transform and its Items to the world's ObjectPool when it awakes.
 */
#include "engine/pool/PoolSettings.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"

namespace engine {

void PoolSettings::Awake() {
    GetWorld().Static<ObjectPool>().Configure(&GetTransform(), Items);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::PoolSettings, "ObjectPool", -1000);
