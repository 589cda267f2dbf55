// Recovery copies: written a moment after a change, gone once the work is saved or the program
// ends cleanly, and offered at the next start when a run did not end so.
#include "ui/app/recovery.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "quote/list_dataset.h"
#include "ui/app/main_form_fixture.h"
#include "ui/widgets/qt_text.h"

namespace zor::uitest {
namespace {

QStringList copiesIn(const QString& folder) {
  return QDir(folder).entryList({"*.zpf", "*.vqf", "*.ini"}, QDir::Files, QDir::Name);
}

TEST_F(MainFormTest, CopiesFollowTheChangesAndGoWhenTheWorkIsSettled) {
  TMainFormHooks hooks = wizardHooks();
  hooks.ShowExplorer = nullptr;
  auto form = makeForm(hooks);
  TRecovery& recovery = form->Recovery();
  QDir(recovery.Folder()).removeRecursively();
  EXPECT_EQ(recovery.Timer().interval(), TRecovery::kIntervalMs);
  EXPECT_FALSE(recovery.Timer().isActive());

  form->RunWizard();  // a new planner and its quote, neither saved
  ASSERT_TRUE(recovery.Timer().isActive());
  // Changes in between ride along with the write that is due: it is not put off.
  const int due = recovery.Timer().remainingTime();
  container().QuoteDataset1.AddPart("ZDH-220");
  EXPECT_LE(recovery.Timer().remainingTime(), due);
  for (int i = 0; i < 200 && recovery.Timer().isActive(); ++i) QTest::qWait(25);
  ASSERT_FALSE(recovery.Timer().isActive());
  const QStringList written = copiesIn(recovery.Folder());
  ASSERT_EQ(written.size(), 4) << written.join(" ").toStdString();

  // The quotation copy holds the work as it is.
  QString copy;
  for (const QString& f : written)
    if (f.endsWith("-quotation.vqf")) copy = QDir(recovery.Folder()).filePath(f);
  TLOMQuoteList restored;
  restored.LoadFromFile(ss(copy));
  EXPECT_TRUE(restored.ContainsPartNo("ZDH-220"));

  // Saving the planner removes its copy at once; a clean exit removes the rest.
  Script.Answers = {QString::fromStdString(file("p.zpf"))};
  ASSERT_TRUE(form->SavePlannerAs());
  EXPECT_EQ(copiesIn(recovery.Folder()).filter("planner").size(), 0);
  Script.Answers = {TChoice::Discard};
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(copiesIn(recovery.Folder()).isEmpty());
}

/// A copy of a quotation left by a run that ended without removing it (no lock is held).
QString leaveCopy(const QString& folder, const std::string& original) {
  QDir().mkpath(folder);
  const QString stem = folder + "/4242_1-quotation";
  TLOMQuoteList quote;
  TLOMQuoteEntry* e = quote.NewEntry();
  e->SetOwningList(&quote);
  e->SetPartNo("ZDH-220");
  e->SetQuantity(7);
  quote.SaveToFile(ss(stem + ".vqf"));
  QFile info(stem + ".ini");
  EXPECT_TRUE(info.open(QIODevice::WriteOnly));
  info.write(("[Recovery]\nKind=quotation\nFile=" + original + "\nTime=2026-12-13T10:02:00\n").c_str());
  return stem;
}

TEST_F(MainFormTest, LeftCopiesAreOfferedAtStartNamingFileAndTime) {
  const struct {
    TChoice answer;
    bool restored;
    bool copyStays;
  } cases[] = {{TChoice::Restore, true, false}, {TChoice::Discard, false, false}, {TChoice::Later, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ChoiceText(c.answer).toStdString());
    container().QuoteDataset1.ClearQuote();
    auto form = makeForm(wizardHooks());
    QDir(form->Recovery().Folder()).removeRecursively();
    const QString stem = leaveCopy(form->Recovery().Folder(), file("site.vqf"));
    Script.Asked.clear();
    Script.Answers = {c.answer};
    form->OfferRecovery();
    ASSERT_EQ(Script.Asked.size(), 1);
    EXPECT_TRUE(Script.Asked[0].contains("the quotation \"site.vqf\"")) << Script.Asked[0].toStdString();
    EXPECT_TRUE(Script.Asked[0].contains(QLocale().toString(QDateTime(QDate(2026, 12, 13), QTime(10, 2)),
                                                            QLocale::ShortFormat)));
    EXPECT_EQ(container().QuoteDataset1.QuoteList().ContainsPartNo("ZDH-220"), c.restored);
    if (c.restored) {
      // Restored work belongs to its file and differs from it: the title marks it.
      EXPECT_EQ(form->LastFileName(), QString::fromStdString(file("site.vqf")));
      EXPECT_TRUE(form->QuoteChanged());
      EXPECT_TRUE(form->isWindowModified());
    }
    EXPECT_EQ(QFile::exists(stem + ".vqf"), c.copyStays);
    EXPECT_EQ(QFile::exists(stem + ".ini"), c.copyStays);
    Script.Answers = {TChoice::Discard};
    form->close();
    QDir(form->Recovery().Folder()).removeRecursively();
  }
}

}  // namespace
}  // namespace zor::uitest
