// The planner's standard options and spares: parts linked to catalog entries, with the user's
// choice of how each is added to the quote.
#pragma once

#include <string>

#include "persist/persistent.h"
#include "refdata/common_types.h"

namespace zor {

class TLOMEntry;

/// A standard option or spare: a catalog entry, its quote group and its option handling.
class TPart : public TMoxPersistent {
  ZOR_CLASS(TPart)
  TPart() = default;
  TPart(const TLOMEntry* entry, std::string partNumber, std::string group);

  /// The linked entry's part number; fails with "TPart.GetPartNumber" while unlinked.
  std::string GetPartNumber() const;
  /// Stores the text only and unlinks: a part read back from a file is relinked by number.
  void SetPartNumber(const std::string& value);
  /// The text stored or read, linked or not.
  const std::string& StoredPartNumber() const { return FPartNumber; }
  /// The published (and saved) part number: the linked entry's, else the number read from a
  /// planner file whose part the catalog no longer has, so that such a planner can still be
  /// saved without losing the part. A part with neither fails as GetPartNumber does.
  std::string PublishedPartNumber() const;
  const TLOMEntry* Entry() const { return FEntry; }
  void Link(const TLOMEntry* entry, const std::string& partNumber);

  const std::string& Group() const { return FGroup; }
  void SetGroup(const std::string& value) { FGroup = value; }
  TZor2OptionAdd OptionAdd() const { return FOptionAdd; }
  void SetOptionAdd(TZor2OptionAdd value) { FOptionAdd = value; }

  void Assign(const TPersistent& source) override;

private:
  std::string FPartNumber;
  const TLOMEntry* FEntry = nullptr;
  std::string FGroup;
  TZor2OptionAdd FOptionAdd = oaAddAsOption;
};

/// An owning list of TPart.
class TPartList : public TMoxPersistList {
  ZOR_CLASS(TPartList)
  TPartList() : TMoxPersistList(true) {}
  TPart* Parts(int index) const { return ItemAs<TPart>(index); }
};

}  // namespace zor
