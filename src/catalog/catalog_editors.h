// Text editors of the catalog's own properties: part numbers, document links, the catalog
// currency and the copy delimiter.
#pragma once

#include <string>

#include "persist/property_editor.h"
#include "refdata/table_editors.h"

namespace zor {

/// A part entry's part number; writing it also makes it the entry's default part number.
class TPartNoPropertyEditor : public TStringProperty {
  ZOR_EDITOR(TPartNoPropertyEditor)
  void SetValue(const std::string& text) override;
};

/// A document-link list written as comma-separated text; an item without extension gets ".html".
class TBaseLOMEntryPropertyEditor : public TRTTIPropertyEditor {
  ZOR_EDITOR(TBaseLOMEntryPropertyEditor)
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
};

/// The catalog currency by its display text ("US Dollar", ...), from a read-only value list.
class TCurrencyTypePE : public TWordSplitEnumPE {
  ZOR_EDITOR(TCurrencyTypePE)
  TEditorAttributes GetAttributes() const override { return {eaValueList, eaReadOnly}; }
};

/// A delimiter character by name: "<TAB>", "<CR>", "<LF>", "<SPACE>", then "!" .. DEL as themselves.
class TDelimeterPE : public TCharProperty {
  ZOR_EDITOR(TDelimeterPE)
  TEditorAttributes GetAttributes() const override { return {eaValueList, eaReadOnly}; }
  /// The name of the first listed character equal to the current one, ignoring case.
  std::string GetValue() const override;
  /// The character of the first name equal to text (ignoring case); character 0 for any other text.
  void SetValue(const std::string& text) override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// Registers the editors above for the catalog's properties.
void registerCatalogEditors();

}  // namespace zor
