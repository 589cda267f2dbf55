/*
 * Tests TListeners, whose Subscribe returns a TConnection that keeps a listener subscribed until
 * the connection is disconnected, destroyed or moved from. Notify calls listeners in subscription
 * order. The tests fix what one notification sees when listeners change the list during it, and
 * show that a connection may outlive its list.
 */
#include "persist/listeners.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zor {
namespace {

TEST(Listeners, EveryListenerInOrderUntilItsConnectionEnds) {
  TListeners<int> event;
  std::vector<std::string> log;
  TConnection a = event.Subscribe([&](int v) { log.push_back("a" + std::to_string(v)); });
  {
    // b's connection ends with this block, so b is not told of 2.
    TConnection b = event.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    EXPECT_EQ(event.Count(), 2);
    event.Notify(1);
  }
  event.Notify(2);
  TConnection moved = std::move(a);
  // Moving hands over the subscription: a reports not connected, yet its listener still gets 3
  // through moved.
  EXPECT_FALSE(a.Connected());
  event.Notify(3);
  moved.Disconnect();
  event.Notify(4);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
  EXPECT_EQ(event.Count(), 0);
}

// Listeners that unsubscribe themselves or a later one, or subscribe a new one, while being told.
TEST(Listeners, ChangesDuringANotification) {
  TListeners<> event;
  std::vector<std::string> log;
  TConnection self, later, added;
  self = event.Subscribe([&] {
    log.push_back("self");
    self.Disconnect();
  });
  TConnection killer = event.Subscribe([&] {
    log.push_back("killer");
    later.Disconnect();
    if (!added.Connected()) added = event.Subscribe([&] { log.push_back("added"); });
  });
  later = event.Subscribe([&] { log.push_back("later"); });
  event.Notify();
  // self ran before disconnecting itself. killer removed later before later's turn, and the
  // listener it added is not told during this notification.
  EXPECT_EQ(log, (std::vector<std::string>{"self", "killer"}));
  log.clear();
  event.Notify();
  EXPECT_EQ(log, (std::vector<std::string>{"killer", "added"}));
  // killer and added remain.
  EXPECT_EQ(event.Count(), 2);
}

TEST(Listeners, AConnectionMayOutliveItsList) {
  TConnection c;
  {
    auto event = std::make_unique<TListeners<>>();
    c = event->Subscribe([] {});
  }
  EXPECT_TRUE(c.Connected());
  c.Disconnect();  // the list is gone: nothing to do, nothing touched
  EXPECT_FALSE(c.Connected());
}

}  // namespace
}  // namespace zor
