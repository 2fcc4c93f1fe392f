// A dead player's way back, the death dealt through the damage protocol: on its own device the main camera waits at
// the dead body with the cursor free, the screen fades to black, and then in a team death match the spawn menu
// opens and its presses bring a new soldier; a death that ends the match opens no menu; in a round mode the dead
// player sits out the running round, gets no menu when its death ends the round, and the next round spawns it.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "HudMatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/PlayerProperties.h"
#include "game/core/vx_GameManager.h"
#include "game/core/vx_RoundTime.h"
#include "game/hud/vx_UIReferences.h"
#include "game/player/vx_KillCam.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_Ragdoll.h"

namespace {

using game::Team;
using hudtest::kMenu;
using hudtest::kWindow0;

constexpr double kFrame = 1.0 / 60;

class Respawn : public ::testing::Test {
protected:
    // Presses through the spawn menus as they open until `done`, for up to `seconds`.
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        return m.H().RunUntil(
            [&] {
                m.SpawnThroughOpenMenus();
                return done();
            },
            seconds);
    }
    // The killer's lethal hit, and the frames until the victim's own device has taken the death.
    void Kill(std::size_t killer, std::size_t victim) {
        ASSERT_TRUE(m.Shoot(killer, victim, "AK47"));
        ASSERT_TRUE(m.H().RunUntil([&] { return !m.Alive(victim); }, 1)) << "the victim's device took the death";
    }
    // Where the client's main camera is mounted.
    engine::Transform* CameraMount(std::size_t client) {
        return m.Manager(client)->AllCameraPos.CameraTransform->Parent();
    }
    engine::Transform* MapCamera(std::size_t client) { return m.Manager(client)->AllCameraPos.MapSpecCamera.Get(); }
    // The awake local death body of the client's world; null when none is.
    game::vx_Ragdoll* DeathBody(std::size_t client) {
        engine::World::Scope scope(m.World(client));
        return m.World(client).FindObjectOfType<game::vx_Ragdoll>();
    }
    // Runs for `seconds`, or until `until` holds; whether one of the clients' spawn menus showed meanwhile.
    bool MenuShows(
        const std::vector<std::size_t>& clients, double seconds,
        const std::function<bool()>& until = [] { return false; }) {
        bool shown = false;
        m.H().RunUntil(
            [&] {
                if (until()) {
                    return true;
                }
                for (std::size_t client : clients) {
                    shown = shown || m.Visible(client, kMenu);
                }
                return false;
            },
            seconds);
        return shown;
    }
    float Black(std::size_t client) { return m.UI(client)->BlackScreen->Alpha(); }
    bool CursorFree(std::size_t client) {
        engine::World::Scope scope(m.World(client));
        return engine::Cursor::Visible() && engine::Cursor::LockState() == engine::CursorLockMode::None;
    }
    std::int32_t Deaths(std::size_t client) { return game::PlayerProperties::GetDeaths(*m.PlayerIn(0, client)); }

    hudtest::HudMatch m;
};

TEST_F(Respawn, AKilledPlayerWaitsAtItsBodyThenPressesThroughTheSpawnMenuAndPlaysAgain) {
    const std::size_t alice = 0, bob = 1;  // Delta, Recon
    ASSERT_TRUE(m.Players({"Alice", "Bob"}, {})) << m.H().Trace();
    ASSERT_TRUE(PlayUntil([&] { return m.AllPlaying(); }, 20));

    ASSERT_NO_FATAL_FAILURE(Kill(alice, bob));
    const double died = m.H().Time();
    game::vx_Ragdoll* body = DeathBody(bob);
    ASSERT_NE(body, nullptr) << "the dead player's own device wakes the body's death wait";
    EXPECT_EQ(CameraMount(bob), &body->KillCam->GetTransform()) << "the main camera waits at the body";
    EXPECT_TRUE(CursorFree(bob));
    EXPECT_EQ(DeathBody(alice), nullptr) << "only on the dead player's device";

    EXPECT_FALSE(MenuShows({bob}, 4.8));
    EXPECT_EQ(Black(bob), 0.f) << "no fade before the wait is over";
    m.H().RunFor(1.0);
    EXPECT_GT(Black(bob), 0.5f) << "the fade runs after the wait";
    EXPECT_FALSE(m.Visible(bob, kMenu)) << "the menu waits for the wait and the fade";
    EXPECT_EQ(CameraMount(bob), &body->KillCam->GetTransform());
    ASSERT_TRUE(m.H().RunUntil([&] { return m.Visible(bob, kMenu); }, 1.0));
    EXPECT_NEAR(m.H().Time() - died, 6.0, 3 * kFrame) << "5 s at the body, 1 s of fade";
    EXPECT_TRUE(m.Visible(bob, kWindow0));
    EXPECT_EQ(CameraMount(bob), MapCamera(bob)) << "the map camera under the menu";
    EXPECT_EQ(DeathBody(bob), nullptr) << "the death body is back asleep";
    EXPECT_FALSE(m.Visible(alice, kMenu));

    m.SpawnThroughMenu(bob, 0, 0);
    ASSERT_TRUE(m.H().RunUntil([&] { return m.AllPlaying(); }, 5)) << "a new soldier";
    game::vx_PlayerDamageManager* life = m.LiveCopy(alice, bob);
    EXPECT_EQ(life->health, static_cast<float>(life->MaxHealth)) << "a whole new life";
    EXPECT_FALSE(m.Visible(bob, kMenu));

    // The new life is a life like the first: it dies, and the way back opens again.
    ASSERT_NO_FATAL_FAILURE(Kill(alice, bob));
    EXPECT_TRUE(m.H().RunUntil([&] { return m.Visible(bob, kMenu); }, 7));
    EXPECT_EQ(Deaths(bob), 2);
    EXPECT_EQ(m.Errors(), "");
}

TEST_F(Respawn, ADeathThatEndsTheMatchOpensNoSpawnMenu) {
    const std::size_t alice = 0, bob = 1;
    game::MatchRoomSettings room;
    room.maxScore = 1;
    ASSERT_TRUE(m.Players({"Alice", "Bob"}, room)) << m.H().Trace();
    ASSERT_TRUE(PlayUntil([&] { return m.AllPlaying(); }, 20));

    ASSERT_NO_FATAL_FAILURE(Kill(alice, bob));
    ASSERT_TRUE(m.H().RunUntil([&] { return m.Clock(bob)->IsMatchFinish(); }, 1)) << "the kill reached the score";
    EXPECT_FALSE(MenuShows({bob}, 12));
    EXPECT_EQ(DeathBody(bob), nullptr) << "the death wait ended all the same";
    EXPECT_EQ(m.Errors(), "");
}

TEST_F(Respawn, InARoundModeTheDeadWaitForTheNextRoundWhichSpawnsThem) {
    const std::size_t alice = 0, bob = 1, cleo = 2, dan = 3;  // Delta, Recon, Delta, Recon
    game::MatchRoomSettings room;
    room.mode = game::GameMode::HR;
    room.timeRoom = 90;
    room.maxScore = 3;
    ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo", "Dan"}, room)) << m.H().Trace();
    ASSERT_TRUE(PlayUntil([&] { return m.Clock(alice)->CurrentState == 2 && m.AllPlaying(); }, 70));

    // Dan falls while Bob still holds Recon's side: the round runs on, and Dan sits it out.
    ASSERT_NO_FATAL_FAILURE(Kill(alice, dan));
    EXPECT_FALSE(MenuShows({dan}, 8)) << "no spawn menu in a running round";
    ASSERT_EQ(m.Clock(dan)->CurrentState, 2);
    ASSERT_FALSE(m.Clock(dan)->isFinish);
    EXPECT_FALSE(m.Alive(dan));
    EXPECT_EQ(DeathBody(dan), nullptr);
    EXPECT_EQ(CameraMount(dan), MapCamera(dan));

    // Cleo falls, and Bob's death ends the round before Cleo's wait is over: neither gets a spawn menu while the
    // round's result shows; the next round's set-up opens it.
    ASSERT_NO_FATAL_FAILURE(Kill(bob, cleo));
    m.H().RunFor(2);
    ASSERT_NO_FATAL_FAILURE(Kill(alice, bob));
    ASSERT_TRUE(m.H().RunUntil([&] { return m.Clock(cleo)->isFinish; }, 1)) << "Recon is eliminated";
    EXPECT_FALSE(MenuShows({bob, cleo}, 12, [&] { return !m.Clock(bob)->isFinish || !m.Clock(cleo)->isFinish; }));
    EXPECT_EQ(DeathBody(cleo), nullptr);
    EXPECT_EQ(DeathBody(bob), nullptr);

    // The next round spawns everyone again, on swapped sides.
    ASSERT_TRUE(PlayUntil([&] { return m.Clock(alice)->CurrentState == 2 && m.AllPlaying(); }, 60))
        << "the fallen play again";
    EXPECT_EQ(m.Manager(dan)->LocalPlayerTeam, Team::Delta);
    EXPECT_EQ(m.Manager(cleo)->LocalPlayerTeam, Team::Recon);
    EXPECT_EQ(m.Errors(), "");
}

}  // namespace
