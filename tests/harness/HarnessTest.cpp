/*
 * Checks that runs of the harness repeat exactly and that its waiting stops at the right frame. A
 * component that moves, reports, copies itself and destroys its copies, with random values
 * throughout, runs in two worlds; the resulting traces are compared between equal and differing
 * seeds. A second test counts frames at a coarser frame time.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/core/Debug.h"
#include "engine/core/Registration.h"
#include "engine/core/Time.h"
#include "engine/files/Instantiate.h"
#include "engine/tools/NumberFormat.h"
#include "engine/tools/Random.h"

namespace {

// A little of everything whose order could drift: random moves, timers, routines, copies and destroys.
class Wanderer : public engine::Component {
public:
    // 0 for the object a test creates, one more than its parent's for a copy.
    int generation = 0;

    // InvokeRepeating finds Report by this name.
    template <class M>
    static void Methods(M& m) {
        m("Report", &Wanderer::Report);
    }
    void Start() override {
        // Only the first object reports on a timer and breeds; copies that bred as well would
        // multiply without end.
        if (generation == 0) {
            InvokeRepeating("Report", 0.1f, 0.25f);
            StartCoroutine(Breed());
        }
    }
    void Update() override {
        // Draws a random value each frame, so a different seed or a changed order of draws shows
        // in the positions reported later.
        GetTransform().Translate(engine::Random::InsideUnitSphere() * engine::Time::DeltaTime(), engine::Space::World);
    }
    void Report() {
        engine::Vector3 p = GetTransform().Position();
        engine::Debug::Log(
            engine::Format("{0} at {1:F4},{2:F4},{3:F4} t={4:F2}", Name(), p.x, p.y, p.z, engine::Time::CurrentTime()));
    }
    void OnDestroy() override { engine::Debug::Log(Name() + " gone"); }

private:
    // Makes three copies, with at most 0.6 s before each and at most 0.5 s of life for each. The
    // last is therefore gone after about 2.3 s, well inside the 3 s the test runs.
    engine::Routine Breed() {
        for (int i = 0; i < 3; ++i) {
            co_await engine::WaitForSeconds(engine::Random::Range(0.2f, 0.6f));
            engine::GameObject* child =
                engine::Instantiate(GetGameObject(), GetTransform().Position(), engine::Quaternion::identity);
            child->SetName(Name() + "." + std::to_string(i));
            // Set right after the copy is made, since the copy's Start decides by it whether to
            // breed.
            child->GetComponent<Wanderer>()->generation = generation + 1;
            engine::Destroy(child, engine::Random::Range(0.1f, 0.5f));
        }
        engine::Debug::Log(Name() + " done breeding");
    }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(Wanderer, "test.Wanderer", 0);

namespace {

// Builds a new harness on each call, so the frame count and the trace start from nothing and two
// calls can be compared.
std::string RunTwoWorlds(std::uint64_t seedA, std::uint64_t seedB) {
    harness::Harness h;
    for (auto [name, seed] : {std::pair{"a", seedA}, std::pair{"b", seedB}}) {
        engine::World& w = h.AddWorld({name, seed, "/nonexistent", {}});
        w.CreateGameObject(std::string("W") + name).AddComponent<Wanderer>();
    }
    h.RunFor(3.0);
    h.Note("end at frame " + std::to_string(h.Frame()));
    return h.Trace();
}

TEST(Harness, TheSameSeedsGiveTheSameTraceToTheByte) {
    std::string first = RunTwoWorlds(11, 22);
    EXPECT_EQ(first, RunTwoWorlds(11, 22));
    // Changing the seed of one world is enough to change the shared trace.
    EXPECT_NE(first, RunTwoWorlds(11, 23));
    // Both worlds ran side by side; the first report is due 0.1 s after Start, which ran in frame 1.
    EXPECT_NE(first.find("000007 a info: Wa at"), std::string::npos) << first.substr(0, 400);
    // Start in frame 1 plus 0.1 s, which is 6 frames at 60 per second, gives frame 7.
    EXPECT_NE(first.find("000007 b info: Wb at"), std::string::npos);
    EXPECT_NE(first.find("Wa done breeding"), std::string::npos);
    EXPECT_NE(first.find("Wb.2 gone"), std::string::npos);
    EXPECT_NE(first.find("000180 test: end at frame 180"), std::string::npos);
}

TEST(Harness, RunUntilStopsWhenTheConditionHoldsOrTimeRunsOut) {
    harness::Harness h(0.02);
    engine::World& w = h.AddWorld({"w", 1, "/nonexistent", {}});
    // The small tolerance absorbs the rounding of a sum of fifty steps, which could otherwise cost
    // one frame more.
    EXPECT_TRUE(h.RunUntil([&] { return w.Clock().Time() >= 1.0 - 1e-9; }, 5.0));
    EXPECT_EQ(h.Frame(), 50u);
    EXPECT_FALSE(h.RunUntil([] { return false; }, 0.1));
    EXPECT_EQ(h.Frame(), 55u);
}

}  // namespace
