/*
 * Property editors for catalog data. One edits part numbers and also sets each edited part's
 * default number. One shows document-link lists as comma-joined text. One names delimiter
 * characters. registerCatalogEditors binds each editor to its property.
 */
#include "catalog/catalog_editors.h"

#include <array>
#include <cctype>
#include <utility>

#include "catalog/lom_entry.h"
#include "catalog/lom_node_data.h"
#include "persist/string_list.h"
#include "refdata/common_types.h"

namespace zor {

void TPartNoPropertyEditor::SetValue(const std::string& text) {
  TStringProperty::SetValue(text);
  // After the normal set, each edited instance that is a part entry also gets text as its default
  // part number.
  for (int i = 0; i < PropCount(); ++i)
    if (auto* entry = dynamic_cast<TBasePartEntry*>(GetInstance(i).first)) entry->SetDefaultPartNo(text);
}

std::string TBaseLOMEntryPropertyEditor::GetValue() const {
  const auto* list = dynamic_cast<const TStringList*>(GetObjValue());
  std::string text;
  // A value that is not a string list gives empty text. Items are joined by commas without spaces.
  for (int i = 0; list && i < list->Count(); ++i) {
    if (i > 0) text += ',';
    text += list->Strings(i);
  }
  return text;
}

void TBaseLOMEntryPropertyEditor::SetValue(const std::string& text) {
  TStringList links;
  // One list is parsed from the text and handed to every writable instance.
  SetDocumentLinks(links, text);
  ForEachWritable([&](TObject& obj, const PropInfo& p) { p.setObj(obj, &links); });
}

namespace {

// Built once: the named control and blank characters, then every printable one as itself.
const std::vector<std::pair<std::string, char>>& delimiterNames() {
  // Built on the first call only. Codes 33 to 127 are each named by a one-character string of
  // themselves.
  static const auto names = [] {
    std::vector<std::pair<std::string, char>> v = {
        {"<TAB>", '\t'}, {"<CR>", '\r'}, {"<LF>", '\n'}, {"<SPACE>", ' '}};
    for (int c = 33; c <= 127; ++c) v.emplace_back(std::string(1, static_cast<char>(c)), static_cast<char>(c));
    return v;
  }();
  return names;
}

}  // namespace

std::string TDelimeterPE::GetValue() const {
  const auto current = static_cast<unsigned char>(GetOrdValue());
  // The first table entry equal to the value, ignoring case, gives the name; no match gives empty
  // text.
  for (const auto& [name, c] : delimiterNames())
    if (std::tolower(static_cast<unsigned char>(c)) == std::tolower(current)) return name;
  return {};
}

void TDelimeterPE::SetValue(const std::string& text) {
  char chosen = 0;
  for (const auto& [name, c] : delimiterNames())
    if (sameText(name, text)) {
      chosen = c;
      break;
    }
  SetOrdValue(static_cast<unsigned char>(chosen));
}

void TDelimeterPE::GetValues(const std::function<void(const std::string&)>& proc) const {
  for (const auto& entry : delimiterNames()) proc(entry.first);
}

void registerCatalogEditors() {
  const ClassInfo* entry = &TBasePartEntry::staticClassInfo();
  // Only the PartNo property of part entries gets this editor.
  RegisterPropertyEditor(tiPartNumber(), entry, "PartNo", TPartNoPropertyEditor::editorClass());
  for (const char* name : {"Install_Inst", "App_Briefs", "Instr_Bulletins", "Ref_Info"})
    RegisterPropertyEditor(TStringList::staticClassInfo().type(), &TBaseLOMEntry::staticClassInfo(),
                           name, TBaseLOMEntryPropertyEditor::editorClass());
  // Each with its class: an entry without one would serve every property of the type.
  RegisterPropertyEditor(TypeOf<TCurrencyType>::get(), &TLOMNodeData::staticClassInfo(),
                         "CurrencyType", TCurrencyTypePE::editorClass());
}

}  // namespace zor
