// The shipped loadout defaults, profile cosmetics and the back end's catalogue meet what the game reads of them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "GameTestWorld.h"
#include "backend/core/Catalogue.h"
#include "engine/files/AssetStore.h"
#include "game/loadout/ProfileData.h"
#include "game/loadout/vx_ClassManager.h"
#include "game/modes/OperatorData.h"
#include "game/weapons/WeaponData.h"

using namespace game;

namespace {

// Members initialise in declaration order, so the quiet world and its scope stand before the data
// is fetched through them. Keep the data members below `scope`. A pointer that came back null is
// reported by the ASSERT_NE lines at the head of the tests, so a new test needs the same check
// before it reads through one.
struct Shipped : testing::Test {
    engine::World world{gametest::QuietWorld()};
    engine::World::Scope scope{world};
    const OperatorData* operators = OperatorData::Instance();
    const WeaponData* weapons = WeaponData::Instance();
    std::shared_ptr<LoadoutDefaults> defaults = engine::Resources::Load<LoadoutDefaults>("LoadoutDefaults");
    const ProfileData* cosmetics = ProfileData::Instance();
};

}  // namespace

// An operator's position in `Agents` is its id, and entry i of the defaults belongs to operator i.
// The loop indexes both lists with one counter, which is why equal sizes are asserted first; an
// operator added without a defaults entry stops the test there.
TEST_F(Shipped, TheLoadoutDefaultsHoldOneEntryPerOperatorFromItsOwnLists) {
    ASSERT_NE(operators, nullptr);
    ASSERT_NE(weapons, nullptr);
    ASSERT_NE(defaults, nullptr) << gametest::ErrorsOf(world);
    ASSERT_EQ(defaults->AgentData.size(), operators->Agents.size());
    for (std::size_t id = 0; id < defaults->AgentData.size(); ++id) {
        const AgentClassData& entry = defaults->AgentData[id];
        const AgentInfo& agent = operators->Agents[id];
        // Adds the operator's name to any failure below, since the bare index says little.
        SCOPED_TRACE(agent.AgentName);
        EXPECT_EQ(entry.AgentName, agent.AgentName);
        // `at(0)` throws on an empty list, so an operator without a primary weapon fails the test
        // instead of reading past the end. The gadget below is held to the same rule.
        EXPECT_EQ(entry.PrimaryID, agent.PrimaryWeapon.at(0).ID) << "the operator's default primary";
        // The secondary list may be empty. Such an operator's SecondaryID is then left unchecked.
        if (!agent.SecondaryWeapon.empty()) {
            EXPECT_EQ(entry.SecondaryID, agent.SecondaryWeapon[0].ID);
        }
        EXPECT_EQ(entry.GrenadeID, agent.GadgetWeapon.at(0).ID);
        // The knife is not compared with a list of the operator's: its id is looked up among all
        // weapons and just the type found there counts.
        EXPECT_EQ(weapons->GetWeapon(entry.MeleeID).Type, GunType::Knife);
    }
}

// One loop checks the three cosmetic lists against a row that gives the expected type and whether
// items carry a sprite.
TEST_F(Shipped, TheProfileCosmeticsStartFreeAndAreOfTheirList) {
    ASSERT_NE(cosmetics, nullptr) << gametest::ErrorsOf(world);
    struct List {
        const std::vector<CustomizeInfo>* items;
        CosmeticType type;
        bool sprite;
    };
    // Shared by the three lists, so an emblem and a banner with the same key fail just as two
    // emblems would.
    std::set<std::string> keys;
    for (const List& list : {List{&cosmetics->m_Emblem, CosmeticType::Emblem, true},
                             List{&cosmetics->m_KillSign, CosmeticType::KillSign, false},
                             List{&cosmetics->m_Banner, CosmeticType::Banner, true}}) {
        // Asserted before `front()` is read. Two is the least that leaves something to choose
        // beside the free item 0.
        ASSERT_GE(list.items->size(), 2u);
        EXPECT_TRUE(list.items->front().ProductKey.empty()) << "item 0 is every player's own (\"0-0-0\")";
        for (const CustomizeInfo& item : *list.items) {
            SCOPED_TRACE(item.mName);
            EXPECT_EQ(item.m_Type, list.type);
            EXPECT_FALSE(item.mName.empty());
            // Checks both ways: emblems and banners must name a sprite, and kill signs must have
            // none.
            EXPECT_EQ(!item.m_Sprite.empty(), list.sprite);
            // `insert(...).second` is false for a key already seen. The test for an empty key
            // comes first, so several free items do not count as duplicates of each other.
            EXPECT_TRUE(item.ProductKey.empty() || keys.insert(item.ProductKey).second) << "keys differ";
        }
    }
}

// Compares two sets from both sides. `wanted` is gathered from the game's own data, then each
// wanted id must be in the catalogue at a fitting price, and each catalogue item must be wanted. A
// product added on one side alone fails.
TEST_F(Shipped, TheCatalogueSellsExactlyWhatTheGameBuys) {
    ASSERT_NE(operators, nullptr);
    ASSERT_NE(weapons, nullptr);
    ASSERT_NE(defaults, nullptr);
    const backend::Catalogue catalogue = backend::Catalogue::FromFile("assets/backend/catalogue.json");
    // The reason text is more than a message: the price checks below choose by its wording,
    // \"booster\", an ending in \"for gold\", or anything else for credits. An id wanted twice
    // keeps the reason written last.
    std::map<std::string, const char*> wanted;  // product id -> why the game buys it

    for (const AgentInfo& agent : operators->Agents) {
        // A locked operator is two products, one per currency. With the product id \"op_ghost\",
        // the catalogue needs \"op_ghost\" priced in gold and \"op_ghost_Credit\" priced in
        // credits.
        if (agent.Locked && !agent.CantPurchase) {
            wanted[agent.productID] = "operator for gold";
            wanted[agent.productID + "_Credit"] = "operator for credits";
        }
    }
    for (const vx_GunInfo& weapon : weapons->AllWeapons) {
        for (const BluePrintLibrary& blueprint : weapon.m_AllTemplates) {
            if (blueprint.IsLocked && !blueprint.CantPurchase) {
                wanted[blueprint.ProductKey] = "blueprint for gold";
            }
        }
        // Owned under its name: any weapon a loadout list may lock, all but the first loadout and the gadgets
        // that come with an operator.
        const AgentClassData& first = defaults->AgentData[0];
        // Compared by name and not by id, because the name is the product id under which a weapon
        // is sold.
        const bool firstLoadout = weapon.Name == weapons->GetWeapon(first.PrimaryID).Name ||
                                  weapon.Name == weapons->GetWeapon(first.SecondaryID).Name ||
                                  weapon.Name == weapons->GetWeapon(first.MeleeID).Name ||
                                  weapon.Name == weapons->GetWeapon(first.GrenadeID).Name;
        if (!firstLoadout && weapon.Type != GunType::C4 && weapon.Type != GunType::DeployGadget) {
            wanted[weapon.Name] = "weapon for credits";
        }
    }
    // Adds nothing to `wanted`; it tests the rule above against the operators' lists. A weapon
    // that a list locks but the rule left out, such as one of the first loadout, could not be
    // bought and fails here. It runs before the booster and the bundles are added, so these cannot
    // stand in for a weapon.
    for (const AgentInfo& agent : operators->Agents) {
        for (const auto* list : {&agent.PrimaryWeapon, &agent.SecondaryWeapon, &agent.GadgetWeapon}) {
            for (const ClassInfo& weapon : *list) {
                if (weapon.isLocked) {
                    EXPECT_TRUE(wanted.count(weapon.Info().Name)) << agent.AgentName << " locks " << weapon.Info().Name;
                }
            }
        }
    }
    wanted[defaults->BoosterKey] = "booster";
    // The menu's bundles, each a product of its own that grants its cosmetics.
    std::ifstream menuFile("assets/scenes/MainMenu.json");
    // A scene file that did not open reads as empty input, which `parse` rejects with an
    // exception, so the test fails and does not go on without bundles.
    const nlohmann::json menu = nlohmann::json::parse(menuFile);
    for (const auto& object : menu["objects"]) {
        // Objects without components yield an empty array and are passed over.
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component["type"] == "vx_Lobby") {
                for (const auto& bundle : component["fields"]["m_Bundles"]) {
                    wanted[bundle["ProductId"]] = "bundle for gold";
                    for (const auto& item : bundle["ProductKey"]) {
                        // An item listed before for another reason takes this one, so it must then
                        // cost gold and no credits.
                        wanted[item] = "bundle item for gold";
                    }
                }
            }
        }
    }

    for (const auto& [id, why] : wanted) {
        SCOPED_TRACE(id + " (" + why + ")");
        const backend::CatalogueItem* item = catalogue.Find(id);
        // Ends the test at the first missing product, since the checks below read through the
        // pointer.
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->title.empty());
        EXPECT_FALSE(item->icon.empty());
        // A std::string, because `==` between two `const char*` compares addresses and `ends_with`
        // needs a string.
        const std::string reason = why;
        EXPECT_EQ(item->consumable, reason == "booster");
        if (reason == "booster") {
            // The booster is the one product that must carry both prices; the others have one
            // price and zero in the other currency.
            EXPECT_GT(item->creditPrice, 0);
            EXPECT_GT(item->goldPrice, 0);
        } else if (reason.ends_with("for gold")) {
            EXPECT_GT(item->goldPrice, 0);
            EXPECT_EQ(item->creditPrice, 0);
        } else {
            EXPECT_GT(item->creditPrice, 0);
            EXPECT_EQ(item->goldPrice, 0);
        }
    }
    // The other direction: an item that was dropped from the game but is still listed fails here.
    for (const backend::CatalogueItem& item : catalogue.Listing().items) {
        EXPECT_TRUE(wanted.count(item.productId)) << item.productId << " is sold but nothing buys it";
    }
}
