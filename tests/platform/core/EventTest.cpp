// EventTest - subscription order, changes made while raising, handler identity and copying.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Event.h"

namespace {

using Calls = std::vector<std::string>;

// A subscriber with two handlers, logging "<name>.<handler>:<value>".
struct Listener {
    std::string name;
    Calls* calls;
    // Called with the listener itself, so the hook can subscribe or unsubscribe it without
    // capturing it.
    std::function<void(Listener&)> onFirst;  // extra work inside First, once

    void First(int v) {
        calls->push_back(name + ".first:" + std::to_string(v));
        // The exchange empties onFirst before the hook runs, so the extra work happens in one
        // raise and not in the next. The callable being run is a temporary that lives to the end
        // of the statement, whatever the hook does to onFirst.
        if (onFirst) std::exchange(onFirst, nullptr)(*this);
    }
    void Second(int v) { calls->push_back(name + ".second:" + std::to_string(v)); }
};

class EventList : public ::testing::Test {
protected:
    // Hands out the log and leaves it empty, so each expectation covers just the calls since the
    // previous Take.
    Calls Take() { return std::exchange(calls, {}); }

    Event<int> event;
    Calls calls;
    // The listeners keep a pointer to calls, which is declared above them and therefore outlives
    // them.
    Listener a{"a", &calls, nullptr}, b{"b", &calls, nullptr}, c{"c", &calls, nullptr};
};

TEST_F(EventList, RaisesInSubscriptionOrder) {
    event.Subscribe(&b, &Listener::First);
    event.Subscribe(&a, &Listener::Second);
    int lambdaOwner = 0;
    // A lambda has no member function to be known by, so the address of lambdaOwner stands for it.
    // The value of that int is never read.
    event.Subscribe(&lambdaOwner, [this](int v) { calls.push_back("lambda:" + std::to_string(v)); });
    event.Subscribe(&a, &Listener::First);

    event.Raise(4);
    // a appears twice with the lambda in between: the order goes by subscription and is not
    // grouped by owner.
    EXPECT_EQ(Take(), (Calls{"b.first:4", "a.second:4", "lambda:4", "a.first:4"}));
}

TEST_F(EventList, RaisingWithoutSubscribersDoesNothing) {
    event.Raise(1);
    EXPECT_TRUE(event.Empty());
    event.Subscribe(&a, &Listener::First);
    // Empties the list again, so the second raise covers an event that once had a subscriber as
    // well as one that never had.
    event.Unsubscribe(&a, &Listener::First);
    event.Raise(2);
    EXPECT_TRUE(event.Empty());
    EXPECT_EQ(Take(), Calls{});
}

struct DuringRaise {
    const char* name;
    std::function<void(Event<int>&, Listener& a, Listener& b, Listener& c)> change;  // done by a, raised first
    // firstRaise is what Raise(1) logs while the change is being made, secondRaise what Raise(2)
    // logs with the change in force.
    Calls firstRaise, secondRaise;
};

class EventChangesDuringRaise : public EventList, public ::testing::WithParamInterface<DuringRaise> {};

TEST_P(EventChangesDuringRaise, TakeEffectAtTheNextRaising) {
    // a is subscribed first, so its hook changes the list while b is still waiting for its turn in
    // the same raise.
    a.onFirst = [this](Listener& self) { GetParam().change(event, self, b, c); };
    event.Subscribe(&a, &Listener::First);
    event.Subscribe(&b, &Listener::First);

    event.Raise(1);
    EXPECT_EQ(Take(), GetParam().firstRaise);
    event.Raise(2);
    EXPECT_EQ(Take(), GetParam().secondRaise);
}

// In each case Raise(1) logs a and b, as it works on the subscribers it began with. With
// "UnsubscribeAnother", b is removed before its turn and still logs b.first:1, then is absent from
// Raise(2). With "SubscribeAnother", c is added during Raise(1) and logs nothing before c.first:2.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventChangesDuringRaise,
    ::testing::Values(
        DuringRaise{"SubscribeAnother",
                    [](Event<int>& e, Listener&, Listener&, Listener& c) { e.Subscribe(&c, &Listener::First); },
                    {"a.first:1", "b.first:1"},
                    {"a.first:2", "b.first:2", "c.first:2"}},
        DuringRaise{"UnsubscribeItself",
                    [](Event<int>& e, Listener& a, Listener&, Listener&) { e.Unsubscribe(&a, &Listener::First); },
                    {"a.first:1", "b.first:1"},
                    {"b.first:2"}},
        DuringRaise{"UnsubscribeAnother",
                    [](Event<int>& e, Listener&, Listener& b, Listener&) { e.Unsubscribe(&b, &Listener::First); },
                    {"a.first:1", "b.first:1"},
                    {"a.first:2"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(EventList, UnsubscribeMatchesOwnerAndHandlerTogether) {
    event.Subscribe(&a, &Listener::First);
    event.Subscribe(&a, &Listener::Second);
    event.Subscribe(&b, &Listener::First);
    int lambdaOwner = 0;
    event.Subscribe(&lambdaOwner, [this](int) { calls.push_back("lambda"); });

    event.Unsubscribe(&a, &Listener::First);    // a's other handler and b's First stay
    event.Unsubscribe(&c, &Listener::First);    // never subscribed: nothing
    event.Unsubscribe(&a);                      // a as a callable owner is a different identity
    event.Raise(3);
    EXPECT_EQ(Take(), (Calls{"a.second:3", "b.first:3", "lambda"}));

    // The owner's address alone finds the lambda, so a callable can be removed without keeping a
    // copy of it.
    event.Unsubscribe(&lambdaOwner);
    event.Raise(4);
    EXPECT_EQ(Take(), (Calls{"a.second:4", "b.first:4"}));
}

TEST_F(EventList, TwiceSubscribedNeedsTwoUnsubscribes) {
    event.Subscribe(&a, &Listener::First);
    event.Subscribe(&a, &Listener::First);
    // Equal subscriptions are separate entries and one call removes one of them, so Raise(1) logs
    // a.first:1 once.
    event.Unsubscribe(&a, &Listener::First);
    event.Raise(1);
    EXPECT_EQ(Take(), (Calls{"a.first:1"}));
    event.Unsubscribe(&a, &Listener::First);
    EXPECT_TRUE(event.Empty());
}

TEST_F(EventList, AnEventInARecordCopiesWithIt) {
    struct Record {
        int value = 0;
        Event<int> changed;
    };
    Record original;
    original.changed.Subscribe(&a, &Listener::First);
    // The copy takes a's subscription as it is now. From here on the lists are separate: the copy
    // gains b, the original loses a, and neither change reaches the other.
    Record copy = original;
    copy.changed.Subscribe(&b, &Listener::First);
    original.changed.Unsubscribe(&a, &Listener::First);

    original.changed.Raise(1);
    EXPECT_EQ(Take(), Calls{});
    copy.changed.Raise(2);
    EXPECT_EQ(Take(), (Calls{"a.first:2", "b.first:2"}));

    Record assigned;
    // Assignment to a record that already exists is checked apart from copy construction. Clearing
    // the source afterwards shows that the assigned event holds its own list.
    assigned = copy;
    copy.changed.Clear();
    assigned.changed.Raise(3);
    EXPECT_EQ(Take(), (Calls{"a.first:3", "b.first:3"}));
}

}  // namespace
