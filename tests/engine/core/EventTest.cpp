/*
 * Pins down how an event treats changes to its subscriber list: handlers that subscribe or
 * unsubscribe during a raise, duplicates, unknown tokens, and scoped subscriptions that end before
 * or after their event.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

using namespace engine;

TEST(Events, HandlersMayUnsubscribeThemselvesOrOthersDuringARaise) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared ahead of the handlers, which capture them by reference and read them only during a
  // raise, once all are assigned.
  SubscriptionToken a, b, c;
  a = event.Subscribe([&](int) {
    calls.push_back("a");
    event.Unsubscribe(a);  // itself
    event.Unsubscribe(b);  // a later one: skipped for the rest of this raise
  });
  b = event.Subscribe([&](int) { calls.push_back("b"); });
  c = event.Subscribe([&](int) {
    calls.push_back("c");
    event.Subscribe([&](int) { calls.push_back("new"); });  // waits for the next raise
  });
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
  calls.clear();
  event.Raise(2);
  // The second raise makes c add another "new", which waits in turn, so the word appears once.
  EXPECT_EQ(calls, (std::vector<std::string>{"c", "new"}));
}

TEST(Events, DuplicatesFireAndRemovingAnAbsentTokenIsHarmless) {
  Event<> event;
  int count = 0;
  auto handler = [&] { ++count; };
  SubscriptionToken t1 = event.Subscribe(handler);
  event.Subscribe(handler);
  event.Raise();
  EXPECT_EQ(count, 2);
  event.Unsubscribe(t1);
  event.Unsubscribe(t1);
  event.Unsubscribe(SubscriptionToken{999999});
  event.Raise();
  // 2 + 1 = 3: removing the first token twice must not take the second subscription with it.
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(event.HasSubscribers());
}

TEST(Events, ScopedSubscriptionLeavesOnScopeExit) {
  Event<> event;
  int count = 0;
  {
    ScopedSubscription<> s(event, [&] { ++count; });
    event.Raise();
  }
  event.Raise();
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(event.HasSubscribers());
}

TEST(Events, AScopedSubscriptionMayOutliveItsEvent) {
  ScopedSubscription<int> s;
  {
    auto event = std::make_unique<Event<int>>();
    // The subscription is moved into the outer variable, so the event dies first, at the closing
    // brace.
    s = ScopedSubscription<int>(*event, [](int) {});
    EXPECT_TRUE(s.Active());
  }
  EXPECT_FALSE(s.Active());
  s.Reset();  // the event is gone: nothing to leave, nothing touched
}
