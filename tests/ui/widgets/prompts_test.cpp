// The prompt seam: named buttons with mnemonics, scripted answers, and the save dialog's rule
// for the final name and for replacing a file that exists.
#include "ui/widgets/prompts.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QRegularExpression>

#include "support/temp_folder.h"

namespace zor {
namespace {

TEST(Prompts, EveryButtonHasAMnemonic) {
  for (TChoice c : {TChoice::Ok, TChoice::Yes, TChoice::No, TChoice::Save, TChoice::Discard, TChoice::Cancel,
                    TChoice::Replace, TChoice::Rebuild, TChoice::Restore, TChoice::Later})
    EXPECT_TRUE(ChoiceText(c).startsWith('&')) << ChoiceText(c).toStdString();
}

// The name saved under is the one asked about, also when the extension was added or replaced.
TEST(Prompts, SaveAsksBeforeReplacingTheFinalName) {
  test::TempFolder tmp;
  for (const char* f : {"site.zpf", "quote.pdf"}) std::ofstream(tmp.file(f)) << "x";
  const QString dir = QString::fromStdString(tmp.dir());
  const struct {
    const char* typed;
    const char* ext;
    const char* filter;
    TChoice answer;
    const char* saved;  // empty: cancelled
    bool asked;
  } cases[] = {
      {"site.txt", ".zpf", "Zor Planner File (*.zpf)", TChoice::Cancel, "", true},
      {"site.txt", ".zpf", "Zor Planner File (*.zpf)", TChoice::Replace, "site.zpf", true},
      {"site", ".zpf", "Zor Planner File (*.zpf)", TChoice::Replace, "site.zpf", true},
      {"other.zpf", ".zpf", "Zor Planner File (*.zpf)", TChoice::Cancel, "other.zpf", false},
      {"quote", "", "PDF Document (*.pdf);;CSV Text (*.csv)", TChoice::Cancel, "", true},
      {"quote.csv", "", "PDF Document (*.pdf);;CSV Text (*.csv)", TChoice::Cancel, "quote.csv", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TScriptedPrompts script;
    script.Answers = {dir + c.typed, c.answer};
    const QString saved = prompts::SaveFileName(nullptr, "Save As", dir, c.filter, c.ext);
    EXPECT_EQ(saved, *c.saved ? dir + c.saved : QString());
    EXPECT_EQ(script.Asked.size(), c.asked ? 2 : 1);
    if (c.asked) {
      EXPECT_TRUE(script.Asked[1].endsWith("already exists. Do you want to replace it?"));
    }
    EXPECT_EQ(script.Folders, QStringList{dir.chopped(1)});
  }
}

TEST(Prompts, AnUnansweredPromptIsNotedAndCancelled) {
  TScriptedPrompts script;
  prompts::Message(nullptr, "Note");
  EXPECT_EQ(prompts::AskSave(nullptr, "Save?"), TChoice::Cancel);
  EXPECT_EQ(prompts::InputText(nullptr, "Name", "Group"), std::nullopt);
  EXPECT_EQ(script.Asked, (QStringList{"Note", "Save?", "Name"}));
  EXPECT_EQ(script.Unexpected, (QStringList{"Save?", "Name"}));
}

// A long file name gets invisible places to break, so the message wraps inside the window;
// what is read (and copied) stays the same text, and short words are left alone.
TEST(Prompts, LongFileNamesWrapInsideTheWindow) {
  const QString name = "/home/sales/quotes/" + QString(200, 'k') + "_Kunde_M\u00fcller.vqf";
  const QString text = "Cannot create file \"" + name + "\". File name too long";
  const QString shown = prompts::Wrappable(text);
  EXPECT_EQ(QString(shown).remove(QChar(0x200B)), text);
  for (const QString& run : shown.split(QRegularExpression("[\\s\\x{200B}]")))
    EXPECT_LE(run.size(), 40) << run.toStdString();
  EXPECT_EQ(prompts::Wrappable("Save changes to site-a.zpf?"), "Save changes to site-a.zpf?");
}

}  // namespace
}  // namespace zor
