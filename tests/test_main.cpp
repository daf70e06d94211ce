// test_main.cpp -- runs the tests from the build folder, where the generated data lies.
#include <gtest/gtest.h>

#include "harness.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  enter_build_dir();
  return RUN_ALL_TESTS();
}
