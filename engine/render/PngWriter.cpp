/*
 * Builds a PNG byte stream in a string. EncodePng writes the signature, then the IHDR, IDAT and
 * IEND chunks through Chunk, which frames each with a length and a CRC. The pixel rows are first
 * joined into one buffer and then wrapped by StoredZlib, so the picture is held in memory several
 * times while encoding.
 */
#include "engine/render/PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

namespace {

// The table is built once, on the first call, from the reflected CRC-32 polynomial; later calls
// return the same array.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t Crc(const std::string& bytes, std::size_t from) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        c = CrcTable()[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

// Most significant byte first, as PNG and the zlib checksum need: 258 becomes 00 00 01 02.
void Put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
}

void Chunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, while the CRC below covers the type and the data.
    Put32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = type;
    body += data;
    out += body;
    Put32(out, Crc(body, 0));
}

// A zlib stream of stored (uncompressed) blocks.
std::string StoredZlib(const std::string& raw) {
    std::string z;
    z.push_back(0x78);
    z.push_back(0x01);
    std::size_t pos = 0;
    // The body runs at least once, so empty input still gets a final block. A block's length has
    // 16 bits, so 70000 bytes become blocks of 65535 and 4465.
    do {
        std::size_t n = std::min<std::size_t>(raw.size() - pos, 65535);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its complement, which readers check.
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    std::uint32_t a = 1, b = 0;
    for (char ch : raw) {
        // Adler-32 of the raw bytes, not of the block headers; b goes in the upper half.
        a = (a + static_cast<std::uint8_t>(ch)) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);
    return z;
}

}  // namespace

std::string EncodePng(const PixelImage& image) {
    if (!image.Valid()) {
        return {};
    }
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    Put32(header, static_cast<std::uint32_t>(image.width));
    Put32(header, static_cast<std::uint32_t>(image.height));
    // The explicit length 5 keeps the zero bytes, where a plain C string would end.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    Chunk(out, "IHDR", header);
    std::string raw;
    // Each row is preceded by one filter byte: a 2x2 image has rows of 8 bytes and 18 raw bytes in
    // all.
    std::size_t row = static_cast<std::size_t>(image.width) * 4;
    raw.reserve((row + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter: none
        raw.append(reinterpret_cast<const char*>(image.rgba.data()) + row * static_cast<std::size_t>(y), row);
    }
    Chunk(out, "IDAT", StoredZlib(raw));
    Chunk(out, "IEND", {});
    return out;
}

}  // namespace engine
