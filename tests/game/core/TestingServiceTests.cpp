// The developer actions that reach the file, workshop and locations services: each goes to its
// service, and with the service missing from the composition it logs and does nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/core/testing/TestingService.h"
#include "game/saves/IFileManagementService.h"
#include "game/saves/workshop/IWorkshopService.h"

namespace bonebox {
namespace {

class RecordingWorkshop : public IWorkshopService {
 public:
  bool TestMode() const override { return _testMode; }
  void SetTestMode(bool testMode) override { _testMode = testMode; }
  engine::Task<std::vector<WorkshopMapSavePreview>> GetMapSavesPreviews() override {
    return engine::Task<std::vector<WorkshopMapSavePreview>>::FromResult({});
  }
  engine::Task<std::optional<LocationSaveFile>> DownloadWorkshopMapSave(WorkshopMapSavePreview) override {
    return engine::Task<std::optional<LocationSaveFile>>::FromResult(std::nullopt);
  }

 private:
  bool _testMode = false;
};

// Save folders that only count how often all saves are deleted.
class CountingFiles : public IFileManagementService {
 public:
  void Init() override {}
  std::optional<LocationSaveFile> ImportLocationSaveFileByPicker() override { return std::nullopt; }
  void PickFileToImport(std::function<void(std::optional<std::string>)>) override {}
  std::optional<LocationSaveFile> ImportPickedFile(const std::string&) override { return std::nullopt; }
  std::optional<LocationSaveFile> FindSaveReplacedByImport(const std::string&) override { return std::nullopt; }
  std::optional<LocationSaveFile> ImportLocationSaveFileFromZip(const std::filesystem::path&) override {
    return std::nullopt;
  }
  void ExportLocationSaveFile(const LocationSaveFile&) override {}
  std::optional<LocationSaveFile> CreateLocationSaveFile(const LocationSaveData&, const engine::PixelImage*) override {
    return std::nullopt;
  }
  std::optional<LocationSaveFile> GetLocationSaveFileFromFolder(const std::filesystem::path&) override {
    return std::nullopt;
  }
  std::vector<LocationSaveFile> GetLocationSaveFiles(const std::string&) override { return {}; }
  std::vector<LocationSaveFile> GetAllSaveFiles() override { return {}; }
  bool IsLocationSaveFileExist(const std::string&) override { return false; }
  bool IsLocationHaveSaves(const std::string&) override { return false; }
  bool DeleteLocationSaveFile(const LocationSaveFile&) override { return true; }
  void DeleteLocationSaveFiles(const std::string&) override {}
  void DeleteAllSaveFiles() override { ++deletions; }
  void SaveMapFilePreview(const engine::PixelImage&, const std::string&) override {}
  bool IsMapSaveFilePreviewExist(const std::string&) override { return false; }
  std::optional<engine::PixelImage> GetMapFilePreview(const std::string&) override { return std::nullopt; }

  int deletions = 0;
};

// Only the services these actions use are given; the others stay null and untouched.
TestingService MakeTesting(IWorkshopService* workshop, IFileManagementService* files) {
  return TestingService(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, workshop, files);
}

TEST(TestingServiceTest, WorkshopTestModeAndSaveDeletionGoToTheirServices) {
  RecordingWorkshop workshop;
  CountingFiles files;
  TestingService developer = MakeTesting(&workshop, &files);
  developer.SetWorkshopTestMode(true);
  EXPECT_TRUE(workshop.TestMode());
  developer.SetWorkshopTestMode(false);
  EXPECT_FALSE(workshop.TestMode());
  developer.ClearLocationSaves();
  EXPECT_EQ(files.deletions, 1);
}

TEST(TestingServiceTest, WithoutTheirServicesTheActionsLogAndDoNothing) {
  engine::log::LogCapture log;
  TestingService developer = MakeTesting(nullptr, nullptr);
  developer.SetWorkshopTestMode(true);
  developer.ClearLocationSaves();
  developer.ReloadLocation();
  EXPECT_TRUE(log.Contains("[TESTING] No workshop service: its test mode is not changed"));
  EXPECT_TRUE(log.Contains("[TESTING] No file service: the location saves are not deleted"));
  EXPECT_TRUE(log.Contains("[TESTING] No locations service: the location is not reloaded"));
}

}  // namespace
}  // namespace bonebox
