#include "persist/persistent.h"

#include <algorithm>

#include "persist/string_list.h"

namespace zor {

TSignature makeSignature(const char (&letters)[4]) {
  const auto b = [&](int i) { return static_cast<std::uint8_t>(letters[i]); };
  return {b(0), b(1), b(2), 'U', 0xAA, b(2), b(1), b(0)};
}

// ---- TMoxPersistent -------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TMoxPersistent, TPersistent) {}

void TMoxPersistent::Assign(const TPersistent&) {}

std::unique_ptr<TMoxPersistent> TMoxPersistent::CreateItem(const std::string&,
                                                           const ClassInfo& itemClass) {
  return createAs<TMoxPersistent>(itemClass);
}

void TMoxPersistent::ReaderError(const std::string&, bool& handled) { handled = true; }

TSignature TMoxPersistent::GetSignature() const { return {}; }
std::string TMoxPersistent::GetVersion() const { return {}; }
std::string TMoxPersistent::GetSectionTitle() const { return {}; }

std::string TMoxPersistent::GetDefaultSection() const {
  const std::string& name = ClassName();
  if (!name.empty() && (name[0] == 'T' || name[0] == 't')) return name.substr(1);
  return name;
}

void TMoxPersistent::Clear() {}
void TMoxPersistent::AfterLoad() {}

// ---- TMoxPersistList ------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TMoxPersistList, TMoxPersistent) {}

TMoxPersistList::TMoxPersistList(bool ownsObjects) : FOwnsObjects(ownsObjects) {}

TMoxPersistList::~TMoxPersistList() {
  // Items of a list are freed here without calling back into Notify: an override of the
  // hook belongs to a derived object that no longer exists.
  std::vector<TMoxPersistent*> items;
  items.swap(FItems);
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  for (TMoxPersistent* item : items) {
    auto it = std::find_if(FAdopted.begin(), FAdopted.end(),
                           [item](const auto& p) { return p.get() == item; });
    if (it != FAdopted.end()) continue;  // freed with FAdopted below
    if (FOwnsObjects) std::unique_ptr<TMoxPersistent> owned(item);
  }
}

void TMoxPersistList::Notify(TMoxPersistent*, TListNotification) {}

void TMoxPersistList::checkItem(const TMoxPersistent* item) const {
  if (!item) throw EItemIsNil();
  if (item == this) throw ECantAddSelf();
}

void TMoxPersistList::insertItem(int index, TMoxPersistent* item) {
  FItems.insert(FItems.begin() + index, item);
  Notify(item, TListNotification::lnAdded);
}

int TMoxPersistList::Add(TMoxPersistent* item) {
  checkItem(item);
  insertItem(Count(), item);
  return Count() - 1;
}

int TMoxPersistList::Add(std::unique_ptr<TMoxPersistent> item) {
  checkItem(item.get());
  TMoxPersistent* raw = item.get();
  if (FOwnsObjects) {
    FItems.push_back(item.release());
  } else {
    FAdopted.push_back(std::move(item));
    FItems.push_back(raw);
  }
  Notify(raw, TListNotification::lnAdded);
  return Count() - 1;
}

void TMoxPersistList::Insert(int index, TMoxPersistent* item) {
  checkItem(item);
  if (index < 0 || index > Count()) throwListIndexError(index);
  insertItem(index, item);
}

int TMoxPersistList::IndexOf(const TMoxPersistent* item) const {
  const auto it = std::find(FItems.begin(), FItems.end(), item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TMoxPersistList::IndexOfClassName(const std::string& name) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<size_t>(i)]->ClassName() == name) return i;
  return -1;
}

int TMoxPersistList::IndexOfClass(const ClassInfo& ci) const {
  for (int i = 0; i < Count(); ++i)
    if (&FItems[static_cast<size_t>(i)]->classInfo() == &ci) return i;
  return -1;
}

TMoxPersistent* TMoxPersistList::Items(int index) const {
  if (index < 0 || index >= Count()) throwListIndexError(index);
  return FItems[static_cast<size_t>(index)];
}

void TMoxPersistList::disposeItem(TMoxPersistent* item) {
  if (IndexOf(item) >= 0) return;  // listed again: it stays alive
  auto it = std::find_if(FAdopted.begin(), FAdopted.end(),
                         [item](const auto& p) { return p.get() == item; });
  if (it != FAdopted.end()) FAdopted.erase(it);
  else if (FOwnsObjects) std::unique_ptr<TMoxPersistent> owned(item);
}

void TMoxPersistList::Delete(int index) {
  TMoxPersistent* item = Items(index);
  FItems.erase(FItems.begin() + index);
  // Observers hear of the item while it still exists; it is freed afterwards.
  Notify(item, TListNotification::lnDeleted);
  disposeItem(item);
}

TMoxPersistent* TMoxPersistList::Extract(int index) {
  TMoxPersistent* item = Items(index);
  FItems.erase(FItems.begin() + index);
  if (IndexOf(item) < 0) {
    auto it = std::find_if(FAdopted.begin(), FAdopted.end(),
                           [item](const auto& p) { return p.get() == item; });
    if (it != FAdopted.end()) {
      (void)it->release();
      FAdopted.erase(it);
    }
  }
  Notify(item, TListNotification::lnExtracted);
  return item;
}

void TMoxPersistList::Move(int from, int to) {
  TMoxPersistent* item = Items(from);
  if (to < 0 || to >= Count()) throwListIndexError(to);
  FItems.erase(FItems.begin() + from);
  FItems.insert(FItems.begin() + to, item);
}

void TMoxPersistList::Sort(
    const std::function<int(const TMoxPersistent*, const TMoxPersistent*)>& compare) {
  std::stable_sort(FItems.begin(), FItems.end(),
                   [&](const TMoxPersistent* a, const TMoxPersistent* b) { return compare(a, b) < 0; });
}

void TMoxPersistList::clearItems(bool freeAll) {
  std::vector<TMoxPersistent*> items;
  items.swap(FItems);
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  for (TMoxPersistent* item : items) {
    auto it = std::find_if(FAdopted.begin(), FAdopted.end(),
                           [item](const auto& p) { return p.get() == item; });
    if (it != FAdopted.end()) FAdopted.erase(it);
    else if (freeAll || FOwnsObjects) std::unique_ptr<TMoxPersistent> owned(item);
  }
  Notify(nullptr, TListNotification::lnDeleted);
}

void TMoxPersistList::FreeAll() { clearItems(true); }

void TMoxPersistList::Clear() { clearItems(false); }

// ---- TMOXObjectList -------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TMOXObjectList, TMoxPersistList) {}

void TMOXObjectList::LoadFromDataFile(const std::string&) {}

TMoxPersistent* TMOXObjectList::AddNew() {
  const ClassInfo* ci = ItemClass();
  if (!ci) return nullptr;
  auto item = createAs<TMoxPersistent>(*ci);
  TMoxPersistent* raw = item.get();
  Add(std::move(item));
  return raw;
}

// ---- TMOXPersistComponent -------------------------------------------------------------------

ZOR_DEFINE_CLASS(TMOXPersistComponent, TComponent) {}

void TMOXPersistComponent::ReaderError(const std::string&, bool& handled) { handled = false; }

TSignature TMOXPersistComponent::GetSignature() const { return {}; }

}  // namespace zor
