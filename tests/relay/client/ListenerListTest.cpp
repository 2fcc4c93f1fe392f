/*
 * Pins down how ListenerList behaves when a listener changes the list during delivery and when one
 * listener is registered twice.
 */
#include <gtest/gtest.h>

#include "relay/client/ListenerList.h"

using relay::ListenerList;

namespace {
struct Counter {
    int calls = 0;
    std::function<void()> onCall;
};
}  // namespace

TEST(ListenerList, RemovalAndAdditionDuringDeliveryAreSafe) {
    ListenerList<Counter> list;
    Counter first, second, added;
    list.Add(first);
    list.Add(second);
    first.onCall = [&] {
        // Runs in the middle of the delivery, while second is still waiting for its turn.
        list.Remove(second);
        list.Add(added);
    };
    list.ForEach([](Counter& c) {
        ++c.calls;
        if (c.onCall) {
            c.onCall();
        }
    });
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0) << "removed before its turn";
    EXPECT_EQ(added.calls, 0) << "added during this delivery";
    first.onCall = nullptr;
    list.ForEach([](Counter& c) { ++c.calls; });
    EXPECT_EQ(added.calls, 1);
    // First and added remain.
    EXPECT_EQ(list.Count(), 2u);
}

TEST(ListenerList, EachRegistrationIsCalledAndRemoveTakesOne) {
    ListenerList<Counter> list;
    Counter twice;
    list.Add(twice);
    list.Add(twice);
    list.ForEach([](Counter& c) { ++c.calls; });
    EXPECT_EQ(twice.calls, 2);
    list.Remove(twice);
    list.ForEach([](Counter& c) { ++c.calls; });
    // Two calls from the first round and one from the registration that is left.
    EXPECT_EQ(twice.calls, 3);
    list.Remove(twice);
    // Nothing is left to remove, so this has no effect and the count stays at 0.
    list.Remove(twice);
    EXPECT_EQ(list.Count(), 0u);
}
