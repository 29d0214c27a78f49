/*
 * Gives a test its own directory under the system's temporary folder.
 */
#pragma once
// A throw-away content folder for one test, removed when the test ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace assettest {

struct ContentFolder {
  std::filesystem::path root;
  ContentFolder() {
    // The process id and test name keep parallel runs apart. Two folders alive at once in one test
    // would share this path, and the first destroyed would delete the other's files.
    root = std::filesystem::temp_directory_path() /
           ("bonebox-assettest-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root);
  }
  ~ContentFolder() { std::filesystem::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) const {
    std::filesystem::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
};

}  // namespace assettest
