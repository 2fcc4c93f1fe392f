// The match manager: start-up, team choice, the published properties and spawning, through clients in one room
// on the first map.
#include <gmock/gmock.h>

#include <map>
#include <set>
#include <vector>
#include <string>

#include "MatchFixture.h"
#include "engine/files/SceneManager.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkViewComponent.h"
#include "game/core/MatchReferences.h"
#include "game/core/PlayerProperties.h"
#include "game/core/PropertiesKeys.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_SpawnPoint.h"

namespace {

using game::Team;

// The map is loaded directly, with no Host or Join before it, so its start-up finds a client
// outside a room. Half a second of virtual time later the active scene must be the menu again.
TEST(MatchManager, AClientWithoutARoomGoesBackToTheMenu) {
    matchtest::MatchFixture m;
    engine::World& lonely = m.AddPlayer("Alice");
    {
        // LoadScene takes no world argument, so the scope says which client's world it acts on.
        // The block closes it before the harness runs on.
        engine::World::Scope scope(lonely);
        ASSERT_TRUE(engine::SceneManager::LoadScene("Outpost"));
    }
    m.H().RunFor(0.5);
    EXPECT_EQ(m.SceneOf(0), "MainMenu") << m.Errors();
}

// The clients enter one after another, so each choice counts those already in: Alice meets 0-0 and
// takes Delta, Bob 1-0 and takes Recon, Cleo 1-1 and takes Delta, Dana 2-1 and takes Recon.
TEST(MatchManager, EachJoinerTakesTheSmallerTeamAndDeltaOnATie) {
    matchtest::MatchFixture m;
    ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo", "Dana"}, {})) << m.H().Trace();
    const Team expected[] = {Team::Delta, Team::Recon, Team::Delta, Team::Recon};
    for (std::size_t i = 0; i < m.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.Manager(i)->LocalPlayerTeam, expected[i]);
        // Checks the published team in every client's view, the player's own included, since the
        // local field can be right while another client holds a stale property. PlayerIn takes the
        // viewer first, then the player.
        for (std::size_t j = 0; j < m.Count(); ++j) {
            EXPECT_EQ(game::PlayerProperties::GetPlayerTeam(*m.PlayerIn(j, i)), expected[i]) << "as seen by " << j;
        }
    }
    EXPECT_EQ(m.Errors(), "");
}

// One room serves all the cases, and properties persist between them, so each row must set the
// teams of all five players, or a team from the row before would enter the count.
TEST(MatchManager, TheTeamChoiceTakesTheSmallerSideAndDeltaOnATie) {
    matchtest::MatchFixture m;
    ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo", "Dana", "Erin"}, {})) << m.H().Trace();
    struct Case {
        std::vector<const char*> teams;  // of Alice to Dana, and Erin's own "None" as after her start-up reset
        Team chosen;                     // Erin's
    };
    // Alice to Dana make Delta-Recon counts of 2-1, 1-2, 2-2 and 0-0 in turn. Players on "None"
    // count for neither side.
    const Case cases[] = {
        {{"Delta", "Delta", "Recon", "None", "None"}, Team::Recon},
        {{"Delta", "Recon", "Recon", "None", "None"}, Team::Delta},
        {{"Delta", "Delta", "Recon", "Recon", "None"}, Team::Delta},
        {{"None", "None", "None", "None", "None"}, Team::Delta},
    };
    for (const Case& c : cases) {
        // The index is both the column of the row and the client, so each client publishes its own
        // team through its own relay.
        for (std::size_t i = 0; i < c.teams.size(); ++i) {
            m.Relay(i).SetPlayerProperties(m.Relay(i).LocalActor(),
                                           {{std::string(game::PropertiesKeys::TeamKey), relay::Value(c.teams[i])}});
        }
        // The new teams must reach Erin's client before she chooses; otherwise AutoTeam would
        // count those of the previous row.
        m.H().RunFor(0.3);
        {
            engine::World::Scope scope(m.World(4));
            m.Manager(4)->AutoTeam();
        }
        // Gives Erin's choice time to reach Alice's client, whose view is checked next to Erin's
        // own field.
        m.H().RunFor(0.3);
        EXPECT_EQ(m.Manager(4)->LocalPlayerTeam, c.chosen);
        EXPECT_EQ(game::PlayerProperties::GetPlayerTeam(*m.PlayerIn(0, 4)), c.chosen) << "published";
    }
}

// Every property update of a player named "Bob" that a client receives.
class BobsUpdates final : public relay::RelayListener {
public:
    void OnPlayerPropertiesUpdate(const relay::Player& player, const relay::Table& changed) override {
        if (player.nickname == "Bob") {
            // Stores a copy of the table, so the log does not depend on the callback's argument
            // once the call is over.
            updates.push_back(changed);
        }
    }
    std::vector<relay::Table> updates;
};

// Alice's client does the listening, so the log shows what another player receives and in what
// order. Only the first update is compared in full; the team choice has to follow in a later one.
TEST(MatchManager, AJoinerPublishesItsStartingPropertiesInOneUpdate) {
    matchtest::MatchFixture m;
    ASSERT_TRUE(m.Players({"Alice"}, {})) << m.H().Trace();
    engine::World& bob = m.AddPlayer("Bob");
    BobsUpdates log;
    // Must come before Join: a listener added afterwards could miss the first update, which is the
    // one under test.
    m.Relay(0).AddListener(log);
    ASSERT_TRUE(m.Join(bob)) << m.H().Trace();
    m.H().RunFor(1.0);
    // The log is declared after the fixture and so is destroyed before it. Removing it here keeps
    // the relay from calling a listener that no longer exists.
    m.Relay(0).RemoveListener(log);
    // Stops the test when nothing arrived, because front() on an empty vector is undefined.
    ASSERT_FALSE(log.updates.empty());
    std::vector<std::string> keys;
    for (const auto& [key, value] : log.updates.front()) {
        keys.push_back(key);
    }
    // Compares the exact set of keys in any order: a missing key fails, and so does an extra one.
    EXPECT_THAT(keys, testing::UnorderedElementsAre("Team", "Kills", "Assist", "Deaths", "Score", "TotalScore", "Ping",
                                                     "SpawnPoint", "OperatorKey", "PrimaryWeapon", "SecondaryWeapon",
                                                     "GadgetWeapon", "IsReady", "Emblem", "KillSign", "Banner"));
    EXPECT_EQ(log.updates.front().at("Team").Or<std::string>(""), "None");
    EXPECT_EQ(game::PlayerProperties::GetPlayerTeam(*m.PlayerIn(0, 1)), Team::Recon) << "then the team choice";
}

TEST(MatchManager, EverySpawnedPlayerIsSeenByEveryClient) {
    matchtest::MatchFixture m;
    ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo", "Dana"}, {})) << m.H().Trace();
    // The expected owners, gathered while each client spawns its own player. Every client's view
    // is compared with this one set.
    std::set<std::int32_t> actors;
    for (std::size_t i = 0; i < m.Count(); ++i) {
        actors.insert(m.Relay(i).LocalActor());
        engine::World::Scope scope(m.World(i));
        m.Manager(i)->SpawnPlayer(false);
    }
    m.H().RunFor(2.0);
    for (std::size_t i = 0; i < m.Count(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(m.Manager(i)->OurPlayer.Get(), nullptr);
        // A set of owners shows who is missing or unexpected but hides a second object of the same
        // owner. The count by name at the end covers that.
        EXPECT_EQ(m.PlayerOwners(i), actors);
    }
    // A spawn again replaces the player's object: still one each.
    {
        engine::World::Scope scope(m.World(1));
        m.Manager(1)->SpawnPlayer(false);
    }
    m.H().RunFor(2.0);
    EXPECT_EQ(m.PlayerOwners(0), actors);
    for (const char* name : {"Alice", "Bob", "Cleo", "Dana"}) {
        // An old object of Bob's left behind by his second spawn would give 2 here, though the set
        // of owners would still match.
        EXPECT_EQ(m.CountNamed(0, name), 1u) << "a live player object carries its owner's nickname: " << name;
    }
    EXPECT_EQ(m.Errors(), "");
}

// GetSpawn may pick a different point on each call, so the test samples it many times and compares
// the set of points used, first with one safe point, then with two, then with none.
TEST(MatchManager, ASpawnAvoidsEnemiesAndStaysOnTheGroundNearItsPoint) {
    matchtest::MatchFixture m;
    ASSERT_TRUE(m.Players({"Alice", "Bob"}, {})) << m.H().Trace();
    game::vx_GameManager& alice = *m.Manager(0);
    // The rest of the test treats Recon as the enemy side, which holds only while Alice is on
    // Delta.
    ASSERT_EQ(alice.LocalPlayerTeam, Team::Delta);
    std::vector<game::vx_SpawnPoint*> points;
    for (const auto& point : alice.AllSpawnPoint) {
        points.push_back(point.Get());
    }
    // The indices and registry sizes below rest on ten points: 0 to 8 get an enemy, and 9 stays
    // free.
    ASSERT_EQ(points.size(), 10u);
    // Points stand 4 m apart: with offsets of at most 1 m each spawn tells its point.
    for (game::vx_SpawnPoint* point : points) {
        point->SpawnSpace = 1;
    }

    // Bob's side stands on every point but the last; Alice's registry holds those objects.
    std::vector<engine::Vector3> enemyAt;
    {
        engine::World::Scope scope(m.World(1));
        for (std::size_t p = 0; p + 1 < points.size(); ++p) {
            enemyAt.push_back(points[p]->GetTransform().Position() + engine::Vector3(0.5f, 0, 0));
            // Runs in Bob's scope, so the objects belong to his actor number, by which enemyViews
            // finds their copies in Alice's world.
            ASSERT_NE(engine::net::Instantiate("MPlayer", enemyAt.back(), engine::Quaternion::identity, 0, {}), nullptr);
        }
    }
    m.H().RunFor(0.5);
    engine::World::Scope scope(m.World(0));
    // Searches Alice's world afresh on each call, so a later call also finds objects that Bob has
    // added since.
    auto enemyViews = [&] {
        std::vector<engine::net::NetworkViewComponent*> views;
        m.World(0).ForEachObject(
            [&](engine::GameObject& object) {
                auto* view = object.GetComponent<engine::net::NetworkViewComponent>();
                if (view && view->OwnerActor() == m.Relay(1).LocalActor()) {
                    views.push_back(view);
                }
            },
            false);
        return views;
    };
    for (engine::net::NetworkViewComponent* view : enemyViews()) {
        // Enters each copy in Alice's registry by hand as Recon, which makes the nine occupied
        // points unsafe for her.
        alice.OnRemoteActorChange(nullptr, view, true, Team::Recon);
    }
    ASSERT_EQ(alice.AllPlayersInScene.size(), 9u);

    // A spawn lies within 1 m of its own point and so at least 3 m from any other, which makes the
    // nearest point the one that was chosen.
    auto nearestPoint = [&](engine::Vector3 at) {
        std::size_t best = 0;
        for (std::size_t p = 1; p < points.size(); ++p) {
            if (engine::Vector3::Distance(points[p]->GetTransform().Position(), at) <
                engine::Vector3::Distance(points[best]->GetTransform().Position(), at)) {
                best = p;
            }
        }
        return best;
    };
    auto sample = [&](int times) {
        std::set<std::size_t> used;
        for (int n = 0; n < times; ++n) {
            engine::Vector3 at;
            engine::Quaternion rotation;
            alice.GetSpawn(points, at, rotation);
            const std::size_t p = nearestPoint(at);
            const engine::Vector3 base = points[p]->GetTransform().Position();
            // The heights must be exactly equal, so the random offset may only be horizontal.
            EXPECT_EQ(at.y, base.y) << "a spawn never lifts the player";
            // The small margin allows for float rounding when the offset is close to the full
            // radius.
            EXPECT_LE(engine::Vector3::Distance(at, base), points[p]->SpawnSpace + 1e-4f);
            EXPECT_EQ(rotation, points[p]->GetTransform().Rotation());
            used.insert(p);
        }
        return used;
    };
    // A single draw out of the 40 at an occupied point would add its index to the set and fail the
    // comparison.
    EXPECT_EQ(sample(40), std::set<std::size_t>{9}) << "the one safe point";

    // A team-mate near a point does not make it unsafe.
    alice.AllPlayersInScene.front().m_OwnerTeam = Team::Delta;
    // The first registry entry stands at point 0, so with it on Alice's side points 0 and 9 are
    // safe. If both are about equally likely, 80 draws are practically certain to show each of
    // them.
    EXPECT_EQ(sample(80), (std::set<std::size_t>{0, 9}));

    // With every point unsafe, any point will do.
    alice.AllPlayersInScene.front().m_OwnerTeam = Team::Recon;
    {
        engine::World::Scope bob(m.World(1));
        // The tenth enemy stands on point 9, the last safe one.
        ASSERT_NE(engine::net::Instantiate("MPlayer", points[9]->GetTransform().Position(),
                                           engine::Quaternion::identity, 0, {}), nullptr);
    }
    m.H().RunFor(0.5);
    engine::World::Scope again(m.World(0));
    // Passes all ten views, nine of which are registered already, so a size of 10 means that only
    // the new one was added.
    for (engine::net::NetworkViewComponent* view : enemyViews()) {
        alice.OnRemoteActorChange(nullptr, view, true, Team::Recon);
    }
    EXPECT_EQ(alice.AllPlayersInScene.size(), 10u) << "a known view is not registered twice";
    // The bound is loose because the draws vary. A fallback to one fixed point would give a set of
    // size 1.
    EXPECT_GT(sample(80).size(), 5u);

    // An actor that goes leaves the registry.
    engine::net::NetworkViewComponent* gone = enemyViews().front();
    // The third argument, true in the earlier calls, is false here and takes the entry out, so the
    // size drops from 10 to 9 and the lookup by view ID finds nothing.
    alice.OnRemoteActorChange(nullptr, gone, false, Team::Recon);
    EXPECT_EQ(alice.AllPlayersInScene.size(), 9u);
    EXPECT_EQ(alice.GetActor(gone->ViewId()), nullptr);
}

}  // namespace
