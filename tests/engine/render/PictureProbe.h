/*
 * Turns the bytes of a drawn image into small integer colours that tests compare exactly or within
 * a tolerance. At does the lookup that Center and CountUnlike build on, and FromColor brings float
 * colours into the same 0 to 255 range.
 */
#pragma once
// Reading a drawn picture in tests: pixels by screen position (lower-left origin, as the engine's screen) and
// the colours of regions.
#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "engine/render/PixelImage.h"
#include "engine/render/Rect.h"

namespace rendertest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool Near(Rgb o, int tolerance = 12) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
    bool operator==(const Rgb&) const = default;
    friend std::ostream& operator<<(std::ostream& out, Rgb c) {
        return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

inline Rgb At(const engine::PixelImage& image, int x, int y) {
    // Rows are stored from the top, so y is flipped: in a 320 x 240 image (10, 10) lies in row 229
    // and starts at byte (229 * 320 + 10) * 4 = 293160. x and y must lie inside the image.
    const std::size_t i = (static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

inline Rgb Center(const engine::PixelImage& image) {
    return At(image, image.width / 2, image.height / 2);
}

inline Rgb FromColor(float r, float g, float b) {
    // Adding 0.5 before the cut rounds to the nearest step: 0.5 becomes 128, not 127.
    auto c = [](float v) { return static_cast<int>(v * 255.f + 0.5f); };
    return {c(r), c(g), c(b)};
}

// Pixels of a screen rectangle that differ from `background`.
inline int CountUnlike(const engine::PixelImage& image, const engine::Rect& r, Rgb background, int tolerance = 24) {
    int count = 0;
    // Edges are cut to whole pixels, and the far edge is exclusive. Parts of the rectangle outside
    // the image are skipped, not counted as different.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                !At(image, x, y).Near(background, tolerance)) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace rendertest
