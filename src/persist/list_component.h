// Data-list components (one per reference table: file name, folder, the owned record list, load
// errors reported through an event) and the list controller that loads them in order with
// progress and collects every error.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persist/persistent.h"
#include "persist/string_list.h"

namespace zor {

using TLoadError = std::function<void(TObject* sender, const std::string& msg)>;
using TListStatus = std::function<void(int number, int count)>;
using TListStartLoad = std::function<void(const std::string& fileName, int fileNo, int files)>;
using TLoadStartEvent = std::function<void(const std::string& fileName)>;
using TLoadProgressEvent = std::function<void(int number, int count)>;

/// The component that owns one table's record list and knows the file it is loaded from.
class TMOXBaseListComponent : public TComponent {
  ZOR_CLASS(TMOXBaseListComponent)
  /// Table components pass the list they own (of their own list class, owning its records).
  explicit TMOXBaseListComponent(TComponent* owner = nullptr,
                                 std::unique_ptr<TMOXObjectList> list = nullptr);
  ~TMOXBaseListComponent() override;

  /// Copies FileName, Path and DataFolder and, when both have one, the list (a deep copy).
  void Assign(const TPersistent& source) override;
  /// After the component has been read from its container: LoadData when AutoLoad.
  void Loaded() override;

  virtual TLoadStartEvent GetLoadStartEvent() const;
  virtual TLoadProgressEvent GetLoadProgressEvent() const;
  virtual void SetLoadStartEvent(TLoadStartEvent event);
  virtual void SetLoadProgressEvent(TLoadProgressEvent event);
  virtual void DoLoadProgress(int number, int count);
  virtual void DoLoadStart(const std::string& fileName);
  /// The table's folder relative to the program folder (or the current directory, or absolute).
  virtual std::string GetPath() const { return FPath; }
  virtual TMOXObjectList* GetList() const { return FList.get(); }
  virtual void DoLoadError(const std::string& msg);
  /// A problem that leaves the data usable (a line skipped, a file of a pair missing): reported
  /// through OnLoadWarning, never stopping start-up.
  virtual void DoLoadWarning(const std::string& msg);
  /// Loads the table from program folder + GetPath + FileName, else from GetPath + FileName
  /// against the current directory. Never raises: failures go to OnLoadError (a missing file
  /// only when Required). A file of no bytes is found but holds no records.
  virtual void LoadData();
  /// The folders LoadData looks in for FileName, in order, written with "/".
  virtual std::vector<std::string> SearchedFolders() const;
  /// The file the last LoadData found (whether or not it read well); empty when none was.
  const std::string& FoundFile() const { return FFoundFile; }
  /// Records in the loaded list (0 without a list).
  virtual int RecordCount() const;

  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& v) { FFileName = v; }
  void SetPath(const std::string& v) { FPath = v; }
  /// The folder the table was last loaded from.
  const std::string& DataFolder() const { return FDataFolder; }
  bool AutoLoad() const { return FAutoLoad; }
  void SetAutoLoad(bool v) { FAutoLoad = v; }
  bool Required() const { return FRequired; }
  void SetRequired(bool v) { FRequired = v; }

  TLoadError OnLoadError;
  TLoadError OnLoadWarning;

protected:
  void SetList(std::unique_ptr<TMOXObjectList> list) { FList = std::move(list); }
  std::string FFileName;
  std::string FPath;
  std::string FDataFolder;
  std::string FFoundFile;
  bool FAutoLoad = true;
  bool FRequired = false;

private:
  std::unique_ptr<TMOXObjectList> FList;
};

/// Loads the data-list components of its owner that do not load themselves, one after the
/// other, relaying progress and collecting every error with the component that reported it.
class TMOXListController : public TComponent {
  ZOR_CLASS(TMOXListController)
  explicit TMOXListController(TComponent* owner = nullptr);
  ~TMOXListController() override;

  /// Forgets a component of the owner that is being removed.
  void Notification(TComponent* component, TOperation operation) override;

  void LoadAll();
  /// Sends c's load errors and warnings to Errors() and Warnings(), as LoadAll does for each
  /// table it loads (a loader that read c aside calls it once c's own reports are in place).
  void WireReports(TMOXBaseListComponent& c);

  /// The data-list components of the owner, in the owner's order (components inserted or
  /// removed later included or left out).
  std::vector<TMOXBaseListComponent*> Components() const;
  /// One line per error message; each line's object is the component that reported it.
  const TStringList& Errors() const { return FErrors; }
  /// One line per warning (data still usable), with the component that reported it.
  const TStringList& Warnings() const { return FWarnings; }
  /// The same lists to write into, for a loader that reads a table aside and puts its reports
  /// in their place in the loading order afterwards.
  TStringList& Errors() { return FErrors; }
  TStringList& Warnings() { return FWarnings; }
  TMOXBaseListComponent* Current() const { return FCurrent; }
  int Files() const { return FFiles; }
  int FileNo() const { return FFileNo; }
  /// Stored for compatibility; loading is always sequential on the calling thread.
  bool MultiThreaded() const { return FMultiThreaded; }
  void SetMultiThreaded(bool v) { FMultiThreaded = v; }

  TListStatus OnStatus;
  TListStartLoad OnListStart;

private:
  void Unwire(TMOXBaseListComponent* c);
  std::vector<TMOXBaseListComponent*> FWired;  // components whose events point at this controller
  TStringList FErrors;
  TStringList FWarnings;
  TMOXBaseListComponent* FCurrent = nullptr;
  int FFiles = 0;
  int FFileNo = 0;
  bool FMultiThreaded = false;
};

}  // namespace zor
