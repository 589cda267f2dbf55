#include "shell/core/core_init.h"

#include "catalog/register.h"
#include "persist/app_dir.h"
#include "persist/reflection.h"
#include "persist/register.h"
#include "planner/register.h"
#include "quote/register.h"
#include "refdata/data_roots.h"
#include "refdata/register.h"

namespace zor {

void initCore() {
  static const bool done = [] {
    registerClasses<TObject, TPersistent, TComponent>();
    registerPersistModule();
    registerRefDataModule();
    registerCatalogModule();
    registerQuoteModule();
    registerPlannerModule();
    return true;
  }();
  (void)done;
}

void startProcess(const std::string& appDir, bool createProgramFolders) {
  initCore();
  setApplicationDir(appDir.empty() ? executableDir() : appDir);
  InitDataRoots(settingsFileName(), createProgramFolders);
}

}  // namespace zor
