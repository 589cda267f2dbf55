#include "catalog/lom_tree.h"

namespace zor {

// ---- TLOMBaseNode -----------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TLOMBaseNode, TBaseNode) {}

TLOMBaseNode::TLOMBaseNode()
    : FChildren(std::make_unique<TLOMNodeList>()), FParts(std::make_unique<TLOMParts>()) {}

TLOMBaseNode::~TLOMBaseNode() = default;

void TLOMBaseNode::SetDiscount(double x) {
  TBaseNode::SetDiscount(x);
  for (int i = 0; i < FParts->Count(); ++i) FParts->Entry(i)->SetDiscount(x);
  for (int i = 0; i < FChildren->Count(); ++i) FChildren->Node(i)->SetDiscount(x);
}

std::string TLOMBaseNode::GetItemPath() const {
  return FParent ? FParent->GetItemPath() + "." + FName : FName;
}

bool TLOMBaseNode::ChildrenMatchDiscount() const {
  for (int i = 0; i < FChildren->Count(); ++i)
    if (!FChildren->Node(i)->HasDiscount(FDiscount)) return false;
  return true;
}

bool TLOMBaseNode::HasDiscount(double x) const {
  return ChildrenHaveDiscount(x) && PartsHaveDiscount(x) && x == FDiscount;
}

bool TLOMBaseNode::ChildrenHaveDiscount(double x) const {
  for (int i = 0; i < FChildren->Count(); ++i)
    if (!FChildren->Node(i)->HasDiscount(x)) return false;
  return true;
}

bool TLOMBaseNode::PartsHaveDiscount(double x) const {
  for (int i = 0; i < FParts->Count(); ++i)
    if (!FParts->Entry(i)->HasDiscount(x)) return false;
  return true;
}

bool TLOMBaseNode::CheckUniform() {
  FUniformChildren = ChildrenHaveDiscount(FDiscount);
  FUniformParts = PartsHaveDiscount(FDiscount);
  return FUniformChildren && FUniformParts;
}

void TLOMBaseNode::RestoreDiscount() {
  TBaseNode::RestoreDiscount();
  for (int i = 0; i < FParts->Count(); ++i) FParts->Entry(i)->RestoreDiscount();
  for (int i = 0; i < FChildren->Count(); ++i) FChildren->Node(i)->RestoreDiscount();
}

void TLOMBaseNode::SetTreeNode(TObject* node) {
  for (int i = 0; i < FParts->Count(); ++i) FParts->Entry(i)->SetTreeNode(node);
}

// ---- lists ------------------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TLOMNodeList, TMoxPersistList) {}
ZOR_DEFINE_CLASS(TBasePartList, TMOXObjectList) {}
ZOR_DEFINE_CLASS(TLOMDataList, TBasePartList) {}
ZOR_DEFINE_CLASS(TLOMPartList, TLOMDataList) {}
ZOR_DEFINE_CLASS(TLOMParts, TLOMPartList) {}

void TBasePartList::Notify(TMoxPersistent* item, TListNotification action) {
  TMOXObjectList::Notify(item, action);
  InvalidatePartIndex();
}

namespace {

/// FNV-1a over the bytes with ASCII letters upper-cased, as sameText compares them.
std::uint32_t foldedHash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    h = (h ^ (c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c)) * 16777619u;
  }
  return h;
}

/// A slot of a table whose mask is mask: the list position + 1 in the mask's bits, the hash's
/// bits above them (the low bits of a hash are told by where its slot is, give or take the probing).
constexpr std::uint32_t slotOf(std::uint32_t hash, int index, std::uint32_t mask) {
  return (hash & ~mask) | static_cast<std::uint32_t>(index + 1);
}
constexpr bool sameHash(std::uint32_t slot, std::uint32_t hash, std::uint32_t mask) {
  return ((slot ^ hash) & ~mask) == 0;
}
constexpr int indexOf(std::uint32_t slot, std::uint32_t mask) { return static_cast<int>(slot & mask) - 1; }

}  // namespace

void TBasePartList::buildPartIndex() const {
  const auto n = static_cast<std::size_t>(Count());
  // At most three quarters full, so every position + 1 fits under the mask (a list holds at most
  // INT_MAX entries: the table has at most 2^32 slots).
  std::size_t size = 16;
  while (size * 3 < n * 4) size *= 2;
  FSlots.assign(size, 0);
  const auto mask = static_cast<std::uint32_t>(size - 1);
  for (int i = 0; i < Count(); ++i) {
    const std::string number = PartEntry(i)->GetPartNo();
    const std::uint32_t h = foldedHash(number);
    for (std::uint32_t s = h & mask;; s = (s + 1) & mask) {
      const std::uint32_t slot = FSlots[s];
      if (slot == 0) {
        FSlots[s] = slotOf(h, i, mask);
        break;
      }
      // A number listed twice: the first in list order is the one found.
      if (sameHash(slot, h, mask) && sameText(PartEntry(indexOf(slot, mask))->GetPartNo(), number)) break;
    }
  }
  FIndexedCount = Count();
}

int TBasePartList::findIndexed(std::string_view partNo, std::uint32_t hash, bool& stale) const {
  const auto mask = static_cast<std::uint32_t>(FSlots.size() - 1);
  for (std::uint32_t s = hash & mask;; s = (s + 1) & mask) {
    const std::uint32_t slot = FSlots[s];
    if (slot == 0) return -1;
    if (!sameHash(slot, hash, mask)) continue;
    const int i = indexOf(slot, mask);
    if (i >= Count()) {
      stale = true;
      continue;
    }
    const std::string number = PartEntry(i)->GetPartNo();
    if (sameText(number, partNo)) return i;
    // Another number whose hash shares the slot's bits, or an entry renamed since the build (its
    // number no longer has them): only the second calls for a rebuild.
    if (!sameHash(slot, foldedHash(number), mask)) stale = true;
  }
}

int TBasePartList::IndexOfPartNo(std::string_view partNo) const {
  if (FIndexedCount != Count()) buildPartIndex();
  const std::uint32_t hash = foldedHash(partNo);
  // A hit is checked against the entry, so an entry renamed since the index was built is found
  // again after one rebuild; the plain scan stays the last word.
  bool stale = false;
  int i = findIndexed(partNo, hash, stale);
  if (i >= 0 || !stale) return i;
  buildPartIndex();
  stale = false;
  i = findIndexed(partNo, hash, stale);
  if (i >= 0 || !stale) return i;
  for (int k = 0; k < Count(); ++k)
    if (sameText(PartEntry(k)->GetPartNo(), partNo)) return k;
  return -1;
}

TLOMEntry* TLOMDataList::NewEntry() {
  // Only a list that owns its items can hold an entry nobody else keeps.
  if (!OwnsObjects()) throw EMoxException("NewEntry needs a list that owns its items");
  auto entry = std::make_unique<TLOMEntry>();
  TLOMEntry* raw = entry.get();
  Add(std::move(entry));
  return raw;
}

void TLOMDataList::ResetDiscounts() {
  for (int i = 0; i < Count(); ++i) Entry(i)->ResetDiscount();
}

// ---- TLOMContainer ----------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TLOMContainer, TMOXObjectList) {}
ZOR_DEFINE_CLASS(TLOMNoLoadContainer, TLOMContainer) {}

TLOMContainer::TLOMContainer()
    : TMOXObjectList(false),
      FPartArena(std::make_unique<TPartArena>()),
      FPartList(std::make_unique<TLOMPartList>()),
      FRoot(std::make_unique<TLOMBaseNode>()) {}

TLOMContainer::~TLOMContainer() {
  // The flat list only refers to groups that the root's tree owns.
  Clear();
}

TLOMBaseNode* TLOMContainer::GroupOf(const TLOMEntry* part) const {
  if (!part) return nullptr;
  for (int g = Count() - 1; g >= 0; --g)
    if (Node(g)->Parts().IndexOf(part) >= 0) return Node(g);
  return nullptr;
}

int TLOMContainer::IndexOfName(std::string_view text) const {
  for (int i = 0; i < Count(); ++i)
    if (sameText(Node(i)->Name(), text)) return i;
  return -1;
}

int TLOMContainer::IndexOfPath(std::string_view text) const {
  for (int i = 0; i < Count(); ++i)
    if (sameText(Node(i)->GetItemPath(), text)) return i;
  return -1;
}

void TLOMContainer::ResetDiscounts() {
  for (int i = 0; i < Count(); ++i) Node(i)->ResetDiscount();
  FPartList->ResetDiscounts();
}

}  // namespace zor
