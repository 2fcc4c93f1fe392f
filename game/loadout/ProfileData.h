#pragma once
// The profile-cosmetics table, one authored asset ("ProfileData"): the emblems, kill signs and banners players
// show one another. A list index is the cosmetic's id in the loadout store and in the player properties "Emblem",
// "KillSign" and "Banner". Held like the operator catalogue: blocking on first use, or in the background.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/Rarity.h"
#include "game/loadout/CosmeticType.h"
#include "game/core/HeldAsset.h"

namespace game {

struct CustomizeInfo {
    std::string mName;       // display name; a kill sign's text
    std::string ProductKey;  // owned under it; empty: free
    bool OnlyWithGold = false;
    CosmeticType m_Type = CosmeticType::Emblem;
    Rarity m_Rarity = Rarity::Uncommon;
    std::string m_Sprite;  // an emblem's or banner's image

    // Not owned; worked out from the local database at the loadout screen's set-up, not authored.
    bool IsLocked = false;

    template <class V>
    void Fields(V& v) {
        v("mName", mName);
        v("ProductKey", ProductKey);
        v("OnlyWithGold", OnlyWithGold);
        v("m_Type", m_Type);
        v("m_Rarity", m_Rarity);
        v("m_Sprite", m_Sprite);
    }
};

class ProfileData : public HeldAssetStatics<ProfileData> {
public:
    static constexpr const char* kAssetName = "ProfileData";

    std::vector<CustomizeInfo> m_Emblem;
    std::vector<CustomizeInfo> m_KillSign;
    std::vector<CustomizeInfo> m_Banner;

    // The prices of a profile cosmetic by rarity value; 0 outside Uncommon to Epic.
    static std::int32_t GetItemPriceCredit(std::int32_t m_Rarity);
    static std::int32_t GetItemPriceGold(std::int32_t m_Rarity);

    template <class V>
    void Fields(V& v) {
        v("m_Emblem", m_Emblem);
        v("m_KillSign", m_KillSign);
        v("m_Banner", m_Banner);
    }
};

}  // namespace game
