/*
 * Checks whom an event calls, and in what order, when listeners are added twice, removed,
 * destroyed or changed in the middle of a raise. Listeners made by the fixture append to one
 * shared list of calls, so comparing that list checks order and count together. Tests that raise
 * more than once clear it in between.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

#include "engine/core/Event.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Listener : Component {
    std::vector<std::string>* out = nullptr;
    std::string tag;
    void OnKill(const std::string& what, int amount) { out->push_back(tag + ":" + what + std::to_string(amount)); }
};

struct EventFixture : testing::Test {
    Listener& Make(const std::string& tag) {
        auto& l = world.CreateGameObject(tag).AddComponent<Listener>();
        l.out = &calls;
        l.tag = tag;
        return l;
    }
    World world{enginetest::QuietWorld()};
    std::vector<std::string> calls;
    Event<const std::string&, int> onKill;
};

TEST_F(EventFixture, OrderedWithDuplicatesAndRemovalTakesTheLast) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    onKill("nobody listens", 0);  // no listener: nothing happens
    onKill += a.Slot(&Listener::OnKill);
    onKill += b.Slot(&Listener::OnKill);
    onKill += a.Slot(&Listener::OnKill);
    onKill("x", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:x1", "b:x1", "a:x1"}));
    calls.clear();
    // A newly made slot for the same object and method matches the registered one. Of a, b, a the
    // last goes, leaving a, b; taking the first would leave b, a.
    onKill -= a.Slot(&Listener::OnKill);
    onKill("y", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:y2", "b:y2"})) << "the last registration of a went";
    onKill -= b.Slot(&Listener::OnKill);
    onKill -= b.Slot(&Listener::OnKill);  // nothing left to remove: no effect
    EXPECT_EQ(onKill.Count(), 1u);
}

TEST_F(EventFixture, ARaiseCallsTheListenersAsTheyWereWhenItStarted) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    auto removeB = [&](const std::string&, int) { onKill -= b.Slot(&Listener::OnKill); };
    // The first argument is a pointer that serves as the listener's identity, the second is what
    // gets called.
    onKill += Event<const std::string&, int>::ListenerType(&removeB, removeB);
    onKill += b.Slot(&Listener::OnKill);
    onKill += Event<const std::string&, int>::ListenerType(&calls, [&](const std::string&, int) {
        onKill += a.Slot(&Listener::OnKill);  // added during the raise: not called in it
    });
    // removeB runs first, yet b is still called, since this raise keeps to the list it began with.
    onKill("z", 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:z3"}));
    calls.clear();
    // The list is now removeB, the adding lambda and one a. The lambda adds a second a, which
    // again has to wait, so a is called once.
    onKill("w", 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:w4"}));
}

TEST_F(EventFixture, ADestroyedListenerIsNeverCalled) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    onKill += a.Slot(&Listener::OnKill);
    onKill += b.Slot(&Listener::OnKill);
    // Nothing takes a's slot off the event; the raise itself has to notice that the component is
    // gone.
    world.Destroy(&a.GetGameObject());
    onKill("k", 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:k5"}));
}

void FreeCounter(int& n) {
    ++n;
}

TEST(Event, FreeFunctionsAreListenersToo) {
    Event<int&> e;
    e += FreeCounter;
    e += FreeCounter;
    int n = 0;
    e(n);
    EXPECT_EQ(n, 2);
    // Takes off one of the two registrations, so the next raise adds 1 to the 2 already counted.
    e -= FreeCounter;
    e(n);
    EXPECT_EQ(n, 3);
}

}  // namespace
