/*
 * Checks which handlers an event calls, how often and in what order, as subscriptions are added
 * and removed between raises and during one. Handlers leave their trace in vectors or counters,
 * which are compared after the raises.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Listener {
    std::vector<int> seen;
    void OnValue(int value) { seen.push_back(value); }
};

TEST(Event, CallsHandlersInSubscriptionOrder) {
    Event<int> event;
    std::vector<int> order;
    event.Subscribe([&](int) { order.push_back(1); });
    event.Subscribe([&](int) { order.push_back(2); });
    event.Raise(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Event, MemberHandlersUnsubscribeByObjectAndMethod) {
    Event<int> event;
    Listener a;
    Listener b;
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Raise(7);
    EXPECT_TRUE(a.seen.empty());
    EXPECT_EQ(b.seen, std::vector<int>{7});
}

TEST(Event, DuplicateSubscriptionRunsTwiceAndUnsubscribesOnce) {
    Event<int> event;
    Listener a;
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);
    event.Raise(1);
    // Removes one of the two equal entries, so value 1 arrives twice and value 2 once.
    event.Unsubscribe(&a, &Listener::OnValue);
    event.Raise(2);
    EXPECT_EQ(a.seen, (std::vector<int>{1, 1, 2}));
}

TEST(Event, MutationInsideHandlerAffectsOnlyLaterRaises) {
    Event<> event;
    int first = 0;
    int late = 0;
    // Declared before subscribing and captured by reference, because the id exists only once
    // Subscribe has returned.
    SubscriptionId self = 0;
    self = event.Subscribe([&] {
        ++first;
        event.Unsubscribe(self);
        event.Subscribe([&] { ++late; });
    });
    SubscriptionId other = event.Subscribe([&] {});
    event.Raise();
    EXPECT_EQ(first, 1);
    // The handler added during the raise waits for the next one, where it runs once.
    EXPECT_EQ(late, 0);
    event.Unsubscribe(other);
    event.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace engine
