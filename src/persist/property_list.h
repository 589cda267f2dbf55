// Lists of the published properties of an object: the plain list of one instance filtered by
// kind, and the flattened list that reaches into nested objects with dotted paths.
#pragma once

#include <string>
#include <vector>

#include "persist/reflection.h"

namespace zor {

/// The published properties of one instance whose kinds are in a given set, in property order.
class TCustomPropInfoList {
public:
  TCustomPropInfoList(const TObject& instance, std::vector<TypeKind> kinds);
  int Count() const { return static_cast<int>(FProps.size()); }
  const PropInfo& Items(int index) const;
  /// The property of that name (case-insensitive), or nullptr.
  const PropInfo* Find(std::string_view name) const;
  const std::vector<const PropInfo*>& Props() const { return FProps; }

private:
  std::vector<const PropInfo*> FProps;
};

/// Every kind except events (what the INI mapping reads and writes).
std::vector<TypeKind> allKindsButEvents();

/// One entry of a flattened property list: a value property of an object reached by a path.
struct TProperty {
  TypeKind kind = TypeKind::Other;
  std::string name;
  std::string ownerPath;      // "" for the root object, else "Owner" or "Outer.Inner"
  TObject* instance = nullptr;
  const PropInfo* info = nullptr;
  /// ownerPath + "." + name, or name for the root's own properties.
  std::string Path() const { return ownerPath.empty() ? name : ownerPath + "." + name; }
};

/// The flattened properties of an object: first its own non-object properties (events left
/// out), then, recursively, those of each object property whose value is set and is not a
/// component. An object met again on the way (a cycle) is not entered twice.
class TPropertyList {
public:
  explicit TPropertyList(TObject& root);
  int Count() const { return static_cast<int>(FItems.size()); }
  const TProperty& Items(int index) const;
  /// The entry whose path equals path (case-insensitive), or nullptr.
  const TProperty* Find(std::string_view path) const;
  const std::vector<TProperty>& Entries() const { return FItems; }

private:
  void add(TObject& obj, const std::string& ownerPath, std::vector<const TObject*>& active);
  std::vector<TProperty> FItems;
};

}  // namespace zor
