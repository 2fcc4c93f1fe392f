// A gadget object on a client's map: it follows its operator's gadget going on and off, and goes off at the
// local player's death and spawn.
#include <gtest/gtest.h>

#include "ArmedMatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/files/ActionList.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_RoomMenu.h"
#include "game/modes/GadgetItem.h"
#include "game/player/vx_DeathZone.h"

using namespace game;
using weapontest::ArmedMatch;

namespace {

constexpr int kBob = playertest::PlayerMatch::kBob;
constexpr std::int32_t kOperator = 3;

// The entry holds the counter's object and the method's name as text, so running the event lowers
// that counter's CountDown by one.
engine::ActionEntry Tick(vx_DeathZone& counter) {
    engine::ActionEntry entry;
    entry.target = &counter.GetGameObject();
    entry.method = "regressive";
    return entry;
}

// Each event of the gadget object ticks a counter of its own: a battle-zone count, which falls by one per call.
struct GadgetObject : testing::Test {
    // Everything is built inside Bob's world, because the gadget events are raised there too.
    void SetUp() override {
        ASSERT_TRUE(armed.match.Start()) << armed.match.Harness().Trace();
        armed.match.In(kBob, [&] {
            engine::World& world = engine::World::Current();
            on = &world.CreateGameObject("On").AddComponent<vx_DeathZone>();
            off = &world.CreateGameObject("Off").AddComponent<vx_DeathZone>();
            // Both counters start at 100, so the calls made are 100 minus what is left: after two
            // calls CountDown is 98 and Offs() gives 2.
            on->CountDown = off->CountDown = 100;
            engine::GameObject& object = world.CreateGameObject("Thermal");
            // The object is switched off before the component is added, so its ID and event lists
            // are filled in before it is first enabled. Each test chooses when to enable it.
            object.SetActive(false);
            item = &object.AddComponent<GadgetItem>();
            item->ActiveID = kOperator;
            item->ActiveEvent.Add(Tick(*on));
            item->DisactiveEvent.Add(Tick(*off));
            return 0;
        });
    }
    int Ons() const { return 100 - on->CountDown; }
    int Offs() const { return 100 - off->CountDown; }
    template <class F>
    void InBob(F&& f) {
        // The wrapper returns 0 so that a test can pass a body that returns nothing.
        armed.match.In(kBob, [&] {
            f();
            return 0;
        });
    }

    ArmedMatch armed;
    vx_DeathZone* on = nullptr;
    vx_DeathZone* off = nullptr;
    GadgetItem* item = nullptr;
};

TEST_F(GadgetObject, EnabledWhileItsGadgetIsOnItGoesOnAtOnce) {
    InBob([&] {
        // The event comes while the object is still off, so the one tick must come from enabling
        // it.
        vx_EventHandler::GadgetActiveEvent(kOperator, true);
        item->GetGameObject().SetActive(true);
    });
    EXPECT_EQ(Ons(), 1);
    InBob([&] {
        item->GetGameObject().SetActive(false);
        vx_EventHandler::GadgetActiveEvent(kOperator + 1, true);  // another operator's gadget is the last one
        item->GetGameObject().SetActive(true);
    });
    EXPECT_EQ(Ons(), 1);
}

TEST_F(GadgetObject, FollowsItsOperatorsGadgetOnly) {
    InBob([&] {
        item->GetGameObject().SetActive(true);
        vx_EventHandler::GadgetActiveEvent(kOperator, true);
        vx_EventHandler::GadgetActiveEvent(kOperator, false);
        // These two events carry ID 4 and must move neither counter; only the pair above, with ID
        // 3, counts.
        vx_EventHandler::GadgetActiveEvent(kOperator + 1, true);
        vx_EventHandler::GadgetActiveEvent(kOperator + 1, false);
    });
    EXPECT_EQ(Ons(), 1);
    EXPECT_EQ(Offs(), 1);
}

TEST_F(GadgetObject, DeathAndSpawnTurnItOff) {
    InBob([&] {
        item->GetGameObject().SetActive(true);
        vx_EventHandler::GadgetActiveEvent(kOperator, true);
        vx_EventHandler::PlayerLocalDeathEvent();
        // Checked between the two events, so it is the death, not the spawn, that clears the
        // menu's flag.
        EXPECT_FALSE(MatchReferences::Instance()->RoomMenu->m_GadgetActive);
        vx_EventHandler::PlayerLocalSpawnEvent();
    });
    // One tick comes from the death and one from the spawn, so the spawn runs the off event even
    // though the gadget is already off.
    EXPECT_EQ(Offs(), 2);
    InBob([&] { item->GetGameObject().SetActive(false); });
    InBob([&] { vx_EventHandler::PlayerLocalDeathEvent(); });
    EXPECT_EQ(Offs(), 2) << "a disabled object listens to nothing";
}

}  // namespace
