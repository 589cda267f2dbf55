/*
 * Tracks whether the data set's quote differs from its file by comparing serialized images. FSaved
 * holds the bytes the file is taken to hold, and FModified is recomputed whenever the image or
 * FSaved changes. Change notices from the quote reach NoteChanged, and Edit holds them back so
 * that a batch of changes gives a single notice. Open, TakeBuilt, TakeRebuild and Restore replace
 * the quote as a whole and fire FReplaced. PutImage only swaps the lines. FGenerated is the base
 * that PlanRebuild compares against.
 */
#include "shell/core/quote_document.h"

#include "persist/stream.h"
#include "quote/list_dataset.h"
#include "quote/quotation_file.h"

namespace zor {

namespace {

std::vector<std::uint8_t> imageOf(const TLOMQuoteList& quote) {
  TMemoryStream s;
  quote.SaveToStream(s);
  return s.TakeBytes();
}

std::unique_ptr<TLOMQuoteList> copyOf(const TLOMQuoteList& quote) {
  auto copy = std::make_unique<TLOMQuoteList>();
  copy->Assign(quote);
  return copy;
}

}  // namespace

TQuoteDocument::TQuoteDocument(TQuoteDataset& dataset)
    : FDataset(dataset), FGenerated(copyOf(dataset.QuoteList())) {
  // FSaved starts as the current image, so a new document is unmodified.
  FSaved = Image();
  // The quote's own change notices are routed into NoteChanged.
  FQuoteConnection = Quote().SubscribeChanged([this](TQuoteList&) { NoteChanged(); });
}

TQuoteDocument::~TQuoteDocument() = default;

TLOMQuoteList& TQuoteDocument::Quote() const { return FDataset.QuoteList(); }

std::vector<std::uint8_t> TQuoteDocument::Image() const { return imageOf(Quote()); }

void TQuoteDocument::NoteChanged() {
  if (FEditing) {
    FHeld = true;
    return;
  }
  recheck();
  FChanged.Notify();
}

TQuoteDocument::TEdit TQuoteDocument::Edit(const std::function<void()>& change) {
  // An edit inside an edit (a listener that edits) is part of the outer one.
  if (FEditing) {
    change();
    return {};
  }
  // The image is taken before FEditing is set, so it holds the lines as they were before change
  // ran.
  TEdit edit{Image(), {}};
  FEditing = true;
  FHeld = false;
  try {
    change();
  } catch (...) {
    // FEditing is cleared first, so the NoteChanged inside PutImage, or the one below, takes
    // effect instead of being held.
    FEditing = false;
    if (Image() != edit.before)
      PutImage(edit.before);
    else if (FHeld)
      NoteChanged();
    throw;
  }
  FEditing = false;
  edit.after = Image();
  // One recheck against the image already written out, and at most one notice per edit.
  if (FHeld || edit.after != edit.before) {
    recheck(edit.after);
    FChanged.Notify();
  }
  return edit;
}

void TQuoteDocument::recheck() { recheck(Image()); }

void TQuoteDocument::recheck(const std::vector<std::uint8_t>& image) {
  const bool modified = image != FSaved;
  // Listeners hear of Modified only when it turns.
  if (modified == FModified) return;
  FModified = modified;
  FModifiedChanged.Notify(modified);
}

void TQuoteDocument::setFileName(const std::string& fileName) {
  if (fileName == FFileName) return;
  FFileName = fileName;
  FFileNameChanged.Notify();
}

void TQuoteDocument::setSaved(std::vector<std::uint8_t> saved) {
  FSaved = std::move(saved);
  recheck();
}

void TQuoteDocument::Open(const std::string& fileName, const TAvailabilityWizardRun& choose) {
  FDataset.LoadQuote(fileName, choose);
  // The availability check may have changed the quote while loading: then no file holds it.
  setSaved(Quote().Modified() ? std::vector<std::uint8_t>{} : Image());
  FGenerated = copyOf(Quote());
  setFileName(fileName);
  FReplaced.Notify();
}

void TQuoteDocument::Save() {
  if (FFileName.empty()) throw EMoxException("The quotation has no file name to save under.");
  // FSaved moves only after SaveQuote returns, so a throw leaves Modified as it was.
  FDataset.SaveQuote(FFileName);
  setSaved(Image());
}

void TQuoteDocument::SaveAs(const std::string& fileName) {
  const std::string file = QuotationFileName(fileName);
  FDataset.SaveQuote(file);
  // The name and the saved state change only after the write succeeded.
  setFileName(file);
  setSaved(Image());
}

void TQuoteDocument::TakeBuilt() {
  FGenerated = copyOf(Quote());
  // A built quote has no file, yet it counts as unmodified because FSaved is its own image.
  setFileName({});
  setSaved(Image());
  FReplaced.Notify();
}

TQuoteRebuild TQuoteDocument::PlanRebuild(const TLOMQuoteList& built) const {
  return RebuildQuote(*FGenerated, Quote(), built);
}

void TQuoteDocument::TakeRebuild(const TQuoteRebuild& rebuild, const TLOMQuoteList& built,
                                 const std::string& savedTo) {
  // The data set is closed while its list is replaced and opened again afterwards.
  FDataset.Close();
  Quote().Assign(*rebuild.Merged);
  FDataset.Open();
  // FGenerated takes built, not the merged quote, so the next rebuild measures the user's edits
  // against what the planner made.
  FGenerated = copyOf(built);
  if (!savedTo.empty()) {
    setFileName(savedTo);
    setSaved(Image());
  }
  // Without savedTo, the merged quote is compared with the FSaved it had before.
  recheck();
  FReplaced.Notify();
}

void TQuoteDocument::PutImage(const std::vector<std::uint8_t>& image) {
  TLOMQuoteList put;
  TMemoryStream s(image);
  // The image is loaded into a temporary first, so a damaged image throws before the quote is
  // touched.
  put.LoadFromStream(s);
  FDataset.Close();
  Quote().Assign(put);
  Quote().Recalculate();
  FDataset.Open();
  // This reports a change, not a replacement, so FReplaced is not fired.
  NoteChanged();
}

void TQuoteDocument::Restore(const std::vector<std::uint8_t>& image, const std::string& fileName) {
  TLOMQuoteList restored;
  TMemoryStream s(image);
  restored.LoadFromStream(s);
  std::vector<std::uint8_t> saved;
  if (!fileName.empty()) {
    try {
      TLOMQuoteList onDisk;
      // The file is compared as loaded and written out again, so the same quote matches in the
      // same format as image.
      LoadQuotation(onDisk, fileName);
      saved = imageOf(onDisk);
    } catch (const std::exception&) {
      // The file is gone or damaged: the restored quote differs from it.
    }
  }
  FDataset.Close();
  Quote().Assign(restored);
  Quote().Recalculate();
  FDataset.Open();
  FGenerated = copyOf(Quote());
  setFileName(fileName);
  setSaved(std::move(saved));
  FReplaced.Notify();
}

}  // namespace zor
