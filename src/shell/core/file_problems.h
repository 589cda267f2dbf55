// What a user is told when a planner or quotation file cannot be opened: one sentence in the
// user's words, worked out from the file itself, with the reader's own message kept as the
// technical detail.
#pragma once

#include <string>

namespace zor {

/// The kind of file the user meant to open.
enum class TStoredFileKind { Planner, Quotation, Either };

/// A file that could not be opened, as the user is told: message for everyone, details (the
/// reader's message) for whoever looks further.
struct TFileProblem {
  std::string message;
  std::string details;
};

/// Words the failure to open fileName as expected: "... is empty.", "... is a planner file, not
/// a quotation.", "... is damaged: it ends before its list of parts is complete." and the like.
/// technical is the reader's message (may be empty when the file was refused unread).
TFileProblem DescribeOpenFailure(const std::string& fileName, TStoredFileKind expected,
                                 const std::string& technical);

}  // namespace zor
