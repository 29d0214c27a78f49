#pragma once
// A workshop over fakes: an in-memory manifest and storage, a connection the test switches, and a
// real file service over a data folder of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/online/FakeCloudDocumentStore.h"
#include "engine/online/FakeCloudFileStorage.h"
#include "engine/platform/Files.h"
#include "engine/platform/Zip.h"
#include "game/saves/FileManagementService.h"
#include "game/saves/workshop/WorkshopService.h"

namespace bonebox::testing {

struct ConnectionState {
  bool online = true;     // what the device can reach
  bool recorded = true;   // what the game last recorded
  int updates = 0;        // connection updates that would tell listeners
};

class FakeConnection final : public INetworkConnection {
 public:
  explicit FakeConnection(ConnectionState& state) : _state(state) {}
  bool GetInternetConnection() override { return _state.recorded = _state.online; }
  void UpdateInternetConnection() override {
    _state.recorded = _state.online;
    ++_state.updates;
  }

 private:
  ConnectionState& _state;
};

inline std::filesystem::path FreshFolder() {
  std::random_device rd;
  return std::filesystem::temp_directory_path() / ("bonebox-workshop-" + std::to_string(rd()) + std::to_string(rd()));
}

class WorkshopTest : public ::testing::Test {
 protected:
  static constexpr const char* kMain = "main://workshop";
  static constexpr const char* kTest = "test://workshop";

  WorkshopTest() {
    std::filesystem::create_directories(_data);
    _files.Init();
  }
  ~WorkshopTest() override {
    std::error_code ec;
    std::filesystem::remove_all(_data, ec);
  }

  struct Settings : OnlineSettings {
    Settings() {
      MainStorageLocation = kMain;
      TestStorageLocation = kTest;
      MaxArchiveBytes = 64 * 1024;
    }
  };

  // A published map save: its manifest document and its archive (a save of `location` named
  // after the ID), in the main storage unless told otherwise.
  void Publish(const std::string& id, const std::string& location, engine::CloudFields fields = {},
               const std::string& storage = kMain, const std::string& collection = WorkshopService::kManifestCollection) {
    _store.Put(collection, id, std::move(fields));
    _storage.Put(storage, WorkshopService::ArchivePath(id), Archive(id, location));
    _storage.Put(storage, WorkshopService::PreviewPath(id), {'p', 'n', 'g'});
  }

  std::vector<std::uint8_t> Archive(const std::string& id, const std::string& location) {
    LocationSaveData data;
    data.LocationResourceID = location;
    data.SaveName = id;
    const std::filesystem::path folder = _data / "made" / id;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (id + ".tvsave.png"), std::ios::binary) << ToJson(data);
    const std::filesystem::path zip = _data / "made" / (id + ".zip");
    EXPECT_TRUE(engine::ExportFolderToZip(folder, zip));
    auto bytes = engine::files::ReadBytes(zip);
    EXPECT_TRUE(bytes);
    std::filesystem::remove_all(_data / "made");
    return bytes ? *bytes : std::vector<std::uint8_t>{};
  }

  std::vector<WorkshopMapSavePreview> List() {
    auto listing = _service.GetMapSavesPreviews();
    EXPECT_TRUE(listing.IsCompletedSuccessfully());
    return listing.IsCompletedSuccessfully() ? listing.Result() : std::vector<WorkshopMapSavePreview>{};
  }

  std::optional<LocationSaveFile> Download(const WorkshopMapSavePreview& preview) {
    auto download = _service.DownloadWorkshopMapSave(preview);
    EXPECT_TRUE(download.IsCompletedSuccessfully()) << download.ErrorMessage();
    return download.IsCompletedSuccessfully() ? download.Result() : std::nullopt;
  }

  // Every file and folder below the data folder, relative to it.
  std::vector<std::string> Tree() const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_data))
      out.push_back(std::filesystem::relative(entry.path(), _data).generic_string());
    std::sort(out.begin(), out.end());
    return out;
  }

  // Declared before the services built over them.
  std::filesystem::path _data = FreshFolder();
  std::vector<std::string> _locations{"beach", "city"};
  FileManagementService _files{_data, [this] { return _locations; }};
  engine::FakeCloudDocumentStore _store;
  engine::FakeCloudFileStorage _storage;
  ConnectionState _connection;
  Settings _settings;
  WorkshopService _service{_files, std::make_unique<FakeConnection>(_connection), _store, _storage, _settings, _data};
};

}  // namespace bonebox::testing
