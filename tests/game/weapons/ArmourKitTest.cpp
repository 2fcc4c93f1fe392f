// The armour kit on three clients: dropped through the item registry on every client, one charge of 25 for each
// player who takes it, health lifted past the maximum to at most twice it, gone after 25 s outside the round
// modes; the registry spawns nothing but the shipped deployables.
#include <gtest/gtest.h>

#include "ArmedMatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "game/core/MatchReferences.h"
#include "game/modes/Armor_Kit.h"
#include "game/modes/InteractibleItem.h"
#include "game/modes/vx_ItemManager.h"
#include "game/player/vx_PlayerDamageManager.h"

using namespace game;
using playertest::PlayerMatch;
using weapontest::ArmedMatch;

namespace {

constexpr int kAlice = PlayerMatch::kAlice, kBob = PlayerMatch::kBob, kCleo = PlayerMatch::kCleo;

struct ArmourKit : testing::Test {
    // Alice drops the kit and the half second carries it to the others, so the kit is already
    // about 0.5 s old when a test body starts.
    void SetUp() override {
        ASSERT_TRUE(armed.match.Start()) << armed.match.Harness().Trace();
        armed.match.In(kAlice, [&] {
            MatchReferences::Instance()->ItemManager->SpawnGadget("Armor_Kit", {0, 0, 30},
                                                                  engine::Quaternion::identity);
            return 0;
        });
        armed.match.RunFor(0.5);
    }
    // The client's kit; null when it has none out.
    Armor_Kit* Kit(int client) {
        // Each client's world holds a kit object of its own, so the pointer stands for that
        // client's copy and its counts alone.
        return armed.match.In(client, [] { return engine::World::Current().FindObjectOfType<Armor_Kit>(); });
    }
    // The registry also belongs to one client; what it lists says nothing about the other clients'
    // lists.
    vx_ItemManager& Items(int client) {
        return *armed.match.In(client, [] { return MatchReferences::Instance()->ItemManager.Get(); });
    }
    // Calls the item's pick-up directly, without walking the player there. Kit enters the same
    // client's world again from inside this one, so In has to allow nesting. The kit must still be
    // out, as its pointer is not checked.
    void PickUp(int client) {
        armed.match.In(client, [&] {
            Kit(client)->m_InteractItem->OnPickUp();
            return 0;
        });
        armed.match.RunFor(0.3);
    }
    float Health(int client) { return armed.match.Damage(client, client)->health; }

    ArmedMatch armed;
};

TEST_F(ArmourKit, EveryClientHasTheKitListedOnceAndEveryPlayerTakesOneCharge) {
    for (int i : {kAlice, kBob, kCleo}) {
        SCOPED_TRACE(i);
        ASSERT_NE(Kit(i), nullptr);
        // The count has to be exactly 1: a check for mere presence would let a double entry pass.
        EXPECT_EQ(std::count(Items(i).AllInteractibleItems.begin(), Items(i).AllInteractibleItems.end(),
                             Kit(i)->m_InteractItem),
                  1)
            << "the dropper registers it twice, it is listed once";
    }
    PickUp(kBob);
    // 100 plus one charge of 25.
    EXPECT_FLOAT_EQ(Health(kBob), 125) << "past the maximum";
    EXPECT_FALSE(Kit(kBob)->m_InteractItem->CanPickUp) << "one charge per player";
    // Bob's copy goes from 5 to 4 while Alice's stays at 5. The copies don't share the count,
    // which is why she can still pick hers up below.
    EXPECT_EQ(Kit(kBob)->ArmorCount, 4);
    EXPECT_EQ(Kit(kAlice)->ArmorCount, 5) << "each client counts its own";
    EXPECT_TRUE(Kit(kAlice)->m_InteractItem->CanPickUp);
    PickUp(kAlice);
    EXPECT_FLOAT_EQ(Health(kAlice), 125) << "either side may take a charge";
}

TEST_F(ArmourKit, ArmourStopsAtTwiceTheMaximum) {
    // 190 plus 25 would be 215, so the limit of 200 decides the result. The run after it lets the
    // new health settle before the charge is added.
    armed.match.SetHealth(kBob, 190);
    armed.match.RunFor(0.3);
    PickUp(kBob);
    EXPECT_FLOAT_EQ(Health(kBob), 200);
}

TEST_F(ArmourKit, OutsideTheRoundModesTheKitGoesAfterTwentyFiveSeconds) {
    // With the 0.5 s from the set-up the kit is 24.5 s old at the first check and 25.5 s at the
    // second, on either side of its 25 s.
    armed.match.RunFor(24.0);
    EXPECT_NE(Kit(kCleo), nullptr);
    armed.match.RunFor(1.0);
    for (int i : {kAlice, kBob, kCleo}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Kit(i), nullptr);
        EXPECT_TRUE(Items(i).AllInteractibleItems.empty());
    }
}

TEST_F(ArmourKit, TheRegistrySpawnsOnlyTheShippedDeployables) {
    // Counted on Cleo's client, which neither dropped the kit nor makes the calls below. The count
    // is compared with itself later because the pool may already have made some of these objects.
    const int made = armed.match.In(
        kCleo, [] { return engine::World::Current().Static<engine::ObjectPool>().MadeCount("MPlayer"); });
    armed.match.In(kBob, [&] {
        // Two kinds of refusal: a name that the pool knows but that is no deployable, and a name
        // that stands for nothing.
        MatchReferences::Instance()->ItemManager->SpawnGadget("MPlayer", {0, 0, 30}, engine::Quaternion::identity);
        MatchReferences::Instance()->ItemManager->SpawnGadget("NoSuchThing", {0, 0, 30}, engine::Quaternion::identity);
        return 0;
    });
    armed.match.RunFor(0.5);
    EXPECT_EQ(armed.match.In(kCleo,
                             [] { return engine::World::Current().Static<engine::ObjectPool>().MadeCount("MPlayer"); }),
              made);
    EXPECT_EQ(Items(kCleo).AllSceneObjects.size(), 1u) << "only Alice's kit";
}

}  // namespace
