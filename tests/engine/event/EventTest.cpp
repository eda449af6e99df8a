/*
 * Checks who is called when an event is raised, and in what order. Subscribers are methods on an
 * object, removed by naming the same pair, or callables, removed through a token. A raise works on
 * a snapshot of the list, so changes made by a subscriber take effect from the next raise.
 * Subscribers tied to an engine component are skipped once that component is destroyed.
 */
#include "engine/event/Event.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Writes its name into a list shared by all subscribers, so the order of calls can be read from it
// afterwards.
struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void OnValue(int v) { out->push_back(name + std::to_string(v)); }
    void OnOther(int v) { out->push_back(name + "other" + std::to_string(v)); }
};

TEST(Event, RaisingWithNoSubscribersDoesNothing) {
    engine::Event<int> e;
    e.Raise(1);
    EXPECT_TRUE(e.empty());
}

TEST(Event, SubscribersRunInSubscriptionOrderAndUnsubscribeByIdentity) {
    std::vector<std::string> out;
    Listener a{&out, "a"};
    Listener b{&out, "b"};
    engine::Event<int> e;
    e.Subscribe(a, &Listener::OnValue);
    auto token = e.Subscribe([&](int v) { out.push_back("lambda" + std::to_string(v)); });
    e.Subscribe(b, &Listener::OnValue);
    e.Subscribe(a, &Listener::OnOther);
    e.Raise(1);
    EXPECT_EQ(out, (std::vector<std::string>{"a1", "lambda1", "b1", "aother1"}));

    out.clear();
    // Removal needs both the object and the method to match, so the other subscription of "a"
    // survives.
    e.Unsubscribe(a, &Listener::OnValue); // same object, other method stays
    e.Unsubscribe(token);
    e.Unsubscribe(b, &Listener::OnOther); // never subscribed: no effect
    e.Raise(2);
    EXPECT_EQ(out, (std::vector<std::string>{"b2", "aother2"}));
}

TEST(Event, RaiseWalksASnapshotSoSubscribersMayChangeTheList) {
    std::vector<std::string> out;
    engine::Event<> e;
    // Declared before the lambda because it captures them by reference; their values are filled in
    // only once Subscribe returns.
    engine::EventToken self;
    engine::EventToken second;
    self = e.Subscribe([&] {
        out.push_back("first");
        e.Unsubscribe(self);
        e.Unsubscribe(second); // still called in this raise
        e.Subscribe([&] { out.push_back("added"); });
    });
    second = e.Subscribe([&] { out.push_back("second"); });
    e.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "second"}));
    out.clear();
    e.Raise();
    // The first two were removed during the previous raise and "added" joined after its snapshot,
    // so it alone is called now, and once.
    EXPECT_EQ(out, (std::vector<std::string>{"added"}));
}

TEST(Event, DestroyedComponentSubscriberIsSkipped) {
    struct Counter : engine::Component {
        int hits = 0;
        void Hit() { ++hits; }
    };
    engine::Engine engine;
    auto& o = engine.activeScene().CreateObject("o");
    auto& c = o.AddComponent<Counter>();
    engine::Event<> e;
    e.Subscribe(c, &Counter::Hit);
    e.Raise();
    EXPECT_EQ(c.hits, 1);
    engine.Destroy(o);
    engine.Step(0.1f);
    e.Raise(); // must not touch the freed component (ASan)
    // The method's entry stays in the list even after a raise has skipped it, unlike a callable
    // with an owner.
    EXPECT_EQ(e.subscriberCount(), 1u);
}

TEST(Event, CallableWithAnOwnerIsSkippedAndDroppedOnceTheOwnerIsDestroyed) {
    struct Guard : engine::Component {};
    engine::Engine engine;
    auto& o = engine.activeScene().CreateObject("guard");
    auto& guard = o.AddComponent<Guard>();
    engine::Event<int> e;
    std::vector<int> seen;
    // Shows when the stored callable itself is freed: the weak pointer expires once the last copy
    // of the lambda is gone.
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    e.Subscribe(guard, [&seen, captured](int v) { seen.push_back(v); });
    e.Subscribe([&seen](int v) { seen.push_back(-v); });
    // Gives up the test's own share, leaving the subscribed lambda as the only holder.
    captured.reset();
    e.Raise(1);
    EXPECT_EQ(e.subscriberCount(), 2u);
    engine.Destroy(o);
    engine.Step(0.1f);
    e.Raise(2); // must not touch the freed guard (ASan)
    // The first raise adds 1 and -1. The second adds only -2, from the callable that has no owner.
    EXPECT_EQ(seen, (std::vector<int>{1, -1, -2}));
    EXPECT_EQ(e.subscriberCount(), 1u); // the owner's callable went with that raise
    EXPECT_TRUE(watch.expired());
}

} // namespace
