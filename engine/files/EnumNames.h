#pragma once
// Enumerations travel by name in files. An enumeration declares its names once, next to it:
//
//     enum class Team { None, Delta, Recon, All };
//     constexpr std::array<std::pair<Team, std::string_view>, 4> EnumNames(Team) {
//         return {{{Team::None, "None"}, {Team::Delta, "Delta"}, {Team::Recon, "Recon"}, {Team::All, "All"}}};
//     }
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumNames(e);
};

// The name of a value; the number as text for a value without one.
template <NamedEnum E>
std::string EnumToName(E value) {
    for (const auto& [v, name] : EnumNames(E{})) {
        if (v == value) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumNames(E{})) {
        if (n == name) {
            return v;
        }
    }
    return std::nullopt;
}

}  // namespace engine
