// The catalog component: owns the catalog tree read from "M_lom.dat" and the shared currency.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "catalog/lom_tree.h"

namespace zor {

class TCustomPartNumbers;

/// The catalog component (LOMNodeData1 of the data container).
class TLOMNodeData : public TComponent {
  ZOR_CLASS(TLOMNodeData)
  explicit TLOMNodeData(TComponent* owner = nullptr);
  ~TLOMNodeData() override;

  // Data-list settings.
  std::string FileName;
  std::string Path;
  bool AutoLoad = true;
  bool Required = false;
  /// Load-error report: (sender, message).
  std::function<void(TObject* sender, const std::string& message)> OnLoadError;
  std::function<void(TObject* sender)> OnScheduleChange;
  std::function<void(TCurrencyType currency)> OnCurrencyChange;

  std::string RootName;
  std::string CustomDiscountsPath;
  TRegistryPaths DataPath = rpDefaultPath;
  int MaxDiscount = 0;  // a percentage limit held as a setting

  TLOMPartList& PartList() const { return FContainer->PartList(); }
  TLOMBaseNode& Root() const { return FContainer->Root(); }
  TLOMContainer& Container() const { return *FContainer; }

  /// The shared catalog currency; writing a different value fires OnCurrencyChange.
  TCurrencyType CurrencyType() const { return TCurrenyNode::GetSharedCurrency(); }
  void SetCurrencyType(TCurrencyType c);
  const std::string& Schedule() const { return FSchedule; }
  void SetSchedule(const std::string& name) { FSchedule = name; }
  TCustomPartNumbers* CustomParts() const { return FCustomParts; }
  void SetCustomParts(TCustomPartNumbers* c);

  /// The catalog file this component reads: the data root of DataPath (or Path relative to the
  /// working folder) + FileName, else the program folder + Path + FileName; empty when none exists.
  std::string CatalogFileName() const;
  /// Reads the catalog file when one is found (a missing file is no error). Appends to what is
  /// loaded. Raises ENoLOMData for an empty file; line errors go to OnLoadError.
  virtual void LoadData();
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

  /// Index of partNo in PartList (case-insensitive, first match), or -1.
  int IndexOfPartNo(std::string_view partNo) const { return PartList().IndexOfPartNo(partNo); }

private:
  std::unique_ptr<TLOMNoLoadContainer> FContainer;
  std::string FSchedule = "Default";
  TCustomPartNumbers* FCustomParts = nullptr;
};

/// Program folder and data roots the catalog resolves its file against (with trailing "/").
std::string CatalogAppFolder();
std::string CatalogDataRoot(TRegistryPaths root);

}  // namespace zor
