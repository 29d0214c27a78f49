#pragma once
// A location of its own for the save snapshot and the restore: crates and a floating balloon on
// real bodies, a soldier that holds a crate from its record, a car, the weld kind with the real
// connection template, a current location, and the registry listening to the factory; the
// loader's services are the stand-ins that remember what they were asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/characters/CharacterContracts.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/entities/interactive/PlainInteractive.h"
#include "game/saves/loader/LocationLoader.h"
#include "game/saves/registry/RuntimeLocationData.h"
#include "tests/game/locationwindows/LocationWindowsFakes.h"
#include "tests/game/road/FactoryFixture.h"
#include "tests/game/road/RoadTestRoles.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox::road {

inline constexpr const char* kBalloonID = "balloon";
inline constexpr const char* kWeldID = "weld";
inline constexpr const char* kFieldID = "field";

class TestHealth : public PlainInteractive, public IHealth {
 public:
  std::string_view Name() const override { return "HEALTH"; }
  bool IsHealthEnded() const override { return _ended; }
  void EndHealth() override { _ended = true; }
  template <class L>
  static void DeclareFields(L&) {}

 private:
  bool _ended = false;
};

// Opens every window at once and remembers the order of what it was asked.
class RecordingWindows final : public IUIService {
 public:
  std::vector<std::string> calls;
  void CloseAllWindows() override { calls.push_back("close all"); }
  engine::Task<void> OpenWindowOfType(WindowType type, WindowParameters) override {
    calls.push_back("open " + type.name);
    return engine::Task<void>::Completed();
  }
  void CloseWindowOfType(std::type_index) override { calls.push_back("close"); }
  bool HandleBackKey() override { return false; }
  engine::Task<UIWindow*> GetWindowOfType(WindowType) override { return engine::Task<UIWindow*>::FromResult(nullptr); }
};

// Remembers every location save it is handed.
class RecordingSaves final : public IPersistanceDataService {
 public:
  std::vector<LocationSaveData> saved;
  bool SaveLocationData(const LocationSaveData& data, bool) override {
    saved.push_back(data);
    return true;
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
};

class LocationSaveFixture : public ::testing::Test, public testing::OwnContentFactory {
 protected:
  LocationSaveFixture();
  ~LocationSaveFixture() override;

  template <class T>
  T Made(engine::Task<T> task) {
    EXPECT_TRUE(StepUntilDone(task)) << "never made";
    return task.IsCompletedSuccessfully() ? task.Result() : T{};
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) _engine.Step(1.0f / 60.0f);
  }
  // Welds two entities' first bodies at their centres with the catalogue's weld.
  void Weld(InteractableObject* first, InteractableObject* second);
  // A loader over the stand-in services, started (so it asks for the rewarded ad at once when a
  // save is chosen).
  LocationLoader* StartLoader();
  // Steps until the loader's restore has finished; false when it never did.
  bool RestoreFinished(int frames = 600);

  LocationsService* _locations = nullptr;
  std::unique_ptr<RuntimeLocationData> _registry;
  locationwindows::FakeAds _ads;
  locationwindows::RecordingAnalytics _analytics;
  RecordingWindows _windows;
  RecordingSaves _saves;
};

}  // namespace bonebox::road
