/*
 * Gives each test a data folder under a random name and removes it afterwards, with a file service
 * built over that folder. Static helpers make the save data and pictures that tests pass to the
 * service, while the others write raw files into the folder or list what is there. Derived
 * fixtures build their own services over the same `_data`.
 */
#pragma once
// A data folder of its own per test, with a file service over two catalogue locations.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/saves/FileManagementService.h"

namespace bonebox::testing {

class SavesTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so `_service` is given the path before the
  // folder exists.
  SavesTest() { std::filesystem::create_directories(_data); }
  explicit SavesTest(std::filesystem::path data) : _data(std::move(data)) { std::filesystem::create_directories(_data); }
  ~SavesTest() override {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which matters because an
    // exception leaving a destructor ends the program.
    std::filesystem::remove_all(_data, ec);
  }

  static LocationSaveData Named(const std::string& location, const std::string& name) {
    LocationSaveData data;
    data.LocationResourceID = location;
    data.SaveName = name;
    return data;
  }
  static LocationSaveData Autosave(const std::string& location) {
    LocationSaveData data;
    data.LocationResourceID = location;
    data.IsAutosave = true;
    return data;
  }
  static engine::PixelImage Picture(int width = 8, int height = 4) {
    engine::PixelImage image;
    image.width = width;
    image.height = height;
    image.channels = 3;
    // Three bytes per pixel, so the default 8 by 4 picture holds 96 bytes.
    image.pixels.assign(static_cast<size_t>(width * height * 3), 200);
    return image;
  }
  static void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // Every file and folder below the data folder, relative to it.
  std::vector<std::string> Tree() const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_data))
      out.push_back(std::filesystem::relative(entry.path(), _data).generic_string());
    // Directory iteration has no fixed order, so the list is sorted to let tests compare it with a
    // literal one.
    std::sort(out.begin(), out.end());
    return out;
  }

  std::filesystem::path saves() const { return _data / "SAVES"; }

  // Only makes up a path; the constructor creates the folder.
  static std::filesystem::path FreshFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::random_device rd;
    return parent / ("bonebox-saves-" + std::to_string(rd()) + std::to_string(rd()));
  }

  // Declared before the service, which is built over it.
  std::filesystem::path _data = FreshFolder();
  // The service's lambda reads this list when called, so a test that changes it changes the known
  // locations.
  std::vector<std::string> _locations{"beach", "city"};
  FileManagementService _service{_data, [this] { return _locations; }};
};

}  // namespace bonebox::testing
