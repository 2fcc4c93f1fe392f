#pragma once
// Glyphs of the interface's font (DejaVu Sans, regular and bold, from Debian's fonts-dejavu-core), rasterised
// by stb_truetype into one texture per pixel size and weight as sizes are asked for. Every font name a text
// names is drawn in it: the system ships no other.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::window {

struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad from the pen position, pixels, y down
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

// One pixel size and weight: glyph metrics and their texture (a single channel: coverage).
class FontFace {
public:
    int PixelSize() const { return m_pixelSize; }
    float Ascent() const { return m_ascent; }
    float LineHeight() const { return m_lineHeight; }
    // The glyph of a code point; '?' for one the font lacks.
    const Glyph& Of(char32_t codePoint) const;
    unsigned Texture() const { return m_texture; }

private:
    friend class FontAtlas;
    int m_pixelSize = 0;
    float m_ascent = 0, m_lineHeight = 0;
    std::map<char32_t, Glyph> m_glyphs;
    unsigned m_texture = 0;
};

class FontAtlas {
public:
    static constexpr int kMinPixels = 4;
    static constexpr int kMaxPixels = 160;

    // Throws std::runtime_error naming the font file when it cannot be read.
    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The face of a pixel size (clamped to kMinPixels..kMaxPixels), made on first use.
    const FontFace& Face(int pixelSize, bool bold);

private:
    struct FontFile;
    std::array<std::unique_ptr<FontFile>, 2> m_files;
    std::map<std::pair<int, bool>, std::unique_ptr<FontFace>> m_faces;
};

}  // namespace engine::window
