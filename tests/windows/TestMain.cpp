// The main function of every Windows test program: COM runs for the whole program.
#include <gtest/gtest.h>

#include "tests/windows/WinTestSupport.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new qbx::wintest::ComEnvironment);
  return RUN_ALL_TESTS();
}
