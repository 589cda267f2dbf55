/*
 * Tests TMOXComponentPropertyNotification, which sends property-changed and property-init messages
 * to registered IPropertyListener objects and fires OnStartChange, OnEndChange and OnChange around
 * a change. LogListener records each message as name:message:index. It can also run a one-shot
 * action from inside Dispatch, which the tests use to nest changes and to register or unregister
 * listeners during a broadcast.
 */
#include "persist/notification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zor {
namespace {

// A listener that logs what it is told and can run an action from inside its handler.
struct LogListener : IPropertyListener {
  LogListener(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
  void Dispatch(TPropertyMessage& m) override {
    // LParam carries the property index and WParam the notifying component.
    log.push_back(name + ":" + std::to_string(m.Msg) + ":" + std::to_string(m.LParam));
    lastNotifier = m.WParam;
    if (onMessage) {
      auto action = std::move(onMessage);  // runs once
      action();
    }
  }
  std::string name;
  std::vector<std::string>& log;
  TComponent* lastNotifier = nullptr;
  std::function<void()> onMessage;
};

// The log entry a listener writes for a property-changed message with this index.
std::string changed(const std::string& who, int index) {
  return who + ":" + std::to_string(CM_PROPERTYCHANGED) + ":" + std::to_string(index);
}

TEST(PropertyNotification, MessageNumbers) {
  EXPECT_EQ(CM_PROPERTYCHANGED, 0xB3E9u);
  EXPECT_EQ(CM_PROPERTYINIT, 0xB3ECu);
}

TEST(PropertyNotification, BroadcastsInRegistrationOrderThenFiresEvents) {
  std::vector<std::string> log;
  TMOXComponentPropertyNotification n;
  LogListener a("a", log), b("b", log);
  n.RegisterListener(&a);
  n.RegisterListener(&b);
  n.RegisterListener(&a);  // twice: told twice
  n.OnStartChange = [&](TObject* s) { log.push_back(s == &n ? "start" : "start?"); };
  n.OnEndChange = [&](TObject*) { log.push_back("end"); };
  n.OnChange = [&](TObject*) { log.push_back("change"); };
  // Start fires before any listener, then each registration is told in order, then end and change
  // fire after all of them.
  n.PropertyChanged(-1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", changed("a", -1), changed("b", -1),
                                           changed("a", -1), "end", "change"}));
  EXPECT_EQ(a.lastNotifier, &n);

  log.clear();
  n.UnregisterListener(&a);  // first occurrence only
  n.PropertyInit();
  const std::string init = std::to_string(CM_PROPERTYINIT);
  // The remaining second a is now told after b. An init message carries index 0 and fires no
  // start, end or change event.
  EXPECT_EQ(log, (std::vector<std::string>{"b:" + init + ":0", "a:" + init + ":0"}));
}

TEST(PropertyNotification, NestedChangeFiresStartAndEndOnceAndChangeTwice) {
  std::vector<std::string> log;
  TMOXComponentPropertyNotification n;
  LogListener a("a", log), b("b", log);
  n.RegisterListener(&a);
  n.RegisterListener(&b);
  a.onMessage = [&] { n.PropertyChanged(7); };
  n.OnStartChange = [&](TObject*) { log.push_back("start"); };
  n.OnEndChange = [&](TObject*) { log.push_back("end"); };
  n.OnChange = [&](TObject*) { log.push_back("change"); };
  n.PropertyChanged(-1);
  // The inner change, started from a's handler, runs a full broadcast and fires change but not
  // start or end. The outer broadcast then resumes with b.
  EXPECT_EQ(log, (std::vector<std::string>{"start", changed("a", -1), changed("a", 7),
                                           changed("b", 7), "change", changed("b", -1), "end",
                                           "change"}));
}

TEST(PropertyNotification, ListenersMayRegisterAndUnregisterDuringABroadcast) {
  struct Case {
    const char* what;
    std::function<void(TMOXComponentPropertyNotification&, LogListener& a, LogListener& b,
                       LogListener& c, LogListener& late)>
        duringA;
    std::vector<std::string> told;
    int remaining;
  };
  // A listener removed during a broadcast is not told if its turn has not come. A listener added
  // during one is not told in it but stays registered, so 4 remain.
  const Case cases[] = {
      {"a removes itself", [](auto& n, auto& a, auto&, auto&, auto&) { n.UnregisterListener(&a); },
       {"a", "b", "c"}, 2},
      {"a removes b", [](auto& n, auto&, auto& b, auto&, auto&) { n.UnregisterListener(&b); },
       {"a", "c"}, 2},
      {"a removes b and c", [](auto& n, auto&, auto& b, auto& c, auto&) {
         n.UnregisterListener(&c);
         n.UnregisterListener(&b);
       }, {"a"}, 1},
      {"a adds a late one", [](auto& n, auto&, auto&, auto&, auto& late) {
         n.RegisterListener(&late);
       }, {"a", "b", "c"}, 4},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.what);
    std::vector<std::string> log;
    TMOXComponentPropertyNotification n;
    LogListener a("a", log), b("b", log), c("c", log), late("late", log);
    for (LogListener* l : {&a, &b, &c}) n.RegisterListener(l);
    a.onMessage = [&] { tc.duringA(n, a, b, c, late); };
    n.PropertyChanged(3);
    std::vector<std::string> told;
    for (const std::string& s : log) told.push_back(s.substr(0, s.find(':')));
    EXPECT_EQ(told, tc.told);
    EXPECT_EQ(n.ListenerCount(), tc.remaining);
  }
}

TEST(PropertyNotification, NothingIsSentWhileLoading) {
  std::vector<std::string> log;
  TMOXComponentPropertyNotification n;
  LogListener a("a", log);
  n.RegisterListener(&a);
  n.OnChange = [&](TObject*) { log.push_back("change"); };
  // While loading, neither messages nor change events are sent.
  n.SetLoading(true);
  n.PropertyChanged(-1);
  n.PropertyInit();
  EXPECT_TRUE(log.empty());
}

TEST(PropertyNotification, AttachAndDetachIgnoreOtherComponents) {
  std::vector<std::string> log;
  TMOXComponentPropertyNotification n;
  TComponent plain;
  LogListener a("a", log);
  AttachPropNotifier(nullptr, &a);
  AttachPropNotifier(&plain, &a);
  // Only a notification component takes the listener; null and a plain component are ignored.
  AttachPropNotifier(&n, &a);
  EXPECT_EQ(n.ListenerCount(), 1);
  DetachPropNotifier(&plain, &a);
  DetachPropNotifier(&n, &a);
  EXPECT_EQ(n.ListenerCount(), 0);
}

}  // namespace
}  // namespace zor
