#pragma once
// The profile and store screens' rows: a leaderboard row (PlayerLeaderBoardUI), a bundle on offer (BundleInfo) and
// an item row of the bundle window (BundleItemUI, over the customization catalogue's cosmetics).
#include <cstdint>
#include <string>
#include <vector>

#include "backend/api/Types.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

struct vx_AttachInfo;

struct BundleInfo {
    std::string Bundle_Sprite;
    std::string BundleName;
    std::int32_t BundlePrice = 0;  // gold
    std::vector<std::string> ProductKey;
    std::string ProductId;  // the bundle's own product of the catalogue, which the back end sells

    template <class V>
    void Fields(V& v) {
        v("Bundle_Sprite", Bundle_Sprite);
        v("BundleName", BundleName);
        v("BundlePrice", BundlePrice);
        v("ProductKey", ProductKey);
        v("ProductId", ProductId);
    }
};

class PlayerLeaderBoardUI : public engine::Component {
public:
    engine::Ref<engine::Text> PlayerName, KillText, PosText;

    template <class V>
    void Fields(V& v) {
        v("PlayerName", PlayerName);
        v("KillText", KillText);
        v("PosText", PosText);
    }

    void GetInfo(const backend::LeaderboardEntry& entry);
};

class BundleItemUI : public engine::Component {
public:
    engine::Ref<engine::Text> ItemName;
    engine::Ref<engine::Image> ItemIcon;
    engine::Ref<engine::GameObject> OwnedUI;

    template <class V>
    void Fields(V& v) {
        v("ItemName", ItemName);
        v("ItemIcon", ItemIcon);
        v("OwnedUI", OwnedUI);
    }

    void SetUp(const vx_AttachInfo& item, bool owned);
};

// The cosmetic of the customization catalogue with that product key; null when it has none.
const vx_AttachInfo* GetCosmeticItem(const std::string& productKey);

}  // namespace game
