#include "catalog/lom_node_data.h"

#include <filesystem>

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

ZOR_DEFINE_CLASS(TLOMNodeData, TComponent) {
  b.prop("AutoLoad", &TLOMNodeData::AutoLoad).dflt(true);
  b.prop("FileName", &TLOMNodeData::FileName, &tiFileName());
  b.prop("Path", &TLOMNodeData::Path);
  b.prop("Required", &TLOMNodeData::Required);
  b.prop("CurrencyType", &TLOMNodeData::CurrencyType, &TLOMNodeData::SetCurrencyType).stored(false);
  b.prop("Schedule", &TLOMNodeData::Schedule, &TLOMNodeData::SetSchedule);
  b.prop("RootName", &TLOMNodeData::RootName);
  b.prop("CustomDiscountsPath", &TLOMNodeData::CustomDiscountsPath);
  b.prop("DataPath", &TLOMNodeData::DataPath);
  b.prop("MaxDiscount", &TLOMNodeData::MaxDiscount, &tiMaxDiscount());
}

TLOMNodeData::TLOMNodeData(TComponent* owner)
    : TComponent(owner), FContainer(std::make_unique<TLOMNoLoadContainer>()) {
  FContainer->SetOwner(this);
  FContainer->OnLoadError = [this](const std::string& msg) {
    if (OnLoadError) OnLoadError(this, msg);
  };
}

TLOMNodeData::~TLOMNodeData() = default;

void TLOMNodeData::SetCurrencyType(TCurrencyType c) {
  if (c == CurrencyType()) return;
  TCurrenyNode::SetSharedCurrency(c);
  if (OnCurrencyChange) OnCurrencyChange(c);
}

void TLOMNodeData::SetCustomParts(TCustomPartNumbers* c) { FCustomParts = c; }

void TLOMNodeData::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component &&
      static_cast<TObject*>(component) == reinterpret_cast<TObject*>(FCustomParts))
    FCustomParts = nullptr;
}

void TLOMNodeData::Loaded() {
  TComponent::Loaded();
  Root().SetName(RootName);
  FSchedule = "Default";
}

std::string TLOMNodeData::CatalogFileName() const {
  const std::string path = slashes(Path);
  const std::string candidate =
      DataPath != rpDefaultPath ? CatalogDataRoot(DataPath) + FileName : path + FileName;
  if (fileExists(candidate)) return candidate;
  const std::string inApp = CatalogAppFolder() + path + FileName;
  if (fileExists(inApp)) return inApp;
  return {};
}

void TLOMNodeData::LoadData() {
  const std::string file = CatalogFileName();
  if (file.empty()) return;
  FContainer->LoadCatalogFile(file, FileName);
}

}  // namespace zor

namespace zor {

std::string CatalogAppFolder() { return {}; }
std::string CatalogDataRoot(TRegistryPaths) { return {}; }

}  // namespace zor
