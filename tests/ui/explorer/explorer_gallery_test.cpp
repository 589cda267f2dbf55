// Draws the explorer and the sales contact form in their main states; with ZOR_SCREENSHOT_DIR
// set the pictures are saved there as explorer-*.png for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "catalog/contacts.h"
#include "quote/list_dataset.h"
#include "ui/explorer/explorer_fixture.h"
#include "ui/explorer/lom_explorer.h"
#include "ui/explorer/quote_model.h"
#include "ui/explorer/sales_contact_form.h"
#include "ui/widgets/prompts.h"

namespace zor {
namespace {

using uitest::ExplorerWorld;

// Always grabs the widget and checks that a picture was drawn, so the painting code runs every
// time; the file is written only when ZOR_SCREENSHOT_DIR is set.
void save(QWidget& w, const char* name) {
  const QImage shot = w.grab().toImage();
  EXPECT_FALSE(shot.isNull());
  const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR");
  if (!dir.isEmpty()) {
    EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(name)));
  }
}

// Looks the part numbers up in the catalog and adds them in one call, marking them options only
// for the group named Options, then sets each quoted line's quantity and recalculates the quote's
// sums.
void add(TDataContainer& dc, std::initializer_list<const char*> partNos, const std::string& group, int quantity) {
  std::vector<const TLOMEntry*> parts;
  for (const char* p : partNos) parts.push_back(dc.LOMNodeData1.PartList().Entry(dc.LOMNodeData1.IndexOfPartNo(p)));
  dc.QuoteDataset1.AddParts(parts, group, group == "Options");
  TLOMQuoteList& quote = dc.QuoteDataset1.QuoteList();
  for (const char* p : partNos) quote.Item(quote.IndexOfPartNo(p))->SetQuantity(quantity);
  quote.Recalculate();
}

TEST(ExplorerGallery, BrowsingAQuoteWithGroupsAndTheContactForm) {
  ExplorerWorld world;
  TDataContainer& dc = *world.container;
  TScriptedPrompts prompts;
  TLOMExplorerSetup setup;
  setup.container = &dc;
  {
    // This form is destroyed before any part is quoted, so the first picture shows browsing over
    // an empty quote.
    TfrmLOMExplorer form(setup);
    form.show();
    QTest::keyClicks(form.SearchEdit(), "ZF24-C");
    save(form, "explorer-1-browse.png");
  }
  add(dc, {"ZA24-C-M", "ZF24-C-2LT"}, "Antenna", 1);
  add(dc, {"ZAC-3100T", "ZMD-24-M-208"}, "Motorization", 1);
  add(dc, {"ZA24-C-F"}, "Options", 2);
  TfrmLOMExplorer form(setup);
  form.resize(900, 640);
  form.show();
  // Opens the Motorization group in the explorer so its parts show beside the quote.
  form.Explorer()->SelectGroup(dc.LOMNodeData1.Container().Node(dc.LOMNodeData1.Container().IndexOfName("Motorization")));
  save(form, "explorer-2-quote.png");

  // The starting size, with a long group name and amounts in the billions.
  add(dc, {"ZEW-52"}, "IFL Cable and Related Components", 900000);
  add(dc, {"ZA37-C-M"}, "Antenna", 1000000);
  {
    // Without resize, this fresh form shows the starting size with the long group name and the
    // large amounts.
    TfrmLOMExplorer fresh(setup);
    fresh.show();
    save(fresh, "explorer-5-default.png");
  }

  TfrmSalesContactInformation contact;
  // The contact form gets copies of the container's contact and entity, so both pages show filled
  // fields.
  contact.SalesContactInformation1().SalesContact().Assign(dc.SalesContactInformation1.SalesContact());
  contact.SalesContactInformation1().SalesEntity().Assign(dc.SalesContactInformation1.SalesEntity());
  contact.show();
  save(contact, "explorer-3-contact.png");
  contact.PageControl()->setCurrentIndex(1);
  save(contact, "explorer-4-entity.png");
}

}  // namespace
}  // namespace zor
