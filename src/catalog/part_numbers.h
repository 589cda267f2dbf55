// The catalog's view of a part number as the part-number edit control shows it: the description
// under the edit line, the text of each drop-down item and the height of the drop-down list.
#pragma once

#include <functional>
#include <string>

namespace zor {

class TLOMNodeData;

/// Lets a form rewrite a part number text before it is looked up in the catalog.
using TFilterPartEvent = std::function<void(std::string& partNumber)>;

/// The description shown for partNumber: without a catalog, empty; otherwise the (filtered)
/// part's catalog description, or errorMessage when the catalog does not hold it.
std::string PartDescription(const TLOMNodeData* catalog, std::string partNumber,
                            const TFilterPartEvent& filter, const std::string& errorMessage);

/// The body text of one drop-down item: without a catalog, empty; otherwise the catalog
/// description of the (filtered) item, or the filtered item text when the catalog lacks it.
std::string PartItemText(const TLOMNodeData* catalog, std::string item,
                         const TFilterPartEvent& filter);

/// Height in pixels of the drop-down list of itemCount items, each itemHeight tall, opening at
/// top on a screen screenHeight tall: k rows fit (at least one); fewer than k items and at most
/// 4 give items rows, anything else k rows; plus 2 pixels of frame (only the frame when rows have
/// no height).
int PartDropHeight(int itemCount, int itemHeight, int top, int screenHeight);

}  // namespace zor
