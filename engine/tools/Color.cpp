/*
 * Converts colours to and from hex text. Parsing maps each byte to a fraction of 255, and
 * formatting clamps and rounds back, so a parsed colour prints the same digits in upper case.
 */
#include "engine/tools/Color.h"

#include <fmt/format.h>
#include <cmath>

namespace engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 255, so a six-digit text is opaque: "#FF8000" gives 255, 128, 0, 255.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            char c = text[j];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + digit;
        }
        bytes[i / 2] = static_cast<std::uint8_t>(value);
    }
    return Color(bytes[0] / 255.f, bytes[1] / 255.f, bytes[2] / 255.f, bytes[3] / 255.f);
}

static int ToByte(float v) {
    // Out-of-range components are clamped, which keeps each at two digits; 0.5 is 127.5, rounds to
    // 128 and prints as 80.
    return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.f));
}

std::string Color::ToHexRGB() const {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
}

std::string Color::ToHexRGBA() const {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

}  // namespace engine
