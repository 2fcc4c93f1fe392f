#pragma once
// Item rarity; its value indexes the rarity colours of the settings asset and every price table by rarity.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

enum class Rarity : std::int32_t { Uncommon = 0, Common = 1, Rare = 2, Legendary = 3, Epic = 4 };

constexpr std::array<std::pair<Rarity, std::string_view>, 5> EnumNames(Rarity) {
    return {{{Rarity::Uncommon, "Uncommon"},
             {Rarity::Common, "Common"},
             {Rarity::Rare, "Rare"},
             {Rarity::Legendary, "Legendary"},
             {Rarity::Epic, "Epic"}}};
}

}  // namespace game
