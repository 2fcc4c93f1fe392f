/*
 * Blends the gradients at the four corners of the cell around a point, chosen by hashing the
 * corner coordinates through a shuffled table. The table is built on the first call and then only
 * read. The pattern repeats every 256 units on both axes, and whole-number coordinates always give
 * 0.5, since the gradient there is zero.
 */
#include "engine/tools/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/tools/RandomGenerator.h"

namespace engine {

namespace {

// A fixed permutation (from a fixed seed), doubled to avoid wrapping the index.
struct Permutation {
    // The largest index used is 255 + 255 + 1 = 511, which just fits.
    std::array<std::uint8_t, 512> p{};
    Permutation() {
        std::array<std::uint8_t, 256> base{};
        for (int i = 0; i < 256; ++i) {
            base[i] = static_cast<std::uint8_t>(i);
        }
        RandomGenerator rng(0x5EEDu);
        // A Fisher-Yates shuffle, with j from 0 to i inclusive. Changing the seed or how Range
        // draws changes all noise.
        for (int i = 255; i > 0; --i) {
            int j = rng.Range(0, i + 1);
            std::swap(base[i], base[j]);
        }
        for (int i = 0; i < 512; ++i) {
            p[i] = base[i & 255];
        }
    }
};

const Permutation& Table() {
    static const Permutation table;
    return table;
}

// Slope and curvature are zero at 0 and 1, so neighbouring cells join smoothly.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float Grad(std::uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float PerlinNoise2D(float x, float y) {
    const auto& p = Table().p;
    float fx = std::floor(x), fy = std::floor(y);
    // The mask also wraps negative cells: -1 becomes 255.
    int xi = static_cast<int>(static_cast<long long>(fx) & 255),
        yi = static_cast<int>(static_cast<long long>(fy) & 255);
    float xf = x - fx, yf = y - fy;
    float u = Fade(xf), v = Fade(yf);
    std::uint8_t aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    float x1 = Grad(aa, xf, yf) + u * (Grad(ba, xf - 1, yf) - Grad(aa, xf, yf));
    float x2 = Grad(ab, xf, yf - 1) + u * (Grad(bb, xf - 1, yf - 1) - Grad(ab, xf, yf - 1));
    float n = x1 + v * (x2 - x1);  // in [-1, 1] for these gradients
    float r = (n + 1.f) * 0.5f;
    return r < 0.f ? 0.f : (r > 1.f ? 1.f : r);
}

}  // namespace engine
