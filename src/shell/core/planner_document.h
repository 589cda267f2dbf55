// The open planner: the planner the user works on, held as an image of its planner file, with
// the file it belongs to and the one rule for whether it differs from that file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "persist/listeners.h"

namespace zor {

class TZorPlannerController2;

/// The planner document. The windows show and edit it; none keeps its own copy of the planner
/// or its own rule for "modified". The controller it is given (the container's) always holds
/// the document's planner after an operation that succeeds.
class TPlannerDocument {
public:
  explicit TPlannerDocument(TZorPlannerController2& controller);
  TPlannerDocument(const TPlannerDocument&) = delete;
  TPlannerDocument& operator=(const TPlannerDocument&) = delete;

  TZorPlannerController2& Controller() const { return FController; }
  /// True once a planner was made, opened or restored.
  bool HasPlanner() const { return !FImage.empty(); }
  /// The planner in planner-file format; empty without a planner.
  const std::vector<std::uint8_t>& Image() const { return FImage; }
  /// The file the planner belongs to; empty until it is saved or opened.
  const std::string& FileName() const { return FFileName; }
  /// The planner differs from its file (a planner never saved differs from nothing).
  bool Modified() const { return HasPlanner() && FImage != FSaved; }

  /// Takes the state of planner as the current planner (it also becomes the controller's).
  /// savedTo names the file that planner was just written to, which then holds it; empty when
  /// no file was written.
  void Take(const TZorPlannerController2& planner, const std::string& savedTo = {});
  /// Loads the document's planner into planner (the wizard's own controller).
  void LoadInto(TZorPlannerController2& planner) const;
  /// Reads a planner file. All or nothing: on failure the error propagates and the document
  /// and the controller are as they were.
  void Open(const std::string& fileName);
  /// What the last Open had to correct in the file's values (a length below 0, say), one text
  /// per property; empty when the file was sound.
  const std::vector<std::string>& LoadWarnings() const { return FLoadWarnings; }
  /// Writes the planner to its file (atomic). Fails when it has no file name.
  void Save();
  /// Writes the planner under fileName with its extension made ".zpf" (atomic); the planner
  /// then names that file as its own. On failure nothing changes.
  void SaveAs(const std::string& fileName);
  /// Takes a recovery copy: image becomes the planner, fileName its file (empty: none); it is
  /// modified unless that file holds exactly image.
  void Restore(const std::vector<std::uint8_t>& image, const std::string& fileName);

  /// Told after every change of the planner (not of its name or saved state).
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

private:
  /// Sets the state and tells the listeners what turned.
  void settle(std::vector<std::uint8_t> image, std::vector<std::uint8_t> saved,
              const std::string& fileName);

  TZorPlannerController2& FController;
  std::vector<std::uint8_t> FImage;
  std::vector<std::string> FLoadWarnings;
  /// What the file FFileName holds as far as this program wrote or read it.
  std::vector<std::uint8_t> FSaved;
  std::string FFileName;
  TListeners<> FChanged;
  TListeners<bool> FModifiedChanged;
  TListeners<> FFileNameChanged;
};

/// The bytes a planner file of planner holds.
std::vector<std::uint8_t> PlannerImage(const TZorPlannerController2& planner);

}  // namespace zor
