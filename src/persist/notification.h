// The change broadcast: a component that keeps a list of listening controls and tells them,
// synchronously and in registration order, when its published state changes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "persist/persistent.h"

namespace zor {

/// An event handler taking the object that fires it.
using TNotifyEvent = std::function<void(TObject* sender)>;

/// Numbers of the two broadcast messages (control-message base 0xB000 plus 1001 and 1004).
inline constexpr std::uint32_t CM_BASE = 0xB000;
inline constexpr std::uint32_t CM_PROPERTYCHANGED = CM_BASE + 1001;  // 0xB3E9
inline constexpr std::uint32_t CM_PROPERTYINIT = CM_BASE + 1004;     // 0xB3EC

/// One broadcast message: WParam is the notifier, LParam the changed property's index
/// (-1 for "some property"; 0 for CM_PROPERTYINIT). Handlers set Result to 0.
struct TPropertyMessage {
  std::uint32_t Msg = 0;
  TComponent* WParam = nullptr;
  std::int32_t LParam = 0;
  std::int32_t Result = 0;
};

/// A control (or anything else) that receives the broadcasts of the notifiers it is attached to.
class IPropertyListener {
public:
  virtual void Dispatch(TPropertyMessage& message) = 0;

protected:
  ~IPropertyListener() = default;
};

/// A self-saving component whose property changes are broadcast to registered listeners.
class TMOXComponentPropertyNotification : public TMOXPersistComponent {
  ZOR_CLASS(TMOXComponentPropertyNotification)
  explicit TMOXComponentPropertyNotification(TComponent* owner = nullptr);

  /// Adds a listener (no duplicate test: a listener added twice is told twice).
  void RegisterListener(IPropertyListener* listener);
  /// Removes the first occurrence. Safe while a broadcast is under way: a listener removed
  /// before its turn is not told, whether it removed itself or another removed it.
  void UnregisterListener(IPropertyListener* listener);
  int ListenerCount() const;

  /// Broadcasts CM_PROPERTYCHANGED with LParam = index, then fires OnChange. Only the outermost
  /// of nested broadcasts fires OnStartChange and OnEndChange. Nothing while loading.
  virtual void PropertyChanged(int index);
  /// Broadcasts CM_PROPERTYINIT (LParam 0); fires no event. Nothing while loading.
  void PropertyInit();

  TNotifyEvent OnChange;
  TNotifyEvent OnStartChange;
  TNotifyEvent OnEndChange;

private:
  void broadcast(std::uint32_t msg, std::int32_t lParam);

  // Removed entries become nullptr while a broadcast walks the list, so that the walk's indexes
  // stay valid; the outermost broadcast compacts the list when it ends.
  std::vector<IPropertyListener*> FListeners;
  int FBroadcasting = 0;
  int FChangeCount = 0;
};

/// Registers listener with notifier when notifier is a TMOXComponentPropertyNotification;
/// nil or any other component is ignored.
void AttachPropNotifier(TComponent* notifier, IPropertyListener* listener);
void DetachPropNotifier(TComponent* notifier, IPropertyListener* listener);

/// A published event property: the handler is code, so no handler name is ever stored.
PropInfo eventPropInfo(std::string name);

}  // namespace zor
