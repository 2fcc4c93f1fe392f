/*
 * Moves a kinematic visitor into and out of a trigger volume one fixed step at a time and compares
 * the messages that both sides logged with exact lists. WalkTo places the visitor and runs a step;
 * Seen hands over the lines logged so far and empties the trace, so a call whose result is dropped
 * just clears it. Other tests end an overlap by disabling, destroying, turning the volume solid or
 * ignoring a pair or layer, and check whether the exit comes at once or with the next step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

// A trigger volume "Zone" around the origin and a kinematic visitor carried by "Soldier" that the test walks
// through it along x.
class Trigger : public PhysicsFixture {
public:
    Trigger() {
        zone = &Box("Zone", {0, 0, 0}, {2, 2, 2});
        zone->SetIsTrigger(true);
        // This is layer 2, which the test of ignored layers uses by number. Being left out of
        // default ray queries does not keep a volume from sending trigger messages.
        zone->GetGameObject().SetLayer("Ignore Raycast");
        zone->GetGameObject().AddComponent<ContactLog>();
        GameObject& soldier = Object("Soldier", {-5, 0, 0});
        // Placed at the same world position as its parent, so the x that WalkTo gives the root is
        // the visitor's x too.
        GameObject& body = Object("Body", {-5, 0, 0}, Quaternion::identity, &soldier);
        body.SetTag("Player");
        visitor = &body.AddComponent<SphereCollider>();
        visitor->SetRadius(0.5f);
        body.AddComponent<Rigidbody>().SetIsKinematic(true);
        body.AddComponent<ContactLog>();
    }
    void WalkTo(float x) {
        visitor->GetTransform().Root().SetPosition({x, 0, 0});
        Steps(1);
    }
    std::vector<std::string> Seen() {
        // auto makes a copy here; through a reference the lines would be lost with the clear()
        // below.
        auto lines = enginetest::TraceOf(world).lines;
        enginetest::TraceOf(world).lines.clear();
        return lines;
    }

    BoxCollider* zone = nullptr;
    SphereCollider* visitor = nullptr;
};

TEST_F(Trigger, EnterStayAndExitReachBothSidesWithTheOtherCollider) {
    // Half the zone's size plus the visitor's radius is 1 + 0.5, so the two overlap while x is
    // between -1.5 and 1.5: -2 is outside, -1.4 just inside.
    WalkTo(-2);
    EXPECT_EQ(Seen(), (std::vector<std::string>{}));
    WalkTo(-1.4f);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Zone: enter Body/Player/Soldier", "Body: enter Zone/Untagged/Zone"}));
    WalkTo(0);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Zone: stay Body/Player/Soldier", "Body: stay Zone/Untagged/Zone"}));
    // Two steps are read together: still inside at 1.4 gives the stay lines, then outside at 2
    // gives the exits.
    WalkTo(1.4f);
    WalkTo(2);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Zone: stay Body/Player/Soldier", "Body: stay Zone/Untagged/Zone",
                                                "Zone: exit Body/Player/Soldier", "Body: exit Zone/Untagged/Zone"}));
    WalkTo(3);
    EXPECT_EQ(Seen(), (std::vector<std::string>{}));
}

TEST_F(Trigger, OnlyAVolumeMetBySomethingThatMovesSpeaks) {
    // Static geometry inside the volume says nothing; a character or a falling body does.
    Box("Crate", {0, 0, 0}, {1, 1, 1}).GetGameObject().AddComponent<ContactLog>();
    // Neither the walker nor the stone has a log, so just the zone's side of their entries is
    // written. The crate does have one, and its silence is part of the check.
    Object("Walker", {0, 0, 0}).AddComponent<CharacterController>().SetRadius(0.3f);
    Sphere("Stone", {0, 0.8f, 0}, 0.2f).GetGameObject().AddComponent<Rigidbody>();
    Steps(1);
    EXPECT_EQ(Seen(),
              (std::vector<std::string>{"Zone: enter Walker/Untagged/Walker", "Zone: enter Stone/Untagged/Stone"}));
}

TEST_F(Trigger, LeavingThePhysicsInsideAVolumeEndsItForTheOtherSideAtOnce) {
    struct Case {
        const char* what;
        std::function<void(Trigger&)> leave, back;
        // Lines due right after leave, before a step. The side that leaves hears nothing, so just
        // the other one is listed; empty means that the exit waits for the next step.
        std::vector<std::string> ended;
    };
    const Case cases[] = {
        {"visitor deactivated (back to its pool)",
         [](Trigger& t) { t.visitor->GetTransform().Root().GetGameObject().SetActive(false); },
         [](Trigger& t) { t.visitor->GetTransform().Root().GetGameObject().SetActive(true); },
         {"Zone: exit Body/Player/Soldier"}},
        {"visitor's collider disabled",
         [](Trigger& t) { t.visitor->SetEnabled(false); },
         [](Trigger& t) { t.visitor->SetEnabled(true); },
         {"Zone: exit Body/Player/Soldier"}},
        {"volume deactivated",
         [](Trigger& t) { t.zone->GetGameObject().SetActive(false); },
         [](Trigger& t) { t.zone->GetGameObject().SetActive(true); },
         {"Body: exit Zone/Untagged/Zone"}},
        {"visitor no longer a trigger's guest: volume made solid",
         [](Trigger& t) { t.zone->SetIsTrigger(false); },
         [](Trigger& t) { t.zone->SetIsTrigger(true); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WalkTo(0);
        Seen();
        c.leave(*this);
        EXPECT_EQ(Seen(), c.ended) << "before any further step";
        // An exit that was already told at once would show up here if a step repeated it.
        Steps(2);
        if (c.ended.empty()) {
            // A volume that turns solid ends at the next step, for both sides.
            EXPECT_EQ(Seen(),
                      (std::vector<std::string>{"Zone: exit Body/Player/Soldier", "Body: exit Zone/Untagged/Zone"}));
        } else {
            EXPECT_EQ(Seen(), (std::vector<std::string>{}));
        }
        // Undoes leave with the visitor still at x = 0, so the overlap begins anew without any
        // walking.
        c.back(*this);
        Steps(1);
        EXPECT_EQ(Seen(),
                  (std::vector<std::string>{"Zone: enter Body/Player/Soldier", "Body: enter Zone/Untagged/Zone"}))
            << "back inside: a new entry";
        WalkTo(-5);
        Seen();
    }
}

TEST_F(Trigger, ADestroyedVisitorEndsItAndIsNotHeardOfAgain) {
    WalkTo(0);
    Seen();
    // Outside a frame the object goes at once, so the visitor pointer dangles from here on and is
    // not used again.
    world.Destroy(&visitor->GetTransform().Root().GetGameObject());
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Zone: exit Body/Player/Soldier"}));
    Steps(3);
    EXPECT_EQ(Seen(), (std::vector<std::string>{}));
}

TEST_F(Trigger, IgnoredPairsAndLayersMeetNoVolume) {
    Physics::IgnoreCollision(*visitor, *zone);
    // Asked with the arguments swapped, because an ignored pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(*zone, *visitor));
    WalkTo(0);
    EXPECT_EQ(Seen(), (std::vector<std::string>{}));
    Physics::IgnoreCollision(*visitor, *zone, false);
    Steps(1);
    EXPECT_EQ(Seen().size(), 2u) << "entered once no longer ignored";

    Physics::IgnoreLayerCollision(0, 2);  // the visitor's layer and the zone's
    // Ignoring the layers of two colliders that already overlap ends it in the next step, with an
    // exit for both sides.
    Steps(1);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Zone: exit Body/Player/Soldier", "Body: exit Zone/Untagged/Zone"}));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(2, 0));
    Physics::IgnoreLayerCollision(2, 0, false);

    // Ignoring ends when either side leaves the physics.
    Physics::IgnoreCollision(*visitor, *zone);
    // Off and on again is enough to forget the pair, so a pooled object has to be ignored anew
    // each time it is taken out.
    visitor->SetEnabled(false);
    visitor->SetEnabled(true);
    EXPECT_FALSE(Physics::GetIgnoreCollision(*zone, *visitor));
}

TEST_F(Trigger, APooledVisitorTakenOutElsewhereMeetsNothingOnTheWay) {
    WalkTo(0);
    Seen();
    GameObject& soldier = visitor->GetTransform().Root().GetGameObject();
    soldier.SetActive(false);
    Seen();
    // Moved while inactive, so it joins again at x = 20. No line may come from its old place at 0
    // or from the space between.
    soldier.GetTransform().SetPosition({20, 0, 0});
    soldier.SetActive(true);
    Steps(2);
    EXPECT_EQ(Seen(), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace physicstest
