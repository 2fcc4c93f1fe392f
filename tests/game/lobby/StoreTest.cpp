// The profile panel, the leaderboard pages and the store's actions by presses, on an embedded back end that
// charges and grants: balances and ownership are read back from it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "LobbyClients.h"
#include "backend/core/ServiceContext.h"
#include "game/lobby/BackendManager.h"
#include "game/lobby/DBManager.h"
#include "game/lobby/LobbyPaths.h"
#include "game/lobby/vx_Lobby.h"

namespace {

using namespace game::LobbyPaths;
using lobbytest::LobbyClients;

const std::string kProfile = Window(4);
const std::string kLeaderboard = Window(5);
const std::string kStore = Window(9);
const std::string kPurchase = kPopup + "/Purchase";
const std::string kTwoPurchase = kPopup + "/TwoPurchase";

// A signed-in player at the home window, with balances and totals put on the back end before the sign-in.
struct Shopper {
    // Everything is put on the back end before the client loads, so its first fetch already sees
    // the balances, items and totals. The clients object is held by reference and must outlive the
    // shopper.
    explicit Shopper(LobbyClients& c, std::int64_t credits, std::int64_t gold, const std::string& totals = "",
                     const std::vector<std::string>& owned = {})
        : c(c) {
        id = c.MakeAccount("ann@players.test", "Ann", "ann-secret");
        // Each owned item is really bought, so the back end records it as it would any purchase.
        // The account gets 1000 gold, pays the price, and has whatever is left taken away again,
        // so the starting gold comes from the gold argument alone.
        for (const std::string& product : owned) {
            c.Service().Economy().AdjustCurrency(id, "GO", 1000);
            c.Service().Economy().Purchase(backend::Caller{id}, {product, "GO", -1});
            c.Service().Economy().AdjustCurrency(id, "GO", -ServerBalance("GO"));
        }
        if (credits > 0) {
            c.Service().Economy().AdjustCurrency(id, "CO", credits);
        }
        if (gold > 0) {
            c.Service().Economy().AdjustCurrency(id, "GO", gold);
        }
        if (!totals.empty()) {
            c.Service().Players().UpdatePlayerData(backend::Caller{id},
                                                   backend::UpdatePlayerDataRequest{"", {{"PlayerData", totals}}, {}});
        }
        world = &c.Add("ann");
        c.StoreSignIn(*world, 2, "ann@players.test", "ann-secret");
        c.Load(*world);
        // An EXPECT is used because the ASSERT macros return from the enclosing function, which a
        // constructor does not allow.
        EXPECT_TRUE(c.ReachHome(*world));
    }
    // Looking the currency up with at() throws for a code the inventory lacks, so a mistyped code
    // fails the test and is not read as a zero balance.
    std::int64_t ServerBalance(const char* currency) {
        return c.Service().Economy().GetInventory(backend::Caller{id}).Value().currencies.at(currency);
    }
    std::int64_t Server(const char* currency) { return ServerBalance(currency); }
    std::int64_t ServerOwned(const std::string& product) {
        // The inventory is copied into a local, as the result it comes from is a temporary that
        // would be gone before the loop runs.
        const backend::InventoryResult inventory = c.Service().Economy().GetInventory(backend::Caller{id}).Value();
        for (const auto& item : inventory.items) {
            if (item.productId == product) {
                return item.amount;
            }
        }
        return 0;
    }
    // The client's own copy of a balance, named "coins" and "gold" here where the back end uses
    // "CO" and "GO". Tests compare the two to show that the client followed the change.
    std::int32_t Local(const char* currency) {
        engine::World::Scope scope(*world);
        return game::DBManager::GetInstance()->GetFunds(currency);
    }
    std::int32_t LocalOwned(const std::string& product) {
        engine::World::Scope scope(*world);
        return game::DBManager::GetInstance()->GetPurchase(product);
    }
    // An empty string means that no notice is on screen, so a case expecting "" checks that the
    // action raised none.
    std::string Notice() { return c.Visible(*world, kNotice) ? c.Text(*world, kNoticeText) : ""; }
    void Tap(const std::string& path) { c.Tap(*world, path); }
    void Settle() { c.H().RunFor(0.5); }

    LobbyClients& c;
    std::string id;
    engine::World* world = nullptr;
};

// The booster costs 1500 credits for one or 20 gold for five, and the bundle costs 300 gold for
// two items. Each price is tried with enough funds and with too little; 299 gold is one short of
// the bundle.
TEST(Store, TheBoosterAndTheBundleByCurrencyAndFunds) {
    struct Case {
        const char* what;
        std::int64_t credits, gold;
        std::string buy;  // "booster credits", "booster gold", "bundle"
        const char* notice;
        std::int64_t owned;  // boosters, or bundle items owned afterwards
    };
    const Case cases[] = {
        {"booster for credits", 2000, 0, "booster credits", "", 1},
        {"booster short of credits", 1000, 0, "booster credits", "YOU DO NOT HAVE ENOUGH CREDITS TO PURCHASE THIS!", 0},
        {"booster for gold", 0, 25, "booster gold", "", 5},
        {"booster short of gold", 0, 10, "booster gold", "YOU DO NOT HAVE ENOUGH GOLD TO PURCHASE THIS!", 0},
        {"bundle", 0, 400, "bundle", "", 2},
        {"bundle short of gold", 0, 299, "bundle", "YOU DO NOT HAVE ENOUGH GOLD TO PURCHASE THIS!", 0},
    };
    for (const Case& k : cases) {
        LobbyClients c;
        Shopper ann(c, k.credits, k.gold);
        ann.Tap(kHome + "/Store");
        if (k.buy == "bundle") {
            ann.Tap(kStore + "/Bundle0");
            // Prices are shown with at least four digits, so 300 reads "0300" and 20 reads "0020".
            EXPECT_EQ(c.Text(*ann.world, "MenuUI/Bundle/Price"), "0300");
            EXPECT_EQ(c.Text(*ann.world, "MenuUI/Bundle/Buy"), "PURCHASE");
            ann.Tap("MenuUI/Bundle/Buy");
            ann.Tap(kPurchase + "/Confirm");
        } else {
            ann.Tap(kStore + "/Booster");
            EXPECT_EQ(c.Text(*ann.world, kTwoPurchase + "/CreditsPrice"), "1500");
            EXPECT_EQ(c.Text(*ann.world, kTwoPurchase + "/GoldPrice"), "0020");
            // The booster's window has one button for each currency, and that press buys at once.
            // The bundle goes through a separate confirmation instead.
            ann.Tap(kTwoPurchase + (k.buy == "booster gold" ? "/Gold" : "/Credits"));
        }
        ann.Settle();
        EXPECT_EQ(ann.Notice(), k.notice) << k.what;
        EXPECT_FALSE(c.Visible(*ann.world, kPopup + "/Purchasing")) << k.what << ": the overlay goes";
        if (k.buy == "bundle") {
            // The back end and the client are summed separately over the bundle's two items: 2
            // when both were granted, 0 when the purchase was refused.
            EXPECT_EQ(ann.ServerOwned("camo_desert") + ann.ServerOwned("charm_dice"), k.owned) << k.what;
            EXPECT_EQ(ann.LocalOwned("camo_desert") + ann.LocalOwned("charm_dice"), k.owned) << k.what;
            // With 400 gold, 100 is left after buying; with 299 nothing may be taken.
            EXPECT_EQ(ann.Server("GO"), k.gold - (k.owned ? 300 : 0)) << k.what;
            // The window is drawn again after buying.
            EXPECT_EQ(c.Text(*ann.world, "MenuUI/Bundle/Buy"), k.owned ? "PURCHASED" : "PURCHASE") << k.what;
        } else {
            EXPECT_EQ(ann.ServerOwned("xp_booster"), k.owned) << k.what;
            EXPECT_EQ(ann.LocalOwned("xp_booster"), k.owned) << k.what;
            EXPECT_EQ(c.Text(*ann.world, kProfile + "/Boosters"), std::to_string(k.owned)) << k.what;
        }
        // Checked after refusals too, so a client that lowered its own balance before the back end
        // agreed would be caught.
        EXPECT_EQ(ann.Local("coins"), ann.Server("CO")) << k.what;
        EXPECT_EQ(ann.Local("gold"), ann.Server("GO")) << k.what;
    }
}

// One of the two items is owned already, yet the full 300 is charged and the missing one is
// granted. From 1000 gold, 700 must be left; a second charge would leave 400.
TEST(Store, ABundleOwnedInPartGrantsTheRestAndAPressedTwiceConfirmationBuysOnce) {
    LobbyClients c;
    Shopper ann(c, 0, 1000, "", {"camo_desert"});
    ann.Tap(kHome + "/Store");
    ann.Tap(kStore + "/Bundle0");
    ann.Tap("MenuUI/Bundle/Buy");
    ann.Tap(kPurchase + "/Confirm");
    // Pressed again without settling in between, so the second press comes before the first
    // purchase has been given time to finish.
    ann.Tap(kPurchase + "/Confirm");
    ann.Settle();
    EXPECT_EQ(ann.Server("GO"), 1000 - 300) << "charged once";
    EXPECT_EQ(ann.ServerOwned("charm_dice"), 1);
    EXPECT_EQ(ann.LocalOwned("charm_dice"), 1);
    EXPECT_EQ(c.Text(*ann.world, "MenuUI/Bundle/Buy"), "PURCHASED");
    // Both rows carry the mark, the item owned before as well as the one just granted.
    EXPECT_TRUE(c.Visible(*ann.world, "MenuUI/Bundle/Items/Item0/Owned"));
    EXPECT_TRUE(c.Visible(*ann.world, "MenuUI/Bundle/Items/Item1/Owned"));
}

// The price is 1000 gold: 1200 leaves 200 after a rename, and 999 is one short. Each refusal
// leaves the balance as it was.
TEST(Store, ARenameIsChargedByTheBackEndWhenTheNameIsFreeAndThereIsGold) {
    struct Case {
        const char* what;
        std::int64_t gold;
        const char* name;
        const char* notice;
        bool renamed;
    };
    for (const Case& k :
         {Case{"enough gold", 1200, "Anika", "Successfully Updated", true},
          Case{"short of gold", 999, "Anika", "YOU DONT HAVE ENOUGH GOLD TO CHANGE YOUR NICKNAME!", false},
          Case{"taken", 1200, "Bob", "There's an User That Using this name!", false},
          Case{"empty", 1200, "", "PLAYER NAME CAN NOT BE NULL!", false}}) {
        LobbyClients c;
        // Bob exists before Ann signs in, so the "taken" case meets a real account.
        c.MakeAccount("bob@players.test", "Bob", "bob-secret");
        Shopper ann(c, 0, k.gold);
        ann.Tap(kHome + "/Profile");
        ann.Tap(kProfile + "/Rename");
        c.Type(*ann.world, kFieldInput, k.name);
        ann.Tap(kFieldOk);
        // An empty name is refused before any confirmation opens, so there is no price to read and
        // nothing to confirm. The other names reach the confirmation, and a taken one is refused
        // after it.
        if (std::string(k.name).empty()) {
            ann.Settle();
        } else {
            EXPECT_EQ(c.Text(*ann.world, kPurchase + "/Price"), "1000") << k.what;
            ann.Tap(kPurchase + "/Confirm");
            // The result of the wait is ignored on purpose: if no notice comes, the comparison
            // below fails and names the case. Settling afterwards leaves time for the balance to
            // reach the client as well.
            c.WaitFor([&] { return !ann.Notice().empty(); }, 5);
            ann.Settle();
        }
        EXPECT_EQ(ann.Notice(), k.notice) << k.what;
        EXPECT_FALSE(c.Visible(*ann.world, kPopup + "/Purchasing")) << k.what;
        EXPECT_EQ(ann.Server("GO"), k.gold - (k.renamed ? 1000 : 0)) << k.what;
        EXPECT_EQ(ann.Local("gold"), ann.Server("GO")) << k.what;
        if (k.renamed) {
            // The nickname is waited for on its own, since it reaches the relay separately from
            // the notice.
            EXPECT_TRUE(c.WaitFor([&] { return c.Relay(*ann.world).Nickname() == "Anika"; }, 5))
                << "the relay takes the new name";
        }
    }
}

TEST(Store, TheStatisticsResetRunsOnceTheBackEndTookTheCredits) {
    // The price is 4000 credits, so 3999 is one short and 4500 leaves 500.
    for (const std::int64_t credits : {3999, 4500}) {
        LobbyClients c;
        Shopper ann(c, credits, 0, "10%5%1200%3600%4%2%6%150");
        ann.Tap(kHome + "/Profile");
        ann.Tap(kProfile + "/Reset");
        EXPECT_EQ(c.Text(*ann.world, kPurchase + "/Price"), "4000");
        ann.Tap(kPurchase + "/Confirm");
        c.H().RunFor(1);
        const bool enough = credits >= 4000;
        EXPECT_EQ(ann.Notice(), enough ? "SUCCESSFULLY DONE" : "YOU DONT HAVE ENOUGH CREDIT TO PURCHASE THIS!");
        EXPECT_EQ(ann.Server("CO"), enough ? credits - 4000 : credits);
        engine::World::Scope scope(*ann.world);
        // In the totals string the kills come first, the score third and the rank score last. A
        // paid reset turns the 10 kills into 0 but keeps 1200 and 150; a refused one changes none
        // of them.
        EXPECT_EQ(game::DBManager::Kill(), enough ? 0 : 10);
        EXPECT_EQ(game::DBManager::Score(), 1200) << "the score stays";
        EXPECT_EQ(game::DBManager::RankScore(), 150);
    }
}

TEST(Profile, RatiosLevelBarAndPlayTime) {
    struct Case {
        const char* totals;
        const char* kd;
        const char* wl;
    };
    // The first case has 3 kills to 2 deaths, giving "1.50", and 3 wins to 2 losses, giving "1.5".
    // The second has 7 kills and no deaths: the ratio then shows "0.0" instead of dividing by zero
    // or showing 7. Its 0 wins to 4 losses also give "0.0".
    for (const Case& k : {Case{"3%2%1200%3725%3%2%5%150", "1.50\n<size=25>K/D</size>", "1.5\n<size=25>W/L</size>"},
                          Case{"7%0%0%0%0%4%4%0", "0.0\n<size=25>K/D</size>", "0.0\n<size=25>W/L</size>"}}) {
        LobbyClients c;
        Shopper ann(c, 0, 0, k.totals);
        game::vx_Lobby* lobby = c.Lobby(*ann.world);
        EXPECT_EQ(lobby->KDScore->GetText(), k.kd);
        EXPECT_EQ(lobby->WLRate->GetText(), k.wl);
        // The remaining checks fit the first case's numbers alone, picked out by its leading "3%".
        if (std::string(k.totals).rfind("3%", 0) == 0) {
            // The fourth total is a time in seconds: 3725 is one hour, two minutes and five
            // seconds, and the seconds are dropped.
            EXPECT_EQ(lobby->TotalPlayTimeText->GetText(), "01H:02M");
            EXPECT_EQ(lobby->KillScore->GetText(), "0003");
            // The level of the total score and the bar from its start to the next level's.
            EXPECT_EQ(lobby->LvlProgressBar->Value(), 1200);
            // The lower end may equal the score but the upper end may not, so a score exactly on a
            // boundary belongs to the level that starts there.
            EXPECT_LE(lobby->LvlProgressBar->MinValue(), 1200);
            EXPECT_GT(lobby->LvlProgressBar->MaxValue(), 1200);
            // The score is padded to five digits; what follows the slash depends on the level
            // table, so it is left out of the comparison.
            EXPECT_EQ(lobby->LvlProgressText->GetText().substr(0, 6), "01200/");
        }
    }
}

TEST(Profile, LeaderboardPagesOfEightRowsOverSixteenEntries) {
    LobbyClients c;
    // Rival0 gets 100 points and Rival15 gets 115, all different, so the order is fixed: highest
    // first, with no ties to break.
    for (int i = 0; i < 16; ++i) {
        const std::string name = "Rival" + std::to_string(i);
        const std::string id = c.MakeAccount(name + "@players.test", name, "rival-secret");
        c.Service().Players().UpdateStatistics(backend::Caller{id}, {"", {{"RankingScore", 100 + i}}});
    }
    Shopper ann(c, 0, 0);
    ann.Tap(kHome + "/Leaderboard");
    // The eighth row being visible means that a full page has arrived, so the rows can be read
    // without more waiting.
    ASSERT_TRUE(c.WaitVisible(*ann.world, kLeaderboard + "/Row7", 5));
    EXPECT_EQ(c.Text(*ann.world, kLeaderboard + "/Row0/Name"), "Rival15");
    EXPECT_EQ(c.Text(*ann.world, kLeaderboard + "/Row0/Score"), "0115");
    // Positions count from zero, so the leader is "#0".
    EXPECT_EQ(c.Text(*ann.world, kLeaderboard + "/Row0/Position"), "#0");
    EXPECT_TRUE(c.Visible(*ann.world, kLeaderboard + "/Next"));
    EXPECT_FALSE(c.Visible(*ann.world, kLeaderboard + "/Prev"));
    ann.Tap(kLeaderboard + "/Next");
    // The first page holds Rival15 down to Rival8, so the second starts at Rival7 and ends at
    // Rival0. That uses up the sixteen entries, which is why Next goes and Prev appears.
    EXPECT_EQ(c.Text(*ann.world, kLeaderboard + "/Row0/Name"), "Rival7");
    EXPECT_TRUE(c.Visible(*ann.world, kLeaderboard + "/Row7")) << "entries 8 to 15";
    EXPECT_EQ(c.Text(*ann.world, kLeaderboard + "/Row7/Name"), "Rival0");
    EXPECT_FALSE(c.Visible(*ann.world, kLeaderboard + "/Next"));
    EXPECT_TRUE(c.Visible(*ann.world, kLeaderboard + "/Prev"));
}

// The store sells what the back end's catalogue lists: the booster with its grant counts and each bundle of the
// menu with its price and items.
TEST(Store, TheCatalogueListsTheBoosterAndEveryBundleOfTheMenu) {
    // These paths are relative, so the test must run from the directory that holds the assets
    // folder. If a file cannot be read, parsing throws and the test fails.
    std::ifstream in("assets/backend/catalogue.json");
    const nlohmann::json catalogue = nlohmann::json::parse(in);
    std::ifstream scene("assets/scenes/MainMenu.json");
    const nlohmann::json menu = nlohmann::json::parse(scene);
    // Returns a pointer into the parsed catalogue, valid for as long as that object lives, or null
    // for an unknown id.
    const auto item = [&](const std::string& id) -> const nlohmann::json* {
        for (const auto& entry : catalogue["items"]) {
            if (entry["productId"] == id) {
                return &entry;
            }
        }
        return nullptr;
    };
    const nlohmann::json* booster = item("xp_booster");
    ASSERT_TRUE(booster);
    // A missing count is read as 1, so the catalogue may leave out the credit grant, but the gold
    // grant has to be written as 5.
    EXPECT_EQ(booster->value("creditGrant", 1), 1);
    EXPECT_EQ(booster->value("goldGrant", 1), 5);
    std::size_t bundles = 0;
    for (const auto& object : menu["objects"]) {
        // Objects without components give an empty list and are passed over.
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component["type"] != "vx_Lobby") {
                continue;
            }
            for (const auto& bundle : component["fields"]["m_Bundles"]) {
                ++bundles;
                const nlohmann::json* entry = item(bundle["ProductId"]);
                // This has to stop the test, because the entry is dereferenced on the next lines.
                ASSERT_TRUE(entry) << bundle["ProductId"];
                // The menu carries its own copy of the price and item list, while the back end
                // charges and grants from the catalogue. The two must agree, or a player would be
                // shown one thing and sold another.
                EXPECT_EQ((*entry)["goldPrice"], bundle["BundlePrice"]);
                EXPECT_EQ((*entry)["bundle"], bundle["ProductKey"]);
            }
        }
    }
    // Guards against passing on nothing: had the loops found no bundle, no comparison above would
    // have run.
    EXPECT_GE(bundles, 1u);
}

}  // namespace

namespace {

TEST(RewardedAd, ClosedEarlyPaysNothingWatchedToItsEndPaysOneGoldFromTheBackEnd) {
    LobbyClients c;
    Shopper ann(c, 0, 0);
    const std::string watch = kHome + "/WatchAd";
    const std::string close = "MenuUI/AdService/AdOverlay/Close";
    c.H().RunFor(1.5);  // the first ad has loaded
    ann.Tap(watch);
    ASSERT_TRUE(c.WaitVisible(*ann.world, close, 2));
    // Five seconds is well before the ad ends, so closing now counts as leaving early.
    c.H().RunFor(5);
    ann.Tap(close);
    ann.Settle();
    EXPECT_EQ(ann.Notice(), "USER CLOSED THE ADS");
    EXPECT_EQ(ann.Server("GO"), 0);
    // The old notice is closed first, so the text read during the second view belongs to that
    // view.
    ann.Tap(kNoticeClose);
    c.H().RunFor(1.5);  // the next ad has loaded
    ann.Tap(watch);
    ASSERT_TRUE(c.WaitVisible(*ann.world, close, 2));
    // The overlay is left alone until the ad has run out. The reward notice comes by itself at
    // that point, without a press on Close.
    ASSERT_TRUE(c.WaitFor([&] { return ann.Notice() == "SUCCESSFULLY REWARDED"; }, 40));
    // Read with no settling, so the gold must already be on the back end and in the client when
    // the notice appears.
    EXPECT_EQ(ann.Server("GO"), 1);
    EXPECT_EQ(ann.Local("gold"), 1);
    // Closing after the end gives the same notice as closing early, so the balance, not the text,
    // tells whether the view was paid; it must stay at 1.
    ann.Tap(close);
    ann.Settle();
    EXPECT_EQ(ann.Notice(), "USER CLOSED THE ADS");
    EXPECT_EQ(ann.Server("GO"), 1) << "a view is paid once";
}

}  // namespace
