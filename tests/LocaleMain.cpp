// Test main that takes the locale from the environment, as a desktop program does: running the
// suite under LC_ALL=de_DE.UTF-8 then shows any number text that went through the C library.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
