#pragma once
// Numbers and texts formatted the way the game's texts are written:
//
//     Format("{0:00}:{1:00}", 3, 7)      -> "03:07"        Format("{0:N0}", 1234567)  -> "1,234,567"
//     Format("{0:D2}H:{1:D2}M", 1, 2)    -> "01H:02M"      ToString(7, "000")         -> "007"
//     ToString(1234, "00:00")            -> "12:34"        ToString(0.5f, "F1")       -> "0.5"
//
// Standard formats: D<n> (integers), F<n>, N<n> (thousands grouped), P<n> (percent), X<n> (hex), G, E<n>.
// Custom formats: '0' (digit, shown), '#' (digit, dropped when not significant), '.', ',' (grouping),
// '%', quoted or backslash-escaped literals, any other character as itself, and ';' sections for
// positive;negative;zero. Midpoints round away from zero. Culture-free ('.' decimal, ',' grouping).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

using FormatArg = std::variant<std::int64_t, double, float, std::string>;

std::string ToString(std::int64_t value, std::string_view format);
std::string ToString(double value, std::string_view format);
std::string ToString(float value, std::string_view format);
inline std::string ToString(int value, std::string_view format) {
    return ToString(std::int64_t{value}, format);
}

// Composite format "{index[,alignment][:format]}", "{{" and "}}" for braces. A missing argument or a
// malformed item is left in the text as written.
std::string FormatList(std::string_view composite, const std::vector<FormatArg>& args);

template <class... A>
std::string Format(std::string_view composite, const A&... args) {
    auto arg = [](const auto& a) -> FormatArg {
        using T = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<T, bool>) {
            return std::string(a ? "True" : "False");
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            return static_cast<std::int64_t>(a);
        } else if constexpr (std::is_same_v<T, float>) {
            return a;
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<double>(a);
        } else {
            return std::string(a);
        }
    };
    return FormatList(composite, {arg(args)...});
}

}  // namespace engine
