#pragma once
// A workshop over fakes: an in-memory manifest and storage, a connection the test switches, and the
// saves fixture's real file service over a data folder of the test's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/online/FakeCloudDocumentStore.h"
#include "engine/online/FakeCloudFileStorage.h"
#include "engine/platform/Files.h"
#include "engine/platform/Zip.h"
#include "game/saves/workshop/WorkshopService.h"
#include "tests/game/saves/SavesFixture.h"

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

// SavesTest's _service is the file service the workshop downloads into.
class WorkshopTest : public SavesTest {
 protected:
  static constexpr const char* kMain = "main://workshop";
  static constexpr const char* kTest = "test://workshop";

  WorkshopTest() { _service.Init(); }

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
    auto listing = _workshop.GetMapSavesPreviews();
    EXPECT_TRUE(listing.IsCompletedSuccessfully());
    return listing.IsCompletedSuccessfully() ? listing.Result() : std::vector<WorkshopMapSavePreview>{};
  }

  std::optional<LocationSaveFile> Download(const WorkshopMapSavePreview& preview) {
    auto download = _workshop.DownloadWorkshopMapSave(preview);
    EXPECT_TRUE(download.IsCompletedSuccessfully()) << download.ErrorMessage();
    return download.IsCompletedSuccessfully() ? download.Result() : std::nullopt;
  }

  // Declared before the workshop, which is built over them.
  engine::FakeCloudDocumentStore _store;
  engine::FakeCloudFileStorage _storage;
  ConnectionState _connection;
  Settings _settings;
  WorkshopService _workshop{_service, std::make_unique<FakeConnection>(_connection), _store, _storage, _settings, _data};
};

}  // namespace bonebox::testing
