// Blasts and projectiles among three clients on the first map: a blast's falloff, cover, team rules and local
// effects, the flash's view test; grenades thrown from the grenade slot, their copies on the other clients, the
// impact round's contacts and timers, and the toxic mine's slots in the registry.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ArmedMatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/CustomPoolManager.h"
#include "game/core/MatchReferences.h"
#include "game/core/vx_EventHandler.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoomSettings.h"
#include "game/modes/InteractibleItem.h"
#include "game/modes/vx_ItemManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/weapons/BlastFeedback.h"
#include "game/weapons/vx_Blast.h"
#include "game/weapons/vx_Grenade.h"

using namespace game;
using playertest::PlayerMatch;
using weapontest::ArmedMatch;

namespace {

constexpr int kAlice = PlayerMatch::kAlice, kBob = PlayerMatch::kBob, kCleo = PlayerMatch::kCleo;
// The height at which players are placed; the points they look at are mostly at 1.6, which keeps
// the view about level.
constexpr float kStand = 1.05f;

// What a client's local player felt from blasts.
struct Felt {
    int shakes = 0, ringing = 0, dirt = 0;
    std::vector<std::int32_t> flashes;
};

struct Explosives : testing::Test {
    // Starts the match, subscribes a Felt on each client and spreads the players 20 apart on x, so
    // that a blast near one leaves the others alone unless a test moves them closer.
    void SetUp() override {
        ASSERT_TRUE(armed.match.Start()) << armed.match.Harness().Trace();
        for (int i = 0; i < 3; ++i) {
            armed.match.In(i, [&] {
                // The listeners outlive this loop, so they capture the pointer by value.
                // Subscribing inside each client's world keeps the counts apart per client.
                Felt* f = &felt[i];
                vx_EventHandler::OnLocalPlayerShake() += engine::Listener<>(f, [f] { ++f->shakes; });
                BlastFeedback::OnEyeRinging() += engine::Listener<>(&f->ringing, [f] { ++f->ringing; });
                BlastFeedback::OnDirtEffect() += engine::Listener<>(&f->dirt, [f] { ++f->dirt; });
                BlastFeedback::OnFlashBang() +=
                    engine::Listener<std::int32_t>(f, [f](std::int32_t s) { f->flashes.push_back(s); });
                return 0;
            });
        }
        // Apart in the open, out of each other's way.
        armed.Place(kAlice, {-20, kStand, 30}, {-20, 1.6f, 40});
        armed.Place(kBob, {0, kStand, 30}, {0, 1.6f, 40});
        armed.Place(kCleo, {20, kStand, 30}, {20, 1.6f, 40});
    }

    CustomPoolManager& Pools(int client) {
        return *armed.match.In(client, [] { return MatchReferences::Instance()->m_PoolManager.Get(); });
    }
    // A blast of the named ring set off in the client's world; `setup` shapes it before it starts.
    vx_Blast* Blast(int client, const std::string& ring, engine::Vector3 at,
                    const std::function<void(vx_Blast&)>& setup) {
        // `setup` may be empty, as the shake and flash tests pass it; the blast then runs with the
        // values its ring gives it.
        return armed.match.In(
            client, [&] { return Pools(client).SpawnExplosionPool(ring, at, engine::Quaternion::identity, setup); });
    }
    float Health(int client) { return armed.match.Damage(client, client)->health; }
    engine::Vector3 Center(int viewer, int owner) { return armed.CenterOf(viewer, owner); }
    // The wall exists in this one client's world, so it has to be built where the blast is
    // resolved: for a blast by Alice, in hers. The reference lets a caller change the layer
    // afterwards.
    engine::GameObject& Wall(int client, engine::Vector3 at, engine::Vector3 size) {
        return *armed.match.In(client, [&] {
            engine::GameObject& wall = engine::World::Current().CreateGameObject("TestWall");
            wall.SetLayer("Level");
            wall.GetTransform().SetPosition(at);
            wall.AddComponent<engine::BoxCollider>().SetSize(size);
            return &wall;
        });
    }

    ArmedMatch armed;
    Felt felt[3];
};

// The closure captures by value because it runs after this function has returned. The false passed
// to SetUp makes the blast a real one that deals damage; the copy test below passes true.
auto NormalOf(float damage, float radius, bool doubled = false) {
    return [=](vx_Blast& b) {
        b.SetUp("FragGrenade", damage, false);
        b.explosionRadius = radius;
        b.DoubleDamage = doubled;
    };
}

TEST_F(Explosives, ANormalBlastFallsOffLinearlyToItsRadius) {
    struct Case {
        float above;
        bool doubled;
        bool listed;
        float health;
    };
    // With damage 50 and radius 50, a distance of 25 leaves half: 25 off, or 50 when doubled. At
    // exactly 50 the player is still listed but loses nothing; at 50.1 he is not listed at all.
    for (const Case c :
         {Case{25, false, true, 75}, {25, true, true, 50}, {50, false, true, 100}, {50.1f, false, false, 100}}) {
        SCOPED_TRACE(testing::Message() << c.above << (c.doubled ? " doubled" : ""));
        // Each row starts from full health, and the wait lets that value settle before the next
        // blast.
        armed.match.SetHealth(kBob, 100);
        armed.match.RunFor(0.5);
        // Straight above the enemy: nothing stands between.
        vx_Blast* blast = Blast(kAlice, "Blast_Normal", Center(kAlice, kBob) + engine::Vector3{0, c.above, 0},
                                NormalOf(50, 50, c.doubled));
        ASSERT_NE(blast, nullptr);
        armed.match.RunFor(0.5);
        // Looks for Alice's copy of Bob, since the blast ran in her world. Comparing the count
        // with 1 also rules out a player who is listed twice.
        const bool listed = std::count(blast->PlayersInRange.begin(), blast->PlayersInRange.end(),
                                       armed.match.Player(kAlice, kBob)->m_PlayerManager.Get()) == 1;
        EXPECT_EQ(listed, c.listed);
        EXPECT_FLOAT_EQ(Health(kBob), c.health);
    }
}

TEST_F(Explosives, AWallShieldsOneEnemyAndNotTheNextOne) {
    // Bob and Cleo on a line with the blast between them, a wall on Bob's side only.
    armed.Place(kBob, {0, kStand, 30}, {0, 1.6f, 40});
    armed.Place(kCleo, {6, kStand, 30}, {6, 1.6f, 40});
    const engine::Vector3 at = (Center(kAlice, kBob) + Center(kAlice, kCleo)) * 0.5f;
    // Bob is at x 0 and Cleo at 6, so the blast sits at 3 and the wall at 1.5. Both are 3 away in
    // a radius of 8, which leaves the wall as the one difference between them.
    Wall(kAlice, at + engine::Vector3{-1.5f, 0, 0}, {0.3f, 4, 4});
    Blast(kAlice, "Blast_Normal", at, NormalOf(40, 8));
    armed.match.RunFor(0.5);
    EXPECT_FLOAT_EQ(Health(kBob), 100) << "behind the wall";
    EXPECT_LT(Health(kCleo), 100) << "in the open";
}

TEST_F(Explosives, TheThrowerIsHurtAndATeamMateSpared) {
    // Bob's own blast between Bob and his team-mate Cleo, with the enemy Alice as near.
    armed.Place(kAlice, {0, kStand, 24}, {0, 1.6f, 40});
    armed.Place(kBob, {-3, kStand, 27}, {0, 1.6f, 40});
    armed.Place(kCleo, {3, kStand, 27}, {0, 1.6f, 40});
    // All three stand 3 away from the blast along the ground, so distance can't explain who is
    // hurt and who is spared: the team rule has to.
    Blast(kBob, "Blast_Normal", {0, 1.6f, 27}, NormalOf(60, 8));
    armed.match.RunFor(0.5);
    EXPECT_LT(Health(kBob), 100) << "the thrower";
    EXPECT_LT(Health(kAlice), 100) << "the enemy";
    EXPECT_FLOAT_EQ(Health(kCleo), 100) << "the team-mate";
}

TEST_F(Explosives, ACopyOnAnotherClientShowsItsEffectsButDealsNoDamage) {
    const engine::Vector3 at = Center(kBob, kBob) + engine::Vector3{0, 2, 0};
    // The true marks a copy. It goes off 2 above Bob with a damage of 100, so a blast that did
    // deal damage would show clearly in his health.
    Blast(kBob, "Blast_Normal", at, [](vx_Blast& b) { b.SetUp("FragGrenade", 100, true); });
    armed.match.RunFor(0.5);
    EXPECT_FLOAT_EQ(Health(kBob), 100);
    EXPECT_EQ(felt[kBob].shakes, 1);
    EXPECT_EQ(felt[kBob].ringing, 1);
    EXPECT_EQ(felt[kBob].dirt, 1) << "a Normal blast dirties the view";
    EXPECT_EQ(felt[kAlice].shakes, 0) << "out of its shake radius";
}

TEST_F(Explosives, AShakeBlastRingsWithoutDirtAndAWallStopsTheRinging) {
    const engine::Vector3 at = Center(kBob, kBob) + engine::Vector3{0, 0, 4};
    Blast(kBob, "Blast_Shake", at, {});
    armed.match.RunFor(0.2);
    EXPECT_EQ(felt[kBob].shakes, 1);
    EXPECT_EQ(felt[kBob].ringing, 1);
    EXPECT_EQ(felt[kBob].dirt, 0);
    // The wall goes half way into the 4 between Bob and the blast, and the second blast repeats
    // the first at the same spot, so any difference is the wall's doing. The counters run on: 2
    // shakes means one more, 1 ringing means no more.
    Wall(kBob, at + engine::Vector3{0, 0, -2}, {4, 6, 0.3f});
    Blast(kBob, "Blast_Shake", at, {});
    armed.match.RunFor(0.2);
    EXPECT_EQ(felt[kBob].shakes, 2) << "the shake reaches through walls";
    EXPECT_EQ(felt[kBob].ringing, 1) << "the ringing does not";
}

TEST_F(Explosives, AFlashBlindsOnlyAViewerWhoFacesIt) {
    struct Case {
        float degrees;  // from the view's forward
        bool seen;
    };
    // The limit of the view lies somewhere between 40 and 55 degrees off the forward direction;
    // the other two rows are dead ahead and straight behind.
    for (const Case c : {Case{0, true}, {40, true}, {55, false}, {180, false}}) {
        SCOPED_TRACE(c.degrees);
        // The list keeps growing from blast to blast, so it is emptied before each row.
        felt[kBob].flashes.clear();
        const engine::Transform& camera =
            *armed.match.In(kBob, [&] { return armed.match.Manager(kBob)->AllCameraPos.CameraTransform.Get(); });
        const engine::Vector3 dir = engine::Quaternion::Euler(0, c.degrees, 0) * camera.Forward();
        Blast(kBob, "Blast_Flash", camera.Position() + dir * 7.5f, {});
        armed.match.RunFor(0.3);
        if (c.seen) {
            ASSERT_EQ(felt[kBob].flashes.size(), 1u);
            // 100 at the centre, 0 at 15: half way from the player, half strength (give or take the eye height).
            EXPECT_NEAR(felt[kBob].flashes[0], 50, 5);
        } else {
            EXPECT_TRUE(felt[kBob].flashes.empty());
        }
    }
}

TEST_F(Explosives, AFlashBehindAWallDoesNotBlind) {
    const engine::Transform& camera =
        *armed.match.In(kBob, [&] { return armed.match.Manager(kBob)->AllCameraPos.CameraTransform.Get(); });
    // Dead ahead at 6, a flash would blind at about 60 by the falloff of the test above, so
    // nothing but the wall at 3 can keep the list empty.
    const engine::Vector3 at = camera.Position() + camera.Forward() * 6;
    Wall(kBob, camera.Position() + camera.Forward() * 3, {6, 6, 0.3f});
    Blast(kBob, "Blast_Flash", at, {});
    armed.match.RunFor(0.3);
    EXPECT_TRUE(felt[kBob].flashes.empty());
}

TEST_F(Explosives, AQuickGrenadeExplodesTenSecondsAfterTheThrowOnEveryClient) {
    vx_GunManager& guns = *armed.Guns(kAlice);
    const std::int32_t before = guns.Grenade->bulletsLeft;
    // Taken counts what the ring has handed out so far, so explosions are read as the difference
    // from a count made before the throw.
    const auto blasts = [&](int client) { return Pools(client).ExplosionPooled[0].m_Current.Taken(); };
    const std::uint64_t aliceBlasts = blasts(kAlice), bobBlasts = blasts(kBob);
    armed.Gadget(kAlice, 0);
    armed.match.RunFor(0.5);
    EXPECT_FALSE(guns.CanSwich) << "the throw holds the weapon";
    armed.match.RunFor(1.5);  // the pin clip (1.2 s), then the throw clip: released 0.4 s into it
    EXPECT_EQ(guns.Grenade->bulletsLeft, before - 1);
    EXPECT_TRUE(guns.CanSwich) << "the weapon is back";
    vx_Grenade* thrown = guns.Grenade->newNoobTube.Get();
    ASSERT_NE(thrown, nullptr);
    EXPECT_FALSE(thrown->isNetwork);
    // The clock stands at 2.0 s after the tap, so this brings it to 11.4 s. The blast is due at
    // 11.6 s, 10 s after the release, and the 0.4 s below carry the match past it.
    armed.match.RunFor(9.4);  // 9.8 s after the release at 1.6 s
    EXPECT_EQ(blasts(kAlice), aliceBlasts);
    EXPECT_EQ(blasts(kBob), bobBlasts) << "the copy flies as long";
    armed.match.RunFor(0.4);
    EXPECT_EQ(blasts(kAlice), aliceBlasts + 1);
    EXPECT_EQ(blasts(kBob), bobBlasts + 1) << "Bob's copy went off too";
    EXPECT_FALSE(thrown->GetGameObject().ActiveSelf()) << "back to its ring";
}

TEST_F(Explosives, ALaunchCallCountsOnlyFromTheObjectsOwnerAndForAWeaponOfTheTable) {
    // Sums over all rings, so a launch that wrongly picked some other ring would be noticed too.
    // It is read on Cleo's client, which sends none of the calls.
    const auto launches = [&] {
        std::uint64_t all = 0;
        for (const PoolGrenadeObject& ring : Pools(kCleo).GrenadePooled) {
            all += ring.m_Current.Taken();
        }
        return all;
    };
    const std::uint64_t before = launches();
    struct Case {
        int sender;
        std::int32_t weapon;
        bool flies;
    };
    // Bob calls on Alice's object with a weapon that exists, Alice calls with ids beyond either
    // end of the table, and the last row has both right. It shows that the call does work and that
    // the refusals are not just silence.
    for (const Case c : {Case{kBob, 3, false}, {kAlice, 999, false}, {kAlice, -1, false}, {kAlice, 3, true}}) {
        SCOPED_TRACE(testing::Message() << "sender " << c.sender << " weapon " << c.weapon);
        const std::uint64_t was = launches();
        armed.match.In(c.sender, [&] {
            // Made through the sender's own copy of Alice's player, which is how Bob comes to call
            // on an object he doesn't own.
            armed.match.Player(c.sender, kAlice)->IsFireGrenade(c.weapon, 0, {0, 30, 80}, engine::Quaternion::identity);
            return 0;
        });
        armed.match.RunFor(0.3);
        EXPECT_EQ(launches(), was + (c.flies ? 1 : 0));
    }
    EXPECT_EQ(launches(), before + 1);
}

// An unknown ring name gives 0 before and after, so a test that expects one more launch still
// fails on a wrong name.
std::uint64_t Launches(CustomPoolManager& pools, const std::string& ring) {
    for (const PoolGrenadeObject& pool : pools.GrenadePooled) {
        if (pool.Name == ring) {
            return pool.m_Current.Taken();
        }
    }
    return 0;
}

TEST_F(Explosives, ALauncherFiresOneRoundPerMagazineAndHidesItsLoadedRound) {
    vx_GunManager& guns = *armed.Guns(kAlice);
    armed.match.In(kAlice, [&] {
        guns.ChangeTo(22);
        return 0;
    });
    armed.match.RunFor(1.0);  // drawn
    vx_Gun& launcher = *armed.Drawn(kAlice);
    ASSERT_EQ(launcher.Info.Name, "M79");
    // Checked with an assertion because the first element is read further down.
    ASSERT_FALSE(launcher.OnAmmoLauncher.empty());
    const std::uint64_t mine = Launches(Pools(kAlice), "LauncherRound"),
                        copies = Launches(Pools(kBob), "LauncherRound");
    armed.Face(kAlice, {-20, 8, 60});
    // The button stays down for half a second and still just one round leaves, since the magazine
    // holds no second one.
    armed.Press(kAlice, "FireButton");
    armed.match.RunFor(0.5);
    armed.Release(kAlice);
    armed.match.RunFor(0.3);
    EXPECT_EQ(launcher.bulletsLeft, 0);
    EXPECT_EQ(Launches(Pools(kAlice), "LauncherRound"), mine + 1) << "one round while the button was held";
    EXPECT_EQ(Launches(Pools(kBob), "LauncherRound"), copies + 1);
    EXPECT_FALSE(launcher.OnAmmoLauncher[0]->ActiveSelf()) << "the loaded round went with the shot";
    EXPECT_FALSE(launcher.grenadeFired) << "it may fire again once loaded";
}

TEST_F(Explosives, TheUnderBarrelLauncherFiresAProjectileOfAHundred) {
    vx_GunManager& guns = *armed.Guns(kAlice);
    armed.match.In(kAlice, [&] {
        guns.ChangeTo(7);
        return 0;
    });
    armed.match.RunFor(1.0);
    vx_Gun& rifle = *armed.Drawn(kAlice);
    ASSERT_TRUE(rifle.UseUnderBarrel);
    armed.match.In(kAlice, [&] {
        // Switching over takes time and includes loading, so the test waits 3.5 s and then makes
        // sure that the launcher is active before it counts anything.
        rifle.OnActiveUnderBarrel();
        return 0;
    });
    armed.match.RunFor(3.5);  // switched over and loaded
    ASSERT_TRUE(rifle.ActiveUnderBarrel);
    // Loaded and reserve grenades are added up, so a reload that starts right after the shot moves
    // rounds from one to the other without changing the sum.
    const std::int32_t rounds = rifle.bulletsLeft, grenades = rifle.UBbulletsLeft + rifle.UnderBarrelAmmo;
    const std::uint64_t before = Launches(Pools(kAlice), "LauncherRound");
    armed.Face(kAlice, {-20, 8, 60});
    armed.Press(kAlice, "FireButton");
    armed.match.Harness().Step(2);
    armed.Release(kAlice);
    armed.match.RunFor(0.2);
    EXPECT_EQ(Launches(Pools(kAlice), "LauncherRound"), before + 1);
    EXPECT_FLOAT_EQ(rifle.t_info.Damage, 100);
    EXPECT_EQ(rifle.UBbulletsLeft + rifle.UnderBarrelAmmo, grenades - 1) << "one grenade spent, loaded or in reserve";
    EXPECT_EQ(rifle.bulletsLeft, rounds) << "no bullet left the magazine";
}

// An impact round launched in the client's world from `at` toward `to`.
vx_Grenade* Launch(ArmedMatch& armed, CustomPoolManager& pools, int client, const std::string& ring, engine::Vector3 at,
                   engine::Vector3 to) {
    // The round is taken from its ring first and turned toward `to`, then SetUp gives it speed and
    // damage. `at` and `to` have to differ, or there is no direction to turn to.
    return armed.match.In(client, [&] {
        vx_Grenade* g = pools.SpawnGrenadePool(ring, at, engine::Quaternion::LookRotation(to - at));
        vx_BulletSettings s;
        s.WeaponName = "ImpactGrenade";
        s.Damage = 90;
        s.Speed = 25;
        g->SetUp(s, 16, "Alice", 1);
        return g;
    });
}

TEST_F(Explosives, AnImpactRoundExplodesOnContactAndVanishesUntouchedAfterFifteenSeconds) {
    const std::uint64_t before = Pools(kAlice).ExplosionPooled[0].m_Current.Taken();
    // High above the map without gravity: it meets nothing.
    vx_Grenade* lost = armed.match.In(kAlice, [&] {
        vx_Grenade* g = Pools(kAlice).SpawnGrenadePool("ImpactGrenade", {0, 40, 80}, engine::Quaternion::identity);
        g->rigid->SetUseGravity(false);
        vx_BulletSettings s;
        s.Speed = 1;
        g->SetUp(s, 16, "Alice", 1);
        return g;
    });
    // The checks at 14.8 s and 15.2 s stand on either side of the 15 s limit. At speed 1 the round
    // covers about 15 in that time, 40 above the map's origin.
    armed.match.RunFor(14.8);
    EXPECT_TRUE(lost->GetGameObject().ActiveSelf());
    armed.match.RunFor(0.4);
    EXPECT_FALSE(lost->GetGameObject().ActiveSelf()) << "gone after 15 s";
    EXPECT_EQ(Pools(kAlice).ExplosionPooled[0].m_Current.Taken(), before) << "without exploding";

    // Aimed slightly down at ground about 6 away, a round with speed 25 needs around a quarter of
    // a second, so one second is plenty.
    vx_Grenade* hit = Launch(armed, Pools(kAlice), kAlice, "ImpactGrenade", {-20, 1, 34}, {-20, 0, 40});
    armed.match.RunFor(1.0);
    EXPECT_FALSE(hit->GetGameObject().ActiveSelf());
    EXPECT_EQ(Pools(kAlice).ExplosionPooled[0].m_Current.Taken(), before + 1) << "it hit the ground";
}

// A toxic mine laid by `owner` at a point of the ground, its copy on every other client as the launch call
// would make it; each client's mine.
std::vector<vx_Grenade*> LayMine(ArmedMatch& armed, Explosives& t, int owner, engine::Vector3 at) {
    // Filled in client order, so mines[i] is the copy in client i's world. Each may be touched
    // inside that world alone.
    std::vector<vx_Grenade*> mines;
    for (int i = 0; i < 3; ++i) {
        mines.push_back(armed.match.In(i, [&] {
            vx_Grenade* mine = t.Pools(i).SpawnGrenadePool("ToxicMine", at, engine::Quaternion::identity);
            vx_BulletSettings s;
            s.WeaponName = "ToxicMine";
            s.Damage = 20;
            // Exactly one of the three is the real mine, the owner's. The registry below is told
            // the same thing the other way round, with true for the owner.
            s.isNetwork = i != owner;
            mine->SetUp(s, 38, armed.match.Name(owner), owner + 1);
            MatchReferences::Instance()->ItemManager->AddInteractibleItem(*mine->m_InteractItem, i == owner);
            return mine;
        }));
    }
    armed.match.RunFor(1.0);  // fallen and stuck
    return mines;
}

TEST_F(Explosives, AnEnemysMineHurtsEveryThreeSecondsAndGoesForEveryone) {
    std::vector<vx_Grenade*> mines = LayMine(armed, *this, kAlice, {0, 0.6f, 36});
    for (vx_Grenade* mine : mines) {
        ASSERT_TRUE(mine->IsStuck()) << "stuck on the ground";
    }
    // Place takes 0.9 s, so the first check comes at most 1.2 s after Bob steps in and sees one
    // tick of 20. The second comes at most 4.2 s after, past the tick at 3 s and before one at 6
    // s. The mine is gone by then, so the harm goes on without it.
    armed.Place(kBob, {0, kStand, 36}, {0, 1.6f, 40});
    armed.match.RunFor(0.3);
    EXPECT_FLOAT_EQ(Health(kBob), 80) << "the first tick at once";
    for (vx_Grenade* mine : mines) {
        EXPECT_FALSE(mine->GetGameObject().ActiveSelf()) << "removed on every client";
    }
    armed.match.RunFor(3.0);
    EXPECT_FLOAT_EQ(Health(kBob), 60) << "and again three seconds later";
}

TEST_F(Explosives, AShotMineIsGoneForEveryone) {
    std::vector<vx_Grenade*> mines = LayMine(armed, *this, kAlice, {0, 0.6f, 36});
    // Bob's bullet reaches the item of his copy.
    armed.match.In(kBob, [&] {
        // Bob doesn't own the mine, so the removal has to travel from his copy to the owner and to
        // the third client.
        mines[kBob]->m_InteractItem->OnHit();
        return 0;
    });
    armed.match.RunFor(0.3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(mines[i]->GetGameObject().ActiveSelf()) << "client " << i;
    }
}

TEST_F(Explosives, ATeamMatesMineDoesNothing) {
    std::vector<vx_Grenade*> mines = LayMine(armed, *this, kCleo, {0, 0.6f, 36});
    armed.Place(kBob, {0, kStand, 36}, {0, 1.6f, 40});
    // Together with the time inside Place, Bob stands there for longer than the 3 s between two
    // ticks, so a delayed first tick would show as well.
    armed.match.RunFor(3.5);
    EXPECT_FLOAT_EQ(Health(kBob), 100);
    EXPECT_TRUE(mines[kBob]->GetGameObject().ActiveSelf());
}

TEST_F(Explosives, AMineSticksOnlyToTheSurfacesOfItsMask) {
    // Thrown at a wall outside its mask: it bounces off and sticks where it lands on the ground.
    Wall(kAlice, {-28, 1.5f, 20}, {0.3f, 3, 3}).SetLayer("StopBullet");
    vx_Grenade* mine = armed.match.In(kAlice, [&] {
        vx_Grenade* m = Pools(kAlice).SpawnGrenadePool("ToxicMine", {-30, 1.6f, 20},
                                                       engine::Quaternion::LookRotation(engine::Vector3::right));
        vx_BulletSettings s;
        s.Damage = 20;
        s.Speed = 8;
        m->SetUp(s, 38, "Alice", 1);
        return m;
    });
    armed.match.RunFor(3.0);
    ASSERT_TRUE(mine->IsStuck());
    const engine::Vector3 rest = mine->GetTransform().Position();
    // A mine stuck to the wall would rest higher up. The limit on x then shows that it came down
    // in front of the wall and did not pass through.
    EXPECT_LT(rest.y, 0.2f) << "on the ground, not on the wall";
    EXPECT_LT(rest.x, -28.2f) << "on the thrower's side";
}

TEST_F(Explosives, TheRoundResetReturnsWhatTheRoundLeftToItsPools) {
    std::vector<vx_Grenade*> mines = LayMine(armed, *this, kAlice, {0, 0.6f, 36});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each client resets its own world with no match time in between, so the emptied lists are
        // the work of the local reset and not of a message from another client.
        armed.match.In(i, [&] {
            MatchReferences& hub = *MatchReferences::Instance();
            hub.RoomSettings->ResetObjective(/*eliminated*/ true);
            EXPECT_TRUE(mines[i]->GetGameObject().ActiveSelf()) << "an elimination stop keeps the round's objects";
            hub.RoomSettings->ResetObjective(false);
            EXPECT_FALSE(mines[i]->GetGameObject().ActiveSelf());
            // The objects go back to their rings and are handed out again, so the stuck state has
            // to be cleared, or the next throw would start out stuck.
            EXPECT_FALSE(mines[i]->IsStuck()) << "ready to fly again";
            EXPECT_TRUE(hub.ItemManager->AllSceneObjects.empty());
            EXPECT_TRUE(hub.ItemManager->AllInteractibleItems.empty());
            EXPECT_TRUE(hub.ItemManager->SceneGadgetList.empty());
            return 0;
        });
    }
}

TEST_F(Explosives, AMineSlotStaysItsOwnUnderCrossingRemovals) {
    // Two gadgets of one owner and weapon on every client, then each client removes a different one.
    std::vector<std::vector<InteractibleItem*>> items(3);
    for (int i = 0; i < 3; ++i) {
        armed.match.In(i, [&] {
            vx_ItemManager& registry = *MatchReferences::Instance()->ItemManager;
            for (int n = 0; n < 2; ++n) {
                engine::GameObject& mine = engine::World::Current().CreateGameObject("Mine");
                InteractibleItem* item = &mine.AddComponent<InteractibleItem>();
                // SetSceneGadget returns the slot it filled: 0 for the first, 1 for the second.
                // Every client registers in the same order, so a slot number means the same gadget
                // everywhere.
                EXPECT_EQ(registry.SetSceneGadget(1, 38, *item), n);
                registry.AddInteractibleItem(*item, false);
                items[i].push_back(item);
            }
            return 0;
        });
    }
    // As a gadget's own removal does it: out of the lists, then out of its slot.
    const auto remove = [&](int client, int slot) {
        armed.match.In(client, [&] {
            vx_ItemManager& registry = *MatchReferences::Instance()->ItemManager;
            registry.RemoveInteractibleItem(*items[client][slot]);
            // Takes the same two numbers as SetSceneGadget and GetGadget but in the reverse order:
            // 38 first, then 1.
            registry.RemoveSceneGadget(38, 1, *items[client][slot]);
            return 0;
        });
    };
    // Both removals are made before the match runs, so neither client has heard of the other's. If
    // slots closed up, removing 0 would shift 1 down to 0, and the call for slot 1 would then miss
    // its gadget.
    remove(kBob, 0);
    remove(kCleo, 1);
    armed.match.RunFor(0.5);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        armed.match.In(i, [&] {
            vx_ItemManager& registry = *MatchReferences::Instance()->ItemManager;
            const vx_ItemManager::GadgetData* record = registry.GetGadget(1, 38);
            // The list keeps its length of 2 with both entries null: a removal empties the slot
            // and doesn't erase it, which keeps the numbers valid.
            EXPECT_TRUE(record && record->m_ItemList.size() == 2u && !record->m_ItemList[0] && !record->m_ItemList[1])
                << "both slots emptied everywhere";
            EXPECT_TRUE(registry.AllSceneObjects.empty());
            return 0;
        });
    }
}

TEST_F(Explosives, AnItemIsListedOnceHoweverOftenRegistered) {
    armed.match.In(kAlice, [&] {
        vx_ItemManager& registry = *MatchReferences::Instance()->ItemManager;
        InteractibleItem* item = &engine::World::Current().CreateGameObject("Kit").AddComponent<InteractibleItem>();
        registry.AddInteractibleItem(*item, true);
        registry.AddInteractibleItem(*item, true);
        EXPECT_EQ(registry.AllSceneObjects.size(), 1u);
        EXPECT_EQ(registry.AllInteractibleItems.size(), 1u);
        // One removal is enough after two registrations, since the item stands once in each list
        // and registrations are not counted.
        registry.RemoveInteractibleItem(*item);
        EXPECT_TRUE(registry.AllSceneObjects.empty());
        EXPECT_TRUE(registry.AllInteractibleItems.empty());
        return 0;
    });
}

}  // namespace
