/*
 * Reads and writes quote lists as quotation files: it gives a name the ".vqf" extension and turns
 * save and load failures into EQuotationFileError, naming the file once.
 */
#include "quote/quotation_file.h"

#include <filesystem>

#include "refdata/common_types.h"

namespace zor {

std::string QuotationFileName(const std::string& name) {
  std::filesystem::path p(name);
  // replace_extension swaps or adds the extension, so "quote.txt" and "quote" both become
  // "quote.vqf".
  p.replace_extension(".vqf");
  return p.string();
}

bool IsQuotationFile(const std::string& fileName) { return ZorFileType(fileName) == 2; }

void SaveQuotation(TLOMQuoteList& quote, const std::string& fileName) {
  try {
    quote.SaveToFile(fileName);
  } catch (const std::exception& e) {
    const std::string what = e.what();
    // A message that already starts with the file name is kept whole; otherwise "a.vqf" and "disk
    // full" give "Cannot save quotation a.vqf: disk full".
    throw EQuotationFileError("Cannot save quotation " +
                              (what.starts_with(fileName) ? what : fileName + ": " + what));
  }
}

void LoadQuotation(TLOMQuoteList& quote, const std::string& fileName) {
  try {
    quote.LoadFromFile(fileName);
  } catch (const EFileDoesNotExist&) {
    throw;
  } catch (const std::exception& e) {
    const std::string what = e.what();
    throw EQuotationFileError("Cannot load quotation " +
                              (what.starts_with(fileName) ? what : fileName + ": " + what));
  }
}

}  // namespace zor
