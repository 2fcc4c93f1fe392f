#pragma once
// Encodes an image as PNG (8-bit RGBA, no interlace). The pixel data is kept in uncompressed deflate blocks:
// any PNG reader takes it, and no compression library is needed.
#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

// Empty for an image that is not Valid().
std::string EncodePng(const PixelImage& image);

}  // namespace engine
