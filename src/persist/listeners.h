// Any number of callbacks told of one kind of event, synchronously and in subscription order.
// Subscribing gives a connection that unsubscribes when it is destroyed, so a view that goes away
// stops listening without further bookkeeping. The single-callback events (OnChange and the like)
// serve one owner; this serves every view that watches the same model.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zor {

/// One subscription: ends when destroyed or disconnected. Movable, not copyable; safe to outlive
/// the listener list it came from.
class TConnection {
public:
  TConnection() = default;
  explicit TConnection(std::function<void()> disconnect) : FDisconnect(std::move(disconnect)) {}
  TConnection(TConnection&& other) noexcept : FDisconnect(std::exchange(other.FDisconnect, nullptr)) {}
  TConnection& operator=(TConnection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      FDisconnect = std::exchange(other.FDisconnect, nullptr);
    }
    return *this;
  }
  TConnection(const TConnection&) = delete;
  TConnection& operator=(const TConnection&) = delete;
  ~TConnection() { Disconnect(); }

  /// Ends the subscription; the listener is not told again, even by a notification under way.
  void Disconnect() {
    if (auto disconnect = std::exchange(FDisconnect, nullptr)) disconnect();
  }
  bool Connected() const { return static_cast<bool>(FDisconnect); }

private:
  std::function<void()> FDisconnect;
};

/// The listeners of one event taking Args.
template <class... Args>
class TListeners {
public:
  using TListener = std::function<void(Args...)>;

  TListeners() : FState(std::make_shared<State>()) {}
  TListeners(const TListeners&) = delete;
  TListeners& operator=(const TListeners&) = delete;

  /// Adds listener; it is told until the returned connection ends. A listener added during a
  /// notification is first told by the next one.
  [[nodiscard]] TConnection Subscribe(TListener listener) {
    auto slot = std::make_shared<Slot>(Slot{std::move(listener), true});
    FState->entries.push_back(slot);
    return TConnection([state = std::weak_ptr<State>(FState), weak = std::weak_ptr<Slot>(slot)] {
      const auto s = state.lock();
      const auto sl = weak.lock();
      if (!s || !sl) return;
      sl->live = false;
      // During a notification the walk's indexes must stay valid: the outermost one compacts.
      if (s->walking == 0) std::erase(s->entries, sl);
    });
  }

  /// Tells every listener, in subscription order. A listener may subscribe or unsubscribe any
  /// listener (itself included) meanwhile, or notify again; an exception ends the walk and
  /// passes on.
  void Notify(Args... args) {
    const auto state = FState;  // the walk's own hold, should a listener free the owner
    ++state->walking;
    try {
      const std::size_t count = state->entries.size();
      for (std::size_t i = 0; i < count; ++i) {
        const auto slot = state->entries[i];  // alive through its own call
        if (slot->live) slot->listener(args...);
      }
    } catch (...) {
      endWalk(*state);
      throw;
    }
    endWalk(*state);
  }

  int Count() const {
    return static_cast<int>(std::count_if(FState->entries.begin(), FState->entries.end(),
                                          [](const auto& slot) { return slot->live; }));
  }

private:
  struct Slot {
    TListener listener;
    bool live;
  };
  struct State {
    std::vector<std::shared_ptr<Slot>> entries;
    int walking = 0;
  };
  static void endWalk(State& state) {
    if (--state.walking == 0)
      std::erase_if(state.entries, [](const auto& slot) { return !slot->live; });
  }
  std::shared_ptr<State> FState;
};

}  // namespace zor
