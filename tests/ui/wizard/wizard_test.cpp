#include "ui/widgets/prompts.h"
#include "ui/wizard/zor_wizard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "catalog/lom_entry.h"
#include "catalog/lom_node_data.h"
#include "catalog/lom_tree.h"
#include "catalog/money.h"
#include "quote/quote_list.h"
#include "cli/zor_run.h"
#include "persist/stream.h"
#include "planner/planner_controller.h"
#include "shell/core/wizard_lists.h"
#include "support/temp_folder.h"
#include "ui/widgets/antenna_image.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/part_edit.h"
#include "ui/widgets/description_list.h"
#include "ui/widgets/picture_view.h"
#include "ui/wizard/options_grid.h"
#include "ui/wizard/wizard_driver.h"

namespace zor {
namespace {

using wizardtest::control;
using wizardtest::contactEditOf;
using wizardtest::editOf;

using wizardtest::Answer;
using wizardtest::By;

/// The quote as `zor quote --csv` prints it, one line per entry (header left out).
std::vector<std::string> csvLines(const TLOMQuoteList& quote) {
  auto num = [](double v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
  };
  auto field = [](const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
  };
  auto b = [](bool v) { return std::string(v ? "true" : "false"); };
  std::vector<std::string> lines;
  for (int i = 0; i < quote.Count(); ++i) {
    const TLOMQuoteEntry& e = *quote.Item(i);
    lines.push_back(field(e.GetPartNo()) + ',' + field(std::string(e.Desc())) + ',' + field(e.Group()) + ',' +
                    std::to_string(e.Quantity()) + ',' + b(e.FOption) + ',' + b(e.FMain) + ',' +
                    b(e.FIsCable) + ',' + std::to_string(e.FCableLength) + ',' + num(e.Discount()) +
                    ',' + num(e.GetPrice()) + ',' + num(e.GetTotal()) + ',' + num(e.Extended()));
  }
  return lines;
}

/// The entries `zor quote --csv` prints for the same answers, given in the same order.
std::vector<std::string> zorQuote(const std::vector<Answer>& answers) {
  std::vector<std::string> args = {"quote", "--csv"};
  for (const Answer& a : answers) args.insert(args.end(), {"--set", a.prop + "=" + a.text});
  const cli::test::ZorRun r = cli::test::zor(args);
  EXPECT_EQ(r.code, 0) << r.err;
  std::istringstream in(r.out);
  std::vector<std::string> lines;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

/// Every published value that a planner file holds, as text, with its standard options and
/// spares and their choices; the file's own name left out.
std::vector<std::string> plannerValues(const std::string& file) {
  TZorPlannerController2 p;
  p.LoadFromFile(file);
  std::vector<std::string> values;
  for (const PropInfo* prop : p.classInfo().props()) {
    if (prop->name == "WizardFileName") continue;
    if (prop->getOrd) values.push_back(prop->name + "=" + std::to_string(prop->getOrd(p)));
    else if (prop->getFloat) values.push_back(prop->name + "=" + std::to_string(prop->getFloat(p)));
    else if (prop->getStr) values.push_back(prop->name + "=" + prop->getStr(p));
  }
  for (const TPartList* list : {p.StandardOptions(), p.StandardSpares()})
    for (int i = 0; i < list->Count(); ++i)
      values.push_back(list->Parts(i)->StoredPartNumber() + " " +
                       std::to_string(static_cast<int>(list->Parts(i)->OptionAdd())));
  return values;
}

/// The planner file `zor plan` writes for the same answers.
std::vector<std::string> zorPlan(const std::vector<Answer>& answers, const std::string& file) {
  std::vector<std::string> args = {"plan", "--out", file};
  for (const Answer& a : answers) args.insert(args.end(), {"--set", a.prop + "=" + a.text});
  const cli::test::ZorRun r = cli::test::zor(args);
  EXPECT_EQ(r.code, 0) << r.err;
  return plannerValues(file);
}

std::vector<std::uint8_t> imageOf(const TZorPlannerController2& planner) {
  TMemoryStream s;
  planner.SaveToStream(s);
  return s.TakeBytes();
}

std::vector<std::uint8_t> imageOf(const TLOMQuoteList& quote) {
  TMemoryStream s;
  quote.SaveToStream(s, {});
  return s.TakeBytes();
}

class Wizard : public wizardtest::WizardTest {
protected:
  TScriptedPrompts prompts;
  /// What Finish and the edits told the user.
  QStringList& errors = prompts.Asked;
  test::TempFolder tmp;
};

struct Configuration {
  const char* name;
  std::vector<Answer> answers;
  By leave;
  /// What the wizard's controls settle by themselves where the user has nothing to choose
  /// (a hidden list takes its first value); zor settles them by the same rule.
  std::vector<Answer> settled;
};

// Three whole configurations: each is answered through the edits, finished, and the quote that
// the container takes over must equal, entry by entry, the one `zor quote` builds from the same
// answers, and the planner file the one `zor plan` writes.
TEST_F(Wizard, WholeConfigurationsQuoteAsZorQuoteDoes) {
  const Configuration configs[] = {
      {"1.2 m Ku receive terminal",
       {{"Band", "Ku-Band", By::Mouse},
        {"Polarization", "Linear", By::Keys},
        {"FeedSystem", "ZF12-KU-2LR", By::Mouse},
        {"PipeMount", "Vertical Pipe Mount", By::Keys},
        {"InterfacilityLink", "No", By::Mouse},
        {"AntennaSelection", "ZA12-KU", By::Keys}},
       By::Mouse,
       {}},
      {"3.7 m C-band motorized with tracking",
       {{"AntennaSize", "3.7 Meter", By::Keys},
        {"Band", "C-Band", By::Keys},
        {"Polarization", "Linear", By::Mouse},
        {"FeedSystem", "ZF37-C-2LT", By::Keys},
        {"MotorCableLength", "150", By::Mouse},
        {"DeIce", "Anti-Icing Pads", By::Keys},
        {"DeIceOptions", "ZAI-37", By::Mouse},
        {"AntiIceController", "ZAIC-2", By::Keys},
        {"LBandCableLength", "175", By::Keys},
        {"AntennaSelection", "ZA37-C-M", By::Mouse}},
       By::Keys,
       {}},
      {"4.5 m INTELSAT C-band with hot-air de-icing",
       {{"AntennaSize", "4.5 Meter", By::Mouse},
        {"TypeApproval", "INTELSAT", By::Mouse},
        {"Band", "C-Band", By::Keys},
        {"AntennaHeating", "Yes", By::Keys},
        {"DeIce", "Hot Air De-Icing", By::Mouse},
        {"DeIceType", "Walton Gas", By::Keys},
        {"DeIceOptions", "ZHA-45-WG", By::Mouse},
        {"TransmitWaveGuide", "150", By::Mouse},
        {"AntennaSelection", "ZA45-C-TI", By::Keys}},
       By::Mouse,
       // A type-approved antenna brings its feed: the hidden polarization and feed lists keep
       // their first values.
       {{"Polarization", "Circular"}, {"FeedSystem", "ZF45-C-2CT"}}},
  };
  for (const Configuration& c : configs) {
    SCOPED_TRACE(c.name);
    open();
    const std::string file = tmp.file(std::string("planner") + c.name[0] + ".zpf");
    std::vector<Answer> answers = c.answers;
    answers.push_back({"WizardFileName", file, By::Keys});
    const std::vector<std::string> visited = wizardtest::walk(*form, answers, c.leave);
    if (HasFatalFailure()) return;
    ASSERT_EQ(form->result(), QDialog::Accepted) << "stopped on " << visited.back();
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();

    TZorPlannerController2& planner = data->ZorPlannerController21;
    form->TakeOver(planner, data->QuoteDataset1);
    for (const Answer& a : c.settled) EXPECT_EQ(editOf(*form, a.prop)->Text().toStdString(), a.text);
    const std::vector<std::string> expected = zorQuote(c.answers);
    EXPECT_FALSE(expected.empty());
    const std::vector<std::string> got = csvLines(data->QuoteDataset1.QuoteList());
    EXPECT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
      ASSERT_EQ(got[i], expected[i]) << "entry " << i;
    // The planner file was saved and reads back as the configuration finished.
    EXPECT_TRUE(std::filesystem::exists(file));
    TZorPlannerController2 reread;
    reread.LoadFromFile(file);
    EXPECT_EQ(reread.GetPartNumber(ppAntennaSelection), c.answers.back().text);
    EXPECT_EQ(plannerValues(file), zorPlan(c.answers, tmp.file("zor.zpf")));
  }
}

// The lists that settle by themselves are those the core settles for zor, heard in the same
// order: the wizard's list fields, in the order in which they listen to the planner.
TEST_F(Wizard, ListFieldsAreTheListsTheCoreSettles) {
  // The fields in the order they were made, which is the order they registered in: page by
  // page (a shown page is raised among its siblings), each page's fields in their order.
  std::vector<std::string> lists;
  const std::function<void(const QObject&)> walk = [&](const QObject& o) {
    for (const QObject* child : o.children()) {
      const auto* e = qobject_cast<const TCustomPropertyEdit*>(child);
      const bool partEdit = qobject_cast<const TPartEdit*>(child) != nullptr;
      if (e && e->Editor() && (partEdit || e->Editor()->GetAttributes().has(eaValueList)))
        lists.push_back(e->Prop());
      walk(*child);
    }
  };
  for (int i = 0; i < form->Wizard().PageCount(); ++i) walk(*form->Wizard().Page(i));
  EXPECT_EQ(lists, WizardListProperties());
}

TEST_F(Wizard, KeyboardAloneWalksTheContactPageAndFinishesWithEnter) {
  // Focus starts in the first field; Tab follows the page; Enter moves on.
  TEIDbEdit* company = contactEditOf(*form, "CompanyName");
  ASSERT_TRUE(company);
  EXPECT_EQ(QApplication::focusWidget(), company);
  QTest::keyClicks(company, "Acme Uplinks");
  QTest::keyClick(company, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), contactEditOf(*form, "Country"));
  QTest::keyClicks(QApplication::focusWidget(), "Norway");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(form->Wizard().ActivePage(), page("wzrdpgeAntennaSize"));
  EXPECT_EQ(QApplication::focusWidget(), &edit("AntennaSize").LineEdit());
  EXPECT_EQ(control<QLabel>(*form, "WizardTitle")->text(), "Antenna Size");
  // Alt+B goes back, Alt+N forward.
  EXPECT_EQ(QApplication::activeWindow(), form.get());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
  EXPECT_EQ(form->Wizard().ActivePage(), page("wzrdpageContactInformation"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(form->Wizard().ActivePage(), page("wzrdpgeAntennaSize"));

  // On the last page Enter takes Finish, the default button there.
  form->Wizard().SetLayout("AntennaSelection");
  EXPECT_TRUE(form->Wizard().FinishButton()->isDefault());
  QTest::keyClick(&edit("AntennaSelection").LineEdit(), Qt::Key_Return);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  form->TakeOver(data->ZorPlannerController21, data->QuoteDataset1);
  EXPECT_EQ(data->QuoteDataset1.QuoteList().ContactInfo().CompanyName, "Acme Uplinks");
  EXPECT_EQ(data->QuoteDataset1.QuoteList().ContactInfo().Country, "Norway");
}

TEST_F(Wizard, CancelAsksAndLeavesPlannerAndQuoteUntouched) {
  TZorPlannerController2& planner = data->ZorPlannerController21;
  const auto plannerBefore = imageOf(planner);
  const bool modifiedBefore = planner.Modified();
  const auto quoteBefore = imageOf(data->QuoteDataset1.QuoteList());
  const double priceBefore = form->RunningTotal();

  form->Wizard().Next();
  wizardtest::pick(edit("AntennaSize"), "3.7 Meter", By::Mouse);
  form->UpdateRunningPrice();
  EXPECT_NE(form->RunningTotal(), priceBefore);
  // The user keeps the answers: the wizard stays open.
  prompts.Answers = {TChoice::Cancel};
  QTest::keyClick(&edit("AntennaSize").LineEdit(), Qt::Key_Escape);
  EXPECT_EQ(prompts.Asked, QStringList{"Discard the answers given in the wizard?"});
  EXPECT_TRUE(form->isVisible());
  // Then throws them away with the Cancel button.
  prompts.Answers = {TChoice::Discard};
  QTest::mouseClick(form->Wizard().CancelButton(), Qt::LeftButton);
  EXPECT_EQ(prompts.Asked.size(), 2);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Rejected);

  EXPECT_EQ(imageOf(planner), plannerBefore);
  EXPECT_EQ(planner.Modified(), modifiedBefore);
  EXPECT_EQ(imageOf(data->QuoteDataset1.QuoteList()), quoteBefore);
}

TEST_F(Wizard, EscapeWithoutChangesClosesWithoutAsking) {
  contactEditOf(*form, "City")->setFocus();
  QTest::keyClick(contactEditOf(*form, "City"), Qt::Key_Escape);
  EXPECT_TRUE(prompts.Asked.isEmpty());
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_F(Wizard, RunningPriceFollowsChangesOnAScratchCopy) {
  TZorPlannerController2& p = form->Planner();
  const bool modified = p.Modified();
  const auto image = imageOf(p);
  const auto quote = imageOf(form->Quote().QuoteList());
  form->UpdateRunningPrice();
  const double first = form->RunningTotal();
  EXPECT_GT(first, 0);
  EXPECT_TRUE(control<QLabel>(*form, "RunningPrice")->text().startsWith("Quote total so far: $"));
  // Computing the price changed nothing in the wizard's own planner or quote.
  EXPECT_EQ(imageOf(p), image);
  EXPECT_EQ(p.Modified(), modified);
  EXPECT_EQ(imageOf(form->Quote().QuoteList()), quote);

  form->Wizard().Next();
  wizardtest::pick(edit("AntennaSize"), "4.5 Meter", By::Keys);
  // The price follows on the next pass of the event loop.
  QTRY_VERIFY(form->RunningTotal() != first);
  EXPECT_TRUE(control<QLabel>(*form, "RunningPrice")->text().contains(
      QString::fromStdString(MoneyText(form->RunningTotal()))));
}

/// A container over a copy of the sample data without the rows of one table that start with
/// a prefix.
std::unique_ptr<TDataContainer> sampleDataWithout(const std::filesystem::path& dir, const char* table,
                                                  const char* rowPrefix) {
  namespace fs = std::filesystem;
  fs::create_directories(dir);
  fs::copy(fs::path(ZOR_SOURCE_DIR) / "data", dir / "data", fs::copy_options::recursive);
  std::ifstream in(dir / "data" / table, std::ios::binary);
  std::stringstream kept;
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(rowPrefix, 0) != 0) kept << line << "\n";
  in.close();
  std::ofstream(dir / "data" / table, std::ios::binary | std::ios::trunc) << kept.str();
  startProcess(dir.string(), false);
  auto lacking = std::make_unique<TDataContainer>();
  startProcess(ZOR_SOURCE_DIR, false);
  EXPECT_EQ(lacking->Errors().Count(), 0);
  return lacking;
}

// When the answers so far leave a list that a page shows empty, whichever page it is, the page
// says which list and what to change, Next (and Enter) cannot pass, other pages still can be
// reached, and another answer opens the road again.
TEST_F(Wizard, DeadEndDisablesNextAndSaysWhatToChange) {
  struct Case {
    const char* name;
    const char* table;
    const char* dropRows;
    std::vector<Answer> answers;  // each given on its own page
    const char* deadPage;
    const char* emptyField;
    const char* advice;
    Answer reopen;
  };
  const Case cases[] = {
      {"no 1.2 m Ku feed", "Feeds.dat", "1.2 Meter KALDRune|Ku|",
       {{"Band", "Ku-Band", By::Keys}}, "wzrdpagePolarization", "Polarization",
       "choose another frequency band", {"Band", "Ka-Band", By::Mouse}},
      // Tracking at high speed needs a step-track motor, and the data lacks those for 3.7 m.
      {"no 3.7 m step-track motor", "motors.dat", "3.7 Meter|StepTrack|",
       {{"AntennaSize", "3.7 Meter", By::Mouse},
        {"MotorTracking", "Tracking", By::Mouse},
        {"MotorSpeed", "High", By::Keys}},
       "wzrdpageMotorizationContinued", "Motor Voltage", "motor speed on this page",
       {"MotorSpeed", "Medium", By::Mouse}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TDataContainer> lacking =
        sampleDataWithout(tmp.path() / ("app" + std::to_string(++n)), c.table, c.dropRows);
    TfrmZorWizard wizard(*lacking);
    wizard.StartNewPlanner();
    wizard.show();
    wizard.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
    TPageWizard& w = wizard.Wizard();
    TWizardPage* dead = w.PageByName(c.deadPage);
    for (const Answer& a : c.answers) {
      w.Activate(wizardtest::pageOf(editOf(wizard, a.prop)));
      wizardtest::give(wizard, a);
      if (HasFatalFailure()) return;
    }
    // The last answer's Enter moves on to the dead page, or the user goes there.
    if (w.ActivePage() != dead) {
      QTest::keyClick(&editOf(wizard, c.answers.back().prop)->LineEdit(), Qt::Key_Return);
      if (w.ActivePage() != dead) w.Activate(dead);
    }
    ASSERT_EQ(w.ActivePage(), dead);
    EXPECT_FALSE(w.NextButton()->isEnabled());
    EXPECT_TRUE(control<QLabel>(wizard, "DeadEndHint")->isVisible());
    const QString hint = control<QLabel>(wizard, "DeadEndHint")->text();
    EXPECT_TRUE(hint.contains(QString("Nothing can be chosen for ") + c.emptyField)) << hint.toStdString();
    EXPECT_TRUE(hint.contains(c.advice)) << hint.toStdString();
    // Neither Enter nor Next passes the dead end; Back works.
    QTest::keyClick(&wizard, Qt::Key_Return);
    w.Next();
    EXPECT_EQ(w.ActivePage(), dead);
    EXPECT_EQ(wizard.result(), 0);
    QTest::mouseClick(w.BackButton(), Qt::LeftButton);
    EXPECT_NE(w.ActivePage(), dead);
    EXPECT_FALSE(control<QLabel>(wizard, "DeadEndHint")->isVisible());
    // Another answer opens the road again.
    w.Activate(wizardtest::pageOf(editOf(wizard, c.reopen.prop)));
    wizardtest::give(wizard, c.reopen);
    w.Activate(dead);
    EXPECT_EQ(w.ActivePage(), dead);
    EXPECT_TRUE(w.NextButton()->isEnabled());
    EXPECT_FALSE(control<QLabel>(wizard, "DeadEndHint")->isVisible());
    prompts.Answers = {TChoice::Discard};
    wizard.reject();
  }
}

// The feed and antenna pages list the parts the answers offer, with their catalog prices under
// a caption that names the currency; a click on a row chooses that part.
TEST_F(Wizard, FeedAndAntennaPagesListTheOfferedPartsWithPrices) {
  TPageWizard& w = form->Wizard();
  for (const Answer& a : {Answer{"AntennaSize", "3.7 Meter", By::Mouse}, Answer{"Band", "C-Band", By::Keys},
                          Answer{"Polarization", "Linear", By::Mouse}}) {
    w.Activate(wizardtest::pageOf(editOf(*form, a.prop)));
    wizardtest::give(*form, a);
  }
  const TLOMNodeData& catalog = data->LOMNodeData1;
  const struct {
    TVelmarListView* list;
    const char* prop;
  } lists[] = {{control<TVelmarListView>(*form, "FeedParts"), "FeedSystem"}, {control<TVelmarListView>(*form, "AntennaParts"), "AntennaSelection"}};
  for (const auto& [list, prop] : lists) {
    SCOPED_TRACE(prop);
    TCustomPropertyEdit& e = edit(prop);
    ASSERT_TRUE(w.Activate(wizardtest::pageOf(&e)));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->headerItem()->text(2), "Price US$");
    ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(e.Items().size()));
    ASSERT_GT(list->topLevelItemCount(), 0);
    QTreeWidgetItem* other = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QTreeWidgetItem* row = list->topLevelItem(i);
      EXPECT_EQ(row->text(0).toStdString(), e.Items()[static_cast<std::size_t>(i)]);
      const int at = catalog.IndexOfPartNo(row->text(0).toStdString());
      ASSERT_GE(at, 0) << row->text(0).toStdString();
      EXPECT_EQ(row->text(2).toStdString(), catalog.PartList().PartEntry(at)->GetPriceText());
      EXPECT_TRUE(row->text(2).startsWith("$"));
      if (row->text(0) == e.Text()) EXPECT_EQ(list->currentItem(), row);
      else if (!other) other = row;
    }
    if (!other) continue;  // a single part: nothing else to choose
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(other).center());
    EXPECT_EQ(e.Text(), other->text(0));
    EXPECT_EQ(e.Editor()->GetValue(), other->text(0).toStdString());
    EXPECT_EQ(list->currentItem(), other);
  }
}

// The cable page carries its captions on the length fields, so both rows' lengths line up
// under their headings; the run counts and the run type have no caption, and no other label
// stands on the page.
TEST_F(Wizard, CablePageUsesTheLengthFieldsCaptions) {
  TPageWizard& w = form->Wizard();
  w.Activate(page("wzrdpageIterfacilityLinkCable"));
  wizardtest::pick(edit("InterfacilityLink"), "Yes", By::Mouse);
  TWizardPage* cables = page("wzrdpageIterfacilityLinkCableContinued");
  ASSERT_TRUE(w.Activate(cables));
  EXPECT_EQ(edit("LBandCableLength").Caption(), " Receive RF Cable");
  EXPECT_EQ(edit("TransmitWaveGuide").Caption(), "Transmit WaveGuide:        ");
  for (const char* prop : {"LBandCableRuns", "TransmitWaveGuideRuns", "CableRunType"})
    EXPECT_EQ(edit(prop).Caption(), "") << prop;
  QStringList labels;
  for (QLabel* l : cables->findChildren<QLabel*>())
    if (!qobject_cast<TCustomPropertyEdit*>(l->parentWidget())) labels << l->text();
  labels.sort();
  EXPECT_EQ(labels, (QStringList{"Length(ft.)", "Length(ft.)", "Number of Runs", "Number of Runs"}));
  auto left = [&](const char* prop) { return edit(prop).LineEdit().mapTo(cables, QPoint()).x(); };
  EXPECT_EQ(left("LBandCableLength"), left("TransmitWaveGuide"));
  // Each "Length(ft.)" stands over its field, not over the row's caption.
  for (QLabel* l : cables->findChildren<QLabel*>()) {
    if (l->text() != "Length(ft.)") continue;
    const QRect text = l->contentsRect().translated(l->mapTo(cables, QPoint()));
    const int labelLeft = text.right() - l->fontMetrics().horizontalAdvance(l->text());
    EXPECT_GE(labelLeft, left("LBandCableLength") - 2);
  }
}

// The page rules, case by case (the answer, then what shows and which pages are walked).
TEST_F(Wizard, PageRulesFollowTheAnswers) {
  TPageWizard& w = form->Wizard();
  auto reachable = [&](const char* name) { return w.ReachablePages().contains(page(name)); };
  form->Wizard().Next();

  wizardtest::pick(edit("AntennaSize"), "3.7 Meter", By::Mouse);
  wizardtest::pick(edit("TypeApproval"), "INTELSAT", By::Mouse);
  EXPECT_FALSE(edit("Polarization").isVisibleTo(page("wzrdpagePolarization")));
  EXPECT_FALSE(control<QLabel>(*form, "TypeApprovedFeedMessage")->isHidden());
  EXPECT_FALSE(reachable("wzrdpageSelectAvailableFeed"));
  EXPECT_FALSE(edit("LBandCableRuns").isVisibleTo(page("wzrdpageIterfacilityLinkCableContinued")));
  for (QLabel* h : form->findChildren<QLabel*>("RunsHeading")) EXPECT_TRUE(h->isHidden());

  wizardtest::pick(edit("TypeApproval"), "Not Required", By::Keys);
  EXPECT_TRUE(reachable("wzrdpageSelectAvailableFeed"));
  EXPECT_TRUE(control<QLabel>(*form, "TypeApprovedFeedMessage")->isHidden());
  for (QLabel* h : form->findChildren<QLabel*>("RunsHeading")) EXPECT_FALSE(h->isHidden());

  // Motorization: available for 3.7 m; No skips the continued page, Yes brings it back.
  EXPECT_TRUE(reachable("wzrdpageMotorizationContinued"));
  w.Activate(page("wzrdpageMotorization"));
  wizardtest::pick(edit("IncludeMotorization"), "No", By::Mouse);
  EXPECT_FALSE(reachable("wzrdpageMotorizationContinued"));
  wizardtest::pick(edit("IncludeMotorization"), "Yes", By::Keys);
  EXPECT_TRUE(reachable("wzrdpageMotorizationContinued"));

  // Without motorization for the size the page says so and the continued page is skipped.
  w.Activate(page("wzrdpgeAntennaSize"));
  wizardtest::pick(edit("AntennaSize"), "1.2 Meter KALDRune", By::Mouse);
  EXPECT_FALSE(control<QWidget>(*form, "MotorizationPanel")->isVisibleTo(page("wzrdpageMotorization")));
  EXPECT_FALSE(control<QLabel>(*form, "MotorNotAvailableMessage")->isHidden());
  EXPECT_FALSE(reachable("wzrdpageMotorizationContinued"));

  // The interfacility continued page follows its question.
  w.Activate(page("wzrdpageIterfacilityLinkCable"));
  wizardtest::pick(edit("InterfacilityLink"), "No", By::Mouse);
  EXPECT_FALSE(reachable("wzrdpageIterfacilityLinkCableContinued"));
  wizardtest::pick(edit("InterfacilityLink"), "Optional", By::Keys);
  EXPECT_TRUE(reachable("wzrdpageIterfacilityLinkCableContinued"));
}

TEST_F(Wizard, LayoutsLimitThePagesAndTheLastPageFinishes) {
  TPageWizard& w = form->Wizard();
  form->SetLayout("Feeds");
  EXPECT_EQ(w.ActivePage(), page("wzrdpagePolarization"));
  EXPECT_EQ(w.ReachablePages(), (QList<TWizardPage*>{page("wzrdpagePolarization"),
                                                     page("wzrdpageSelectAvailableFeed")}));
  EXPECT_FALSE(w.BackButton()->isEnabled());
  // A type approval leaves only the polarization page: Finish is there.
  form->Planner().SetAntennaSize(8);
  form->Planner().SetTypeApproval(INTELSAT);
  EXPECT_EQ(w.ReachablePages(), QList<TWizardPage*>{page("wzrdpagePolarization")});
  EXPECT_FALSE(w.NextButton()->isEnabled());
  EXPECT_TRUE(w.FinishButton()->isEnabled());
  QTest::mouseClick(w.FinishButton(), Qt::LeftButton);
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(Wizard, OptionsGridChecksStoreAddAsOptionOrDoNotAdd) {
  TPartList& options = *form->Planner().StandardOptions();
  ASSERT_GT(options.Count(), 0);
  form->Wizard().Activate(page("wzrdpageStandardOptions"));
  TOptionsGrid* grid = control<TOptionsGrid>(*form, "OptionsGrid");
  QAbstractItemModelTester tester(&grid->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_EQ(grid->Model().rowCount(), options.Count());
  EXPECT_EQ(grid->Model().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Add As Option");
  options.Parts(0)->SetOptionAdd(oaAddToQuote);
  // A check box alone shows the choice; the value reads True or False.
  const QModelIndex cell = grid->Model().index(0, 3);
  EXPECT_FALSE(cell.data(Qt::DisplayRole).isValid());
  EXPECT_EQ(cell.data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(cell.data(Qt::EditRole).toString(), "True");
  // A click on the row and Space uncheck it; Space again checks it as an option.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->Model().index(0, 1)).center());
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_EQ(options.Parts(0)->OptionAdd(), oaDoNotAdd);
  EXPECT_EQ(cell.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(cell.data(Qt::EditRole).toString(), "False");
  EXPECT_TRUE(form->Planner().Modified());
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_EQ(options.Parts(0)->OptionAdd(), oaAddAsOption);
}

TEST_F(Wizard, PicturesAndDescriptionsFollowThePlanner) {
  TPageWizard& w = form->Wizard();
  w.Activate(page("wzrdpgeAntennaSize"));
  EXPECT_TRUE(page("wzrdpgeAntennaSize")->isAncestorOf(control<TVelmarImage>(*form, "AntennaImage")));
  EXPECT_FALSE(control<TVelmarImage>(*form, "AntennaImage")->Picture().isNull());
  const std::string first = control<TVelmarImage>(*form, "AntennaImage")->FileName();
  wizardtest::pick(edit("AntennaSize"), "4.5 Meter", By::Mouse);
  EXPECT_NE(control<TVelmarImage>(*form, "AntennaImage")->FileName(), first);
  EXPECT_FALSE(control<TVelmarImage>(*form, "AntennaImage")->Picture().isNull());
  w.Activate(page("wzrdpagePolarization"));
  EXPECT_TRUE(page("wzrdpagePolarization")->isAncestorOf(control<TPictureView>(*form, "FeedImage")));
  EXPECT_FALSE(control<TPictureView>(*form, "FeedImage")->Picture().isNull());

  // The controller picture follows satellite tracking.
  w.Activate(page("wzrdpgeAntennaSize"));
  wizardtest::pick(edit("AntennaSize"), "3.7 Meter", By::Mouse);
  w.Activate(page("wzrdpageMotorizationContinued"));
  wizardtest::pick(edit("MotorTracking"), "Tracking", By::Mouse);
  const QImage tracking = control<TPictureView>(*form, "ControllerImage")->Picture();
  EXPECT_FALSE(tracking.isNull());
  wizardtest::pick(edit("MotorTracking"), "Non Tracking", By::Keys);
  EXPECT_FALSE(control<TPictureView>(*form, "ControllerImage")->Picture().isNull());
  EXPECT_NE(control<TPictureView>(*form, "ControllerImage")->Picture(), tracking);

  w.Activate(page("wzrdpgeAntennaSize"));
  wizardtest::pick(edit("AntennaSize"), "1.2 Meter KALDRune", By::Mouse);
  w.Activate(page("wzrdPageFrequencyBand"));
  wizardtest::pick(edit("Band"), "Ku-Band", By::Mouse);
  w.Activate(page("wzrdpageSelectAvailableFeed"));
  wizardtest::pick(edit("FeedSystem"), "ZF12-KU-2LR", By::Mouse);
  // The feed's own bullets: two ports, linear, receive only, flanges.
  EXPECT_EQ(control<TVelmarListView>(*form, "FeedDescription")->PartNumber(), "ZF12-KU-2LR");
  ASSERT_EQ(control<TVelmarListView>(*form, "FeedDescription")->topLevelItemCount(), 4);
  EXPECT_EQ(control<TVelmarListView>(*form, "FeedDescription")->topLevelItem(2)->text(0), "Receive only: no transmit path");
  w.Activate(page("wzrdpageAntennaSelection"));
  wizardtest::pick(edit("AntennaSelection"), "ZA12-KU", By::Keys);
  EXPECT_EQ(control<TVelmarListView>(*form, "AntennaBullets")->PartNumber(), "ZA12-KU");
  EXPECT_GT(control<TVelmarListView>(*form, "AntennaBullets")->topLevelItemCount(), 0);
}

TEST_F(Wizard, FinishReportsAFileThatCannotBeSavedAndStaysOpen) {
  form->Wizard().SetLayout("AntennaSelection");
  form->Planner().SetWizardFileName(tmp.file("no such folder/planner.zpf"));
  QTest::mouseClick(form->Wizard().FinishButton(), Qt::LeftButton);
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("planner.zpf")) << errors[0].toStdString();
}

}  // namespace
}  // namespace zor
