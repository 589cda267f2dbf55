// The quotation file (".vqf"): one quote list behind the signature "LOMU" 0xAA "MOL".
#pragma once

#include <string>

#include "quote/quote_list.h"

namespace zor {

/// Raised when a quotation file cannot be saved or loaded; the message names the file.
class EQuotationFileError : public EMoxException {
public:
  using EMoxException::EMoxException;
};

/// The name a quotation is saved under: whatever extension the user typed becomes ".vqf".
std::string QuotationFileName(const std::string& name);
/// True when the file starts with the quotation signature, whatever its name.
bool IsQuotationFile(const std::string& fileName);
/// Saves the quote atomically (an existing file is replaced only by a complete new one).
void SaveQuotation(TLOMQuoteList& quote, const std::string& fileName);
/// Loads the quote; on any failure the quote is left as it was and EQuotationFileError says
/// which file and why.
void LoadQuotation(TLOMQuoteList& quote, const std::string& fileName);

}  // namespace zor
