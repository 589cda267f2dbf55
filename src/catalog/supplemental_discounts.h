// Supplemental discount files "sup_1" and "sup_2": plain text tables (".dat") or enciphered
// object streams (".sds") holding the same lines.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "persist/string_list.h"
#include "refdata/reference_list.h"

namespace zor {

/// The fixed key of the enciphered supplemental files (the leading space belongs to it).
inline constexpr const char* kSupplementalDiscountKey = " q0w9e8r7t6y5u4i3o2p1a0s9d8f7g6h5";

/// How the supplemental discount files are stored.
ZOR_ENUM(TDiscountFileType, dftText, dftBinary)

/// A group name and its data text (kept for streams).
class TSupplementalDiscount : public TMoxPersistent {
  ZOR_CLASS(TSupplementalDiscount)
  std::string Group;
  std::string Data;
};

/// The lines of one supplemental file; line 0 of an enciphered file names the groups.
class TSupplementalDiscounts : public TMoxPersistent {
  ZOR_CLASS(TSupplementalDiscounts)
  TSupplementalDiscounts() : BinaryText(std::make_unique<TStringList>()) {}
  std::unique_ptr<TStringList> BinaryText;
  std::string FileName;
  TStringList GroupNames;

  /// Reads the bytes of a file of the given type: Windows-1252 text lines, or an enciphered
  /// record whose first line names the groups. Fails with an EMoxException (naming FileName
  /// when the enciphered record is damaged).
  void LoadFromBytes(std::span<const std::uint8_t> bytes, TDiscountFileType type);
};

/// The list of loaded supplemental files (owning).
class TSupplementalDiscountList : public TMOXObjectList {
  ZOR_CLASS(TSupplementalDiscountList)
  TSupplementalDiscountList() : TMOXObjectList(true) {}
  const ClassInfo* ItemClass() const override { return &TSupplementalDiscounts::staticClassInfo(); }
  TSupplementalDiscounts* File(int index) const { return ItemAs<TSupplementalDiscounts>(index); }
};

/// The supplemental discount component: loads "sup_1" and "sup_2" of its FileType.
class TSupplementalDiscountData : public TVelmarDataListComponent {
  ZOR_CLASS(TSupplementalDiscountData)
  explicit TSupplementalDiscountData(TComponent* owner = nullptr);

  TDiscountFileType FileType = dftText;
  bool Error() const { return FError; }
  TSupplementalDiscountList& Files() const { return *static_cast<TSupplementalDiscountList*>(GetList()); }

  /// Reads sup_1 and sup_2 from GetPath; a missing file is a load warning ("File X Not Found
  /// in <folder>: ..."), an unreadable one a load error ("<message> in X"); either sets Error
  /// and the next file is read.
  void LoadData() override;

private:
  bool FError = false;
};

/// Writes lines as an enciphered supplemental file (signature-less, with the fixed key).
void SaveSupplementalDiscounts(const TStringList& lines, const std::string& fileName);

}  // namespace zor
