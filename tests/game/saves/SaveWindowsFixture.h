#pragma once
// The save windows over the shipped templates and catalogue, with the window service and factory
// made as a scene makes them, the real file service over a data folder of the test's own, a
// picker the test answers by hand, and stand-ins for the other services that remember what they
// were asked; stepped headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/catalogue/StaticDataService.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/UIService.h"
#include "game/saves/FileManagementService.h"
#include "game/saves/ISystemFilePicker.h"
#include "game/saves/registry/RuntimeLocationData.h"
#include "tests/game/locationwindows/LocationWindowsFakes.h"
#include "tests/game/saves/SavesFixture.h"
#include "tests/game/support/GameFixtures.h"
#include "tests/game/support/WindowDriving.h"

namespace bonebox::savewindows {

inline constexpr const char* kPlayground = "d232e0e381c3c3ef0eaab861b5f14d96";
inline constexpr const char* kCity = "a79d0359fcd7a2a833d8de362ad491f1";
// In development: no folder in the file manager.
inline constexpr const char* kDesert = "9695fdca8144dc538ad4b4102a2fbe95";

class SavedEvents final : public DummyAnalyticsService {
 public:
  std::vector<std::pair<LocationSaveType, std::string>> saved;
  void SendLocationSavedEvent(LocationSaveType type, const std::string& locationName) override {
    saved.emplace_back(type, locationName);
  }
};

// Writes what it is handed through the file service, or refuses everything when told to.
class WritingPersistance final : public IPersistanceDataService {
 public:
  explicit WritingPersistance(IFileManagementService& files) : _files(files) {}
  std::vector<std::pair<LocationSaveData, bool>> handed;  // the save, whether with a picture
  bool refuse = false;
  bool SaveLocationData(const LocationSaveData& data, bool withPicture) override {
    handed.emplace_back(data, withPicture);
    if (refuse) return false;
    engine::PixelImage picture;  // what the main camera showed, small
    picture.width = 4;
    picture.height = 2;
    picture.channels = 3;
    picture.pixels.assign(24, 120);
    return _files.CreateLocationSaveFile(data, withPicture ? &picture : nullptr).has_value();
  }
  void LoadPersistanceDataToStaticData() override {}
  void ClearLocationSaves() override {}
  void ClearData() override {}
  const LocationSaveData* GetLocationSavesData(const std::string&) const override { return nullptr; }
  void SaveResourceEntityStatus(const std::string&, EntityStatus) override {}
  void SaveTaskStatus(const std::string&, int, GameplayTaskState) override {}
  void SaveSalableEntityStatus(const SalableEntity&) override {}
  void SaveSelectedPlayerSkin(SkinID) override {}
  SkinID GetSelectedPlayerSkin() const override { return SkinID::Player; }
  bool IsItFirstLaunch() const override { return false; }
  void SetNotFirstLaunch() override {}

 private:
  IFileManagementService& _files;
};

// Keeps each question until the test answers it.
class HandPicker final : public ISystemFilePicker {
 public:
  std::function<void(std::optional<std::string>)> pick;
  std::function<void(bool)> exported;
  std::string exportedPath;
  bool IsBusy() const override { return false; }
  void PickFile(const std::vector<std::string>&, std::function<void(std::optional<std::string>)> answer) override {
    pick = std::move(answer);
  }
  void ExportFile(const std::string& path, std::function<void(bool)> answer) override {
    exportedPath = path;
    exported = std::move(answer);
  }
};

class SaveWindowsFixture : public testing::SavesTest, public testing::WindowDriving {
 protected:
  SaveWindowsFixture();
  engine::Engine& DrivenEngine() override { return _engine; }
  UIService& DrivenUI() override { return _ui; }


  LocationEntity* Location(const char* id) { return _catalogue.GetLocationData(id); }
  // A save written through the file service (a named one with a picture unless `picture` is off).
  LocationSaveFile Save(const std::string& location, const std::string& name, bool picture = true);
  LocationSaveFile SaveAutosave(const std::string& location);

  engine::log::LogCapture _log;
  locationwindows::FakeAds _ads;
  locationwindows::FakeTasks _tasks;
  SavedEvents _analytics;
  HandPicker _picker;
  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  AssetProviderService _assets{_store};
  StaticDataService _catalogue{_store};
  FileManagementService _files{_data, [this] { return CatalogueIDs(); }, &_picker};
  WritingPersistance _persistance{_files};
  engine::DiContainer _container;
  UIFactory _factory{_container, _assets, &_catalogue};
  UIService _ui{_factory, nullptr};
  LocationsService* _locations = nullptr;
  std::unique_ptr<RuntimeLocationData> _registry;

 private:
  std::vector<std::string> CatalogueIDs() const;
};

}  // namespace bonebox::savewindows
