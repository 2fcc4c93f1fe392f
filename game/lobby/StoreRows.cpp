/*
 * Fills the leaderboard and bundle rows from data the caller passes in, and finds a cosmetic by
 * its product key. The rows store nothing but widget references, so a row shows whatever its last
 * fill gave it.
 */
#include "game/lobby/StoreRows.h"

#include "engine/core/Registration.h"
#include "engine/tools/NumberFormat.h"
#include "game/loadout/CustomizeData.h"
#include "game/lobby/LobbyWidgets.h"

namespace game {

using namespace lobbywidgets;

void PlayerLeaderBoardUI::GetInfo(const backend::LeaderboardEntry& entry) {
    SetText(PlayerName, entry.displayName);
    SetText(PosText, "#" + std::to_string(entry.position));
    SetText(KillText, engine::ToString(static_cast<std::int64_t>(entry.value), "0000"));
}

void BundleItemUI::SetUp(const vx_AttachInfo& item, bool owned) {
    SetText(ItemName, item.Name);
    if (ItemIcon) {
        ItemIcon->SetSprite(item.Icon);
    }
    Show(OwnedUI, owned);
}

// A linear scan in which the first match wins if a key occurs twice. The pointer leads into the
// catalogue's own list.
const vx_AttachInfo* GetCosmeticItem(const std::string& productKey) {
    const CustomizeData* data = CustomizeData::Instance();
    if (!data || productKey.empty()) {
        return nullptr;
    }
    for (const vx_AttachInfo& item : data->AllCosmatics) {
        if (item.ProductKey == productKey) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::PlayerLeaderBoardUI, "PlayerLeaderBoardUI", 0);
ENGINE_REGISTER_COMPONENT(game::BundleItemUI, "BundleItemUI", 0);
