// The loader's restore of a chosen save: everything back at rest and switched on only at the end,
// bad records skipped without stopping the rest, and no automatic save while a restore waits.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Rigidbody.h"
#include "game/saves/LocationSaveData.h"
#include "tests/game/road/LocationSaveFixture.h"

namespace bonebox::road {
namespace {

const engine::Quaternion kIdentity(1, 0, 0, 0);

class LocationRestoreTest : public LocationSaveFixture {
 protected:
  // Builds a location, takes its snapshot and clears it, leaving the snapshot chosen for restoring.
  LocationSaveData SavedLocation() {
    // The order of creation fixes the indices the tests use: the frozen crate is prop 0, the loose
    // crate 1, the balloon 2, and the crate made for the soldier's hand 3.
    InteractableObject* frozen = Made(_factory.CreateProp(kCrateID, engine::Vector3(0, 3, 0), kIdentity, nullptr));
    frozen->Freeze();
    InteractableObject* loose = Made(_factory.CreateProp(kCrateID, engine::Vector3(2, 3, 0), kIdentity, nullptr));
    Made(_factory.CreateProp(kBalloonID, engine::Vector3(-2, 3, 0), kIdentity, nullptr));
    InteractableObject* soldier = Made(_factory.CreateCharacter(kSoldierID, engine::Vector3(5, 0, 0), kIdentity, true));
    soldier->GetInteractive<IHealth>()->EndHealth();
    // The car's driver comes back with the car: the restore counts only one character, the soldier
    // made above.
    Made(_factory.CreateVehicle(kCarID, engine::Vector3(0, 0, 9), kIdentity, kSoldierID, nullptr));
    Weld(frozen, loose);
    Steps(1);
    // The snapshot is taken before the entities are destroyed, and the step after that lets them
    // leave the scene, so the restore starts from an empty one.
    LocationSaveData data = _registry->GetSaveLocationData();
    for (InteractableObject* entity : testing::LiveEntities(_engine)) entity->Destroy();
    Steps(1);
    return data;
  }
  // Stores a copy, so a test can go on comparing with its own data after the restore.
  void Choose(const LocationSaveData& data) { _locations->LoadFromSave = std::make_shared<LocationSaveData>(data); }
  // StartLoader has to come first, since it is what asks for the ad. The reward callback stands
  // for a watched ad and sets off the restore.
  void WatchAd() {
    ASSERT_EQ(_ads.rewarded.size(), 1u);
    _ads.rewarded[0].afterReward();
  }
};

TEST_F(LocationRestoreTest, EachKindComesBackAsSavedAndAtRest) {
  const LocationSaveData saved = SavedLocation();
  Choose(saved);
  LocationLoader* loader = StartLoader();
  WatchAd();
  ASSERT_TRUE(RestoreFinished());
  EXPECT_EQ(_analytics.rewards, std::vector<std::string>{"SaveLoaded"});
  EXPECT_TRUE(testing::IndexOfLine(_log, "SAVE DATA FOUND! field") >= 0);
  EXPECT_EQ(_windows.calls, (std::vector<std::string>{"close", "open UIUnfadeWindow"}));

  // The new location's snapshot is the saved one: the same props, the soldier dead and holding
  // its crate again, the car with its driver, the weld between the same crates.
  EXPECT_EQ(ToJson(_registry->GetSaveLocationData()), ToJson(saved));

  const auto& props = loader->RestoredInteractableObjects();
  // Fatal, because the entries are indexed below.
  ASSERT_EQ(props.size(), 4u);
  EXPECT_TRUE(props[0]->IsFreezed());
  EXPECT_TRUE(props[0]->Rigidbody()->isKinematic()) << "a frozen prop stays frozen";
  EXPECT_TRUE(props[1]->Rigidbody()->detectCollisions()) << "switched back on";
  EXPECT_TRUE(props[1]->Rigidbody()->useGravity());
  EXPECT_FALSE(props[2]->Rigidbody()->useGravity()) << "the balloon's template floats";
  EXPECT_FALSE(props[3]->Rigidbody()->detectCollisions()) << "held by the soldier";
}

// If bodies were switched on one by one, early props could fall or collide while later records are
// still being built. The car is the last entity made, so its announcement is the moment to look.
TEST_F(LocationRestoreTest, BodiesStayOffUntilTheLastRecordIsBuilt) {
  Choose(SavedLocation());
  LocationLoader* loader = StartLoader();
  // When the last entity (the car) is announced, every restored prop is still at rest and off.
  int seenOn = 0;
  int seen = 0;
  // Subscribed after SavedLocation has run, so the car built for the snapshot is not counted.
  _factory.VehicleCreated.Subscribe([&](const std::string&, InteractableObject*) {
    for (const auto& prop : loader->RestoredInteractableObjects()) {
      ++seen;
      const engine::Rigidbody* body = prop->Rigidbody();
      if (body->detectCollisions() || body->useGravity() || body->velocity() != engine::Vector3(0.0f)) ++seenOn;
    }
  });
  WatchAd();
  ASSERT_TRUE(RestoreFinished());
  // One car and four props give 4. Without this count the loop might have seen no props at all,
  // and seenOn would be 0 for the wrong reason.
  EXPECT_EQ(seen, 4);
  EXPECT_EQ(seenOn, 0);
}

struct BadRecord {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*spoil)(LocationSaveData&);
  const char* logged;
  // The summary line, whose counts show that only the spoiled record was lost.
  const char* restored;
};

class LocationRestoreBadRecordTest : public LocationRestoreTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(LocationRestoreBadRecordTest, IsSkippedAndTheRestGoesOnWithBodiesSwitchedBackOn) {
  LocationSaveData data = SavedLocation();
  GetParam().spoil(data);
  Choose(data);
  LocationLoader* loader = StartLoader();
  WatchAd();
  ASSERT_TRUE(RestoreFinished());
  EXPECT_GE(testing::IndexOfLine(_log, GetParam().logged), 0) << GetParam().name;
  EXPECT_GE(testing::IndexOfLine(_log, GetParam().restored), 0) << GetParam().name;
  for (const auto& prop : loader->RestoredInteractableObjects()) {
    // The list can hold a null entry for a prop that could not be made.
    if (!prop) continue;
    const IGrabbable* grabbable = prop->GetInteractive<IGrabbable>();
    // A held prop has its collisions off on purpose, so just the props nobody holds are checked.
    if (!grabbable || !grabbable->IsGrabbed()) {
      EXPECT_TRUE(prop->Rigidbody()->detectCollisions()) << GetParam().name;
    }
  }
  EXPECT_EQ(_registry->GetSaveLocationData().VehicleSaveData.size(), data.VehicleSaveData.size()) << "the last kind is still made";
}

// An unspoiled save restores 4 props, 1 character, 1 vehicle and 1 connection; a case lowers at
// most one of these by one. The balloon, prop 2, is neither welded nor held, so losing it costs
// nothing else. A held prop that is out of range, 40 with valid indices 0 to 3, costs no count at
// all: the soldier is still made.
INSTANTIATE_TEST_SUITE_P(
    Records, LocationRestoreBadRecordTest,
    ::testing::Values(
        BadRecord{"UnknownProp", [](LocationSaveData& d) { d.InteractableObjectsSaveDatas[2].ResourceID = "nowhere"; },
                  "the prop \"nowhere\" cannot be made", "Restored 3 props, 1 characters, 1 vehicles and 1 connections"},
        BadRecord{"UnknownCharacter", [](LocationSaveData& d) { d.CharacterSaveDatas[0].ResourceID = "nobody"; },
                  "the character \"nobody\" cannot be made", "Restored 4 props, 0 characters, 1 vehicles and 1 connections"},
        BadRecord{"HeldPropOutOfRange", [](LocationSaveData& d) { d.CharacterSaveDatas[0].GrabbedInteractableID = 40; },
                  "the held prop 40 is not a saved prop", "Restored 4 props, 1 characters, 1 vehicles and 1 connections"},
        BadRecord{"UnknownConnectionKind", [](LocationSaveData& d) { d.PhysicalConnectionsSaveData[0].ConnectionParametersID = "glue"; },
                  "the connection kind \"glue\" is not in the catalogue", "Restored 4 props, 1 characters, 1 vehicles and 0 connections"},
        BadRecord{"ConnectionEndOutsideTheProps", [](LocationSaveData& d) { d.PhysicalConnectionsSaveData[0].SecondEntityID = -1; },
                  "the connection's second end -1 is not a saved prop", "Restored 4 props, 1 characters, 1 vehicles and 0 connections"},
        BadRecord{"ConnectionBodyMissing", [](LocationSaveData& d) { d.PhysicalConnectionsSaveData[0].FirstEntityRigidbodyID = 3; },
                  "the connection's first end has no body 3", "Restored 4 props, 1 characters, 1 vehicles and 0 connections"}),
    [](const ::testing::TestParamInfo<BadRecord>& info) { return std::string(info.param.name); });

// Focus is lost twice, while the ad is pending and after it has failed, because a failed ad must
// not lift the block on saving.
TEST_F(LocationRestoreTest, NoAutomaticSaveWhileTheChosenSaveWaitsForItsRestore) {
  const LocationSaveData saved = SavedLocation();
  Choose(saved);
  LocationLoader* loader = StartLoader();
  // The ad is on screen: losing focus must not replace the automatic save with the empty location.
  loader->OnApplicationFocus(false);
  EXPECT_TRUE(_saves.saved.empty());
  EXPECT_GE(testing::IndexOfLine(_log, "No automatic save: the chosen save is not restored yet"), 0);
  // The ad failed: the save stays chosen and still unrestored.
  _ads.rewarded[0].afterFailure();
  loader->OnApplicationFocus(false);
  EXPECT_TRUE(_saves.saved.empty());
  EXPECT_TRUE(_locations->LoadFromSave);
}

// Once the restore is done the block is lifted: one loss of focus writes one save, flagged as
// automatic and with as many props as the chosen one.
TEST_F(LocationRestoreTest, AfterTheRestoreLosingFocusWritesTheAutomaticSaveOfTheLocation) {
  const LocationSaveData saved = SavedLocation();
  Choose(saved);
  LocationLoader* loader = StartLoader();
  WatchAd();
  ASSERT_TRUE(RestoreFinished());
  loader->OnApplicationFocus(true);
  EXPECT_TRUE(_saves.saved.empty()) << "regaining focus does nothing";
  loader->OnApplicationFocus(false);
  ASSERT_EQ(_saves.saved.size(), 1u);
  EXPECT_TRUE(_saves.saved[0].IsAutosave);
  EXPECT_EQ(_saves.saved[0].InteractableObjectsSaveDatas.size(), saved.InteractableObjectsSaveDatas.size());
  EXPECT_GE(testing::IndexOfLine(_log, "Application focus False"), 0);
}

TEST_F(LocationRestoreTest, WithoutAChosenSaveNoAdIsAskedForAndNothingIsRestored) {
  LocationLoader* loader = StartLoader();
  EXPECT_TRUE(_ads.rewarded.empty());
  // Called directly, as no ad was asked for whose reward would do it.
  loader->RestoreLocationFromSaveData();
  EXPECT_GE(testing::IndexOfLine(_log, "NO SAVE DATA!"), 0);
  loader->OnApplicationFocus(false);
  EXPECT_EQ(_saves.saved.size(), 1u) << "nothing waits for a restore";
}

}  // namespace
}  // namespace bonebox::road
