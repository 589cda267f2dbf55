// The open quote: the quote the user works on (the data container's quote data set), the file
// it belongs to, the one rule for whether it differs from that file, and the lines the planner
// made last, so that a rebuild keeps what the user added.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/availability.h"
#include "persist/listeners.h"
#include "shell/core/quote_rebuild.h"

namespace zor {

class TLOMQuoteList;
class TQuoteDataset;

/// The quote document. Every window that shows or edits the quote works on its data set; none
/// keeps a copy or a dirty flag of its own.
class TQuoteDocument {
public:
  explicit TQuoteDocument(TQuoteDataset& dataset);
  ~TQuoteDocument();
  TQuoteDocument(const TQuoteDocument&) = delete;
  TQuoteDocument& operator=(const TQuoteDocument&) = delete;

  TQuoteDataset& Dataset() const { return FDataset; }
  TLOMQuoteList& Quote() const;
  /// The file the quote belongs to; empty until it is saved or opened.
  const std::string& FileName() const { return FFileName; }
  /// The quote differs from what its file holds (a quote without a file: from an empty quote).
  bool Modified() const { return FModified; }
  /// The quote in quotation-file format.
  std::vector<std::uint8_t> Image() const;

  /// Reads a quotation file; on failure the error propagates and nothing changes. Where the
  /// availability check is on, choose picks the replacements (see TQuoteDataset::LoadQuote);
  /// a quote that the check changed on loading differs from its file.
  void Open(const std::string& fileName, const TAvailabilityWizardRun& choose = {});
  /// Writes the quote to its file (atomic). Fails when it has no file name.
  void Save();
  /// Writes the quote under fileName with its extension made ".vqf" (atomic); the quote then
  /// belongs to that file. On failure nothing changes.
  void SaveAs(const std::string& fileName);
  /// The quote was just made from the planner (opening a planner): its lines are the planner's;
  /// it belongs to no file and is taken as settled.
  void TakeBuilt();
  /// What a rebuild from built would give (nothing changes yet).
  TQuoteRebuild PlanRebuild(const TLOMQuoteList& built) const;
  /// Replaces the quote by rebuild.Merged and remembers built as the planner's lines. savedTo
  /// names the file the merged quote was just written to (empty: none).
  void TakeRebuild(const TQuoteRebuild& rebuild, const TLOMQuoteList& built,
                   const std::string& savedTo = {});
  /// Takes a recovery copy: image (quotation-file format) becomes the quote, fileName its file
  /// (empty: none); it is modified unless that file holds exactly the quote. Fails, changing
  /// nothing, on a damaged image.
  void Restore(const std::vector<std::uint8_t>& image, const std::string& fileName);
  /// Puts the lines of image (quotation-file format) back into the quote, its file and the
  /// planner's lines as they are (an undo or redo step).
  void PutImage(const std::vector<std::uint8_t>& image);
  /// Compares the quote with its file again and tells the listeners of the change. The quote's
  /// own change notices do this on their own; a change that gives none (a field written through
  /// the data set) is noted so. Inside Edit the notice is held until the edit ends.
  void NoteChanged();

  /// The quote's lines before and after one edit, in quotation-file format.
  struct TEdit {
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
  };
  /// Runs change on the quote's lines as one edit: the quote is written out once before and
  /// once after it, compared with its file once, and the listeners are told once at the end
  /// (when it changed the lines or gave a change notice) instead of at every notice it gives;
  /// a large quote would otherwise be written out and compared at each. What change throws
  /// passes on, and the lines it changed before are put back.
  TEdit Edit(const std::function<void()>& change);

  /// Told after every change of the quote's lines.
  [[nodiscard]] TConnection SubscribeChanged(std::function<void()> listener) {
    return FChanged.Subscribe(std::move(listener));
  }
  /// Told when Modified turns, with its new value.
  [[nodiscard]] TConnection SubscribeModified(std::function<void(bool)> listener) {
    return FModifiedChanged.Subscribe(std::move(listener));
  }
  /// Told when FileName changes.
  [[nodiscard]] TConnection SubscribeFileName(std::function<void()> listener) {
    return FFileNameChanged.Subscribe(std::move(listener));
  }
  /// Told when the quote is replaced as a whole (opened, built, rebuilt, restored): steps of
  /// work on the quote before it no longer apply.
  [[nodiscard]] TConnection SubscribeReplaced(std::function<void()> listener) {
    return FReplaced.Subscribe(std::move(listener));
  }

private:
  void setFileName(const std::string& fileName);
  void setSaved(std::vector<std::uint8_t> saved);
  void recheck();
  void recheck(const std::vector<std::uint8_t>& image);

  TQuoteDataset& FDataset;
  std::string FFileName;
  std::vector<std::uint8_t> FSaved;
  bool FModified = false;
  /// Set inside Edit; a change notice then is only held (FHeld) until the edit ends.
  bool FEditing = false;
  bool FHeld = false;
  /// The lines the planner made last (or the quote as opened from a file).
  std::unique_ptr<TLOMQuoteList> FGenerated;
  TConnection FQuoteConnection;
  TListeners<> FChanged;
  TListeners<bool> FModifiedChanged;
  TListeners<> FFileNameChanged;
  TListeners<> FReplaced;
};

}  // namespace zor
