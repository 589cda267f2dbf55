/*
 * Checks the property editors of catalog entries, quote entries, the catalog component and the
 * copy controller: which editor class each property gets, and how each editor turns text into the
 * stored value and back. Each test gets an editor from editorFor for an object and property name,
 * then checks SetValue and GetValue against the object's own fields.
 */
#include "catalog/catalog_editors.h"

#include <gtest/gtest.h>

#include "catalog/lom_node_data.h"
#include "quote/copy_controller.h"
#include "quote/quote_list.h"
#include "support/editor_for.h"

namespace zor {
namespace {

using test::editorFor;

TEST(CatalogEditors, RegisteredForTheirProperties) {
  TLOMEntry entry;
  TLOMQuoteEntry quoteEntry;
  TLOMNodeData catalog;
  TEntryCopyController copy;
  // The object is held by reference, so each editor works on the local objects above.
  const struct {
    TObject& object;
    const char* prop;
    const char* editor;
  } cases[] = {
      {entry, "PartNo", "TPartNoPropertyEditor"},
      {quoteEntry, "PartNo", "TPartNoPropertyEditor"},
      {entry, "Install_Inst", "TBaseLOMEntryPropertyEditor"},
      {entry, "Ref_Info", "TBaseLOMEntryPropertyEditor"},
      {catalog, "CurrencyType", "TCurrencyTypePE"},
      {copy, "Delimeter", "TDelimeterPE"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(editorFor(c.object, c.prop)->EditorClass().name, c.editor) << c.prop;
}

TEST(CatalogEditors, PartNumberAlsoBecomesTheDefault) {
  TLOMEntry entry;
  entry.SetDefaultPartNo("OLD");
  // One SetValue writes both the part number and the default part number.
  editorFor(entry, "PartNo")->SetValue("ZA-240-KU");
  EXPECT_EQ(entry.GetPartNo(), "ZA-240-KU");
  EXPECT_EQ(entry.DefaultPartNo(), "ZA-240-KU");
}

TEST(CatalogEditors, DocumentLinksGetHtmlWhenTheyHaveNoExtension) {
  TLOMEntry entry;
  auto editor = editorFor(entry, "App_Briefs");
  // Items are trimmed, the empty one is dropped, and a name without an extension gets ".html".
  editor->SetValue("ku-band-brief, install.pdf,,  mount ");
  ASSERT_EQ(entry.App_Briefs().Count(), 3);
  EXPECT_EQ(editor->GetValue(), "ku-band-brief.html,install.pdf,mount.html");
  editor->SetValue("");
  EXPECT_EQ(entry.App_Briefs().Count(), 0);
}

TEST(CatalogEditors, CurrencyByDisplayTextFromAReadOnlyList) {
  TLOMNodeData catalog;
  auto editor = editorFor(catalog, "CurrencyType");
  EXPECT_TRUE(editor->GetAttributes() == (TEditorAttributes{eaValueList, eaReadOnly}));
  const auto values = editor->ValueList();
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.front(), "U S Dollar");  // word split at every capital
  EXPECT_EQ(editor->GetValue(), "U S Dollar");
  // The text matches regardless of case.
  editor->SetValue("euro dollar");
  EXPECT_EQ(catalog.CurrencyType(), ctEuroDollar);
  // An unknown name throws and leaves the currency as it was.
  EXPECT_THROW(editor->SetValue("Doubloon"), EMoxException);
  EXPECT_EQ(catalog.CurrencyType(), ctEuroDollar);
  // Setting the currency here also changes prices held by other catalogs, so the US dollar is put
  // back for later tests.
  catalog.SetCurrencyType(ctUSDollar);
}

TEST(CatalogEditors, DelimiterNames) {
  TEntryCopyController copy;
  auto editor = editorFor(copy, "Delimeter");
  const auto values = editor->ValueList();
  // Four named entries come before the single characters, which start at "!".
  ASSERT_EQ(values.size(), 4u + 95u);
  EXPECT_EQ(values[0], "<TAB>");
  EXPECT_EQ(values[4], "!");
  const struct {
    const char* text;
    char stored;
    const char* shown;
  } cases[] = {
      {"<tab>", '\t', "<TAB>"}, {"<SPACE>", ' ', "<SPACE>"}, {";", ';', ";"},
      // Letters match ignoring case, so the capital (listed first) wins both ways.
      {"x", 'X', "X"},
      {"<NUL>", '\0', ""},
  };
  for (const auto& c : cases) {
    editor->SetValue(c.text);
    EXPECT_EQ(copy.Delimeter, c.stored) << c.text;
    EXPECT_EQ(editor->GetValue(), c.shown) << c.text;
  }
}

}  // namespace
}  // namespace zor
