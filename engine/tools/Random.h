#pragma once
// The seeded generator of World::Current(), read the way game code reads it.
#include <cstdint>

#include "engine/math/Quaternion.h"

namespace engine::Random {

void InitState(std::uint64_t seed);
float Value();                      // [0, 1]
float Range(float min, float max);  // [min, max]
int Range(int min, int max);        // [min, max)
Vector3 InsideUnitSphere();
Vector3 OnUnitSphere();
Vector2 InsideUnitCircle();
Quaternion Rotation();

}  // namespace engine::Random
