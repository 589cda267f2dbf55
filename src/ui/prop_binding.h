// The binding of a control to one published property of a live object: a (component, path)
// pair that resolves the path, creates the property editor and keeps the control registered
// with the component's change broadcast.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "persist/notification.h"
#include "persist/property_editor.h"

namespace zor {

/// Where a dotted property path leads: the object holding the last property and that property.
struct TPropertyTarget {
  TObject* instance = nullptr;
  const PropInfo* prop = nullptr;
};

/// Resolves "Name" or "Sub.Name" from root through published, read-write properties; object
/// properties are descended into unless they hold a component or nothing. The walk is one step
/// per path segment, so an object graph that refers back to itself cannot make it loop.
TPropertyTarget ResolvePropertyPath(TObject& root, std::string_view path);

/// A control's attachment to (Component, Prop): owns the property editor, registers the
/// listener with the component when it broadcasts changes, and lets go when it is freed.
class TPropBinding {
public:
  explicit TPropBinding(IPropertyListener* listener);
  ~TPropBinding();
  TPropBinding(const TPropBinding&) = delete;
  TPropBinding& operator=(const TPropBinding&) = delete;

  TComponent* Component() const { return FComponent; }
  void SetComponent(TComponent* value);
  const std::string& Prop() const { return FProp; }
  /// Case-sensitive: a path differing only in case is a change.
  void SetProp(const std::string& value);

  /// Frees the current editor and creates the one of (Component, Prop); false when either is
  /// unset or the path leads nowhere, leaving no editor.
  bool Load();
  TRTTIPropertyEditor* Editor() const { return FEditor.get(); }

  /// Told after Component or Prop changed, and after the bound component was freed.
  std::function<void()> OnChange;
  /// Told of a failure inside the binding, with a text naming the operation.
  std::function<void(const std::string&)> OnError;

private:
  // Receives the free notice of the bound component.
  class TLink : public TComponent {
  public:
    explicit TLink(TPropBinding& binding) : FBinding(binding) {}
    void Notification(TComponent* component, TOperation operation) override;

  private:
    TPropBinding& FBinding;
  };

  void ComponentFreed();
  void DoPropertyChange();
  void Report(const std::string& text);

  IPropertyListener* FListener;
  TComponent* FComponent = nullptr;
  std::string FComponentName;
  std::string FProp;
  std::unique_ptr<TRTTIPropertyEditor> FEditor;
  TLink FLink{*this};
};

}  // namespace zor
