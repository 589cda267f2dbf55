/*
 * Implements the data-list component, which finds one table file through applicationPath and hands
 * it to its record list, and the controller that loads its owner's components of that class in
 * order. The component's load-start and progress events live on its list, so they are read and set
 * through it and do nothing when there is no list. LoadAll wires each table's error, warning,
 * progress and start events to the controller before calling LoadData. FWired remembers which
 * components must be unwired when the controller is destroyed, and Notification drops a component
 * from it when the component is removed.
 */
#include "persist/list_component.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "persist/app_dir.h"
#include "persist/file_resolve.h"
#include "persist/stream.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

// The existing regular file that `path` names (see resolvePath), or empty.
std::string existingFile(const std::string& path) {
  // An empty resolution counts as not found, and the error_code overload makes a file-system
  // failure count as not found too instead of throwing.
  const std::string resolved = resolvePath(path);
  std::error_code ec;
  return !resolved.empty() && fs::is_regular_file(resolved, ec) ? resolved : std::string();
}

// The parent folder of file with a trailing '/', e.g. "/data/app/tables/cities.dat" gives
// "/data/app/tables/"; a bare file name has no parent and gives empty.
std::string folderOf(const std::string& file) {
  std::string folder = fs::path(file).parent_path().string();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

// ---- TMOXBaseListComponent --------------------------------------------------------------------

ZOR_DEFINE_CLASS(TMOXBaseListComponent, TComponent) {
  // Path goes through GetPath and SetPath rather than the field, so a descendant's GetPath is what
  // gets published; AutoLoad's default of true matches FAutoLoad's initial value.
  b.prop("AutoLoad", &TMOXBaseListComponent::FAutoLoad).dflt(true);
  b.prop("FileName", &TMOXBaseListComponent::FFileName, &tiFileName());
  b.prop("Path", &TMOXBaseListComponent::GetPath, &TMOXBaseListComponent::SetPath);
  b.prop("Required", &TMOXBaseListComponent::FRequired);
}

// The list may be null; then the event accessors do nothing, RecordCount is 0, and LoadData finds
// the file without reading it.
TMOXBaseListComponent::TMOXBaseListComponent(TComponent* owner, std::unique_ptr<TMOXObjectList> list)
    : TComponent(owner), FList(std::move(list)) {}

TMOXBaseListComponent::~TMOXBaseListComponent() = default;

void TMOXBaseListComponent::Assign(const TPersistent& source) {
  // Only another list component can be the source; AutoLoad, Required and the event handlers keep
  // their values, and the list is copied only when both sides have one.
  if (!source.Is<TMOXBaseListComponent>()) throw EMoxException("Invalid class typecast");
  const auto& src = static_cast<const TMOXBaseListComponent&>(source);
  FFileName = src.FFileName;
  FPath = src.FPath;
  FDataFolder = src.FDataFolder;
  if (GetList() && src.GetList()) GetList()->Assign(*src.GetList());
}

void TMOXBaseListComponent::Loaded() {
  TComponent::Loaded();
  // At design time nothing is loaded; with AutoLoad off, TMOXListController::LoadAll loads the
  // component instead.
  if (!Designing() && FAutoLoad) LoadData();
}

TLoadStartEvent TMOXBaseListComponent::GetLoadStartEvent() const {
  // Without a list an empty handler is returned, which tests as false.
  return GetList() ? GetList()->OnLoadStart : TLoadStartEvent();
}

TLoadProgressEvent TMOXBaseListComponent::GetLoadProgressEvent() const {
  return GetList() ? GetList()->OnLoadProgress : TLoadProgressEvent();
}

void TMOXBaseListComponent::SetLoadStartEvent(TLoadStartEvent event) {
  if (TMOXObjectList* l = GetList()) l->OnLoadStart = std::move(event);
}

void TMOXBaseListComponent::SetLoadProgressEvent(TLoadProgressEvent event) {
  if (TMOXObjectList* l = GetList()) l->OnLoadProgress = std::move(event);
}

void TMOXBaseListComponent::DoLoadProgress(int number, int count) {
  if (TMOXObjectList* l = GetList()) l->DoLoadProgress(number, count);
}

void TMOXBaseListComponent::DoLoadStart(const std::string& fileName) {
  if (TMOXObjectList* l = GetList()) l->DoLoadStart(fileName);
}

void TMOXBaseListComponent::DoLoadError(const std::string& msg) {
  if (OnLoadError) OnLoadError(this, msg);
}

void TMOXBaseListComponent::DoLoadWarning(const std::string& msg) {
  if (OnLoadWarning) OnLoadWarning(this, msg);
}

int TMOXBaseListComponent::RecordCount() const { return GetList() ? GetList()->Count() : 0; }

std::vector<std::string> TMOXBaseListComponent::SearchedFolders() const {
  // Either separator may appear in GetPath and is turned to '/', and an empty path stands for "./"
  // before applicationPath resolves it; the single result is absolute, normalized and ends in '/'.
  std::string path = GetPath();
  std::replace(path.begin(), path.end(), '\\', '/');
  std::string folder = fs::absolute(applicationPath(path.empty() ? "./" : path)).lexically_normal().string();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return {folder};
}

void TMOXBaseListComponent::LoadData() {
  // Cleared first, so after a failed lookup FoundFile is empty; once set, it stays even when the
  // list then fails to read the file.
  FFoundFile.clear();
  try {
    TMOXObjectList* list = GetList();
    const std::string relative = GetPath() + FFileName;
    // Only the program's folder is read: a data folder that happens to be in the working
    // directory is never mixed in with the tables and catalog of another.
    std::string file = existingFile(applicationPath(relative));
    // A missing file raises EFOpenError so that the handler below can decide from Required whether
    // to report it.
    if (file.empty()) throw EFOpenError("Cannot Find File \"" + FFileName + "\"");
    file = fs::absolute(file).lexically_normal().string();
    FFoundFile = file;
    std::error_code ec;
    // An emptied table is one without records, which start-up reports as such, not a damaged one.
    if (list && fs::file_size(file, ec) != 0) list->LoadFromDataFile(file);
    // DataFolder changes only after the read succeeds or the file is empty, so a failed load keeps
    // the previous folder.
    if (fs::is_directory(folderOf(file), ec)) FDataFolder = folderOf(file);
  } catch (const EFOpenError& e) {
    // A missing file stays silent unless Required; any other failure, such as an exception from
    // LoadFromDataFile, always goes to OnLoadError, and none leaves LoadData.
    if (FRequired) DoLoadError(e.what());
  } catch (const std::exception& e) {
    DoLoadError(e.what());
  }
}

// ---- TMOXListController -----------------------------------------------------------------------

ZOR_DEFINE_CLASS(TMOXListController, TComponent) {
  b.prop("MultiThreaded", &TMOXListController::FMultiThreaded);
}

TMOXListController::TMOXListController(TComponent* owner) : TComponent(owner) {}

std::vector<TMOXBaseListComponent*> TMOXListController::Components() const {
  // Read from the owner each time: a component is fully constructed only after its insertion
  // into the owner has been announced, so its class is not yet known at that moment.
  std::vector<TMOXBaseListComponent*> out;
  if (Owner())
    for (TComponent* c : Owner()->Components())
      if (c->Is<TMOXBaseListComponent>()) out.push_back(static_cast<TMOXBaseListComponent*>(c));
  return out;
}

// Only components still in FWired are touched, and Notification removes those that leave the
// owner, so a freed component is not reached here.
TMOXListController::~TMOXListController() {
  for (TMOXBaseListComponent* c : FWired) Unwire(c);
}

// Clears all four events that LoadAll and WireReports set, since each one captures this
// controller.
void TMOXListController::Unwire(TMOXBaseListComponent* c) {
  c->OnLoadError = nullptr;
  c->OnLoadWarning = nullptr;
  c->SetLoadProgressEvent(nullptr);
  c->SetLoadStartEvent(nullptr);
}

void TMOXListController::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Only removals matter; insertions are picked up by Components, which rereads the owner on every
  // call.
  if (operation != TOperation::opRemove) return;
  // The component may be half destroyed: compare addresses only.
  FWired.erase(std::remove(FWired.begin(), FWired.end(), component), FWired.end());
  if (FCurrent == component) FCurrent = nullptr;
  // Reports stay in Errors and Warnings after their component is gone, but the line's object
  // becomes nullptr.
  for (TStringList* lines : {&FErrors, &FWarnings})
    for (int i = lines->Count() - 1; i >= 0; --i)
      if (lines->Objects(i) == component) lines->SetObject(i, nullptr);
}

void TMOXListController::LoadAll() {
  // Without an owner the list is empty, so the Owner() call inside the loop runs only when there
  // is an owner. FFiles counts the components this call may load, e.g. five with two on AutoLoad
  // gives 3, and FFileNo counts up as each one starts, for OnListStart's "file k of n".
  const std::vector<TMOXBaseListComponent*> order = Components();
  FFiles = static_cast<int>(std::count_if(order.begin(), order.end(),
                                          [](const TMOXBaseListComponent* c) { return !c->AutoLoad(); }));
  FFileNo = 0;
  for (TMOXBaseListComponent* c : order) {
    // Components that load themselves in Loaded are skipped here.
    if (c->AutoLoad()) continue;
    // A handler may have removed (and freed) a later component while a table loaded.
    const auto& now = Owner()->Components();
    if (std::find(now.begin(), now.end(), c) == now.end()) continue;
    ++FFileNo;
    // FCurrent is what the start handler reports; Notification clears it if the component is
    // removed during its own load.
    FCurrent = c;
    WireReports(*c);
    // These handlers replace any on the component's list and stay after LoadAll returns until
    // Unwire clears them.
    c->SetLoadProgressEvent([this](int number, int count) {
      if (OnStatus) OnStatus(number, count);
    });
    c->SetLoadStartEvent([this](const std::string&) {
      if (OnListStart && FCurrent) OnListStart(FCurrent->FileName(), FFileNo, FFiles);
    });
    c->LoadData();
  }
}

void TMOXListController::WireReports(TMOXBaseListComponent& c) {
  // Each report keeps its sender as the line's object, in arrival order; wiring the same component
  // twice replaces its handlers but adds it to FWired only once.
  c.OnLoadError = [this](TObject* sender, const std::string& msg) { FErrors.AddObject(msg, sender); };
  c.OnLoadWarning = [this](TObject* sender, const std::string& msg) { FWarnings.AddObject(msg, sender); };
  if (std::find(FWired.begin(), FWired.end(), &c) == FWired.end()) FWired.push_back(&c);
}

}  // namespace zor
