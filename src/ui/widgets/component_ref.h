// A widget's reference to a core component that clears itself when the component is freed.
#pragma once

#include <functional>

#include "persist/reflection.h"

namespace zor {

/// Observing pointer to a component; the component's free notice sets it to nullptr and runs
/// OnCleared.
template <class T>
class TComponentRef : private TComponent {
public:
  TComponentRef() = default;
  ~TComponentRef() override { Set(nullptr); }
  TComponentRef(const TComponentRef&) = delete;
  TComponentRef& operator=(const TComponentRef&) = delete;

  T* Get() const { return FTarget; }
  T* operator->() const { return FTarget; }
  explicit operator bool() const { return FTarget != nullptr; }
  void Set(T* target) {
    if (target == FTarget) return;
    if (FTarget) static_cast<TComponent*>(FTarget)->RemoveFreeNotification(this);
    FTarget = target;
    if (FTarget) static_cast<TComponent*>(FTarget)->FreeNotification(this);
  }
  std::function<void()> OnCleared;

private:
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == TOperation::opRemove && component == static_cast<TComponent*>(FTarget)) {
      FTarget = nullptr;
      if (OnCleared) OnCleared();
    }
  }
  T* FTarget = nullptr;
};

/// Moves a listening view from the controller it follows to another (or to none).
template <class View, class Controller>
void rebindListener(View* view, TComponentRef<Controller>& ref, Controller* controller) {
  if (ref.Get() == controller) return;
  if (ref) ref->UnregisterListener(view);
  ref.Set(controller);
  if (controller) controller->RegisterListener(view);
}

}  // namespace zor
