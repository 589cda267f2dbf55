// Attachments: a (component, dotted property path) pair that a control owns. It resolves the path
// to one published property of a live object, creates that property's editor and, when the
// component is a notifier, registers the control as a listener of its change broadcast.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persist/notification.h"
#include "persist/reflection.h"

namespace zor {

class TRTTIPropertyEditor;

/// The string type of property paths ("AntennaSize", "SalesEntity.ZipCode").
const TypeInfo& tiPropPath();

/// One reachable property: its dotted path, the object that holds it and its description.
struct TPropPathEntry {
  std::string Path;
  TObject* Instance = nullptr;
  const PropInfo* Prop = nullptr;
};

/// Every published, readable and writable property reachable from a root object by a dotted
/// path. Object-valued properties are listed (resolving to the sub-object) and descended into,
/// except components, which are never descended into.
class TMOXPropertiesList {
public:
  /// With useRootName and a component root, paths start with the root's name and a dot.
  explicit TMOXPropertiesList(TObject* root, bool useRootName = false);
  /// Index of the first entry whose path equals path ignoring case, or -1.
  int IndexOf(std::string_view path) const;
  int Count() const { return static_cast<int>(FEntries.size()); }
  const TPropPathEntry& Entry(int index) const { return FEntries.at(static_cast<std::size_t>(index)); }

private:
  void add(TObject& object, const std::string& prefix, std::vector<const TObject*>& chain);
  std::vector<TPropPathEntry> FEntries;
};

/// The object that holds the property at path (the sub-object itself for an object-valued
/// property); false and nullptr when the path names nothing.
bool FindPropertyInstance(TObject* component, std::string_view path, TObject*& instance);
/// Creates, through the editor registry, the editor of the property at path; false (and no
/// editor) when the path names nothing.
bool CreatePathEditor(TObject* component, std::string_view path,
                      std::unique_ptr<TRTTIPropertyEditor>& editor);

/// Base of the attachments: holds the bound component, the property path and the editor.
/// Every operation catches its failures and reports them through OnError (the owning control
/// shows them); the attachment keeps its state.
class TBASEMOXAttachComponent : public TPersistent {
  ZOR_CLASS(TBASEMOXAttachComponent)
  explicit TBASEMOXAttachComponent(IPropertyListener* owner = nullptr);
  ~TBASEMOXAttachComponent() override;
  TBASEMOXAttachComponent(const TBASEMOXAttachComponent&) = delete;
  TBASEMOXAttachComponent& operator=(const TBASEMOXAttachComponent&) = delete;

  const std::string& Prop() const { return FProp; }
  /// A different path (case-sensitive) is stored and reported through OnPropertyChange.
  virtual void SetProperty(const std::string& value);
  TComponent* Component() const { return FComponent; }
  /// Binds to value: unregisters the owner from the old notifier, registers it with the new
  /// one and watches value's destruction.
  virtual void SetComponent(TComponent* value);
  /// Replaces the editor by the one of (Component, Prop); false when there is none.
  virtual bool Load();
  /// Removal of the bound component unbinds it (without unregistering from the freed notifier).
  virtual void Notification(TComponent* component, TOperation operation);
  /// Copies Prop only.
  void Assign(const TPersistent& source) override;

  IPropertyListener* Owner() const { return FOwner; }
  TRTTIPropertyEditor* Editor() const { return FEditor.get(); }

  /// The owning control's change callback (Sender = the attachment).
  std::function<void(TBASEMOXAttachComponent* sender)> OnPropertyChange;
  /// Told (fixed text naming the class and operation, the cause) of any caught failure.
  std::function<void(const std::string& where, const std::string& cause)> OnError;

protected:
  void DoPropertyChange();
  void report(const std::string& where, const std::string& cause) const;
  /// Binds without listener registration (the class-path attachment).
  void bindWithoutListening(TComponent* value);

private:
  void watch(TComponent* value);
  void detachListener();

  // Receives the bound component's destruction for the attachment, which is no component.
  struct FreeWatch : TComponent {
    explicit FreeWatch(TBASEMOXAttachComponent& a) : attachment(a) {}
    void Notification(TComponent* c, TOperation op) override { attachment.Notification(c, op); }
    TBASEMOXAttachComponent& attachment;
  };

  std::string FComponentName;  // for error texts only
  std::unique_ptr<TRTTIPropertyEditor> FEditor;
  IPropertyListener* FOwner = nullptr;
  std::string FProp;
  TComponent* FComponent = nullptr;
  bool FListening = false;  // the owner is registered with FComponent
  FreeWatch FWatch{*this};
};

/// The attachment that edit controls own: publishes Component and Prop.
class TMOXAttachComponent : public TBASEMOXAttachComponent {
  ZOR_CLASS(TMOXAttachComponent)
  using TBASEMOXAttachComponent::TBASEMOXAttachComponent;
};

/// An attachment used only to find the object behind a path ("QuoteList.ContactInfo"); it
/// never registers a listener.
class TMOXAttachClassProp : public TBASEMOXAttachComponent {
  ZOR_CLASS(TMOXAttachClassProp)
  using TBASEMOXAttachComponent::TBASEMOXAttachComponent;
  void SetComponent(TComponent* value) override;
};

}  // namespace zor
