// Hit resolution of one shot: the all-hits ray is walked nearest first while the shot's count is 1 or less,
// each collider counting by its layer and tag, and player hit boxes take head, leg or falloff damage.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GunRange.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "game/core/ObjectiveModes.h"
#include "game/modes/InteractibleItem.h"

using namespace game;
using weapontest::GunRange;

namespace {

// Counts the hit events an item raises.
struct HitCounter : engine::Component {
    int hits = 0;
    void Count() { ++hits; }
    // Makes Count callable by its name; the listener that Item adds holds only the target object
    // and the string "Count".
    template <class M>
    static void Methods(M& m) {
        m("Count", &HitCounter::Count);
    }
};

constexpr std::int32_t kAR15 = 0;  // Damage 28, MinDamage 18, MinRange 40, Range 120, Head 55, Leg 22

// Joins the names of the shot's recorded hits in list order with single spaces, so one string
// comparison checks both the order of the walk and where it stopped. A shot that reached nothing
// gives an empty string.
std::string Walked(const vx_Gun& gun) {
    std::string out;
    for (const BulletHit& hit : gun.m_GunShotList) {
        out += (out.empty() ? "" : " ") + hit.hit.GetGameObject().Name();
    }
    return out;
}

struct Scene {
    const char* name;
    std::function<void(GunRange&)> build;
    const char* walked;  // the colliders the shot reaches, nearest first
};

// Builds an item whose hit event calls Count on the item itself. The listener can be added before
// the HitCounter because it refers to the object and a method name, not to the component.
engine::GameObject& Item(GunRange& range, const std::string& name, float z, bool canHit) {
    engine::GameObject& item = range.Box(name, z, "Item");
    InteractibleItem& component = item.AddComponent<InteractibleItem>();
    component.CanHit = canHit;
    component.OnHitEvent.Add({&item, "Count", std::nullopt});
    item.AddComponent<HitCounter>();
    return item;
}

// A hostage's hit box that keeps the damage it was handed.
struct HostageBox : HostageHitBox {
    // Keeps each damage in call order, so a second call for one shot would show up as well as a
    // wrong amount.
    std::vector<float> hits;
    void OnHit(float damage) override { hits.push_back(damage); }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(HitCounter, "HitCounter", 0);
ENGINE_REGISTER_COMPONENT(HostageBox, "HostageBox", 0);

// The scenes differ in what the first collider adds to the count. A plain wall or a player's hit
// box adds one, so the second such object is still reached and the third is not; some surfaces end
// the walk at once, and others are listed without adding anything.
TEST(HitResolution, TheShotStopsAfterTwoCountedObjects) {
    const std::vector<Scene> scenes = {
        {"wall then enemy",
         [](GunRange& r) {
             r.Box("Wall", 5, "Level");
             r.HitBox("Enemy", 10);
         },
         "Wall Enemy"},
        {"two walls before the enemy",
         [](GunRange& r) {
             // Wall1 brings the count to 1, which still lets the walk go on; Wall2 brings it to 2,
             // so the enemy at 10 is not reached.
             r.Box("Wall1", 5, "Level");
             r.Box("Wall2", 7, "Level");
             r.HitBox("Enemy", 10);
         },
         "Wall1 Wall2"},
        {"a bullet-proof surface",
         [](GunRange& r) {
             // The layer is the same as an ordinary wall's, so it is the tag alone that ends the
             // shot at the first collider.
             r.Box("Glass", 5, "Level", "BulletProof");
             r.HitBox("Enemy", 10);
         },
         "Glass"},
        {"the stop layer",
         [](GunRange& r) {
             r.Box("Outer", 5, "StopBullet");
             r.HitBox("Enemy", 10);
         },
         "Outer"},
        {"a prop",
         [](GunRange& r) {
             r.Box("Crate", 5, "Destructible");
             r.HitBox("Enemy", 10);
         },
         "Crate"},
        {"an item that cannot be hit",
         [](GunRange& r) {
             // The kit is listed but adds nothing: the enemy makes the count 1 and the wall 2.
             // Without the wall behind the enemy, this scene could not be told from one where the
             // kit counts.
             Item(r, "Kit", 5, false);
             r.HitBox("Enemy", 10);
             r.Box("Wall", 14, "Level");
         },
         "Kit Enemy Wall"},
        {"an item that can be hit",
         [](GunRange& r) {
             // With CanHit set, the item counts as one and the enemy as the second, so the wall at
             // 14 is left out.
             Item(r, "Bomb", 5, true);
             r.HitBox("Enemy", 10);
             r.Box("Wall", 14, "Level");
         },
         "Bomb Enemy"},
        {"two hit boxes in one line",
         [](GunRange& r) {
             r.HitBox("Chest", 8);
             r.HitBox("Back", 10);
             r.Box("Wall", 14, "Level");
         },
         "Chest Back"},
        {"another tag on the hit-box layer",
         [](GunRange& r) {
             // The box has the default "Untagged" tag. The hit-box layer alone does not make a
             // collider count; the tag has to match too.
             r.Box("Trigger", 5, "HitBox");
             r.HitBox("Enemy", 10);
             r.Box("Wall", 14, "Level");
         },
         "Trigger Enemy Wall"},
        {"a bot's box counts like a hit box",
         [](GunRange& r) {
             r.Box("Bot", 5, "HitBox", "AI");
             r.HitBox("Enemy", 10);
             r.Box("Wall", 14, "Level");
         },
         "Bot Enemy"},
    };
    // Each scene gets a fresh range, so colliders of an earlier scene cannot stand in the line of
    // a later shot.
    for (const Scene& scene : scenes) {
        GunRange range;
        vx_Gun& gun = range.MakeGun(kAR15);
        scene.build(range);
        range.Step();
        // Set after the frame has run, right before the shot, so the ray goes straight down the
        // line on which the boxes stand.
        gun.spread = 0;
        gun.FireOneShot();
        EXPECT_EQ(Walked(gun), scene.walked) << scene.name;
    }
}

// The closed item stands in front and does not count, so the shot passes through it and reaches
// the open one. Its zero therefore comes from CanHit and not from the shot missing it.
TEST(HitResolution, OnlyAnItemThatCanBeHitHearsTheHit) {
    GunRange range;
    vx_Gun& gun = range.MakeGun(kAR15);
    engine::GameObject& closed = Item(range, "Closed", 4, false);
    engine::GameObject& open = Item(range, "Open", 6, true);
    range.Step();
    gun.spread = 0;
    gun.FireOneShot();
    EXPECT_EQ(closed.GetComponent<HitCounter>()->hits, 0);
    EXPECT_EQ(open.GetComponent<HitCounter>()->hits, 1);
}

// The hostage's box makes the count 1 and the box behind it 2, so the wall at 74 is not reached.
TEST(HitResolution, AHostagesHitBoxTakesTheRecordsDamageAndCountsLikeAPlayers) {
    GunRange range;
    vx_Gun& gun = range.MakeGun(kAR15);
    // Layer and tag are those of a player's hit box; the added component is what sends the damage
    // to OnHit. At 70 m, beyond the MinRange of 40, a player's body would take the falloff damage
    // instead.
    HostageBox& hostage = range.Box("Hostage", 70, "HitBox", "BodyPart").AddComponent<HostageBox>();
    range.HitBox("Behind", 72);
    range.Box("Wall", 74, "Level");
    range.Step();
    gun.spread = 0;
    gun.FireOneShot();
    EXPECT_EQ(Walked(gun), "Hostage Behind");
    EXPECT_EQ(hostage.hits, std::vector<float>{28}) << "the raw damage: no falloff at 70 m";
}

// In the hardcore cases the expected body damage of 70 is 2.5 times 28 and the leg damage of 55 is
// 2.5 times 22, while the head stays at 55. The "TDM" case gives the same leg damage as the plain
// world.
TEST(HitResolution, HitBoxesTakeHeadLegOrFalloffDamage) {
    struct Case {
        const char* mode;  // nullptr: a plain world
        bool head, leg;
        float z;
        float damage;
    };
    // The falloff is measured from the gun to the hit box's centre (0.2 behind its face); beyond MinRange the
    // rifle's falloff is already below its MinDamage of 18.
    for (const Case c :
         {Case{nullptr, true, false, 10, 55}, Case{nullptr, false, true, 10, 22}, Case{nullptr, false, false, 10, 28},
          Case{nullptr, false, false, 79.8f, 18}, Case{"HCTDM", true, false, 10, 55},
          Case{"HCTDM", false, true, 10, 55}, Case{"HCTDM", false, false, 10, 70}, Case{"TDM", false, true, 10, 22}}) {
        GunRange range(c.mode ? std::optional<std::string>(c.mode) : std::nullopt);
        vx_Gun& gun = range.MakeGun(kAR15);
        range.HitBox("Enemy", c.z, c.head, c.leg);
        range.Step();
        gun.spread = 0;
        gun.FireOneShot();
        // A fatal check, because the next line reads entry 0. The enemy is the only collider in
        // the range, so exactly one hit is expected.
        ASSERT_EQ(gun.m_GunShotList.size(), 1u) << (c.mode ? c.mode : "plain");
        EXPECT_FLOAT_EQ(gun.m_GunShotList[0].damage, c.damage)
            << (c.mode ? c.mode : "plain") << " head " << c.head << " leg " << c.leg << " at " << c.z;
    }
}

// The expected values fit Damage * (1 - distance / Range), never less than MinDamage: 40 * 0.8 =
// 32 at 20, 40 * 0.5 = 20 at 50, and 12.4 cut to 12 at 69. The line starts at distance 0 and not
// at MinRange, so the damage drops from 40 to 32 as soon as MinRange is reached.
TEST(DamageFalloff, FullUpToMinRangeThenLinearToMinDamage) {
    vx_GunInfo info;
    info.Damage = 40;
    info.MinDamage = 12;
    info.MinRange = 20;
    info.Range = 100;
    struct Case {
        float distance;
        std::int32_t damage;
    };
    for (const Case c :
         {Case{0, 40}, Case{19.99f, 40}, Case{20, 32}, Case{50, 20}, Case{69, 12}, Case{100, 12}, Case{250, 12}}) {
        EXPECT_EQ(vx_Gun::FalloffDamage(info, c.distance), c.damage) << "at " << c.distance;
    }
}
