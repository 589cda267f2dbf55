// Test runner: registers the core's classes before any test runs.
#include <gtest/gtest.h>

#include "shell/core/core_init.h"

int main(int argc, char** argv) {
  zor::initCore();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
