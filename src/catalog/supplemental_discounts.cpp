/*
 * Loads the two supplemental discount files of a data folder into TSupplementalDiscounts objects,
 * and writes such a file. TSupplementalDiscountData::LoadData picks "sup_1" and "sup_2" with the
 * extension of FileType. It reports each file that is missing, too big or unreadable, and hands
 * the bytes of the rest to LoadFromBytes. LoadFromBytes keeps a text file as converted lines, and
 * decodes an enciphered one with the fixed key, taking group names from its first line.
 * SaveSupplementalDiscounts writes lines back in that enciphered form.
 */
#include "catalog/supplemental_discounts.h"

#include <filesystem>

#include "persist/codepage.h"
#include "persist/field_list.h"
#include "persist/text_scan.h"

namespace zor {

namespace {

// 64 << 20 is 67,108,864 bytes; a file above this is refused before its bytes are read into
// memory.
constexpr std::uintmax_t kMaxSupplementalBytes = std::uintmax_t{64} << 20;  // 64 MiB


}  // namespace

ZOR_DEFINE_CLASS(TSupplementalDiscount, TMoxPersistent) {
  b.prop("Group", &TSupplementalDiscount::Group);
  b.prop("Data", &TSupplementalDiscount::Data);
}

ZOR_DEFINE_CLASS(TSupplementalDiscounts, TMoxPersistent) {
  b.prop("BinaryText", &TSupplementalDiscounts::BinaryText);
}

void TSupplementalDiscounts::LoadFromBytes(std::span<const std::uint8_t> bytes,
                                           TDiscountFileType type) {
  // Text files stop here, so GroupNames stays empty for them; only the enciphered form fills it.
  if (type == dftText) {
    BinaryText->SetText(
        cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    return;
  }
  TMemoryStream in(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  try {
    LoadFromStream(in, kSupplementalDiscountKey);
  } catch (const EInvalidFileSignature&) {
    throw;
  } catch (const EStreamError& e) {
    // Damaged content names the file, as every stored-file load does.
    throw EReadError(FileName.empty() ? e.what() : FileName + ": " + e.what());
  } catch (const EReadError& e) {
    throw EReadError(FileName.empty() ? e.what() : FileName + ": " + e.what());
  }
  if (BinaryText->Count() > 1) {
    std::vector<std::string_view> cols;
    splitColumns(BinaryText->Strings(0), '|', cols);
    for (std::string_view c : cols) GroupNames.Add(std::string(c));
  }
}

ZOR_DEFINE_CLASS(TSupplementalDiscountList, TMOXObjectList) {}

ZOR_DEFINE_CLASS(TSupplementalDiscountData, TVelmarDataListComponent) {
  b.prop("FileType", &TSupplementalDiscountData::FileType).dflt(dftText);
}

TSupplementalDiscountData::TSupplementalDiscountData(TComponent* owner)
    : TVelmarDataListComponent(owner, std::make_unique<TSupplementalDiscountList>()) {}

void TSupplementalDiscountData::LoadData() {
  // Cleared on each call so that Error reports only this load.
  FError = false;
  const std::string folder = GetPath();
  // n takes the values 1 and 2, so with dftBinary the files are sup_1.sds and sup_2.sds.
  for (int n = 1; n <= 2; ++n) {
    const std::string name =
        "sup_" + std::to_string(n) + "." + (FileType == dftText ? "dat" : "sds");
    const std::string file = folder + name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      // The other file of the pair still applies; the user is told that this one is missing.
      DoLoadWarning("File " + name + " Not Found in " + folder +
                    ": the supplemental discounts of the other file are used alone");
      FError = true;
      continue;
    }
    auto sup = std::make_unique<TSupplementalDiscounts>();
    sup->FileName = file;
    try {
      // The size is checked before reading, so an oversized file is reported as a load error
      // without being read whole.
      if (std::filesystem::file_size(file, ec) > kMaxSupplementalBytes)
        throw EMoxException("file larger than 64 MiB");
      sup->LoadFromBytes(readFileBytes(file), FileType);
      // The list takes the object only after a load that threw nothing, and a failed one is
      // destroyed at the end of the pass; FDataFolder is set only when at least one file loaded.
      Files().Add(std::unique_ptr<TMoxPersistent>(std::move(sup)));
      FDataFolder = folder;
    } catch (const std::exception& e) {
      DoLoadError(std::string(e.what()) + " in " + name);
      FError = true;
    }
  }
}

void SaveSupplementalDiscounts(const TStringList& lines, const std::string& fileName) {
  TSupplementalDiscounts sup;
  // The lines are copied into a fresh object, which is then saved with the same key the loader
  // deciphers with.
  sup.BinaryText->Assign(lines);
  sup.SaveToFile(fileName, kSupplementalDiscountKey);
}

}  // namespace zor
