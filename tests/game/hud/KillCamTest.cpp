// The kill camera of a dead player's own device: it pulls back 2 m (less to a wall), turns to the killer and
// follows it, drops a killer who goes back to the pool, and closes its panel when the death wait ends; the panel
// names the killer with its operator, health and weapon, and only the name of a killer it cannot find. Every
// device's dead body goes back to the pool 10 s after the death.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "HudMatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/HudTranscript.h"
#include "game/hud/vx_UIReferences.h"
#include "game/player/PlayerManager.h"
#include "game/player/ThirdPersonInstancer.h"
#include "game/player/vx_KillCam.h"
#include "game/player/vx_PlayerDamageManager.h"
#include "game/player/vx_PlayerSync.h"
#include "game/player/vx_Ragdoll.h"
#include "game/weapons/WeaponData.h"

namespace {

// The indexes follow the order of the names given to Players in SetUp.
constexpr std::size_t kAlice = 0, kBob = 1, kCleo = 2;  // Delta, Recon, Delta

// Every test starts with all three soldiers alive on all three devices. The helpers take a device
// index first where a view is meant, so the same soldier can be examined as different players see
// it.
class KillCam : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.Players({"Alice", "Bob", "Cleo"}, {})) << m.H().Trace();
        // The menus are pressed inside the condition, so one that opens late is still walked on a
        // later check. The run ends once every device sees every soldier alive, or fails after 20
        // seconds.
        ASSERT_TRUE(m.H().RunUntil(
            [&] {
                m.SpawnThroughOpenMenus();
                return m.AllPlaying();
            },
            20));
    }
    // Waits until the victim's own device knows of the death, since the kill camera is looked up
    // there. A failed ASSERT leaves only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test too.
    void Kill(std::size_t killer, std::size_t victim, const std::string& weapon = "AK47") {
        ASSERT_TRUE(m.Shoot(killer, victim, weapon));
        ASSERT_TRUE(m.H().RunUntil([&] { return !m.Alive(victim); }, 1));
    }
    // Null while the device has no such body. Camera dereferences the result unchecked, so it may
    // be called only between a death and the end of its wait.
    game::vx_Ragdoll* DeathBody(std::size_t client) {
        engine::World::Scope scope(m.World(client));
        return m.World(client).FindObjectOfType<game::vx_Ragdoll>();
    }
    game::vx_KillCam& Camera(std::size_t client) { return *DeathBody(client)->KillCam; }
    const game::PlayerSpectateUI& Panel(std::size_t client) { return m.UI(client)->KillCamUI; }
    // `viewer`'s copy of `owner`'s soldier.
    game::vx_PlayerSync* Soldier(std::size_t viewer, std::size_t owner) {
        // A dead owner gives null, so tests fetch the soldiers they need before the kill.
        game::vx_PlayerDamageManager* copy = m.LiveCopy(viewer, owner);
        return copy ? copy->PlayerSync.Get() : nullptr;
    }
    // Where the kill camera would stand after a pull-back of `distance` from the body's camera point.
    static engine::Vector3 PulledBack(const engine::Transform& start, float distance) {
        return start.Position() + start.TransformDirection({0, -0.3f, -distance});
    }

    hudtest::HudMatch m;
};

TEST_F(KillCam, ItPullsBackTurnsToTheKillerFollowsItAndEndsWithTheWait) {
    std::vector<std::string> printed;
    // Has to be in place before the kill, as the line it collects is printed on the death.
    m.World(kBob).AddFacility<game::HudTranscript>([&](const std::string& line) { printed.push_back(line); });
    // Taken from Bob's world, because the camera's target and the panel refer to his copy of
    // Alice, not to her own.
    game::vx_PlayerSync& alice = *Soldier(kBob, kAlice);
    ASSERT_NO_FATAL_FAILURE(Kill(kAlice, kBob));
    game::vx_KillCam& camera = Camera(kBob);
    EXPECT_FLOAT_EQ(camera.num, 2) << "nothing within 2 m behind";
    EXPECT_EQ(camera.state, 1);
    EXPECT_EQ(camera.target.Get(), alice.m_PlayerManager.Get());
    EXPECT_EQ(camera.Follow, "Alice");
    EXPECT_EQ(camera.GetTransform().Parent(), nullptr) << "it leaves the body behind";

    EXPECT_TRUE(Panel(kBob).Root->ActiveSelf());
    EXPECT_EQ(Panel(kBob).PlayerNameText->GetText(), "<color=#18FFFFFF>Alice</color> KILLED YOU");
    // The weapon table is reached through a static Instance, so the lookup needs Bob's world in
    // scope; the lambda ends that scope right after it.
    const std::string weapon = [&] {
        engine::World::Scope scope(m.World(kBob));
        return game::WeaponData::Instance()->GetWeapon(alice.CurNetGun).Name;
    }();
    EXPECT_EQ(Panel(kBob).WeaponText->GetText(), weapon);
    // The bar is filled by hundredths of the killer's health: 100 gives 1, 45 gives 0.45.
    EXPECT_FLOAT_EQ(Panel(kBob).HealthBar->FillAmount(), m.LiveCopy(kBob, kAlice)->health * 0.01f);
    EXPECT_FALSE(Panel(kBob).OperatorText->GetText().empty());
    EXPECT_EQ(m.UI(kBob)->m_KillerActor.Get(), alice.m_PlayerManager.Get());
    EXPECT_FALSE(Panel(kAlice).Root->ActiveSelf()) << "only the dead player's device";

    // Copied while the camera is still in state 1, to be compared with where it has come to rest
    // once state 2 is reached.
    const engine::Vector3 finalPosition = camera.finalPosition;
    m.H().RunFor(2.1);
    EXPECT_EQ(camera.state, 2);
    EXPECT_LT(engine::Vector3::Distance(camera.GetTransform().Position(), finalPosition), 0.1f);
    m.H().RunFor(2.0);
    EXPECT_EQ(camera.state, 3);
    // The point to follow takes x and z from the killer's centre but its height from the soldier's
    // root plus 1, then adds the camera's own offset. It is worked out from where Alice stands
    // now.
    const engine::Vector3 center = alice.m_PlayerManager->m_CenterPos().Position();
    const engine::Vector3 follow =
        engine::Vector3{center.x, alice.GetTransform().Position().y + 1, center.z} + camera.m_CameraDistance;
    EXPECT_LT(engine::Vector3::Distance(camera.GetTransform().Position(), follow), 0.01f);

    // About 6.1 seconds have passed since the death. The vx_Ragdoll is gone by then, while the
    // TPInstance body of the last test lies there for 10 seconds.
    m.H().RunFor(2.0);
    EXPECT_FALSE(Panel(kBob).Root->ActiveSelf()) << "the panel closes with the wait";
    EXPECT_EQ(DeathBody(kBob), nullptr);
    // The transcript gets the panel's words without the colour tag.
    EXPECT_THAT(printed, ::testing::Contains("Alice KILLED YOU"));
    EXPECT_EQ(m.Errors(), "");
}

TEST_F(KillCam, AWallCloserThanTwoMetresShortensThePullBack) {
    // A wall 1 m behind Bob's eyes, across his back.
    game::vx_PlayerSync& bob = *Soldier(kBob, kBob);
    const engine::Transform& body = bob.TPInstance->GetTransform();
    {
        engine::World::Scope scope(m.World(kBob));
        engine::GameObject& wall = m.World(kBob).CreateGameObject("Wall");
        // The wall is 0.2 thick and its centre 1.1 behind the body, so the near face stands 1.1 -
        // 0.1 = 1.0 away. It takes the body's rotation so that its thin side lies along the
        // pull-back.
        wall.GetTransform().SetPosition(body.Position() + engine::Vector3{0, 1.75f, 0} - body.Forward() * 1.1f);
        wall.GetTransform().SetRotation(body.Rotation());
        wall.AddComponent<engine::BoxCollider>().SetSize({4, 4, 0.2f});
    }
    // Lets the new collider take part in the world before the death needs it.
    m.H().Step(2);
    ASSERT_NO_FATAL_FAILURE(Kill(kAlice, kBob));
    game::vx_KillCam& camera = Camera(kBob);
    EXPECT_NEAR(camera.num, 1.0f, 0.2f) << "stopped at the wall's face";
    EXPECT_LT(camera.num, 1.5f);
}

TEST_F(KillCam, AKillerWhoGoesBackToThePoolIsDroppedAndTheCameraStaysStill) {
    ASSERT_NO_FATAL_FAILURE(Kill(kAlice, kBob));
    game::vx_KillCam& camera = Camera(kBob);
    // Long enough for state 3, the following, yet well before the wait ends. Even with the 0.6 and
    // 0.3 seconds below the total is 5.2, so the camera reference still holds.
    m.H().RunFor(4.3);
    ASSERT_EQ(camera.state, 3);
    ASSERT_TRUE(camera.target);
    // Alice falls by her own hand; her object returns to its pool on Bob's device.
    {
        // The fall happens in Alice's world, on her own soldier; Bob's camera has to learn of it
        // through his copy.
        engine::World::Scope scope(m.World(kAlice));
        m.LiveCopy(kAlice, kAlice)->Suicide();
    }
    ASSERT_TRUE(m.H().RunUntil([&] { return !camera.target; }, 0.6)) << "dropped once pooled";
    const engine::Vector3 still = camera.GetTransform().Position();
    m.H().RunFor(0.3);
    // Exact equality, since even a small drift would mean that something still moves the camera.
    EXPECT_EQ(camera.GetTransform().Position(), still);
}

TEST_F(KillCam, APanelForAKillerItCannotFindShowsOnlyTheName) {
    game::vx_UIReferences& ui = *m.UI(kBob);
    {
        engine::World::Scope scope(m.World(kBob));
        ui.OnKillCam(true, "Nobody");
    }
    EXPECT_EQ(ui.KillCamUI.PlayerNameText->GetText(), "<color=#18FFFFFF>Nobody</color> KILLED YOU");
    EXPECT_EQ(ui.m_KillerActor.Get(), nullptr);
    EXPECT_EQ(ui.KillCamUI.OperatorText->GetText(), "");
    {
        engine::World::Scope scope(m.World(kBob));
        ui.OnKillCam(false, "");
    }
    EXPECT_FALSE(ui.KillCamUI.Root->ActiveSelf());
}

TEST_F(KillCam, EveryDevicesDeadBodyGoesBackToThePoolTenSecondsAfterTheDeath) {
    // Refs rather than plain pointers, because a body may be destroyed by the time it is checked.
    // They are gathered before the kill, while Soldier still finds Bob on each device.
    std::vector<engine::Ref<game::ThirdPersonInstancer>> bodies;
    for (std::size_t viewer : {kAlice, kBob, kCleo}) {
        bodies.push_back(Soldier(viewer, kBob)->TPInstance.Get());
    }
    ASSERT_NO_FATAL_FAILURE(Kill(kAlice, kBob));
    // The two runs bracket the 10 seconds: the bodies must still lie there after 9.8 and be gone
    // after 10.2.
    m.H().RunFor(9.8);
    for (const engine::Ref<game::ThirdPersonInstancer>& body : bodies) {
        ASSERT_TRUE(body);
        EXPECT_TRUE(body->GetGameObject().ActiveInHierarchy()) << "the body lies there for 10 s";
        // Without a parent, the body does not vanish along with the soldier it came from.
        EXPECT_EQ(body->GetTransform().Parent(), nullptr);
    }
    m.H().RunFor(0.4);
    for (const engine::Ref<game::ThirdPersonInstancer>& body : bodies) {
        // A destroyed body and one switched off in its pool both count as gone.
        EXPECT_TRUE(!body || !body->GetGameObject().ActiveInHierarchy()) << "then goes back to its pool";
    }
}

}  // namespace
