// The catalog tree: product groups, part lists with lookup by part number, and the container
// that holds every group and the master part list read from the catalog file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/lom_entry.h"

namespace zor {

class TLOMParts;
class TLOMNodeList;

/// A named product group of the catalog tree; owns its child groups, refers to its parts.
class TLOMBaseNode : public TBaseNode {
  ZOR_CLASS(TLOMBaseNode)
  TLOMBaseNode();
  ~TLOMBaseNode() override;

  /// The group this one belongs to; nullptr for a top-level group.
  TLOMBaseNode* Parent() const override { return FParent; }
  void SetParent(TLOMBaseNode* p) { FParent = p; }

  const std::string& Name() const { return FName; }
  void SetName(const std::string& v) { FName = v; }
  TLOMNodeList& Children() const { return *FChildren; }
  TLOMParts& Parts() const { return *FParts; }
  bool UniformChildren() const { return FUniformChildren; }
  bool UniformParts() const { return FUniformParts; }

  double SavedDiscount() const override { return FSavedDiscount; }
  void SetSavedDiscount(double v) override { FSavedDiscount = v; }
  /// Sets this group's discount, then every part's and, recursively, every child group's.
  void SetDiscount(double x) override;
  /// Dotted path from the top-level group ("Antennas.Feeds"); the root's name is not part of it.
  std::string GetItemPath() const override;
  bool ChildrenMatchDiscount() const override;
  bool HasDiscount(double x) const override;
  bool ChildrenHaveDiscount(double x) const override;
  bool PartsHaveDiscount(double x) const override;
  bool CheckUniform() override;
  void RestoreDiscount() override;
  /// Sets the explorer's display node of every part of this group.
  void SetTreeNode(TObject* node);

private:
  TLOMBaseNode* FParent = nullptr;
  double FSavedDiscount = 0;
  bool FUniformChildren = false;
  bool FUniformParts = false;
  std::unique_ptr<TLOMNodeList> FChildren;
  std::unique_ptr<TLOMParts> FParts;
  std::string FName;
};

/// Owning list of child groups.
class TLOMNodeList : public TMoxPersistList {
  ZOR_CLASS(TLOMNodeList)
  TLOMNodeList() : TMoxPersistList(true) {}
  TLOMBaseNode* Node(int index) const { return ItemAs<TLOMBaseNode>(index); }
};

/// A list of part entries with lookup by part number.
class TBasePartList : public TMOXObjectList {
  ZOR_CLASS(TBasePartList)
  explicit TBasePartList(bool ownsObjects = false) : TMOXObjectList(ownsObjects) {}
  /// First entry (list order) whose GetPartNo equals partNo case-insensitively, or -1.
  int IndexOfPartNo(std::string_view partNo) const;
  TBasePartEntry* PartEntry(int index) const { return ItemAs<TBasePartEntry>(index); }
  /// Drops the part-number index; needed only after renaming an entry that is listed already
  /// (adding, removing and clearing drop it themselves).
  void InvalidatePartIndex() const {
    FSlots.clear();
    FIndexedCount = -1;
  }
  void Notify(TMoxPersistent* item, TListNotification action) override;

private:
  /// The part-number index, built on the first lookup after a change: an open-addressed table
  /// (linear probing, a power of two at most three quarters full) of 32-bit slots, each the first
  /// list position + 1 of a number in the bits the table's mask covers (0: an empty slot) and
  /// the bits of the number's case-folded hash above them. A quote looks up dozens of parts in a
  /// catalog of up to a hundred thousand, so the build copies no text and allocates once.
  mutable std::vector<std::uint32_t> FSlots;
  mutable int FIndexedCount = -1;
  void buildPartIndex() const;
  /// The list position of partNo through the table, or -1; stale is set when a slot of the same
  /// hash names an entry renamed since the build.
  int findIndexed(std::string_view partNo, std::uint32_t hash, bool& stale) const;
};

/// A list of catalog entries (TLOMEntry).
class TLOMDataList : public TBasePartList {
  ZOR_CLASS(TLOMDataList)
  explicit TLOMDataList(bool ownsObjects = false) : TBasePartList(ownsObjects) {}
  const ClassInfo* ItemClass() const override { return &TLOMEntry::staticClassInfo(); }
  TLOMEntry* Entry(int index) const { return ItemAs<TLOMEntry>(index); }
  int AddEntry(TLOMEntry* entry) { return Add(entry); }
  /// A new TLOMEntry appended to the list.
  TLOMEntry* NewEntry();
  void ResetDiscounts();
};

/// The catalog's master list of every entry, in file order (owning).
class TLOMPartList : public TLOMDataList {
  ZOR_CLASS(TLOMPartList)
  TLOMPartList() : TLOMDataList(true) {}
};

/// A group's own parts (refers to entries of the master list).
class TLOMParts : public TLOMPartList {
  ZOR_CLASS(TLOMParts)
  TLOMParts() { SetOwnsObjects(false); }
};

class TLOMNodeData;

/// Flat list of every group in file order, plus the master part list and the root group.
class TLOMContainer : public TMOXObjectList {
  ZOR_CLASS(TLOMContainer)
  TLOMContainer();
  ~TLOMContainer() override;

  TLOMBaseNode* Node(int index) const { return ItemAs<TLOMBaseNode>(index); }
  TLOMPartList& PartList() const { return *FPartList; }
  TLOMBaseNode& Root() const { return *FRoot; }
  TLOMNodeData* Owner() const { return FOwner; }
  void SetOwner(TLOMNodeData* owner) { FOwner = owner; }

  /// First group (file order) whose Name equals text case-insensitively, or -1.
  int IndexOfName(std::string_view text) const;
  /// First group (file order) whose GetItemPath equals text case-insensitively, or -1.
  int IndexOfPath(std::string_view text) const;
  /// Every group's and every entry's ResetDiscount.
  void ResetDiscounts();
  /// The group whose part list holds part (the last such in file order), or nullptr: a scan of
  /// the groups' lists, so that entries need not carry their group.
  TLOMBaseNode* GroupOf(const TLOMEntry* part) const;

  /// Reports a damaged line and goes on ("<message> in File <file> at line <n>").
  std::function<void(const std::string& message)> OnLoadError;
  /// Reports a line read another way than it may have been meant (a group line hung under
  /// another parent, or skipped for want of one) and goes on.
  std::function<void(const std::string& message)> OnLoadWarning;
  /// Reads the catalog text file, appending groups and entries. Raises ENoLOMData for a file
  /// without any line, and a stream error naming the file when it cannot be opened or a read
  /// fails part-way (what was appended is then taken back); every other problem of a line is
  /// reported through OnLoadError.
  void LoadCatalogFile(const std::string& fileName, const std::string& reportName = {});
  /// As LoadCatalogFile, over the bytes of in from its position (reportName names it).
  void LoadCatalogStream(TStream& in, const std::string& reportName);
  /// As LoadCatalogFile, over text already in memory (Windows-1252 bytes).
  void LoadCatalogText(std::string_view bytes, const std::string& reportName);

  /// Where the records of the entries read from the catalog file are kept.
  TPartArena& PartArena() { return *FPartArena; }
  /// Frees the arena while no entry is listed (a reload starts afresh); the loaders call it.
  void ReleasePartArenaIfUnused() {
    if (FPartList->Count() == 0) FPartArena->Clear();
  }

private:
  TLOMNodeData* FOwner = nullptr;
  // Before the part list, so that the entries go before the records they refer to.
  std::unique_ptr<TPartArena> FPartArena;
  std::unique_ptr<TLOMPartList> FPartList;
  std::unique_ptr<TLOMBaseNode> FRoot;
};

/// The container the catalog component uses (it never loads on its own).
class TLOMNoLoadContainer : public TLOMContainer {
  ZOR_CLASS(TLOMNoLoadContainer)
};

}  // namespace zor
