#include "catalog/lom_node_data.h"

#include <filesystem>

#include "catalog/custom_parts.h"
#include "persist/app_dir.h"
#include "persist/form_registry.h"
#include "refdata/data_roots.h"

namespace zor {

namespace {

const TypeInfo& tiMaxDiscount() {
  static const TypeInfo t = makeIntegerType("TMaxDiscount", 0, 100);
  return t;
}

std::string slashes(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

bool fileExists(const std::string& name) {
  std::error_code ec;
  return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

}  // namespace

ZOR_DEFINE_CLASS(TLOMNodeData, TMOXBaseListComponent) {
  b.prop("CurrencyType", &TLOMNodeData::CurrencyType, &TLOMNodeData::SetCurrencyType).stored(false);
  b.prop("Schedule", &TLOMNodeData::Schedule, &TLOMNodeData::SetSchedule);
  b.prop("RootName", &TLOMNodeData::RootName);
  b.prop("CustomDiscountsPath", &TLOMNodeData::CustomDiscountsPath);
  b.prop("DataPath", &TLOMNodeData::DataPath);
  b.prop("MaxDiscount", &TLOMNodeData::MaxDiscount, &tiMaxDiscount());
}

TLOMNodeData::TLOMNodeData(TComponent* owner)
    : TMOXBaseListComponent(owner, std::make_unique<TLOMNoLoadContainer>()),
      FContainer(static_cast<TLOMNoLoadContainer*>(GetList())) {
  FContainer->SetOwner(this);
  FContainer->OnLoadError = [this](const std::string& msg) { DoLoadError(msg); };
  FContainer->OnLoadWarning = [this](const std::string& msg) { DoLoadWarning(msg); };
}

TLOMNodeData::~TLOMNodeData() = default;

void TLOMNodeData::SetCurrencyType(TCurrencyType c) {
  if (c == CurrencyType()) return;
  TCurrenyNode::SetSharedCurrency(c);
  if (OnCurrencyChange) OnCurrencyChange(c);
}

void TLOMNodeData::SetCustomParts(TCustomPartNumbers* c) { FCustomParts = c; }

void TLOMNodeData::Notification(TComponent* component, TOperation operation) {
  TMOXBaseListComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component &&
      component == FCustomParts)
    FCustomParts = nullptr;
}

void TLOMNodeData::Loaded() {
  TMOXBaseListComponent::Loaded();
  Root().SetName(RootName);
  FSchedule = "Default";
}

void TLOMNodeData::EditDiscounts(int page, const std::set<int>& pages,
                                 const std::function<void(bool visible)>& showControl) {
  if (!pages.contains(page)) return;
  const std::string remembered = FSchedule;
  if (std::unique_ptr<TModalForm> form = CreateRegisteredForm("TfrmDiscountEditor")) {
    if (showControl) showControl(false);
    form->SelectPages("MainPageControl", page, pages);
    form->ShowModal();
    form.reset();
    if (showControl) showControl(true);
  }
  if (DiscountReloader) DiscountReloader();
  // Choosing the same name again would do nothing: empty it first so the edited discounts
  // are applied. Without a schedule chooser the name simply stays.
  FSchedule.clear();
  try {
    SetSchedule(remembered);
  } catch (...) {
    // A schedule the edited files no longer allow: keep the name the catalog had.
    if (FSchedule.empty()) FSchedule = remembered;
    throw;
  }
  if (FSchedule.empty()) FSchedule = remembered;
}

std::string TLOMNodeData::CatalogFileName() const {
  const std::string path = slashes(GetPath());
  // A root from the settings is the first choice; the program's own folder follows. A relative
  // folder is under the program's folder, never the working directory.
  if (DataPath != rpDefaultPath && !DataRoot(DataPath).empty()) {
    const std::string candidate = resolveDataFile(applicationPath(DataRoot(DataPath) + FFileName));
    if (fileExists(candidate)) return candidate;
  }
  const std::string inApp = resolveDataFile(applicationPath(path + FFileName));
  if (fileExists(inApp)) return inApp;
  return {};
}

std::vector<std::string> TLOMNodeData::SearchedFolders() const {
  const std::string path = slashes(GetPath());
  auto folder = [](const std::string& f) {
    std::string out = std::filesystem::absolute(applicationPath(f.empty() ? "./" : f)).lexically_normal().string();
    if (out.empty() || out.back() != '/') out += '/';
    return out;
  };
  std::vector<std::string> out;
  if (DataPath != rpDefaultPath && !DataRoot(DataPath).empty()) out.push_back(folder(slashes(DataRoot(DataPath))));
  const std::string inApp = folder(path);
  if (out.empty() || inApp != out.front()) out.push_back(inApp);
  return out;
}

int TLOMNodeData::RecordCount() const { return PartList().Count(); }

void TLOMNodeData::LoadData() {
  FFoundFile = CatalogFileName();
  const std::string& file = FFoundFile;
  if (file.empty()) return;
  try {
    FContainer->LoadCatalogFile(file, FFileName);
  } catch (const ENoLOMData&) {
    // An emptied catalog holds no parts; start-up reports it with the other empty tables.
  } catch (const std::exception& e) {
    // Start-up lists the failure with the other load errors instead of stopping on it.
    DoLoadError(e.what());
  }
}

}  // namespace zor

