/*
 * Loads two font files into memory at construction and turns them into glyph textures on demand.
 * FontAtlas::Face clamps the size, looks up the size and weight in m_faces, and on a miss packs
 * the whole CodePoints list into one square bitmap, records a quad per code point and uploads the
 * bitmap. Text code then asks the returned FontFace for glyphs through Of. Face and the destructor
 * call GL, so both need the context that owns the textures to be current.
 */
#include "engine/window/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/window/Gl.h"

namespace engine::window {

namespace {

constexpr const char* kFontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

// Latin-1, and the few signs the game's texts use beyond it.
std::vector<char32_t> CodePoints() {
    std::vector<char32_t> out;
    for (char32_t c = 32; c < 127; ++c) {
        out.push_back(c);
    }
    for (char32_t c = 160; c < 256; ++c) {
        out.push_back(c);
    }
    for (char32_t c : {U'•', U'…', U'–', U'—', U'‘', U'’', U'“', U'”', U'★', U'▲', U'▼', U'►', U'◄', U'×'}) {
        out.push_back(c);
    }
    return out;
}

}  // namespace

// The font info keeps a pointer into data instead of a copy, so the two live together and data
// must not be resized after stbtt_InitFont.
struct FontAtlas::FontFile {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

FontAtlas::FontAtlas() {
    for (int i = 0; i < 2; ++i) {
        auto file = std::make_unique<FontFile>();
        std::ifstream in(kFontFiles[i], std::ios::binary);
        file->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The empty test comes first because stb would otherwise read a header from a buffer with
        // no bytes.
        if (file->data.empty() ||
            !stbtt_InitFont(&file->info, file->data.data(), stbtt_GetFontOffsetForIndex(file->data.data(), 0))) {
            throw std::runtime_error(std::string("cannot read the font ") + kFontFiles[i] +
                                     " (Debian package fonts-dejavu-core)");
        }
        m_files[static_cast<std::size_t>(i)] = std::move(file);
    }
}

FontAtlas::~FontAtlas() {
    for (auto& [key, face] : m_faces) {
        glDeleteTextures(1, &face->m_texture);
    }
}

// The fallback is dereferenced unchecked: it relies on Face having stored '?', which the 32 to 126
// range in CodePoints supplies.
const Glyph& FontFace::Of(char32_t codePoint) const {
    auto it = m_glyphs.find(codePoint);
    if (it == m_glyphs.end()) {
        it = m_glyphs.find(U'?');
    }
    return it->second;
}

const FontFace& FontAtlas::Face(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    // The lookup inserts a null slot on a miss, and the slot is filled only at the end, so an
    // exception midway leaves it null and the next call builds again.
    auto& slot = m_faces[{pixelSize, bold}];
    if (slot) {
        return *slot;
    }
    const FontFile& file = *m_files[bold ? 1 : 0];
    auto face = std::make_unique<FontFace>();
    face->m_pixelSize = pixelSize;
    const float scale = stbtt_ScaleForPixelHeight(&file.info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&file.info, &ascent, &descent, &gap);
    face->m_ascent = static_cast<float>(ascent) * scale;
    // stb reports descent as a negative number below the baseline, so subtracting it adds to the
    // height.
    face->m_lineHeight = static_cast<float>(ascent - descent + gap) * scale;

    const std::vector<char32_t> codes = CodePoints();
    // Room for every glyph at this size, rounded up to a power of two.
    const int cell = pixelSize + 2;
    // The list has 205 entries, whose root rounds up to 15, plus one spare is 16 per row. At 20
    // pixels a cell is 22, so 352 are needed and side grows from 64 to 512.
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(codes.size())))) + 1;
    int side = 64;
    while (side < cell * perRow) {
        side *= 2;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * side);
    std::vector<stbtt_packedchar> packed(codes.size());
    stbtt_pack_context pack;
    // One pixel of padding keeps linear filtering from picking up a neighbouring glyph.
    stbtt_PackBegin(&pack, pixels.data(), side, side, 0, 1, nullptr);
    std::vector<int> asInt(codes.begin(), codes.end());
    stbtt_pack_range range{};
    range.font_size = static_cast<float>(pixelSize);
    range.array_of_unicode_codepoints = asInt.data();
    range.num_chars = static_cast<int>(asInt.size());
    range.chardata_for_range = packed.data();
    stbtt_PackFontRanges(&pack, file.data.data(), 0, &range, 1);
    stbtt_PackEnd(&pack);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // The pen restarts at zero for each glyph, which makes the stored quad relative to the
        // pen; the caller adds its own position and moves on by advance.
        float x = 0, y = 0;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(packed.data(), side, side, static_cast<int>(i), &x, &y, &q, 0);
        face->m_glyphs[codes[i]] = {q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, packed[i].xadvance};
    }
    glGenTextures(1, &face->m_texture);
    glBindTexture(GL_TEXTURE_2D, face->m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    slot = std::move(face);
    return *slot;
}

}  // namespace engine::window
