/*
 * Builds and checks the option groups of availability records, and drives the wizard model in
 * which a user picks one option per record. TExpressionParser turns a record's part expressions
 * into TGroup lists. TAvailabilityCodes::Prepare runs every loaded record through ParseOriginal,
 * CheckOriginal, ParseReplacement, CheckReplacement and Describe in that order, looking parts up
 * in hashed indexes of the obsolete parts and the catalog. Each TGroupsView holds its own deep
 * copies of the records. TAvailabilityWizard keeps an original view and a replacement view on the
 * same position, and selections are made on the replacement side.
 */
#include "catalog/availability.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "catalog/lom_node_data.h"
#include "catalog/money.h"
#include "catalog/obsolete_parts.h"

namespace zor {

// ---- entries and groups -----------------------------------------------------------------------

ZOR_DEFINE_CLASS(TLOMAvailEntry, TLOMEntry) {}

// The base copy takes the catalog fields from any source. Checked is copied only from another
// availability entry, so filling an entry from a catalog or obsolete part keeps its current
// Checked value.
void TLOMAvailEntry::Assign(const TPersistent& source) {
  TBaseLOMEntry::Assign(source);
  if (const auto* s = dynamic_cast<const TLOMAvailEntry*>(&source)) Checked = s->Checked;
}

ZOR_DEFINE_CLASS(TLOMEntries, TLOMDataList) {}

// Every entry's GetPrice is added whether or not it is Checked; a group without entries totals 0.
double TGroup::Total() const {
  double sum = 0;
  for (int i = 0; i < Entries.Count(); ++i) sum += Entries.Item(i)->GetPrice();
  return sum;
}

std::string TGroup::TotalText() const {
  return CurrencySymbol(TCurrenyNode::GetSharedCurrency()) + MoneyText(Total());
}

// Each entry is copied into a new TLOMAvailEntry, Checked included, so the copy shares no entries
// with this group. Entries are appended to what g already holds, and Clone always passes a fresh
// group.
void TGroup::copyTo(TGroup& g) const {
  g.Number = Number;
  g.Selected = Selected;
  for (int i = 0; i < Entries.Count(); ++i) {
    auto e = std::make_unique<TLOMAvailEntry>();
    e->Assign(*Entries.Item(i));
    g.Entries.Add(std::move(e));
  }
}

std::unique_ptr<TGroup> TGroup::Clone() const {
  auto g = std::make_unique<TGroup>();
  copyTo(*g);
  return g;
}

// Each Clone creates its own class, so IsNone and Text survive the deep copy in
// TGroupList::Assign.
std::unique_ptr<TGroup> TNoneGroup::Clone() const {
  auto g = std::make_unique<TNoneGroup>();
  copyTo(*g);
  return g;
}

std::unique_ptr<TGroup> TDeletedGroup::Clone() const {
  auto g = std::make_unique<TDeletedGroup>();
  copyTo(*g);
  return g;
}

// Clearing also resets Changed, so an emptied list reports that no selection was made.
void TGroupList::Clear() {
  FGroups.clear();
  Changed = false;
}

TGroup& TGroupList::NewGroup() {
  FGroups.push_back(std::make_unique<TGroup>());
  // Count() is read after push_back, so numbers are 1-based: the third group added gets 3.
  FGroups.back()->Number = Count();
  return *FGroups.back();
}

void TGroupList::Insert(int index, std::unique_ptr<TGroup> group) {
  // The index is not checked here. Renumber then restores the numbers 1..Count after the later
  // groups shift.
  FGroups.insert(FGroups.begin() + index, std::move(group));
  Renumber();
}

void TGroupList::Renumber() {
  for (int i = 0; i < Count(); ++i) Group(i).Number = i + 1;
}

void TGroupList::Assign(const TGroupList& other) {
  // The self-assignment guard matters: clearing first would destroy the groups about to be copied.
  // The Code back pointer is left as it is.
  if (&other == this) return;
  FGroups.clear();
  for (const auto& g : other.FGroups) FGroups.push_back(g->Clone());
  Changed = other.Changed;
}

void TGroupList::ClearSelection() {
  for (auto& g : FGroups) g->Selected = false;
}

void TGroupList::Select(int index) {
  TGroup& g = Group(index);
  // Selecting the group that is already selected changes nothing, not even Changed.
  if (g.Selected) return;
  ClearSelection();
  Changed = true;
  g.Selected = true;
}

int TGroupList::SelectedIndex() const {
  // Returns the first selected group; Select keeps at most one selected.
  for (int i = 0; i < Count(); ++i)
    if (Group(i).Selected) return i;
  return -1;
}

bool TGroupList::HasSelectedNone() const {
  const int i = SelectedIndex();
  return i >= 0 && Group(i).IsNone();
}

bool TGroupList::SingleEntry() const { return Count() == 1 && Group(0).Entries.Count() == 1; }

void TGroupList::ToggleEntry(int group, int entry) {
  TGroup& g = Group(group);
  // Clicks on entries of an unselected option are ignored.
  if (!g.Selected) return;
  TLOMAvailEntry* e = g.Entries.Item(entry);
  e->Checked = !e->Checked;
}

// ---- expressions ------------------------------------------------------------------------------

namespace {

// Every character code up to 32 (spaces, tabs and line breaks) is stripped from both ends; inner
// ones stay.
std::string trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

bool isSeparator(char c) { return c == ' ' || c == '(' || c == ')'; }

}  // namespace

void TStringParser::Token(const std::string& text, TTokenKind kind) {
  if (OnToken) OnToken(text, kind);
}

void TStringParser::Parse() {
  // Blank tokens are never emitted, so the start and end marks (always empty) are not either.
  const auto emit = [this](std::string_view text, TTokenKind kind) {
    const std::string t = trimmed(text);
    if (!t.empty()) Token(t, kind);
  };
  std::string word;
  // Each separator character ends the current word. The word is emitted before the separator. A
  // space trims to nothing, so only "(" and ")" ever reach Token as tkSeparator.
  for (char c : FText) {
    if (isSeparator(c)) {
      emit(word, tkWord);
      emit(std::string_view(&c, 1), tkSeparator);
      word.clear();
    } else {
      word += c;
    }
  }
  // Emits the word that follows the last separator.
  emit(word, tkWord);
}

void TExpressionParser::SetTarget(TGroupList* target) {
  // Only a new, non-null target is cleared. Resetting FCurrent makes the next part number open a
  // new group in the new target.
  if (target != FTarget && target) target->Clear();
  FTarget = target;
  FCurrent = nullptr;
}

void TExpressionParser::ParseInto(std::string_view text) {
  FCurrent = nullptr;
  SetText(text);
  Parse();
}

void TExpressionParser::Token(const std::string& text, TTokenKind kind) {
  TStringParser::Token(text, kind);
  if (!FTarget) return;
  static const std::array<const char*, 4> kOperators = {"(", ")", "OR", "AND"};
  // k stays 4 unless text matches one of the operators without regard to case. Only "(" (k 0) and
  // part numbers (k 4) act; k 1 to 3 are skipped.
  int k = 4;
  for (int i = 0; i < 4; ++i)
    if (sameText(text, kOperators[static_cast<std::size_t>(i)])) k = i;
  if (k == 0) {
    FCurrent = &FTarget->NewGroup();
  } else if (k == 4) {
    // A part number before any "(" opens a group. For "A OR B" this creates one group {A, B},
    // because OR does not open a group. "(A) (B)" gives two groups.
    if (!FCurrent) FCurrent = &FTarget->NewGroup();
    auto e = std::make_unique<TLOMAvailEntry>();
    e->SetPartNo(text);
    FCurrent->Entries.Add(std::move(e));
  }
}

// ---- TAvailabilityCode ------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TAvailabilityCode, TMoxPersistent) {
  // PartNum and Sub_Numbers go through their setters; the other properties are bound to the fields
  // directly.
  b.prop("PartNum", &TAvailabilityCode::PartNum, &TAvailabilityCode::SetPartNum);
  b.prop("Avail_Code", &TAvailabilityCode::Avail_Code);
  b.prop("Sub_Numbers", &TAvailabilityCode::Sub_Numbers, &TAvailabilityCode::SetSub_Numbers);
  b.prop("Ext_Notes", &TAvailabilityCode::Ext_Notes);
  b.prop("Int_Notes", &TAvailabilityCode::Int_Notes);
}

// Both group lists point back at this record through Code.
TAvailabilityCode::TAvailabilityCode() : OriginalGroups(this), ReplacementGroups(this) {}

void TAvailabilityCode::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TAvailabilityCode*>(&source);
  // Sources that are not availability records go to the base class. Self-assignment stops before
  // the group lists would be cleared.
  if (!s) return TMoxPersistent::Assign(source);
  if (s == this) return;
  FPartNum = s->FPartNum;
  FSub_Numbers = s->FSub_Numbers;
  Avail_Code = s->Avail_Code;
  Ext_Notes = s->Ext_Notes;
  Int_Notes = s->Int_Notes;
  OriginalGroups.Assign(s->OriginalGroups);
  ReplacementGroups.Assign(s->ReplacementGroups);
  ListType = s->ListType;
  OriginalFound = s->OriginalFound;
  ReplacementFound = s->ReplacementFound;
}

// ListType is not reset.
void TAvailabilityCode::Clear() {
  FPartNum.clear();
  FSub_Numbers.clear();
  Avail_Code.clear();
  Ext_Notes.clear();
  Int_Notes.clear();
  OriginalGroups.Clear();
  ReplacementGroups.Clear();
  OriginalFound = ReplacementFound = false;
}

void TAvailabilityCode::ParseOriginal(TExpressionParser& parser) {
  OriginalGroups.Clear();
  // The target is detached after parsing, so later use of the same parser cannot add groups to
  // this record.
  parser.SetTarget(&OriginalGroups);
  parser.ParseInto(FPartNum);
  parser.SetTarget(nullptr);
  const bool any = OriginalGroups.Count() > 0 && OriginalGroups.Group(0).Entries.Count() > 0;
  // For "(A AND B) OR (C)" PartNum becomes "A". It becomes empty when there is no group or the
  // first group is empty, for example "() (A)".
  FPartNum = any ? OriginalGroups.Group(0).Entries.Item(0)->PartNo() : std::string();
}

void TAvailabilityCode::CheckOriginal(const TObsoletePartList& obsolete) {
  // Adapts the list to a TPartFinder using the list's own IndexOfPartNo.
  CheckOriginal([&obsolete](const std::string& partNo) -> const TBasePartEntry* {
    const int i = obsolete.IndexOfPartNo(partNo);
    return i < 0 ? nullptr : obsolete.Part(i);
  });
}

void TAvailabilityCode::CheckOriginal(const TPartFinder& obsolete) {
  for (int g = 0; g < OriginalGroups.Count(); ++g) {
    TLOMEntries& entries = OriginalGroups.Group(g).Entries;
    for (int i = 0; i < entries.Count(); ++i) {
      TLOMAvailEntry* e = entries.Item(i);
      const TBasePartEntry* part = obsolete(std::string(e->PartNo()));
      // Checking stops at the first part not found and leaves OriginalFound false. Entries checked
      // before it keep the data already copied. With no groups at all, OriginalFound ends true.
      if (!part) {
        OriginalFound = false;
        return;
      }
      e->Assign(*part);
    }
  }
  OriginalFound = true;
}

void TAvailabilityCode::ParseReplacement(TExpressionParser& parser) {
  // Unlike ParseOriginal, this leaves Sub_Numbers unchanged.
  ReplacementGroups.Clear();
  parser.SetTarget(&ReplacementGroups);
  parser.ParseInto(FSub_Numbers);
  parser.SetTarget(nullptr);
}

void TAvailabilityCode::CheckReplacement(const TLOMPartList& catalog) {
  CheckReplacement([&catalog](const std::string& partNo) -> const TBasePartEntry* {
    const int i = catalog.IndexOfPartNo(partNo);
    return i < 0 ? nullptr : catalog.Entry(i);
  });
}

void TAvailabilityCode::CheckReplacement(const TPartFinder& catalog) {
  // The flag is reset first, so an early return leaves it false. It ends true only when there is
  // at least one group and every part was found; groups without entries pass.
  ReplacementFound = false;
  for (int g = 0; g < ReplacementGroups.Count(); ++g) {
    TLOMEntries& entries = ReplacementGroups.Group(g).Entries;
    for (int i = 0; i < entries.Count(); ++i) {
      TLOMAvailEntry* e = entries.Item(i);
      const TBasePartEntry* part = catalog(std::string(e->PartNo()));
      if (!part) return;
      e->Assign(*part);
    }
  }
  ReplacementFound = ReplacementGroups.Count() > 0;
}

void TAvailabilityCode::Describe() {
  // Needs a first original entry. Ext_Notes always wins. Otherwise the first replacement entry's
  // description is used, but only when the originals were not all matched, every replacement was
  // found, and the original is exactly one part.
  if (OriginalGroups.Count() == 0 || OriginalGroups.Group(0).Entries.Count() == 0) return;
  TLOMAvailEntry* first = OriginalGroups.Group(0).Entries.Item(0);
  if (!Ext_Notes.empty()) {
    first->SetDesc(Ext_Notes);
  } else if (!OriginalFound && ReplacementFound && OriginalGroups.SingleEntry() &&
             ReplacementGroups.Count() > 0 && ReplacementGroups.Group(0).Entries.Count() > 0) {
    first->SetDesc(ReplacementGroups.Group(0).Entries.Item(0)->Desc());
  }
}

void TAvailabilityCode::AddNoneGroup() {
  // With no replacement groups, a deleted group is added only when Avail_Code starts with D or d;
  // any other code stays without options. An existing none group in front is kept, so repeated
  // calls add it only once. Renumbering runs in every case.
  if (ReplacementGroups.Count() == 0) {
    if (!Avail_Code.empty() && (Avail_Code[0] == 'D' || Avail_Code[0] == 'd'))
      ReplacementGroups.Insert(0, std::make_unique<TDeletedGroup>());
  } else if (!ReplacementGroups.Group(0).IsNone()) {
    ReplacementGroups.Insert(0, std::make_unique<TNoneGroup>());
  }
  ReplacementGroups.Renumber();
}

double TAvailabilityCode::OriginalTotal() const {
  // Savings captions compare each option with this total.
  return OriginalGroups.Count() > 0 ? OriginalGroups.Group(0).Total() : 0;
}

// ---- TAvailabilityCodeList --------------------------------------------------------------------

ZOR_DEFINE_CLASS(TAvailabilityCodeList, TMOXFileDataList) {}

int TAvailabilityCodeList::IndexOfPartNum(std::string_view partNum) const {
  // A linear scan that compares case-insensitively; the first match wins.
  for (int i = 0; i < Count(); ++i)
    if (sameText(Code(i)->PartNum(), partNum)) return i;
  return -1;
}

TAvailabilityCode* TAvailabilityCodeList::AddCopy(const TAvailabilityCode& code) {
  auto c = std::make_unique<TAvailabilityCode>();
  c->Assign(code);
  // The pointer is taken before the move; the list owns the copy afterwards.
  TAvailabilityCode* raw = c.get();
  Add(std::move(c));
  return raw;
}

void TAvailabilityCodeList::SortByPartNum() {
  Sort([](const TMoxPersistent* a, const TMoxPersistent* b) {
    return compareText(static_cast<const TAvailabilityCode*>(a)->PartNum(),
                       static_cast<const TAvailabilityCode*>(b)->PartNum());
  });
}

void TAvailabilityCodeList::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TAvailabilityCodeList*>(&source);
  if (!s) return TMOXFileDataList::Assign(source);
  // The guard stops before Clear would empty the source. Each code is then deep copied, with its
  // group lists, through AddCopy.
  if (s == this) return;
  Clear();
  for (int i = 0; i < s->Count(); ++i) AddCopy(*s->Code(i));
}

namespace {

/// Part numbers (upper case) of a part list to their first entry.
class PartIndex {
public:
  template <class List, class At>
  PartIndex(const List& list, At at) {
    FIndex.reserve(static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
      const TBasePartEntry* part = at(list, i);
      // emplace does not replace an existing key, so the first part with a given number stays.
      // Numbers are upper-cased both here and in find, which makes lookups case-insensitive.
      FIndex.emplace(upperCase(part->GetPartNo()), part);
    }
  }
  const TBasePartEntry* find(const std::string& partNo) const {
    const auto it = FIndex.find(upperCase(partNo));
    return it == FIndex.end() ? nullptr : it->second;
  }

private:
  std::unordered_map<std::string, const TBasePartEntry*> FIndex;
};

}  // namespace

// ---- TAvailabilityCodes -----------------------------------------------------------------------

ZOR_DEFINE_CLASS(TAvailabilityCodes, TVelmarDataListComponent) {}

TAvailabilityCodes::TAvailabilityCodes(TComponent* owner)
    : TVelmarDataListComponent(owner, std::make_unique<TAvailabilityCodeList>()) {
  // The file sits under the common files root; it is neither loaded automatically nor required.
  FFileName = "Avl_Code.dat";
  FDataPath = rpCommonFiles;
  FAutoLoad = false;
  FRequired = false;
}

TAvailabilityCodes::~TAvailabilityCodes() {
  // Both links are dropped through the setters, so neither component keeps a free notification
  // aimed at this one.
  SetObsoleteParts(nullptr);
  SetLOMData(nullptr);
}

void TAvailabilityCodes::SetObsoleteParts(TObsoleteParts* v) {
  if (v == FObsoleteParts) return;
  // Registering with the new component lets Notification clear the pointer when that component is
  // freed.
  if (FObsoleteParts) RemoveFreeNotification(FObsoleteParts);
  FObsoleteParts = v;
  if (v) FreeNotification(v);
}

void TAvailabilityCodes::SetLOMData(TLOMNodeData* v) {
  if (v == FLOMData) return;
  if (FLOMData) RemoveFreeNotification(FLOMData);
  FLOMData = v;
  if (v) FreeNotification(v);
}

void TAvailabilityCodes::Notification(TComponent* component, TOperation operation) {
  TVelmarDataListComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  // The component may be half destroyed: compare addresses only.
  if (static_cast<void*>(component) == static_cast<void*>(FObsoleteParts)) FObsoleteParts = nullptr;
  if (static_cast<void*>(component) == static_cast<void*>(FLOMData)) FLOMData = nullptr;
}

void TAvailabilityCodes::LoadData() {
  TVelmarDataListComponent::LoadData();
  // Every load is followed by Prepare.
  Prepare();
}

void TAvailabilityCodes::Prepare() {
  TAvailabilityCodeList& codes = List();
  codes.SortByPartNum();
  // Sorting happens even without both sources; parsing and checking are skipped, and the groups
  // stay as they were.
  if (!FObsoleteParts || !FLOMData) return;
  // Every code looks up a few part numbers in the catalog: index both tables once instead of
  // scanning the catalog for each (the first entry of a part number wins, as in a lookup).
  const PartIndex obsolete(FObsoleteParts->List(),
                           [](const TObsoletePartList& l, int i) { return l.Part(i); });
  const PartIndex catalog(FLOMData->PartList(), [](const TLOMPartList& l, int i) { return l.Entry(i); });
  // The finders capture the local indexes by reference and are valid only during this call.
  const TAvailabilityCode::TPartFinder findObsolete = [&](const std::string& p) { return obsolete.find(p); };
  const TAvailabilityCode::TPartFinder findCatalog = [&](const std::string& p) { return catalog.find(p); };
  TExpressionParser parser;
  // i advances only for a kept code, because Delete moves the next code into slot i.
  for (int i = 0; i < codes.Count();) {
    TAvailabilityCode* code = codes.Code(i);
    // The expression is saved because ParseOriginal replaces PartNum with its first part number.
    const std::string expression = code->PartNum();
    code->ParseOriginal(parser);
    if (code->PartNum().empty()) {
      // Nothing in the quote can hit such a code; keeping it would only show an empty page.
      DoLoadWarning("Availability code \"" + code->Avail_Code + "\" with part expression \"" +
                    expression + "\" names no part in " + FFileName + " and is skipped");
      codes.Delete(i);
      continue;
    }
    // The checks must come before Describe, which reads the found flags and the copied
    // descriptions.
    code->CheckOriginal(findObsolete);
    code->ParseReplacement(parser);
    code->CheckReplacement(findCatalog);
    code->Describe();
    ++i;
  }
}

// ---- the wizard model -------------------------------------------------------------------------

TGroupsView::TGroupsView(TListType listType, bool addNoneGroup, bool showSavings)
    : ListType(listType), AddNoneGroup(addNoneGroup), ShowSavings(showSavings) {}

void TGroupsView::SetCodes(const TAvailabilityCodeList& codes) {
  // The views work on copies: ListType and the none group are applied to the copies, not to codes.
  FCodes.Assign(codes);
  for (int i = 0; i < FCodes.Count(); ++i) {
    FCodes.Code(i)->ListType = ListType;
    if (AddNoneGroup) FCodes.Code(i)->AddNoneGroup();
  }
  // -1 is the introduction page.
  FActive = -1;
}

void TGroupsView::SetActiveCode(int index) {
  // -1 is allowed and returns to the introduction.
  if (index < -1 || index >= FCodes.Count()) throwListIndexError(index);
  FActive = index;
}

TGroupList* TGroupsView::Groups() const {
  TAvailabilityCode* c = Active();
  if (!c) return nullptr;
  // Returns a pointer into the active copy; it becomes invalid after the next SetCodes.
  return ListType == ltOriginal ? &c->OriginalGroups : &c->ReplacementGroups;
}

std::string TGroupsView::GroupCaption(int group) const {
  const TGroupList* groups = Groups();
  if (!groups) return {};
  // Group uses vector::at, so a bad index throws std::out_of_range.
  const TGroup& g = groups->Group(group);
  const std::string caption = "Option " + std::to_string(g.Number);
  if (!ShowSavings || g.IsNone()) return caption;
  const double original = Active()->OriginalTotal();
  const double total = g.Total();
  // With an original total of 120 and an option total of 95, the caption adds a saving of 25 in
  // the shared currency. An equal or dearer option gets the plain caption.
  if (total >= original) return caption;
  // The wizard does not know the quantities quoted, so the saving is said to be per unit.
  return caption + " - Represents savings of  " + MoneyTextWithCurrency(original - total) + " per unit";
}

TAvailabilityWizard::TAvailabilityWizard(const TAvailabilityCodeList& codes)
    : Originals(ltOriginal, false, false), Replacements(ltReplacement, true, true) {
  Originals.SetCodes(codes);
  Replacements.SetCodes(codes);
}

std::string TAvailabilityWizard::IntroText() {
  return "The quote contains parts which are either no longer available,\n"
         "or have new parts recommended to replace them.\n"
         "\n"
         "Please use this wizard to select the new replacement parts.\n"
         "\n"
         "Press the Next button to view the first part.";
}

std::string TAvailabilityWizard::Heading() const {
  const TAvailabilityCode* c = Replacements.Active();
  if (!c) return {};
  // A code without notes is named by its part number(s), so the colon is never left hanging.
  return "Group " + std::to_string(Position() + 1) + " of " + std::to_string(Count()) + " : " +
         (c->Ext_Notes.empty() ? c->PartNum() : c->Ext_Notes);
}

bool TAvailabilityWizard::CanNext() const {
  // False on the last code, and also on the introduction when there are no codes, because -1 >=
  // -1. With codes, the introduction may always advance. Any other page needs an option selected
  // first.
  if (Position() >= Count() - 1) return false;
  if (Position() < 0) return true;
  return Replacements.Groups()->SelectedIndex() >= 0;
}

void TAvailabilityWizard::moveTo(int index) {
  // Both views move together; Position reads the replacement view.
  Replacements.SetActiveCode(index);
  Originals.SetActiveCode(index);
}

void TAvailabilityWizard::Next() {
  if (CanNext()) moveTo(Position() + 1);
}

void TAvailabilityWizard::Previous() {
  if (CanPrevious()) moveTo(Position() - 1);
}

void TAvailabilityWizard::Select(int group) {
  TGroupList* groups = Replacements.Groups();
  // On the introduction there are no groups, so the click is ignored.
  if (!groups) return;
  groups->Select(group);
  // OK becomes possible once an option is picked on the last code, and it stays enabled after
  // moving back.
  if (Position() == Count() - 1) FOKEnabled = true;
}

void TAvailabilityWizard::Results(TAvailabilityCodeList& originals,
                                  TAvailabilityCodeList& replacements) const {
  // Both copies keep the groups with the user's selections and checks.
  originals.Assign(Originals.Codes());
  replacements.Assign(Replacements.Codes());
}

void registerAvailabilityClasses() {
  registerClasses<TObsoletePart, TObsoletePartList, TObsoleteParts, TLOMAvailEntry, TLOMEntries,
                  TAvailabilityCode, TAvailabilityCodeList, TAvailabilityCodes>();
}

}  // namespace zor
