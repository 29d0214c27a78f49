#pragma once
// A content folder of its own per test, filled with the JSON files the test writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace bonebox::testing {

class TempContent {
 public:
  TempContent() {
    std::random_device rd;
    _root = std::filesystem::temp_directory_path() / ("bonebox-content-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(_root);
  }
  ~TempContent() {
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  // Writes `<root>/<address>.json`.
  void Write(const std::string& address, const std::string& json) const {
    const auto path = _root / (address + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << json;
  }

  const std::filesystem::path& root() const { return _root; }

 private:
  std::filesystem::path _root;
};

}  // namespace bonebox::testing
