/*
 * Tests a part-number editor that binds to a target's "Part" property and fills a description from
 * a lookup given with SetListOfMaterials. The fixture makes a fresh target, catalog and editor for
 * each test and gathers OnError text into errors, so a test can end by checking that nothing was
 * reported. The table test shows the lookup path: OnFilterPart may rewrite the part first, a miss
 * shows ErrorMessage, and without a catalog the description stays empty.
 */
#include "ui/part_edit.h"

#include <gtest/gtest.h>

#include <map>

#include "ui/ui_fixture.h"

namespace zor {
namespace {

using uitest::TUiTarget;

class PartEdit : public ::testing::Test {
protected:
  void SetUp() override {
    uitest::registerUiFixtures();
    target = std::make_unique<TUiTarget>();
    catalog = std::make_unique<TComponent>();
    edit = std::make_unique<TPartEdit>();
    edit->OnError = [this](const QString& text) { errors << text; };
  }

  void connectCatalog() {
    // The lookup answers nullopt for a part not in descriptions, and that is what makes the editor
    // show its ErrorMessage.
    edit->SetListOfMaterials(catalog.get(), [this](const std::string& partNo) {
      auto it = descriptions.find(partNo);
      return it == descriptions.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
  }

  std::map<std::string, std::string> descriptions{{"P-100", "C-band feed & horn"},
                                                  {"P-300", "Ku-band feed"}};
  std::unique_ptr<TUiTarget> target;
  std::unique_ptr<TComponent> catalog;
  std::unique_ptr<TPartEdit> edit;
  QStringList errors;
};

TEST_F(PartEdit, DescriptionFollowsThePartThroughTheCatalog) {
  struct Case {
    const char* name;
    bool withCatalog;
    const char* part;
    bool filter;
    const char* description;
  };
  const Case cases[] = {
      {"in the catalog", true, "P-100", false, "C-band feed & horn"},
      {"missing from the catalog", true, "P-200", false, "not in catalog"},
      {"rewritten before lookup", true, "P-200", true, "Ku-band feed"},
      {"no catalog", false, "P-100", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TUiTarget t;
    t.FPart = c.part;
    TPartEdit e;
    e.ErrorMessage = "not in catalog";
    if (c.withCatalog) {
      e.SetListOfMaterials(catalog.get(), [this](const std::string& p) {
        auto it = descriptions.find(p);
        return it == descriptions.end() ? std::nullopt : std::optional<std::string>(it->second);
      });
    }
    // The filter turns P-200 into P-300 before lookup, yet Text still shows P-200: only the
    // description follows the rewritten part.
    if (c.filter) e.OnFilterPart = [](std::string& p) { p = "P-300"; };
    e.Bind(&t, "Part");
    EXPECT_EQ(e.Text(), c.part);
    EXPECT_EQ(e.Description(), c.description);
  }
}

TEST_F(PartEdit, EmptyListAtBindKeepsTheValueAndALaterChangeClearsIt) {
  connectCatalog();
  edit->ErrorMessage = TPartEdit::NoMatchingPart;
  target->Parts = {};
  edit->Bind(target.get(), "Part");
  EXPECT_FALSE(edit->isEnabled());
  EXPECT_EQ(edit->Text(), "No Matching Part");
  EXPECT_EQ(edit->Description(), "No Matching Part");
  EXPECT_EQ(target->FPart, "P-100");

  // A later change with the list still empty does clear FPart, unlike Bind above.
  target->PropertyChanged(-1);
  EXPECT_EQ(target->FPart, "");
  EXPECT_FALSE(edit->isEnabled());
  EXPECT_EQ(edit->Text(), "No Matching Part");

  target->Parts = {"P-300", "P-100"};
  target->PropertyChanged(-1);
  EXPECT_TRUE(edit->isEnabled());
  EXPECT_EQ(edit->Text(), "P-300");
  EXPECT_EQ(target->FPart, "P-300");
  EXPECT_EQ(edit->Description(), "Ku-band feed");
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PartEdit, FreeingTheCatalogClearsTheLink) {
  connectCatalog();
  edit->Bind(target.get(), "Part");
  EXPECT_EQ(edit->Description(), "C-band feed & horn");
  // Freeing the catalog must null the editor's link, so the refresh below finds no catalog and
  // clears the description.
  catalog.reset();
  EXPECT_EQ(edit->ListOfMaterials(), nullptr);
  edit->DoPropChange();
  EXPECT_EQ(edit->Description(), "");
}

}  // namespace
}  // namespace zor
