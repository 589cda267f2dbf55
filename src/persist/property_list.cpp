/*
 * Builds two kinds of property list: the published properties of one instance filtered by kind,
 * and a flattened list that walks into nested objects. The TPropertyList constructor starts the
 * recursive add with an empty owner path and an empty stack of active objects. Each add call
 * appends an object's own non-object properties, then descends into each set, non-component object
 * property, extending the dotted owner path.
 */
#include "persist/property_list.h"

#include <algorithm>

#include "persist/string_list.h"

namespace zor {

std::vector<TypeKind> allKindsButEvents() {
  return {TypeKind::Integer, TypeKind::Char,  TypeKind::Enumeration, TypeKind::Set,
          TypeKind::Float,   TypeKind::String, TypeKind::Class,      TypeKind::WChar,
          TypeKind::Variant, TypeKind::Int64,  TypeKind::Other};
}

// Keeps the class's property order; a kind missing from kinds drops the property.
TCustomPropInfoList::TCustomPropInfoList(const TObject& instance, std::vector<TypeKind> kinds) {
  for (const PropInfo* p : instance.classInfo().props())
    if (std::find(kinds.begin(), kinds.end(), p->kind()) != kinds.end()) FProps.push_back(p);
}

const PropInfo& TCustomPropInfoList::Items(int index) const {
  if (index < 0 || index >= Count()) throwListIndexError(index);
  return *FProps[static_cast<std::size_t>(index)];
}

const PropInfo* TCustomPropInfoList::Find(std::string_view name) const {
  for (const PropInfo* p : FProps)
    if (sameText(p->name, name)) return p;
  return nullptr;
}

TPropertyList::TPropertyList(TObject& root) {
  std::vector<const TObject*> active;
  add(root, {}, active);
}

void TPropertyList::add(TObject& obj, const std::string& ownerPath,
                        std::vector<const TObject*>& active) {
  // The stack holds only the current chain of ancestors, so only a cycle is skipped; an object
  // reached by two separate paths is listed twice.
  active.push_back(&obj);
  const TCustomPropInfoList props(obj, allKindsButEvents());
  for (const PropInfo* p : props.Props())
    if (p->kind() != TypeKind::Class) FItems.push_back({p->kind(), p->name, ownerPath, &obj, p});
  for (const PropInfo* p : props.Props()) {
    if (p->kind() != TypeKind::Class || !p->getObj) continue;
    TObject* value = p->getObj(obj);
    if (!value || value->Is<TComponent>()) continue;
    if (std::find(active.begin(), active.end(), value) != active.end()) continue;
    // Example: root property "Outer" gives ownerPath "Outer", and its property "Inner" gives
    // "Outer.Inner".
    add(*value, ownerPath.empty() ? p->name : ownerPath + "." + p->name, active);
  }
  active.pop_back();
}

const TProperty& TPropertyList::Items(int index) const {
  if (index < 0 || index >= Count()) throwListIndexError(index);
  return FItems[static_cast<std::size_t>(index)];
}

const TProperty* TPropertyList::Find(std::string_view path) const {
  // Returns the first case-insensitive match in list order.
  for (const TProperty& p : FItems)
    if (sameText(p.Path(), path)) return &p;
  return nullptr;
}

}  // namespace zor
