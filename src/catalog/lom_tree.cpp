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

void TBasePartList::buildPartIndex() const {
  FPartIndex.clear();
  FPartIndex.reserve(static_cast<std::size_t>(Count()));
  for (int i = 0; i < Count(); ++i) FPartIndex.try_emplace(upperCase(PartEntry(i)->GetPartNo()), i);
  FIndexedCount = Count();
}

int TBasePartList::IndexOfPartNo(std::string_view partNo) const {
  if (FIndexedCount != Count()) buildPartIndex();
  // A hit is checked against the entry, so an entry renamed or moved since the index was
  // built is found again after one rebuild; the plain scan stays the last word.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto it = FPartIndex.find(upperCase(partNo));
    if (it == FPartIndex.end()) return -1;
    if (it->second < Count() && sameText(PartEntry(it->second)->GetPartNo(), partNo)) return it->second;
    buildPartIndex();
  }
  for (int i = 0; i < Count(); ++i)
    if (sameText(PartEntry(i)->GetPartNo(), partNo)) return i;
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
