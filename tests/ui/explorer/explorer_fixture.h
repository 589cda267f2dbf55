// The explorer tests' world: a program folder holding a copy of the bundled sample data (so
// that saved settings and contacts never land in the source tree), the data container loaded
// from it.
#pragma once

#include <filesystem>
#include <memory>

#include "shell/core/data_container.h"
#include "support/temp_folder.h"
#include "ui/explorer/lom_explorer_form.h"

namespace zor::uitest {

/// The data container on a private copy of the sample program folder.
class ExplorerWorld {
public:
  ExplorerWorld() : FApp(folder.dir()) {
    namespace fs = std::filesystem;
    for (const char* dir : {"data", "images", "bin"})
      fs::copy(fs::path(ZOR_SOURCE_DIR) / dir, folder.path() / dir, fs::copy_options::recursive);
    container = std::make_unique<TDataContainer>();
  }
  test::TempFolder folder;

private:
  test::AppDirScope FApp;

public:
  std::unique_ptr<TDataContainer> container;
};

}  // namespace zor::uitest
