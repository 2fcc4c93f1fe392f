#pragma once
// The game modes. A mode travels by its name, as the room property "GameMode" holds it. The two rules below are
// the only places that decide which modes play rounds and which one is the hard-core mode.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

enum class GameMode : std::int32_t { TDM = 0, HR = 1, CP = 2, SND = 3, GR = 4, HCTDM = 5, Conquest = 6, NightOps = 7 };

constexpr std::array<std::pair<GameMode, std::string_view>, 8> EnumNames(GameMode) {
    return {{{GameMode::TDM, "TDM"},
             {GameMode::HR, "HR"},
             {GameMode::CP, "CP"},
             {GameMode::SND, "SND"},
             {GameMode::GR, "GR"},
             {GameMode::HCTDM, "HCTDM"},
             {GameMode::Conquest, "Conquest"},
             {GameMode::NightOps, "NightOps"}}};
}

// HR, CP and SND play rounds; every other mode stays in the action state for the whole match.
constexpr bool IsRoundMode(GameMode mode) {
    return mode == GameMode::HR || mode == GameMode::CP || mode == GameMode::SND;
}

// HCTDM ("Realism Mode") is the hard-core team death match: team damage counts, body hits hurt more, less on screen.
constexpr bool IsHardCore(GameMode mode) {
    return mode == GameMode::HCTDM;
}

}  // namespace game
