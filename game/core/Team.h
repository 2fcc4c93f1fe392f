#pragma once
// The sides of a match. A team travels by its name ("None", "Delta", "Recon", "All"); Delta defends and Recon
// attacks in the round modes.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

enum class Team : std::int32_t { None = 0, Delta = 1, Recon = 2, All = 3 };

constexpr std::array<std::pair<Team, std::string_view>, 4> EnumNames(Team) {
    return {{{Team::None, "None"}, {Team::Delta, "Delta"}, {Team::Recon, "Recon"}, {Team::All, "All"}}};
}

}  // namespace game
