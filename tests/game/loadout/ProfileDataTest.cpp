// The profile-cosmetics table: its prices by rarity and its background load.
#include <gtest/gtest.h>

#include "GameTestWorld.h"
#include "engine/core/Component.h"
#include "game/loadout/ProfileData.h"

using namespace game;

// Checks the fixed price table and then the cosmetics table's way from not loaded, through
// caching, to ready.
TEST(ProfileData, PricesGoByRarity) {
    struct Case {
        std::int32_t rarity, credits, gold;
    };
    // Rarity 2 costs 7500 credits or 150 gold. The known rarities end at 4; 5 and -1 give a price
    // of 0 and no error.
    const Case cases[] = {{0, 1500, 50},   {1, 3000, 100}, {2, 7500, 150}, {3, 10000, 350},
                          {4, 15000, 500}, {5, 0, 0},      {-1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileData::GetItemPriceCredit(c.rarity), c.credits) << c.rarity;
        EXPECT_EQ(ProfileData::GetItemPriceGold(c.rarity), c.gold) << c.rarity;
    }
}

TEST(ProfileData, LoadsInTheBackgroundBehindTheLobbysLoadingScreen) {
    engine::World world{gametest::QuietWorld()};
    engine::World::Scope scope{world};
    // An empty component, needed only as the owner that the coroutine runs on.
    struct Runner : engine::Component {};
    Runner& runner = world.CreateGameObject("runner").AddComponent<Runner>();
    engine::RoutineHandle load = runner.StartCoroutine(ProfileData::AsyncLoadData());
    // StartCoroutine already runs the load up to its first wait, so caching shows before any
    // frame; Instance gives null meanwhile.
    EXPECT_TRUE(ProfileData::isCaching());
    EXPECT_EQ(ProfileData::Instance(), nullptr);
    // Ten frames at most, so a stuck load fails the check below and does not hang.
    for (int i = 0; i < 10 && load.IsRunning(); ++i) {
        world.Step(1.0 / 60);
    }
    EXPECT_FALSE(load.IsRunning());
    EXPECT_TRUE(ProfileData::isDataCached());
    ASSERT_NE(ProfileData::Instance(), nullptr) << gametest::ErrorsOf(world);
    EXPECT_FALSE(ProfileData::Instance()->m_Emblem.empty());
}
