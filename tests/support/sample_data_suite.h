// A test suite over the bundled sample data, loaded once per suite the way start-up loads it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "persist/app_dir.h"
#include "shell/core/data_container.h"

namespace zor::test {

/// Loads the sample tables beside the sources once per suite; the program folder is put back after.
class SampleDataSuite : public testing::Test {
protected:
  static void SetUpTestSuite() {
    savedAppDir_ = applicationDir();
    setApplicationDir(ZOR_SOURCE_DIR);
    dc_ = std::make_unique<TDataContainer>();
  }
  static void TearDownTestSuite() {
    dc_.reset();
    setApplicationDir(savedAppDir_);
  }

  static inline std::unique_ptr<TDataContainer> dc_;
  static inline std::string savedAppDir_;
};

}  // namespace zor::test
