// The lobby's profile panel, leaderboard pages and store actions: the score booster, the rename, the statistics
// reset and the bundles, each bought through the back end, which charges and grants together.
#include <algorithm>

#include "backend/api/Error.h"
#include "backend/client/CatalogueService.h"
#include "backend/client/Gateway.h"
#include "engine/tools/NumberFormat.h"
#include "game/core/vx_UtilityHelper.h"
#include "game/loadout/vx_ClassManager.h"
#include "game/lobby/BackendManager.h"
#include "game/lobby/DBManager.h"
#include "game/lobby/LevelManager.h"
#include "game/lobby/LobbyWidgets.h"
#include "game/lobby/ShopManager.h"
#include "game/lobby/WorldConnections.h"
#include "game/lobby/vx_Lobby.h"

namespace game {

using namespace lobbywidgets;

namespace {

// ChangeUsername is given the name and no price, so this figure feeds just the purchase window and
// the local balance check. kResetCredits, in contrast, is also the amount sent to be subtracted.
constexpr std::int32_t kRenameGold = 1000;
constexpr std::int32_t kResetCredits = 4000;

void Notice(const std::string& text) {
    BackendManager::GetInstance()->OnBackendMessageCall(text);
}

// Called on the paths that give up before a request goes out, so that the popup's busy display is
// not left on with no reply to end it.
void HideBusy() {
    if (ShopManager* popup = ShopManager::GetInstance()) {
        popup->ShowBusy(false);
    }
}

// A zero on either side gives "0.0" whatever the format, which also avoids dividing by zero: 10
// kills and no deaths read 0.0. The cast keeps the fraction, so 3 kills and 2 deaths read 1.50 and
// not 1.
std::string Ratio(std::int32_t a, std::int32_t b, const char* format, const char* label) {
    const std::string shown = a != 0 && b != 0 ? engine::ToString(static_cast<double>(a) / b, format) : "0.0";
    return shown + "\n<size=25>" + label + "</size>";
}

}  // namespace

std::string vx_Lobby::BoosterKey() const {
    const vx_ClassManager* store = vx_ClassManager::Instance();
    return store ? store->BoosterKey : std::string();
}

void vx_Lobby::UpdateProfile() {
    // Pads to at least four digits, so 37 reads 0037.
    const auto four = [](std::int32_t value) { return engine::ToString(static_cast<std::int64_t>(value), "0000"); };
    SetText(KillScore, four(DBManager::Kill()));
    SetText(DeathScore, four(DBManager::Death()));
    SetText(GamesPlayedText, four(DBManager::GamesPlayed()));
    SetText(WinScore, four(DBManager::Win()));
    SetText(LoseScore, four(DBManager::Lose()));
    SetText(ScoreText, four(DBManager::Score()));
    SetText(KDScore, Ratio(DBManager::Kill(), DBManager::Death(), "0.00", "K/D"));
    SetText(TotalPlayTimeText, vx_UtilityHelper::TimeFormat(static_cast<float>(DBManager::TotalTime())));
    SetText(RankingScore, "YOUR SCORE\n<size=40><color=white>" + four(DBManager::RankScore()) + "</color></size>");
    SetText(WLRate, Ratio(DBManager::Win(), DBManager::Lose(), "0.0", "W/L"));
    if (const LevelManager* levels = LevelManager::Instance()) {
        const std::int32_t level = levels->GetLevelID(DBManager::Score());
        // The bar runs over total score, not over progress since the last level. If ScorePerLevel
        // is 1000, level 3 spans 3000 to 4000 and a score of 3400 stands at 40 percent.
        const auto min = static_cast<float>(level * levels->ScorePerLevel);
        const auto max = static_cast<float>((level + 1) * levels->ScorePerLevel);
        for (const auto& bar : {LvlProgressBar, LvlProgressTopBar}) {
            if (bar) {
                // The limits go in before the value, so that the value is set against the new
                // level's range and not the previous one.
                bar->SetMinValue(min);
                bar->SetMaxValue(max);
                bar->SetValue(static_cast<float>(DBManager::Score()));
            }
        }
        SetText(LvlProgressText, engine::ToString(static_cast<std::int64_t>(DBManager::Score()), "00000") + "/" +
                                     engine::ToString(static_cast<std::int64_t>(max), "00000"));
        SetText(LvlProfileText, "LV. <color=#00C7FF>" + std::to_string(level) + "</color>");
        if (LvlIcon) {
            LvlIcon->SetSprite(levels->GetLevel(DBManager::Score()).Icon);
        }
    }
    UpdateBoosterText();
}

// Reads the local purchase count and shows 0 while there is no DBManager. UpdateProfile and
// OnStorePurchased both come through here.
void vx_Lobby::UpdateBoosterText() {
    const DBManager* db = DBManager::GetInstance();
    SetText(BoosterCountText, std::to_string(db ? db->GetPurchase(BoosterKey()) : 0));
}

// ---- leaderboard ----

void vx_Lobby::RefreshLeaderBoardUI() {
    // One page holds as many entries as there are row widgets, so adding a row to the scene
    // changes the page size with no change here.
    const auto& list = BackendManager::GetInstance()->Leaderboardlist;
    const auto page = static_cast<std::int32_t>(LeaderBoardRows.size());
    const auto count = static_cast<std::int32_t>(list.size());
    // All rows are hidden first because the last page can be short; rows it does not fill would
    // otherwise keep the names of the page before.
    for (const auto& row : LeaderBoardRows) {
        if (row) {
            row->GetGameObject().SetActive(false);
        }
    }
    // Button 0 goes back and button 1 goes on. With 25 entries and 10 rows, pages 0 and 1 offer
    // the next page, while on page 2 the test is 30 < 25 and the button is hidden.
    if (RankingButtons.size() > 1) {
        Show(RankingButtons[0], m_LeaderBoardID > 0);
        Show(RankingButtons[1], count > page && (m_LeaderBoardID + 1) * page < count);
    }
    for (std::int32_t i = 0; i < page; ++i) {
        // m_LeaderBoardCount is the index of the page's first entry, not a total. On page 2 of 10
        // rows it is 20, so 25 entries fill five rows and the rest stay hidden.
        const std::int32_t entry = m_LeaderBoardCount + i;
        const auto& row = LeaderBoardRows[static_cast<std::size_t>(i)];
        if (row && entry < count) {
            row->GetGameObject().SetActive(true);
            row->GetInfo(list[static_cast<std::size_t>(entry)]);
        }
    }
}

void vx_Lobby::ChangeLeaderBoardWindow(bool next) {
    m_LeaderBoardID = std::max(0, m_LeaderBoardID + (next ? 1 : -1));
    // Going back from the first page stays at 0. The offset on the next line is derived from the
    // page number, so both have to change before the redraw.
    m_LeaderBoardCount = m_LeaderBoardID * static_cast<std::int32_t>(LeaderBoardRows.size());
    RefreshLeaderBoardUI();
}

// ---- the score booster ----

void vx_Lobby::SetBoosterPurchaseWindow() {
    backend::client::Gateway* gateway = CurrentGateway();
    const backend::client::CatalogueEntry* entry = gateway ? gateway->Catalogue().GetEntry(BoosterKey()) : nullptr;
    ShopManager* popup = ShopManager::GetInstance();
    // The catalogue lists the credit price first and the gold price second. Both are needed, and
    // if one is missing no window opens.
    if (!entry || entry->prices.size() < 2 || !popup) {
        return;
    }
    // The callbacks hold no entry pointer or price; PurchaseBooster looks the entry up again when
    // the player confirms, so it works with the catalogue as it is then.
    popup->SetTwoPurchaseWindow(
        "2X BOOSTER", static_cast<std::int32_t>(entry->prices[0]), static_cast<std::int32_t>(entry->prices[1]),
        [this] { PurchaseBooster(false); }, [this] { PurchaseBooster(true); });
}

void vx_Lobby::PurchaseBooster(bool withGold) {
    backend::client::Gateway* gateway = CurrentGateway();
    const backend::client::CatalogueEntry* entry = gateway ? gateway->Catalogue().GetEntry(BoosterKey()) : nullptr;
    const DBManager* db = DBManager::GetInstance();
    if (!entry || entry->prices.size() < 2 || !db) {
        HideBusy();
        return;
    }
    const auto price = static_cast<std::int32_t>(entry->prices[withGold ? 1 : 0]);
    // Picks the balance that matches the currency. This check spares a request that would be
    // refused and gives the notice at once; it takes nothing from the balance.
    if (withGold ? !db->CanPurchaseGold(price) : !db->CanPurchaseCredit(price)) {
        Notice(withGold ? "YOU DO NOT HAVE ENOUGH GOLD TO PURCHASE THIS!"
                        : "YOU DO NOT HAVE ENOUGH CREDITS TO PURCHASE THIS!");
        HideBusy();
        return;
    }
    // Charged and granted by the back end; the local count follows what it granted (1 or 5).
    gateway->Catalogue().Buy(entry->productId, withGold ? backend::kGold : backend::kCredits);
}

// ---- rename and statistics reset ----

void vx_Lobby::OnChangeUserInfo(std::int32_t action) {
    ShopManager* popup = ShopManager::GetInstance();
    if (!popup) {
        return;
    }
    // Action 0 starts the rename and 2 the statistics reset; other values do nothing.
    if (action == 0) {
        popup->SetFieldWindow("CHANGE USERNAME", [this] { OnShowNickNamePurchase(); });
    } else if (action == 2) {
        // The third argument names the currency: 0 here for credits, 1 in the rename and bundle
        // windows for gold.
        popup->SetPurchaseWindow("RESET K/D & W/L STATS", kResetCredits, 0, [this] { OnResetUser(); });
    }
}

void vx_Lobby::OnShowNickNamePurchase() {
    ShopManager* popup = ShopManager::GetInstance();
    // The name is copied before the next window replaces this one, because OnChangePlayerName runs
    // later and reads m_typedName. A missing popup gives an empty name, so the return below also
    // protects the use of popup after it.
    m_typedName = popup ? popup->FieldText() : std::string();
    if (m_typedName.empty()) {
        Notice("PLAYER NAME CAN NOT BE NULL!");
        HideBusy();
        return;
    }
    popup->SetPurchaseWindow("CHANGE USERNAME", kRenameGold, 1, [this] { OnChangePlayerName(); });
}

void vx_Lobby::OnChangePlayerName() {
    const DBManager* db = DBManager::GetInstance();
    // The balance is tested at the confirmation, since the window that showed the price does not
    // check it here.
    if (!db || !db->CanPurchaseGold(kRenameGold)) {
        Notice("YOU DONT HAVE ENOUGH GOLD TO CHANGE YOUR NICKNAME!");
        HideBusy();
        return;
    }
    if (ShopManager* popup = ShopManager::GetInstance()) {
        popup->ShowBusy(true);
    }
    BackendManager::GetInstance()->ChangeUsername(m_typedName);
}

// Payment comes first and the reset runs in the success callback, so a refused charge leaves the
// statistics as they were.
void vx_Lobby::OnResetUser() {
    DBManager* db = DBManager::GetInstance();
    backend::client::Gateway* gateway = CurrentGateway();
    if (!db || !gateway || !db->CanPurchaseCredit(kResetCredits)) {
        Notice("YOU DONT HAVE ENOUGH CREDIT TO PURCHASE THIS!");
        HideBusy();
        return;
    }
    // The statistics are reset once the back end has taken the credits.
    engine::World& world = GetWorld();
    // Both callbacks capture the world and not this lobby, so a reply that arrives after the lobby
    // is gone does not touch it. The world itself has to outlive the request.
    gateway->SubtractCurrency(
        {backend::kCredits, kResetCredits},
        [&world](const backend::CurrencyBalance& balance) {
            engine::World::Scope scope(world);
            if (DBManager* database = DBManager::GetInstance()) {
                // Takes over the balance the server reports instead of subtracting the price
                // locally, so the two can't drift apart.
                database->SetServerBalance(backend::kCredits, balance.balance);
            }
            BackendManager::GetInstance()->ResetPlayerData();
        },
        [&world](const backend::Error& error) {
            engine::World::Scope scope(world);
            BackendManager::OnBackendError(error);
            Notice("YOU DONT HAVE ENOUGH CREDIT TO PURCHASE THIS!");
            HideBusy();
        });
}

// ---- bundles ----

void vx_Lobby::OpenBundle(std::int32_t index) {
    if (index >= 0 && index < static_cast<std::int32_t>(m_Bundles.size())) {
        m_CurrentBundle = index;
        OpenBundleWindows(m_Bundles[static_cast<std::size_t>(index)]);
    }
}

// Also stores the number of owned items in PurchaseCount. Three of four owned gives false; a
// bundle with no items compares 0 with 0 and counts as purchased. Without a DBManager nothing
// counts as owned.
bool vx_Lobby::IsPurchasedBundle(const BundleInfo& bundle) {
    const DBManager* db = DBManager::GetInstance();
    PurchaseCount =
        static_cast<std::int32_t>(std::count_if(bundle.ProductKey.begin(), bundle.ProductKey.end(),
                                                [db](const std::string& id) { return db && db->isPurchased(id); }));
    return PurchaseCount == static_cast<std::int32_t>(bundle.ProductKey.size());
}

void vx_Lobby::OpenBundleWindows(const BundleInfo& bundle) {
    const auto at = std::find_if(m_Bundles.begin(), m_Bundles.end(),
                                 [&bundle](const BundleInfo& b) { return b.ProductId == bundle.ProductId; });
    // The index is found again by product id, because callers may pass any bundle. One that is not
    // in m_Bundles gives -1: the window still opens, but without item rows, and OpenPurchaseBundle
    // does nothing.
    m_CurrentBundle = at == m_Bundles.end() ? -1 : static_cast<std::int32_t>(at - m_Bundles.begin());
    Show(BundleWindows, true);
    SetText(BundleText, bundle.BundleName);
    SetText(BundlePriceText, engine::ToString(static_cast<std::int64_t>(bundle.BundlePrice), "0000"));
    const bool owned = IsPurchasedBundle(bundle);
    SetText(BundleButtonText, owned ? "PURCHASED" : "PURCHASE");
    if (m_BundleButton) {
        // A bundle owned in part can still be bought; the button is locked once every item is
        // owned.
        m_BundleButton->SetInteractable(!owned);
    }
    UpdateBundleItems();
}

void vx_Lobby::UpdateBundleItems() {
    for (const auto& row : m_BundleItems) {
        if (row) {
            row->GetGameObject().SetActive(false);
        }
    }
    // Comes after the rows are hidden, so an unlisted bundle does not show the items of the last
    // one.
    if (m_CurrentBundle < 0) {
        return;
    }
    const BundleInfo& bundle = m_Bundles[static_cast<std::size_t>(m_CurrentBundle)];
    const DBManager* db = DBManager::GetInstance();
    // Stops at the shorter list: six products and four rows show the first four. A product without
    // a cosmetic item leaves its own row hidden and does not move the later ones up.
    for (std::size_t i = 0; i < bundle.ProductKey.size() && i < m_BundleItems.size(); ++i) {
        const vx_AttachInfo* item = GetCosmeticItem(bundle.ProductKey[i]);
        if (m_BundleItems[i] && item) {
            m_BundleItems[i]->GetGameObject().SetActive(true);
            m_BundleItems[i]->SetUp(*item, db && db->isPurchased(bundle.ProductKey[i]));
        }
    }
}

void vx_Lobby::OpenPurchaseBundle() {
    ShopManager* popup = ShopManager::GetInstance();
    if (!popup || m_CurrentBundle < 0) {
        return;
    }
    const BundleInfo& bundle = m_Bundles[static_cast<std::size_t>(m_CurrentBundle)];
    // No bundle goes along with the callback. OnPurchaseBundle reads m_CurrentBundle again, so the
    // index must still name the bundle on display when the player confirms.
    popup->SetPurchaseWindow(bundle.BundleName, bundle.BundlePrice, 1, [this] { OnPurchaseBundle(); });
}

void vx_Lobby::OnPurchaseBundle() {
    const DBManager* db = DBManager::GetInstance();
    backend::client::Gateway* gateway = CurrentGateway();
    if (m_CurrentBundle < 0 || !db || !gateway) {
        HideBusy();
        return;
    }
    const BundleInfo& bundle = m_Bundles[static_cast<std::size_t>(m_CurrentBundle)];
    // Compares with the full bundle price, even when some of its items are already owned.
    if (!db->CanPurchaseGold(bundle.BundlePrice)) {
        Notice("YOU DO NOT HAVE ENOUGH GOLD TO PURCHASE THIS!");
        HideBusy();
        return;
    }
    // The back end grants the items not owned yet for the bundle's price, in one transaction.
    gateway->Catalogue().Buy(bundle.ProductId, backend::kGold);
}

void vx_Lobby::OnStorePurchased(const std::string&) {
    UpdateBoosterText();
    // OpenBundleWindows shows the window as part of its work, so without the ActiveSelf test a
    // purchase made elsewhere, such as a booster, would reopen a bundle the player had closed.
    if (m_CurrentBundle >= 0 && BundleWindows && BundleWindows->ActiveSelf()) {
        OpenBundleWindows(m_Bundles[static_cast<std::size_t>(m_CurrentBundle)]);  // redrawn after buying
    }
}

void vx_Lobby::OnStoreRefused(const std::string&, const backend::Error& error) {
    BackendManager::OnBackendError(error);
}

}  // namespace game
