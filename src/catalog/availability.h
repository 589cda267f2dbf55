// Availability codes: per part number, whether a part is still available and which groups of
// parts replace it ("Avl_Code.dat" under the common data root). A quote that holds such parts is
// offered the replacement options, one code after another; the user keeps the original or takes
// one option per code (quote/quote_availability.h changes the quote accordingly). Everything here
// is a plain model: the availability wizard form only shows it and forwards clicks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/lom_tree.h"
#include "persist/field_list.h"
#include "refdata/reference_list.h"

namespace zor {

class TAvailabilityCode;
class TLOMNodeData;
class TObsoleteParts;
class TObsoletePartList;

/// A part of an availability option: a catalog entry copy the user can tick on or off.
class TLOMAvailEntry : public TLOMEntry {
  ZOR_CLASS(TLOMAvailEntry)
  bool Checked = true;
  /// Copies the catalog fields and, from another availability entry, Checked.
  void Assign(const TPersistent& source) override;
};

/// The parts of one option (owning).
class TLOMEntries : public TLOMDataList {
  ZOR_CLASS(TLOMEntries)
  TLOMEntries() : TLOMDataList(true) {}
  const ClassInfo* ItemClass() const override { return &TLOMAvailEntry::staticClassInfo(); }
  TLOMAvailEntry* Item(int index) const { return ItemAs<TLOMAvailEntry>(index); }
};

/// One option of a code: the original part(s), or one group of replacement parts.
class TGroup {
public:
  TGroup() = default;
  virtual ~TGroup() = default;
  TGroup(const TGroup&) = delete;
  TGroup& operator=(const TGroup&) = delete;

  /// A deep copy (entries, selection, checks).
  virtual std::unique_ptr<TGroup> Clone() const;
  /// Whether choosing this option keeps the original part(s).
  virtual bool IsNone() const { return false; }
  /// The option's own text in place of its entries (none groups only).
  virtual std::string Text() const { return {}; }

  /// Sum of the entries' net prices.
  double Total() const;
  /// The currency symbol followed by the money text of Total.
  std::string TotalText() const;

  int Number = 0;  // 1-based position in its list
  bool Selected = false;
  TLOMEntries Entries;

protected:
  void copyTo(TGroup& g) const;
};

/// The option that keeps the original part(s).
class TNoneGroup : public TGroup {
public:
  std::unique_ptr<TGroup> Clone() const override;
  bool IsNone() const override { return true; }
  std::string Text() const override { return "Do Nothing"; }
};

/// The only option of a deleted part that names no replacement.
class TDeletedGroup : public TNoneGroup {
public:
  std::unique_ptr<TGroup> Clone() const override;
  std::string Text() const override { return "Part has deleted with no replacement specified"; }
};

/// The options of one side of a code (owning).
class TGroupList {
public:
  explicit TGroupList(TAvailabilityCode* code = nullptr) : Code(code) {}
  TGroupList(const TGroupList&) = delete;
  TGroupList& operator=(const TGroupList&) = delete;

  int Count() const { return static_cast<int>(FGroups.size()); }
  TGroup& Group(int index) const { return *FGroups.at(static_cast<std::size_t>(index)); }
  void Clear();
  /// A new empty group, appended and numbered.
  TGroup& NewGroup();
  void Insert(int index, std::unique_ptr<TGroup> group);
  /// Numbers the groups 1, 2, 3, ... in list order.
  void Renumber();
  /// Replaces this list's groups with deep copies of other's (Code stays).
  void Assign(const TGroupList& other);

  void ClearSelection();
  /// Selects group index (when not yet selected): every other group is deselected, Changed set.
  void Select(int index);
  /// The selected group, or -1.
  int SelectedIndex() const;
  /// Whether the selected group keeps the original.
  bool HasSelectedNone() const;
  /// Exactly one group holding exactly one entry.
  bool SingleEntry() const;
  /// Toggles Checked of one entry of the selected group; entries of other groups stay as they are.
  void ToggleEntry(int group, int entry);

  TAvailabilityCode* Code;
  bool Changed = false;  // a selection was made in this list

private:
  std::vector<std::unique_ptr<TGroup>> FGroups;
};

/// Which side of a code a view shows.
ZOR_ENUM(TListType, ltOriginal, ltReplacement)

/// Splits an expression into words and the separators space, "(" and ")"; blank tokens are
/// not emitted.
class TStringParser {
public:
  enum TTokenKind { tkStart = 0, tkSeparator = 2, tkWord = 3, tkEnd = 4 };
  virtual ~TStringParser() = default;
  void SetText(std::string_view text) { FText = text; }
  void Parse();
  std::function<void(const std::string& text, TTokenKind kind)> OnToken;

protected:
  virtual void Token(const std::string& text, TTokenKind kind);

private:
  std::string FText;
};

/// Builds option groups from an expression: "(" opens a group, every part number up to the
/// next "(" joins it; ")", "OR" and "AND" only separate. (A AND B) OR (C) gives {A, B} and {C}.
class TExpressionParser : public TStringParser {
public:
  /// The list that receives the groups; a list other than the current target is cleared.
  void SetTarget(TGroupList* target);
  /// Parses text into the target, starting without a current group.
  void ParseInto(std::string_view text);

protected:
  void Token(const std::string& text, TTokenKind kind) override;

private:
  TGroupList* FTarget = nullptr;
  TGroup* FCurrent = nullptr;
};

/// One availability record: the original part expression, its code, the replacement expression
/// and notes, with the option groups parsed from them.
class TAvailabilityCode : public TMoxPersistent {
  ZOR_CLASS(TAvailabilityCode)
  TAvailabilityCode();
  /// Copies the texts, both group lists and the flags.
  void Assign(const TPersistent& source) override;
  void Clear() override;

  const std::string& PartNum() const { return FPartNum; }
  void SetPartNum(const std::string& v) {
    if (v != FPartNum) FPartNum = v;
  }
  const std::string& Sub_Numbers() const { return FSub_Numbers; }
  void SetSub_Numbers(const std::string& v) {
    if (v != FSub_Numbers) FSub_Numbers = v;
  }
  std::string Avail_Code;
  std::string Ext_Notes;
  std::string Int_Notes;

  TGroupList OriginalGroups;
  TGroupList ReplacementGroups;
  TListType ListType = ltOriginal;
  bool OriginalFound = false;
  bool ReplacementFound = false;

  /// Fills OriginalGroups from PartNum; PartNum then becomes the first original part number
  /// (empty when the expression names none).
  void ParseOriginal(TExpressionParser& parser);
  /// Finds a part by part number (case-insensitive, first match), or nullptr.
  using TPartFinder = std::function<const TBasePartEntry*(const std::string& partNo)>;
  /// Every original part must be an obsolete part; each takes that part's data.
  void CheckOriginal(const TObsoletePartList& obsolete);
  void CheckOriginal(const TPartFinder& obsolete);
  void ParseReplacement(TExpressionParser& parser);
  /// Every replacement part must be in the catalog; each takes the catalog entry's data.
  void CheckReplacement(const TLOMPartList& catalog);
  void CheckReplacement(const TPartFinder& catalog);
  /// The first original part's description: Ext_Notes when given, else that of a single
  /// replacement for a single part that is not among the obsolete parts.
  void Describe();
  /// Puts the option that keeps the original in front ("Do Nothing", or for a deleted part
  /// without replacement "Part has deleted ...") and renumbers the replacement options.
  void AddNoneGroup();
  /// Total of the first original group (0 without one).
  double OriginalTotal() const;

private:
  std::string FPartNum;
  std::string FSub_Numbers;
};

/// The availability table's records (owning).
class TAvailabilityCodeList : public TMOXFileDataList {
  ZOR_CLASS(TAvailabilityCodeList)
  TAvailabilityCodeList() : TMOXFileDataList(true) {}
  const ClassInfo* ItemClass() const override { return &TAvailabilityCode::staticClassInfo(); }
  TAvailabilityCode* Code(int index) const { return ItemAs<TAvailabilityCode>(index); }
  /// First code whose PartNum equals partNum case-insensitively, or -1.
  int IndexOfPartNum(std::string_view partNum) const;
  /// Appends a copy of code.
  TAvailabilityCode* AddCopy(const TAvailabilityCode& code);
  /// Orders by PartNum, case-insensitively (equal ones keep their order).
  void SortByPartNum();
  /// Replaces the list with copies of other's codes.
  void Assign(const TPersistent& source) override;
};

/// The availability table component ("Avl_Code.dat", common data root). Loading also prepares
/// the table: codes sorted by part number, their groups parsed and checked against the obsolete
/// parts and the catalog (both must be set and loaded first).
class TAvailabilityCodes : public TVelmarDataListComponent {
  ZOR_CLASS(TAvailabilityCodes)
  explicit TAvailabilityCodes(TComponent* owner = nullptr);
  ~TAvailabilityCodes() override;
  TAvailabilityCodeList& List() const { return static_cast<TAvailabilityCodeList&>(*GetList()); }

  TObsoleteParts* ObsoleteParts() const { return FObsoleteParts; }
  void SetObsoleteParts(TObsoleteParts* v);
  TLOMNodeData* LOMData() const { return FLOMData; }
  void SetLOMData(TLOMNodeData* v);

  void LoadData() override;
  /// Sorts and, with ObsoleteParts and LOMData set, parses and checks every code. A code whose
  /// part expression names no part is dropped and reported through the load error.
  void Prepare();
  void Notification(TComponent* component, TOperation operation) override;

private:
  TObsoleteParts* FObsoleteParts = nullptr;
  TLOMNodeData* FLOMData = nullptr;
};

/// One side of the availability wizard: copies of the codes, one of which is shown.
class TGroupsView {
public:
  TGroupsView(TListType listType, bool addNoneGroup, bool showSavings);
  /// Copies codes; with AddNoneGroup every copy gets its none option.
  void SetCodes(const TAvailabilityCodeList& codes);
  void SetActiveCode(int index);
  int ActiveCode() const { return FActive; }
  const TAvailabilityCodeList& Codes() const { return FCodes; }
  TAvailabilityCode* Active() const { return FActive >= 0 ? FCodes.Code(FActive) : nullptr; }
  /// The groups of the active code on this view's side (nullptr without an active code).
  TGroupList* Groups() const;
  /// "Option N", or with savings shown and an option cheaper than the original
  /// "Option N - Represents savings of  $D per unit".
  std::string GroupCaption(int group) const;

  const TListType ListType;
  const bool AddNoneGroup;
  const bool ShowSavings;

private:
  TAvailabilityCodeList FCodes;
  int FActive = -1;
};

/// The availability wizard as a model: an introduction, then one page per code with the
/// original part(s) and the replacement options; the user picks one option per code.
class TAvailabilityWizard {
public:
  explicit TAvailabilityWizard(const TAvailabilityCodeList& codes);

  static const char* Caption() { return "Availability Code Wizard"; }
  static std::string IntroText();

  int Count() const { return Replacements.Codes().Count(); }
  /// The code shown, -1 on the introduction page.
  int Position() const { return Replacements.ActiveCode(); }
  /// "Group N of M : <Ext_Notes>" of the code shown (its part number(s) when it has no notes).
  std::string Heading() const;
  bool CanNext() const;
  bool CanPrevious() const { return Position() > 0; }
  bool CanOK() const { return FOKEnabled; }
  void Next();
  void Previous();
  /// Selects an option of the code shown.
  void Select(int group);
  /// After OK: copies of both sides with the user's selections and checks.
  void Results(TAvailabilityCodeList& originals, TAvailabilityCodeList& replacements) const;

  TGroupsView Originals;
  TGroupsView Replacements;

private:
  void moveTo(int index);
  bool FOKEnabled = false;
};

/// Runs the wizard on codes; returns true for OK with the user's originals and replacements.
using TAvailabilityWizardRun = std::function<bool(
    const TAvailabilityCodeList& codes, TAvailabilityCodeList& originals,
    TAvailabilityCodeList& replacements)>;

/// Registers the availability and obsolete-part classes.
void registerAvailabilityClasses();

}  // namespace zor
