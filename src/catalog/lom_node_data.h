// The catalog component: owns the catalog tree read from "M_lom.dat" and the shared currency.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalog/lom_tree.h"
#include "persist/list_component.h"

namespace zor {

class TCustomPartNumbers;

/// The catalog component (LOMNodeData1 of the data container).
class TLOMNodeData : public TMOXBaseListComponent {
  ZOR_CLASS(TLOMNodeData)
  explicit TLOMNodeData(TComponent* owner = nullptr);
  ~TLOMNodeData() override;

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
  /// Runs ScheduleWriter when one is set (the discount chooser). Without one the catalog has
  /// no schedule to choose from: nothing changes, not even the stored name, so the catalog
  /// never claims a schedule whose prices it does not show.
  void SetSchedule(const std::string& name) {
    if (ScheduleWriter) ScheduleWriter(name);
  }
  /// Stores the schedule name without choosing it.
  void StoreSchedule(const std::string& name) { FSchedule = name; }
  /// Set while discount components are attached: chooses the schedule written to Schedule.
  std::function<void(const std::string& name)> ScheduleWriter;
  /// Set together with ScheduleWriter: the schedule names a user may choose.
  std::function<std::vector<std::string>()> ScheduleLister;
  /// The schedule names a user may choose; only "Default" while no discounts are attached.
  std::vector<std::string> ScheduleValues() const {
    return ScheduleLister ? ScheduleLister() : std::vector<std::string>{"Default"};
  }
  /// Set while discount components are attached: re-reads the custom discount files.
  std::function<void()> DiscountReloader;
  /// The discount editor: when page is in pages, runs the form registered as
  /// "TfrmDiscountEditor" on that page of its "MainPageControl" (the other pages hidden), with
  /// showControl(false) before and showControl(true) after. In every case the custom discounts
  /// are then re-read and the current schedule is chosen again, so edits take effect.
  void EditDiscounts(int page, const std::set<int>& pages,
                     const std::function<void(bool visible)>& showControl = {});
  TCustomPartNumbers* CustomParts() const { return FCustomParts; }
  void SetCustomParts(TCustomPartNumbers* c);

  /// The catalog file this component reads: the data root of DataPath (or Path relative to the
  /// working folder) + FileName, else the program folder + Path + FileName; empty when none exists.
  std::string CatalogFileName() const;
  /// Reads the catalog file when one is found (a missing file is no error). Appends to what is
  /// loaded. Damaged lines are reported through OnLoadError; an empty file loads nothing and is
  /// left to the check for empty tables.
  void LoadData() override;
  /// The data root of DataPath (or Path), then the program folder + Path.
  std::vector<std::string> SearchedFolders() const override;
  /// Parts in the catalog.
  int RecordCount() const override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

  /// Index of partNo in PartList (case-insensitive, first match), or -1.
  int IndexOfPartNo(std::string_view partNo) const { return PartList().IndexOfPartNo(partNo); }

private:
  TLOMNoLoadContainer* FContainer;  // the component's data list
  std::string FSchedule = "Default";
  TCustomPartNumbers* FCustomParts = nullptr;
};

}  // namespace zor
