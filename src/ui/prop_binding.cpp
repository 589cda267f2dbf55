/*
 * Resolves dotted property paths over published properties and keeps one control's listener bound
 * to one component. SetComponent detaches the listener and free notice from the old component,
 * registers both on the new one and raises OnChange. Load resolves (Component, Prop) again and
 * builds a fresh editor. When the component is freed, TLink's Notification clears the binding and
 * raises OnChange without calling the component.
 */
#include "ui/prop_binding.h"

namespace zor {

namespace {

// The published property of obj named name that a path may pass through or end at.
const PropInfo* bindableProp(const TObject& obj, std::string_view name) {
  const PropInfo* p = obj.classInfo().findProp(name);
  // Properties of method kind are skipped, and so are read-only and write-only ones, so a path can
  // only pass through or end at a read-write property.
  if (!p || p->kind() == TypeKind::Method) return nullptr;
  if (!p->hasGetter() || !p->hasSetter()) return nullptr;
  return p;
}

}  // namespace

TPropertyTarget ResolvePropertyPath(TObject& root, std::string_view path) {
  // An empty path and any segment that finds no bindable property give an empty target.
  if (path.empty()) return {};
  TObject* holder = &root;
  for (;;) {
    const std::size_t dot = path.find('.');
    const std::string_view name = path.substr(0, dot);
    const PropInfo* p = bindableProp(*holder, name);
    if (!p) return {};
    if (dot == std::string_view::npos) {
      // A path ending at an object property names that object, which must be a plain one.
      if (p->kind() == TypeKind::Class) {
        // A path ending at an object property is accepted only when that property holds an object
        // that is not a component.
        TObject* sub = p->getObj ? p->getObj(*holder) : nullptr;
        if (!sub || sub->Is<TComponent>()) return {};
      }
      return {holder, p};
    }
    // A middle segment must be an object property with a getter, and it must lead to a
    // non-component object; the walk then continues in that object with the rest of the path, as
    // in "Font.Size".
    if (p->kind() != TypeKind::Class || !p->getObj) return {};
    TObject* sub = p->getObj(*holder);
    if (!sub || sub->Is<TComponent>()) return {};
    holder = sub;
    path = path.substr(dot + 1);
  }
}

TPropBinding::TPropBinding(IPropertyListener* listener) : FListener(listener) {}

// Both registrations are removed so that neither one outlives the binding.
TPropBinding::~TPropBinding() {
  if (FComponent) {
    DetachPropNotifier(FComponent, FListener);
    FComponent->RemoveFreeNotification(&FLink);
  }
}

void TPropBinding::Report(const std::string& text) {
  if (OnError) OnError(text);
}

void TPropBinding::SetComponent(TComponent* value) {
  if (value == FComponent) return;
  try {
    if (FComponent) {
      // The detach has its own try, so a failure to leave the old component still lets the new one
      // be attached; FComponentName still names the old component in that report.
      try {
        DetachPropNotifier(FComponent, FListener);
        FComponent->RemoveFreeNotification(&FLink);
      } catch (const std::exception&) {
        Report("TBASEMOXAttachComponent.DetachPropNotifier - " + FComponentName);
      }
    }
    FComponent = value;
    // The editor belonged to the old component, so it goes even when no new component is set.
    FEditor.reset();
    if (value) {
      value->FreeNotification(&FLink);
      AttachPropNotifier(value, FListener);
      FComponentName = value->Name();
    }
  } catch (const std::exception&) {
    Report("TBASEMOXAttachComponent.SetComponent");
  }
  // Raised after a failed attach too.
  DoPropertyChange();
}

void TPropBinding::SetProp(const std::string& value) {
  if (value == FProp) return;
  FProp = value;
  DoPropertyChange();
}

void TPropBinding::DoPropertyChange() {
  try {
    if (OnChange) OnChange();
  } catch (const std::exception&) {
    Report(FComponent ? "DoPropertyChange 1" + FComponent->Name() : "DoPropertyChange 1");
  }
}

bool TPropBinding::Load() {
  try {
    // The old editor is freed first, so every path that returns false leaves no editor.
    FEditor.reset();
    if (!FComponent || FProp.empty()) return false;
    const TPropertyTarget t = ResolvePropertyPath(*FComponent, FProp);
    if (!t.instance) return false;
    FEditor = CreateEditor(*t.instance, *t.prop);
    if (FEditor) FEditor->Initialize();
    return FEditor != nullptr;
  } catch (const std::exception&) {
    FEditor.reset();
    Report("TBASEMOXAttachComponent.Load");
    return false;
  }
}

void TPropBinding::ComponentFreed() {
  // The component is going away: no detach call, its listener list goes with it.
  FComponent = nullptr;
  FEditor.reset();
  DoPropertyChange();
}

// Reacts only to the removal of the bound component and ignores other components that free
// themselves.
void TPropBinding::TLink::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove && component == FBinding.FComponent)
    FBinding.ComponentFreed();
}

}  // namespace zor
