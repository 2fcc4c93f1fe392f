#pragma once
// The kinds of cosmetic item: weapon cosmetics, operators and blueprints, and the three profile cosmetics.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

enum class CosmeticType : std::int32_t {
    Camo = 0,
    Charm = 1,
    Sticker = 2,
    Operator = 3,
    Blueprint = 4,
    Emblem = 5,
    KillSign = 6,
    Banner = 7,
    Reticle = 8
};

constexpr std::array<std::pair<CosmeticType, std::string_view>, 9> EnumNames(CosmeticType) {
    return {{{CosmeticType::Camo, "Camo"},
             {CosmeticType::Charm, "Charm"},
             {CosmeticType::Sticker, "Sticker"},
             {CosmeticType::Operator, "Operator"},
             {CosmeticType::Blueprint, "Blueprint"},
             {CosmeticType::Emblem, "Emblem"},
             {CosmeticType::KillSign, "KillSign"},
             {CosmeticType::Banner, "Banner"},
             {CosmeticType::Reticle, "Reticle"}}};
}

}  // namespace game
