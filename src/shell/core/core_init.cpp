#include "shell/core/core_init.h"

#include <filesystem>
#include <system_error>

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
  // Made absolute once, so a relative --app-dir means the same folder to every reader and
  // every message names a folder the user can find.
  std::error_code ec;
  const std::filesystem::path dir = appDir.empty() ? std::filesystem::path(executableDir())
                                                   : std::filesystem::absolute(appDir, ec);
  setApplicationDir(ec ? appDir : dir.lexically_normal().string());
  InitDataRoots(settingsFileName(), createProgramFolders);
}

}  // namespace zor
