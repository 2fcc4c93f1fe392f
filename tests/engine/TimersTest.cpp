/*
 * Checks timers that call a component's methods by name after a delay. Ticker notes the name and
 * clock time of its calls, and Run moves the world on in steps of 0.1 seconds, so a test sets
 * timers, runs some frames and compares the notes.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Ticker : public Component {
public:
    std::vector<std::pair<std::string, double>> calls;
    // Lists the names Invoke can find. WithArgument is listed so that its refusal comes from its
    // parameter and not from an unknown name.
    template <class M>
    static void Methods(M& m) {
        m("Tick", &Ticker::Tick);
        m("Tock", &Ticker::Tock);
        m("WithArgument", &Ticker::WithArgument);
    }
    void Tick() { calls.emplace_back("Tick", GetWorld().Clock().Time()); }
    void Tock() { calls.emplace_back("Tock", GetWorld().Clock().Time()); }
    void WithArgument(int) {}
};

}  // namespace

ENGINE_REGISTER_COMPONENT(Ticker, "test.Ticker", 0);

namespace {

struct TimerFixture : testing::Test {
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Step(0.1);
        }
    }
    // The order matters: go is made from world, and ticker from go.
    World world{enginetest::QuietWorld()};
    GameObject& go = world.CreateGameObject("T");
    Ticker& ticker = go.AddComponent<Ticker>();
};

TEST_F(TimerFixture, DuplicatesAllFireAndCancelByNameTakesAllOfThatName) {
    ticker.Invoke("Tick", 0.25f);
    ticker.Invoke("Tick", 0.25f);
    ticker.Invoke("Tock", 0.25f);
    EXPECT_TRUE(ticker.IsInvoking("Tick"));
    // Three frames reach 0.3, the first frame time past 0.25.
    Run(3);
    ASSERT_EQ(ticker.calls.size(), 3u);
    EXPECT_EQ(ticker.calls[0].first, "Tick");
    EXPECT_EQ(ticker.calls[2].first, "Tock");
    EXPECT_NEAR(ticker.calls[0].second, 0.3, 1e-9) << "fires in the first frame at or past its time";
    EXPECT_FALSE(ticker.IsInvoking());

    ticker.calls.clear();
    ticker.Invoke("Tick", 0.1f);
    ticker.Invoke("Tick", 0.2f);
    ticker.Invoke("Tock", 0.2f);
    ticker.CancelInvoke("Tick");
    EXPECT_FALSE(ticker.IsInvoking("Tick"));
    EXPECT_TRUE(ticker.IsInvoking("Tock"));
    Run(3);
    ASSERT_EQ(ticker.calls.size(), 1u);
    EXPECT_EQ(ticker.calls[0].first, "Tock");
}

TEST_F(TimerFixture, RepeatingUsesFirstDelayThenPeriodAndEndsOnCancel) {
    ticker.InvokeRepeating("Tick", 0.2f, 0.3f);
    Run(10);  // fires at 0.2, 0.5, 0.8
    // The next call would be due at 1.1, after the ten frames end at 1.0.
    ASSERT_EQ(ticker.calls.size(), 3u);
    EXPECT_NEAR(ticker.calls[1].second, 0.5, 1e-9);
    ticker.CancelInvoke();
    Run(10);
    EXPECT_EQ(ticker.calls.size(), 3u);
}

TEST_F(TimerFixture, TimersGoOnWhileInactiveAndEndWithTheObject) {
    ticker.InvokeRepeating("Tick", 0.1f, 0.1f);
    go.SetActive(false);
    Run(3);
    // Called at 0.1, 0.2 and 0.3 although the object is inactive.
    EXPECT_EQ(ticker.calls.size(), 3u);
    world.Destroy(&go);
    // No Step in between: Destroy drops the timers at once.
    EXPECT_EQ(world.Timers().Count(), 0u);
}

TEST_F(TimerFixture, UnknownMethodsAndBadPeriodsAreRefusedWithALogLine) {
    ticker.Invoke("Nope", 0.1f);
    ticker.Invoke("WithArgument", 0.1f);
    ticker.InvokeRepeating("Tick", 0.f, 0.f);
    EXPECT_FALSE(ticker.IsInvoking());
    EXPECT_EQ(world.Log().CountOf("Trying to Invoke method: test.Ticker.Nope couldn't be called."), 1u);
    EXPECT_EQ(world.Log().CountOf("WithArgument"), 1u);
    EXPECT_EQ(world.Log().CountOf("period"), 1u);
}

TEST_F(TimerFixture, TimeScaleZeroHoldsTimers) {
    ticker.Invoke("Tick", 0.1f);
    world.Clock().SetTimeScale(0);
    Run(5);
    EXPECT_TRUE(ticker.calls.empty());
    world.Clock().SetTimeScale(1);
    // The five held frames added no time, so one frame of 0.1 makes the timer due.
    Run(1);
    EXPECT_EQ(ticker.calls.size(), 1u);
}

}  // namespace
