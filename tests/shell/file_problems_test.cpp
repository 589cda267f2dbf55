// The sentence a user is told for a planner or quotation file that does not open.
#include "shell/core/file_problems.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "refdata/common_types.h"
#include "support/temp_folder.h"

namespace zor {
namespace {

// Builds a file's bytes as the given signature followed by rest, so a case can open with a real
// planner or quotation header.
std::string signed8(const TSignature& s, const std::string& rest = {}) {
  return std::string(s.begin(), s.end()) + rest;
}

TEST(FileProblems, TheFileItselfSaysWhatIsWrong) {
  // One file to open: expected is the kind the caller asked for, technical the reader's error
  // text, message the sentence the user should see.
  struct Case {
    const char* name;
    std::string bytes;
    TStoredFileKind expected;
    std::string technical;
    std::string message;
  };
  // cut.vqf and odd.vqf hold the same bytes, so their different sentences can only come from the
  // technical text passed in.
  const Case cases[] = {
      {"empty.vqf", "", TStoredFileKind::Quotation, "Stream read error", "\"empty.vqf\" is empty."},
      {"plan.vqf", signed8(PlannerFileSignature, "rest"), TStoredFileKind::Quotation,
       "Invalid File Type in TLOMQuoteList", "\"plan.vqf\" is a planner file, not a quotation."},
      {"quote.zpf", signed8(QuoteFileSignature, "rest"), TStoredFileKind::Planner,
       "Invalid File Type in TZorPlannerController2",
       "\"quote.zpf\" is a quotation, not a planner file."},
      {"cut.vqf", signed8(QuoteFileSignature, "\x01\x02"), TStoredFileKind::Quotation,
       "Error reading TLOMQuoteList.PL: Stream read error",
       "\"cut.vqf\" is damaged: it ends before its list of parts is complete."},
      {"odd.vqf", signed8(QuoteFileSignature, "\x01\x02"), TStoredFileKind::Quotation,
       "Invalid property value", "\"odd.vqf\" is damaged: part of it cannot be read."},
      {"notes.txt", "plain words", TStoredFileKind::Either, "",
       "\"notes.txt\" is neither a planner file nor a quotation."},
  };
  const test::TempFolder tmp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = tmp.file(c.name);
    // The empty string still creates the file, giving empty.vqf zero bytes.
    std::ofstream(path, std::ios::binary) << c.bytes;
    const TFileProblem p = DescribeOpenFailure(path, c.expected, c.technical);
    EXPECT_EQ(p.message, c.message);
    // Details are the path alone when there is no technical text (notes.txt), otherwise "path:
    // technical".
    EXPECT_EQ(p.details, c.technical.empty() ? path : path + ": " + c.technical);
  }
  // Nothing is written for gone.zpf, so the file does not exist.
  EXPECT_EQ(DescribeOpenFailure(tmp.file("gone.zpf"), TStoredFileKind::Planner, "").message,
            "\"gone.zpf\" cannot be found.");
}

}  // namespace
}  // namespace zor
