// The whole road through the program's real forms: a new planner through the wizard, the quote
// in the explorer with one part added and saved, the main window closed and the quotation
// reopened from the recent files, then exported by the program's export command; the printed
// grand total must be what `zor quote` gives for the same answers plus the added part.
// With ZOR_SCREENSHOT_DIR set it saves a picture per step (tour-NN-<step>.png).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "catalog/availability.h"
#include "catalog/lom_node_data.h"
#include "catalog/obsolete_parts.h"
#include "quote/quote_list.h"
#include "ui/availability/availability_form.h"
#include "cli/zor_run.h"
#include "ui/app/app_forms.h"
#include "ui/app/main_form_fixture.h"
#include "ui/app/modal.h"
#include "quote/quote_summary.h"
#include "ui/explorer/lom_explorer_form.h"
#include "ui/explorer/quote_model.h"
#include "ui/report/quote_preview.h"
#include "ui/report/report_test_util.h"
#include "ui/wizard/wizard_driver.h"

namespace zor::uitest {
namespace {

namespace fs = std::filesystem;
using wizardtest::Answer;
using wizardtest::By;

/// Saves a picture of w as tour-NN-<step>.png when ZOR_SCREENSHOT_DIR names a folder.
class Tour {
public:
  void shot(QWidget& w, const char* step) {
    const QString dir = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    ++FNumber;
    if (dir.isEmpty()) return;
    w.activateWindow();
    QApplication::processEvents();
    const QString name = QString("tour-%1-%2.png").arg(FNumber, 2, 10, QChar('0')).arg(step);
    EXPECT_TRUE(w.grab().save(QDir(dir).filePath(name))) << name.toStdString();
  }

private:
  int FNumber = 0;
};

/// The amount after "Total Cost:" in the printed quotation's text.
double printedGrandTotal(const QString& text) {
  const QRegularExpression total(R"(Total Cost:\s*\$?\s*([\d,]+\.\d\d))");
  const auto m = total.match(text);
  if (!m.hasMatch()) return -1;
  return m.captured(1).remove(',').toDouble();
}

/// The money text after "Total Cost:", with its "$".
QString printedGrandTotalText(const QString& text) {
  const QRegularExpression total(R"(Total Cost:\s*(\$[\d,]+\.\d\d))");
  const auto m = total.match(text);
  return m.hasMatch() ? m.captured(1) : QString();
}

/// The "total" of `zor quote --json` for the answers.
double zorQuoteTotal(const std::vector<Answer>& answers) {
  std::vector<std::string> args = {"quote", "--json"};
  for (const Answer& a : answers) args.insert(args.end(), {"--set", a.prop + "=" + a.text});
  const cli::test::ZorRun r = cli::test::zor(args);
  EXPECT_EQ(r.code, 0) << r.err;
  const QRegularExpression total(R"("total":\s*([-\d.eE+]+))");
  const auto m = total.match(QString::fromStdString(r.out));
  return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

TEST_F(MainFormTest, WholeRoadFromNewPlannerToPrintedQuotation) {
  fs::copy(fs::path(ZOR_SOURCE_DIR) / "bin" / "SalesContact.INI",
           fs::path(applicationDir()) / "bin" / "SalesContact.INI");
  const std::vector<Answer> answers = {{"Band", "Ku-Band", By::Mouse},
                                       {"Polarization", "Linear", By::Keys},
                                       {"FeedSystem", "ZF12-KU-2LR", By::Mouse},
                                       {"PipeMount", "Vertical Pipe Mount", By::Keys},
                                       {"InterfacilityLink", "No", By::Mouse},
                                       {"AntennaSelection", "ZA12-KU", By::Keys}};
  const char* added = "ZLK-C-R";
  const std::string plannerFile = file("road.zpf");
  const std::string quoteFile = file("road.vqf");
  Tour tour;

  TProgramForms forms(container());
  auto main = makeForm(forms.Hooks());
  main->show();
  tour.shot(*main, "main-window");

  // New Planner: the wizard, answered page by page, then the explorer on its quote.
  bool wizardDone = false, explorerDone = false;
  whenModal<TfrmZorWizard>([&](TfrmZorWizard& wizard) {
    tour.shot(wizard, "wizard-first-page");
    std::vector<Answer> all = answers;
    all.push_back({"WizardFileName", plannerFile, By::Keys});
    wizardtest::walk(wizard, all);
    wizardDone = wizard.result() == QDialog::Accepted;
    whenModal<TfrmLOMExplorer>([&](TfrmLOMExplorer& explorer) {
      tour.shot(explorer, "explorer-new-quote");
      EXPECT_FALSE(container().QuoteDataset1.QuoteList().ContainsPartNo(added));
      QTest::keyClicks(explorer.SearchEdit(), added);
      explorer.AddSelectedToGroup("Optional Components");
      EXPECT_TRUE(container().QuoteDataset1.QuoteList().ContainsPartNo(added));
      tour.shot(explorer, "explorer-part-added");
      // Export from the explorer's File menu, the name typed without its extension: the
      // preview is prepared on the way, and its "Total Cost:" is the footer's total.
      auto* preview = explorer.findChild<TQuotePreview*>();
      ASSERT_TRUE(preview);
      const QString typed = QString::fromStdString(file("from-menu"));
      preview->AskExportFile = [&typed] { return TQuotePreview::TExportChoice{typed, "PDF Document (*.pdf)"}; };
      explorer.Action("Export")->trigger();
      QTRY_VERIFY(QFile::exists(typed + ".pdf"));
      const QString footer = explorer.FooterTotal()->text();
      EXPECT_EQ(footer, DollarMoneyText(QuoteTotal(container().QuoteDataset1.QuoteList())));
      EXPECT_EQ(printedGrandTotalText(test::pdfText(typed + ".pdf")), footer);
      tour.shot(explorer, "print-preview");
      explorer.Pages()->setCurrentIndex(0);
      Script.Answers = {QString::fromStdString(quoteFile)};
      EXPECT_TRUE(explorer.SaveQuote());
      explorerDone = true;
      explorer.reject();
    });
  });
  main->Action("NewPlanner1")->trigger();
  ASSERT_TRUE(wizardDone);
  ASSERT_TRUE(explorerDone);
  tour.shot(*main, "main-after-new-planner");

  // Both files were saved on the way: nothing to ask about when the window closes.
  EXPECT_EQ(main->PlannerFileName(), QString::fromStdString(plannerFile));
  EXPECT_FALSE(main->PlannerChanged());
  EXPECT_FALSE(main->QuoteChanged());
  ASSERT_GE(main->RecentFiles().Files().size(), 2u);
  EXPECT_EQ(main->RecentFiles().Files()[0], quoteFile);
  Script.Asked.clear();
  EXPECT_TRUE(main->close());
  EXPECT_TRUE(Script.Asked.isEmpty()) << Script.Asked.join("|").toStdString();

  // The next run reopens the quotation from the recent files, straight into the explorer.
  container().QuoteDataset1.ClearQuote();
  main = makeForm(forms.Hooks());
  main->show();
  main->FileMenu()->popup(main->mapToGlobal(QPoint(0, 0)));
  main->RecentMenu()->popup(main->mapToGlobal(QPoint(120, 40)));
  tour.shot(*main->RecentMenu(), "recent-files");
  main->RecentMenu()->hide();
  main->FileMenu()->hide();
  QAction* recent = main->RecentMenu()->actions().value(0);
  ASSERT_TRUE(recent);
  EXPECT_EQ(recent->data().toString(), QString::fromStdString(quoteFile));
  bool reopened = false;
  whenModal<TfrmLOMExplorer>([&](TfrmLOMExplorer& explorer) {
    tour.shot(explorer, "explorer-reopened");
    EXPECT_EQ(explorer.QuoteFileName(), QString::fromStdString(quoteFile));
    reopened = container().QuoteDataset1.QuoteList().ContainsPartNo(added);
    explorer.reject();
  });
  recent->trigger();
  EXPECT_TRUE(reopened);
  EXPECT_TRUE(main->close());

  // The export command prints it; its grand total is zor's for the answers plus the part.
  const QString pdf = QString::fromStdString(file("road.pdf"));
  QProcess exporter;
  exporter.start(QString(ZOR_BINARY_DIR) + "/zorplanner",
                 {"--app-dir", QString::fromStdString(applicationDir()), "--export",
                  QString::fromStdString(quoteFile), pdf});
  ASSERT_TRUE(exporter.waitForFinished(120000));
  ASSERT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
  const double printed = printedGrandTotal(test::pdfText(pdf));
  const TLOMNodeData& catalog = container().LOMNodeData1;
  const double partPrice = catalog.PartList().Entry(catalog.IndexOfPartNo(added))->GetPrice();
  const double expected = zorQuoteTotal(answers) + partPrice;
  EXPECT_GT(printed, 0);
  EXPECT_NEAR(printed, std::round(expected * 100) / 100, 0.005);
  // The XLSX export carries the same total as a number.
  const QString xlsx = QString::fromStdString(file("road.xlsx"));
  exporter.start(QString(ZOR_BINARY_DIR) + "/zorplanner",
                 {"--app-dir", QString::fromStdString(applicationDir()), "--export",
                  QString::fromStdString(quoteFile), xlsx});
  ASSERT_TRUE(exporter.waitForFinished(120000));
  ASSERT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
  EXPECT_NEAR(test::xlsxAmountOf(xlsx, "Total Cost:"), expected, 1e-6);
}

// The availability check switched on over the fixture catalog's withdrawn parts and codes for
// one test, and off again at its end.
class AvailabilityOn {
public:
  explicit AvailabilityOn(TDataContainer& dc) : ds_(dc.QuoteDataset1) {
    const std::string fixtures = std::string(ZOR_FIXTURES_DIR) + "/catalog/";
    for (TVelmarDataListComponent* c : std::initializer_list<TVelmarDataListComponent*>{&obsolete_, &codes_}) {
      c->FDataPath = rpDefaultPath;
      c->SetPath(fixtures);
    }
    codes_.SetObsoleteParts(&obsolete_);
    codes_.SetLOMData(&dc.LOMNodeData1);
    obsolete_.LoadData();
    codes_.LoadData();
    ds_.Availability = &codes_;
    ds_.CheckAvailability = true;
  }
  ~AvailabilityOn() {
    ds_.Availability = nullptr;
    ds_.CheckAvailability = false;
  }
  AvailabilityOn(const AvailabilityOn&) = delete;
  AvailabilityOn& operator=(const AvailabilityOn&) = delete;

  /// Saves a quotation of one grounding kit withdrawn since, in the given group, to path.
  std::string QuoteOfWithdrawnKit(const std::string& path, const std::string& group) const {
    TLOMQuoteList q;
    TLOMQuoteEntry* e = q.NewEntry();
    e->Assign(*obsolete_.List().Part(obsolete_.List().IndexOfPartNo("ZEW-50-GK")));
    if (!group.empty()) e->SetGroup(group);
    e->SetQuantity(1);
    q.SaveToFile(path);
    return path;
  }

private:
  TQuoteDataset& ds_;
  TObsoleteParts obsolete_;
  TAvailabilityCodes codes_;
};

// Cancel in the availability wizard, reached from the explorer while the main window waits
// hidden behind it, cancels the open: the new planner, its quote and every window stay.
TEST_F(MainFormTest, CancelInTheAvailabilityWizardKeepsTheWindowsAndTheWork) {
  const AvailabilityOn on(container());
  TQuoteDataset& ds = container().QuoteDataset1;
  // Last month's quotation, with a grounding kit that has been withdrawn since.
  const std::string old = on.QuoteOfWithdrawnKit(file("old.vqf"), "Site");

  TProgramForms forms(container());
  auto main = makeForm(forms.Hooks());
  main->show();
  bool cancelled = false, explorerDone = false;
  whenModal<TfrmZorWizard>([&](TfrmZorWizard& wizard) {
    wizardtest::walk(wizard, {{"Band", "Ku-Band", By::Mouse},
                              {"Polarization", "Linear", By::Keys},
                              {"FeedSystem", "ZF12-KU-2LR", By::Mouse},
                              {"AntennaSelection", "ZA12-KU", By::Keys},
                              {"WizardFileName", file("new.zpf"), By::Keys}});
    whenModal<TfrmLOMExplorer>([&](TfrmLOMExplorer& explorer) {
      const int lines = ds.QuoteList().Count();
      ASSERT_GT(lines, 0);
      Script.Answers = {TChoice::Discard, QString::fromStdString(old)};
      whenModal<TfrmAvailabilityCodes>([&](TfrmAvailabilityCodes& w) {
        // The wizard belongs to the window that opens the quote.
        EXPECT_EQ(w.parentWidget(), &explorer);
        w.findChild<QPushButton*>("CancelButton")->click();
        cancelled = true;
      });
      explorer.OpenQuote();
      EXPECT_TRUE(cancelled);
      EXPECT_TRUE(explorer.isVisible());
      EXPECT_EQ(ds.QuoteList().Count(), lines);
      EXPECT_FALSE(ds.QuoteList().ContainsPartNo("ZEW-50-GK"));
      EXPECT_TRUE(Script.Unexpected.isEmpty()) << Script.Unexpected.join("|").toStdString();
      explorerDone = true;
      explorer.reject();
    });
  });
  main->Action("NewPlanner1")->trigger();
  EXPECT_TRUE(explorerDone);
  EXPECT_TRUE(main->isVisible());
  EXPECT_TRUE(main->HasPlanner());
  EXPECT_EQ(main->PlannerFileName(), QString::fromStdString(file("new.zpf")));
}

// A quotation opened from the main window has its withdrawn parts chosen over the main window,
// through the program's hook; the core only asks.
TEST_F(MainFormTest, TheMainWindowChoosesReplacementsOverItself) {
  const AvailabilityOn on(container());
  TQuoteDataset& ds = container().QuoteDataset1;
  const std::string old = on.QuoteOfWithdrawnKit(file("old.vqf"), "");
  QList<QWidget*> parents;
  TMainFormHooks hooks;
  hooks.ChooseReplacements = [&](const TAvailabilityCodeList&, TAvailabilityCodeList&,
                                 TAvailabilityCodeList&, QWidget* parent) {
    parents << parent;
    return false;
  };
  auto main = makeForm(hooks);
  EXPECT_FALSE(main->OpenPath(QString::fromStdString(old)));
  EXPECT_EQ(parents, QList<QWidget*>{main.get()});
  EXPECT_FALSE(ds.QuoteList().ContainsPartNo("ZEW-50-GK"));
}

}  // namespace
}  // namespace zor::uitest
