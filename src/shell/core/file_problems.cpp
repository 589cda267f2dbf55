/*
 * Turns a failed open of a planner or quotation file into one sentence for the user, and keeps the
 * reader's message as the details. DescribeOpenFailure tests the file in a fixed order: whether it
 * exists, whether it is empty, which signature its first bytes carry, whether that kind matches
 * the expected one, and whether it was cut short. If none of these applies, it reports general
 * damage. A file that holds nothing but its signature counts as cut short.
 */
#include "shell/core/file_problems.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "refdata/common_types.h"

namespace zor {

namespace {

// The only values passed here are the Quotation and Planner kinds that the signature test found.
std::string kindName(TStoredFileKind kind) {
  return kind == TStoredFileKind::Quotation ? "a quotation" : "a planner file";
}

}  // namespace

TFileProblem DescribeOpenFailure(const std::string& fileName, TStoredFileKind expected,
                                 const std::string& technical) {
  namespace fs = std::filesystem;
  const std::string name = "\"" + fs::path(fileName).filename().string() + "\"";
  // Details hold the file name alone when technical is empty, otherwise "name: technical".
  TFileProblem p{std::string(), technical.empty() ? fileName : fileName + ": " + technical};
  std::error_code ec;
  // Passing ec keeps a failing query from throwing. A missing path or a directory both read as
  // "cannot be found".
  if (!fs::is_regular_file(fileName, ec)) {
    p.message = name + " cannot be found.";
    return p;
  }
  // If the size query fails, ec stays set. signed8 is then false and the empty-file branch is
  // skipped, so the message becomes "neither".
  const auto size = fs::file_size(fileName, ec);
  TSignature head{};
  std::ifstream in(fileName, std::ios::binary);
  const bool signed8 = !ec && size >= head.size() &&
                       in.read(reinterpret_cast<char*>(head.data()), head.size()).good();
  std::optional<TStoredFileKind> found;
  if (signed8 && head == QuoteFileSignature) found = TStoredFileKind::Quotation;
  if (signed8 && (head == PlannerFileSignature || head == ProjectFileSignature))
    found = TStoredFileKind::Planner;
  // The empty check comes before the signature test. A 0-byte file never gets signed8 and would
  // otherwise be reported as "neither a planner file nor a quotation".
  if (!ec && size == 0) {
    p.message = name + " is empty.";
  } else if (!found) {
    p.message = name + " is neither a planner file nor a quotation.";
  } else if (expected != TStoredFileKind::Either && *found != expected) {
    p.message = name + " is " + kindName(*found) + ", not " +
                (expected == TStoredFileKind::Quotation ? "a quotation." : "a planner file.");
  } else if (size == head.size() || technical.find("Stream read error") != std::string::npos) {
    // The reader ran out of bytes: the file was cut short, by a copy or a save that stopped.
    p.message = name + " is damaged: it ends before " +
                (*found == TStoredFileKind::Quotation ? "its list of parts is complete."
                                                      : "its planner settings are complete.");
  } else {
    p.message = name + " is damaged: part of it cannot be read.";
  }
  return p;
}

}  // namespace zor
