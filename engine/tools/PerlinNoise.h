#pragma once

namespace engine {

// Classic 2D gradient noise mapped to [0, 1]; the same inputs give the same value everywhere.
float PerlinNoise2D(float x, float y);

}  // namespace engine
