/*
 * Lists every readable and writable property reachable from an object by a dotted path, and uses
 * that list to find the object behind a path or to build its editor. The attachment classes bind a
 * component and a path: SetComponent moves the free-notification watch and, for notifier
 * components, the owner's listener registration; Load builds the editor through CreatePathEditor;
 * removal of the component clears the binding and the editor. Each public operation catches its
 * own failures and passes a fixed label and the cause to OnError.
 */
#include "persist/attach_props.h"

#include <algorithm>
#include <exception>

#include "persist/property_editor.h"

namespace zor {

namespace {

// A path deeper than this is not a real property path but a cycle of sub-objects.
constexpr std::size_t kMaxPathDepth = 16;

// Turns any caught exception into report text: the message of a std::exception, a fixed phrase for
// anything else.
std::string causeOf(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

// Built once on first use and returned by reference, so every Prop property shares one type
// description.
const TypeInfo& tiPropPath() {
  static const TypeInfo t = makeStringType("TPropPath");
  return t;
}

// ---- path list ------------------------------------------------------------------------------

TMOXPropertiesList::TMOXPropertiesList(TObject* root, bool useRootName) {
  // A null root gives an empty list.
  if (!root) return;
  std::string prefix;
  // The prefix applies only to a named component; e.g. a component named Quote1 gives paths such
  // as "Quote1.AntennaSize".
  if (useRootName && root->Is<TComponent>()) {
    const std::string& name = static_cast<TComponent*>(root)->Name();
    if (!name.empty()) prefix = name + ".";
  }
  std::vector<const TObject*> chain;
  add(*root, prefix, chain);
}

void TMOXPropertiesList::add(TObject& object, const std::string& prefix,
                             std::vector<const TObject*>& chain) {
  // chain holds the objects on the current descent; the depth cap ends at 16 levels, and the find
  // below skips a sub-object already on the chain, so a cycle cannot recurse forever.
  if (chain.size() >= kMaxPathDepth) return;
  chain.push_back(&object);
  for (const PropInfo* p : object.classInfo().props()) {
    // Methods and properties lacking a getter or a setter are left out.
    if (p->kind() == TypeKind::Method) continue;
    if (!p->hasGetter() || !p->hasSetter()) continue;
    const std::string path = prefix + p->name;
    if (p->kind() == TypeKind::Class) {
      TObject* sub = p->getObj(object);
      // A null sub-object or a component is neither listed nor descended into.
      if (!sub || sub->Is<TComponent>()) continue;
      // The entry's Instance is the sub-object itself, and its own properties follow right after
      // it, so the list is in depth-first order.
      FEntries.push_back({path, sub, p});
      if (std::find(chain.begin(), chain.end(), sub) == chain.end()) add(*sub, path + ".", chain);
    } else {
      FEntries.push_back({path, &object, p});
    }
  }
  // Popped after the loop so that siblings are checked against their own ancestors only.
  chain.pop_back();
}

// Linear, case-insensitive scan; with duplicate paths the first one wins.
int TMOXPropertiesList::IndexOf(std::string_view path) const {
  for (std::size_t i = 0; i < FEntries.size(); ++i)
    if (sameText(FEntries[i].Path, path)) return static_cast<int>(i);
  return -1;
}

bool FindPropertyInstance(TObject* component, std::string_view path, TObject*& instance) {
  instance = nullptr;
  // The whole list is rebuilt on every call, so the cost grows with the object graph.
  TMOXPropertiesList list(component);
  const int i = list.IndexOf(path);
  if (i < 0) return false;
  instance = list.Entry(i).Instance;
  return true;
}

bool CreatePathEditor(TObject* component, std::string_view path,
                      std::unique_ptr<TRTTIPropertyEditor>& editor) {
  editor.reset();
  TMOXPropertiesList list(component);
  const int i = list.IndexOf(path);
  if (i < 0) return false;
  const TPropPathEntry& e = list.Entry(i);
  // A found path can still return false when CreateEditor gives no editor for that property.
  editor = CreateEditor(*e.Instance, *e.Prop);
  return editor != nullptr;
}

// ---- attachments ------------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TBASEMOXAttachComponent, TPersistent) {}

namespace {
// Both attachment classes publish the same two properties of their common base.
template <class C>
void describeAttachment(ClassBuilder<C>& b) {
  using GetComp = TComponent* (C::*)() const;
  using SetComp = void (C::*)(TComponent*);
  using GetProp = const std::string& (C::*)() const;
  using SetProp = void (C::*)(const std::string&);
  // The casts pick the exact member signatures, so the template binds the base class's members
  // through C.
  b.prop("Component", static_cast<GetComp>(&C::Component), static_cast<SetComp>(&C::SetComponent));
  b.prop("Prop", static_cast<GetProp>(&C::Prop), static_cast<SetProp>(&C::SetProperty),
         &tiPropPath());
}
}  // namespace

ZOR_DEFINE_CLASS(TMOXAttachComponent, TBASEMOXAttachComponent) { describeAttachment(b); }
ZOR_DEFINE_CLASS(TMOXAttachClassProp, TBASEMOXAttachComponent) { describeAttachment(b); }

TBASEMOXAttachComponent::TBASEMOXAttachComponent(IPropertyListener* owner) : FOwner(owner) {}

// The owner is unregistered and the free watch removed before the editor goes, so the component
// stops calling back into this object.
TBASEMOXAttachComponent::~TBASEMOXAttachComponent() {
  detachListener();
  if (FComponent) FComponent->RemoveFreeNotification(&FWatch);
  FEditor.reset();
}

void TBASEMOXAttachComponent::report(const std::string& where, const std::string& cause) const {
  if (OnError) OnError(where, cause);
}

void TBASEMOXAttachComponent::detachListener() {
  if (!FListening) return;
  // Cleared before the call, so a detach that throws is not tried again.
  FListening = false;
  try {
    DetachPropNotifier(FComponent, FOwner);
  } catch (...) {
    report("TBASEMOXAttachComponent.DetachPropNotifier - " + FComponentName,
           causeOf(std::current_exception()));
  }
}

void TBASEMOXAttachComponent::watch(TComponent* value) {
  // The old component stops notifying FWatch before the pointer changes; the name is kept for
  // error texts.
  if (FComponent) FComponent->RemoveFreeNotification(&FWatch);
  FComponent = value;
  if (FComponent) FComponent->FreeNotification(&FWatch);
  FComponentName = FComponent ? FComponent->Name() : std::string();
}

void TBASEMOXAttachComponent::SetComponent(TComponent* value) {
  // Rebinding the same component does nothing: no re-registration and no OnPropertyChange.
  if (value == FComponent) return;
  try {
    detachListener();
    watch(value);
    // Only a notification component with an owner gets the listener; FListening records it so
    // detachListener knows whether to undo it.
    if (FComponent && FOwner && FComponent->Is<TMOXComponentPropertyNotification>()) {
      AttachPropNotifier(FComponent, FOwner);
      FListening = true;
    }
    // Reported even when the new component is null.
    DoPropertyChange();
  } catch (...) {
    report("TBASEMOXAttachComponent.SetComponent", causeOf(std::current_exception()));
  }
}

void TBASEMOXAttachComponent::bindWithoutListening(TComponent* value) {
  try {
    detachListener();
    watch(value);
    DoPropertyChange();
  } catch (...) {
    report("TBASEMOXAttachComponent.SetComponent", causeOf(std::current_exception()));
  }
}

// No same-value check here, so rebinding the same component still fires OnPropertyChange.
void TMOXAttachClassProp::SetComponent(TComponent* value) { bindWithoutListening(value); }

void TBASEMOXAttachComponent::SetProperty(const std::string& value) {
  try {
    if (value == FProp) return;
    FProp = value;
    DoPropertyChange();
  } catch (...) {
    report("SetProperty", causeOf(std::current_exception()));
  }
}

void TBASEMOXAttachComponent::DoPropertyChange() {
  try {
    if (OnPropertyChange) OnPropertyChange(this);
  } catch (...) {
    report(FComponent ? "DoPropertyChange 1" + FComponent->Name() : "DoPropertyChange 1",
           causeOf(std::current_exception()));
  }
}

bool TBASEMOXAttachComponent::Load() {
  try {
    FEditor.reset();
    bool found = false;
    // No component or an empty path leaves FEditor null and returns false; the old editor is
    // always dropped first.
    if (FComponent && !FProp.empty()) found = CreatePathEditor(FComponent, FProp, FEditor);
    if (FEditor) FEditor->Initialize();
    return found;
  } catch (...) {
    // A failure drops any half-built editor, so Editor() is null after a false return.
    FEditor.reset();
    report("TBASEMOXAttachComponent.Load", causeOf(std::current_exception()));
    return false;
  }
}

void TBASEMOXAttachComponent::Notification(TComponent* component, TOperation operation) {
  try {
    // Only the removal of the bound component matters; every other notification is ignored.
    if (operation != TOperation::opRemove || !component || component != FComponent) return;
    // When the removed component is the owner itself, the binding is left as it is.
    if (dynamic_cast<IPropertyListener*>(component) == FOwner && FOwner) return;
    // The component is going away: its notifier list goes with it, so no detach; the editor
    // points into it and must not outlive it.
    FListening = false;
    FComponent = nullptr;
    FEditor.reset();
    DoPropertyChange();
  } catch (...) {
    report("TBASEMOXAttachComponent.Notification", causeOf(std::current_exception()));
  }
}

void TBASEMOXAttachComponent::Assign(const TPersistent& source) {
  if (source.Is<TBASEMOXAttachComponent>()) {
    // Only the path is copied; the component binding and the editor stay.
    SetProperty(static_cast<const TBASEMOXAttachComponent&>(source).FProp);
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace zor
