/*
 * Forwards each call to the generator of the current world, looked up afresh every time. Reseeding
 * or drawing here therefore moves the same sequence that world code reads directly from its
 * generator.
 */
#include "engine/tools/Random.h"

#include "engine/core/World.h"

namespace engine::Random {

static RandomGenerator& Rng() {
    return World::Current().Rng();
}

void InitState(std::uint64_t seed) {
    Rng().InitState(seed);
}
float Value() {
    return Rng().Value();
}
float Range(float min, float max) {
    return Rng().Range(min, max);
}
int Range(int min, int max) {
    return Rng().Range(min, max);
}
Vector3 InsideUnitSphere() {
    return Rng().InsideUnitSphere();
}
Vector3 OnUnitSphere() {
    return Rng().OnUnitSphere();
}
Vector2 InsideUnitCircle() {
    return Rng().InsideUnitCircle();
}
Quaternion Rotation() {
    return Rng().RotationUniform();
}

}  // namespace engine::Random
