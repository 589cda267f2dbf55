/*
 * Implements the notifier component, which broadcasts property messages to a list of raw listener
 * pointers, and free functions that attach or detach a listener only when the notifier is of this
 * class. Removing a listener during a broadcast only nulls its slot, and the outermost broadcast
 * compacts the list when it ends, normally or by exception. PropertyChanged wraps each broadcast
 * in the start, end and change events.
 */
#include "persist/notification.h"

#include <algorithm>

namespace zor {

// The three handlers are published as event properties built by eventPropInfo.
ZOR_DEFINE_CLASS(TMOXComponentPropertyNotification, TMOXPersistComponent) {
  b.custom(eventPropInfo("OnChange"));
  b.custom(eventPropInfo("OnStartChange"));
  b.custom(eventPropInfo("OnEndChange"));
}

// Reading gives an empty string and writing ignores its text, so a handler is never turned into
// text or set from text.
PropInfo eventPropInfo(std::string name) {
  PropInfo p;
  p.name = std::move(name);
  p.type = &tiMethod();
  p.getStr = [](const TObject&) { return std::string(); };
  p.setStr = [](TObject&, const std::string&) {};
  return p;
}

TMOXComponentPropertyNotification::TMOXComponentPropertyNotification(TComponent* owner)
    : TMOXPersistComponent(owner) {}

void TMOXComponentPropertyNotification::RegisterListener(IPropertyListener* listener) {
  // A null listener is ignored, because the broadcast treats null slots as removed.
  if (listener) FListeners.push_back(listener);
}

void TMOXComponentPropertyNotification::UnregisterListener(IPropertyListener* listener) {
  auto it = std::find(FListeners.begin(), FListeners.end(), listener);
  if (it == FListeners.end() || !listener) return;
  // Erasing during a walk would shift later listeners under the walk's index and skip one; nulling
  // keeps every position.
  if (FBroadcasting > 0) *it = nullptr;
  else FListeners.erase(it);
}

int TMOXComponentPropertyNotification::ListenerCount() const {
  return static_cast<int>(std::count_if(FListeners.begin(), FListeners.end(),
                                        [](const IPropertyListener* l) { return l != nullptr; }));
}

void TMOXComponentPropertyNotification::broadcast(std::uint32_t msg, std::int32_t lParam) {
  ++FBroadcasting;
  try {
    // The walk covers the listeners present when it starts; later ones wait for the next one.
    const std::size_t count = FListeners.size();
    for (std::size_t i = 0; i < count; ++i) {
      IPropertyListener* listener = FListeners[i];
      if (!listener) continue;
      // A fresh message for each listener, so a Result set by one never reaches the next.
      TPropertyMessage m{msg, this, lParam, 0};
      listener->Dispatch(m);
    }
  } catch (...) {
    // Compaction also runs when a listener throws, so the list keeps no nulled slots once the
    // outermost broadcast has ended.
    if (--FBroadcasting == 0) std::erase(FListeners, nullptr);
    throw;
  }
  if (--FBroadcasting == 0) std::erase(FListeners, nullptr);
}

void TMOXComponentPropertyNotification::PropertyChanged(int index) {
  if (Designing() || Loading()) return;
  // FChangeCount counts nested calls, e.g. a listener that changes another property. At depth 2,
  // OnStartChange fires once when the outer call starts and OnEndChange once as it finishes.
  // OnChange fires at the end of each call whose broadcast completed, so the inner call's OnChange
  // comes first.
  if (FChangeCount == 0 && OnStartChange) OnStartChange(this);
  ++FChangeCount;
  try {
    broadcast(CM_PROPERTYCHANGED, index);
  } catch (...) {
    // The end event still fires when a listener throws, keeping the depth balanced, but OnChange
    // is skipped.
    if (--FChangeCount == 0 && OnEndChange) OnEndChange(this);
    throw;
  }
  if (--FChangeCount == 0 && OnEndChange) OnEndChange(this);
  if (OnChange) OnChange(this);
}

void TMOXComponentPropertyNotification::PropertyInit() {
  if (Designing() || Loading()) return;
  broadcast(CM_PROPERTYINIT, 0);
}

void AttachPropNotifier(TComponent* notifier, IPropertyListener* listener) {
  if (notifier && notifier->Is<TMOXComponentPropertyNotification>())
    static_cast<TMOXComponentPropertyNotification*>(notifier)->RegisterListener(listener);
}

void DetachPropNotifier(TComponent* notifier, IPropertyListener* listener) {
  if (notifier && notifier->Is<TMOXComponentPropertyNotification>())
    static_cast<TMOXComponentPropertyNotification*>(notifier)->UnregisterListener(listener);
}

}  // namespace zor
