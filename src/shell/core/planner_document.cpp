#include "shell/core/planner_document.h"

#include "persist/atomic_file.h"
#include "persist/stream.h"
#include "planner/option_editors.h"
#include "planner/planner_controller.h"

namespace zor {

namespace {

void loadImage(TZorPlannerController2& planner, const std::vector<std::uint8_t>& image) {
  TMemoryStream s(image);
  planner.LoadFromMemoryStream(s);
}

}  // namespace

std::vector<std::uint8_t> PlannerImage(const TZorPlannerController2& planner) {
  TMemoryStream s;
  planner.SaveToStream(s);
  return s.TakeBytes();
}

TPlannerDocument::TPlannerDocument(TZorPlannerController2& controller) : FController(controller) {}

void TPlannerDocument::settle(std::vector<std::uint8_t> image, std::vector<std::uint8_t> saved,
                              const std::string& fileName) {
  const bool wasModified = Modified();
  const bool changed = image != FImage;
  const bool renamed = fileName != FFileName;
  FImage = std::move(image);
  FSaved = std::move(saved);
  FFileName = fileName;
  if (changed) FChanged.Notify();
  if (renamed) FFileNameChanged.Notify();
  if (Modified() != wasModified) FModifiedChanged.Notify(Modified());
}

void TPlannerDocument::Take(const TZorPlannerController2& planner, const std::string& savedTo) {
  std::vector<std::uint8_t> image = PlannerImage(planner);
  if (&planner != &FController) loadImage(FController, image);
  if (savedTo.empty()) settle(image, FSaved, FFileName);
  else settle(image, image, savedTo);
}

void TPlannerDocument::LoadInto(TZorPlannerController2& planner) const {
  if (HasPlanner()) loadImage(planner, FImage);
}

void TPlannerDocument::Open(const std::string& fileName) {
  TMemoryStream file;
  file.LoadFromFile(fileName);
  // The controller reads all or nothing: a damaged file leaves the current planner alone.
  FController.LoadFromFile(fileName);
  std::vector<std::uint8_t> bytes = file.TakeBytes();
  // Values outside their range are brought into it, and the planner then differs from its file.
  FLoadWarnings = ClampToAdmittedRanges(FController);
  if (FLoadWarnings.empty()) settle(bytes, bytes, fileName);
  else settle(PlannerImage(FController), bytes, fileName);
}

void TPlannerDocument::Save() {
  if (FFileName.empty()) throw EMoxException("The planner has no file name to save under.");
  atomicWriteFile(FFileName, FImage);
  settle(FImage, FImage, FFileName);
}

void TPlannerDocument::SaveAs(const std::string& fileName) {
  const std::string file = ChangeFileExt(fileName, ".zpf");
  const std::vector<std::uint8_t> before = FImage;
  std::vector<std::uint8_t> image;
  try {
    // The planner names its own file, and its standard parts are linked to the catalog again.
    loadImage(FController, FImage);
    FController.RelinkParts();
    FController.SetWizardFileName(file);
    image = PlannerImage(FController);
    atomicWriteFile(file, image);
  } catch (...) {
    try {
      if (!before.empty()) loadImage(FController, before);
    } catch (const std::exception&) {
      // The controller keeps what it read last; the document is unchanged either way.
    }
    throw;
  }
  settle(image, image, file);
}

void TPlannerDocument::Restore(const std::vector<std::uint8_t>& image,
                               const std::string& fileName) {
  loadImage(FController, image);
  std::vector<std::uint8_t> saved;
  if (!fileName.empty()) {
    try {
      TMemoryStream file;
      file.LoadFromFile(fileName);
      saved = file.TakeBytes();
    } catch (const std::exception&) {
      // The file is gone or unreadable: the restored planner differs from it.
    }
  }
  settle(image, std::move(saved), fileName);
}

}  // namespace zor
