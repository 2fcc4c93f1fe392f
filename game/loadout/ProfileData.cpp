/*
 * Prices profile cosmetics by using the rarity value as an index into a credit or a gold table.
 */
#include "game/loadout/ProfileData.h"

#include <array>

namespace game {

namespace {
constexpr std::array<std::int32_t, 5> kCreditPrices = {1500, 3000, 7500, 10000, 15000};
constexpr std::array<std::int32_t, 5> kGoldPrices = {50, 100, 150, 350, 500};

// Rarity 2 costs 7500 credits or 150 gold; -1 or 5 falls outside the tables and gives 0 instead of
// reading past them.
std::int32_t PriceOf(const std::array<std::int32_t, 5>& prices, std::int32_t rarity) {
    return rarity >= 0 && static_cast<std::size_t>(rarity) < prices.size() ? prices[static_cast<std::size_t>(rarity)]
                                                                           : 0;
}
}  // namespace

std::int32_t ProfileData::GetItemPriceCredit(std::int32_t m_Rarity) {
    return PriceOf(kCreditPrices, m_Rarity);
}

std::int32_t ProfileData::GetItemPriceGold(std::int32_t m_Rarity) {
    return PriceOf(kGoldPrices, m_Rarity);
}

}  // namespace game
