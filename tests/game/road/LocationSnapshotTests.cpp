// The registry's snapshot of a location into a save: what each kind of entity writes, what is
// left out, and the positions that tie held props and weld ends to the props array as written.
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/serialization/Template.h"
#include "game/saves/LocationSaveData.h"
#include "tests/game/road/LocationSaveFixture.h"

namespace bonebox::road {
namespace {

const engine::Quaternion kIdentity(1, 0, 0, 0);

class LocationSnapshotTest : public LocationSaveFixture {};

TEST_F(LocationSnapshotTest, WithoutACurrentLocationTheSnapshotIsEmpty) {
  Made(_factory.CreateProp(kCrateID, {}, kIdentity, nullptr));
  _locations->SetCurrentLocation(nullptr);
  const LocationSaveData data = _registry->GetSaveLocationData();
  EXPECT_EQ(data.LocationResourceID, "");
  EXPECT_TRUE(data.InteractableObjectsSaveDatas.empty());
  EXPECT_EQ(ToJson(data), ToJson(LocationSaveData{}));
}

TEST_F(LocationSnapshotTest, EachKindIsWrittenWithItsPoseStateHeldPropDriverAndWeld) {
  InteractableObject* frozen = Made(_factory.CreateProp(kCrateID, engine::Vector3(1, 2, 3), kIdentity, nullptr));
  frozen->Freeze();
  InteractableObject* soldier = Made(_factory.CreateCharacter(kSoldierID, engine::Vector3(4, 0, 0), kIdentity, true));
  soldier->GetInteractive<IHealth>()->EndHealth();
  Made(_factory.CreateVehicle(kCarID, engine::Vector3(0, 0, 9), kIdentity, kSoldierID, nullptr));
  InteractableObject* loose = Made(_factory.CreateProp(kCrateID, engine::Vector3(-3, 0, 0), kIdentity, nullptr));
  Weld(frozen, loose);
  Steps(1);

  const LocationSaveData data = _registry->GetSaveLocationData();
  EXPECT_EQ(data.LocationResourceID, kFieldID);
  EXPECT_FALSE(data.IsAutosave);
  EXPECT_EQ(data.SaveName, "");
  // The frozen crate, the soldier's crate in hand, the loose crate: in registration order.
  ASSERT_EQ(data.InteractableObjectsSaveDatas.size(), 3u);
  EXPECT_EQ(data.InteractableObjectsSaveDatas[0].Position, engine::Vector3(1, 2, 3));
  EXPECT_TRUE(data.InteractableObjectsSaveDatas[0].Freezed);
  EXPECT_FALSE(data.InteractableObjectsSaveDatas[2].Freezed);
  // The seated driver is saved through its vehicle, not as a character.
  ASSERT_EQ(data.CharacterSaveDatas.size(), 1u);
  EXPECT_EQ(data.CharacterSaveDatas[0].ResourceID, kSoldierID);
  EXPECT_EQ(data.CharacterSaveDatas[0].GrabbedInteractableID, 1);
  EXPECT_EQ(data.CharacterSaveDatas[0].GrabbedResourceID, "");
  EXPECT_TRUE(data.CharacterSaveDatas[0].isDead);
  ASSERT_EQ(data.VehicleSaveData.size(), 1u);
  EXPECT_EQ(data.VehicleSaveData[0].DriverResourceID, kSoldierID);
  EXPECT_EQ(data.VehicleSaveData[0].Position, engine::Vector3(0, 0, 9));
  ASSERT_EQ(data.PhysicalConnectionsSaveData.size(), 1u);
  const PhysicalConnectionSaveData& weld = data.PhysicalConnectionsSaveData[0];
  EXPECT_EQ(weld.FirstEntityID, 0);
  EXPECT_EQ(weld.SecondEntityID, 2);
  EXPECT_EQ(weld.FirstEntityRigidbodyID, 0);
  EXPECT_EQ(weld.FirstEntityLocalOffset, engine::Vector3(0.5f, 0, 0));
  EXPECT_EQ(weld.SecondEntityLocalOffset, engine::Vector3(-0.5f, 0, 0));
  EXPECT_EQ(weld.ConnectionParametersID, kWeldID);
  for (const InteractableObjectSaveData& prop : data.InteractableObjectsSaveDatas) EXPECT_TRUE(prop.RigidbodyStates.empty());

  // What the file holds reads back as the same records.
  auto read = ParseLocationSaveData(ToJson(data));
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(ToJson(*read), ToJson(data));
}

TEST_F(LocationSnapshotTest, ThePlayerVehiclePropsAndWeldsToCharactersAreLeftOutAndNotCounted) {
  InteractableObject* player = Made(_factory.CreatePlayer({}, kIdentity, SkinID::Player));
  // A vehicle made as a prop is neither written nor counted in the positions.
  _registry->OnEntityCreated(kCarID, Made(_factory.CreateVehicle(kCarID, {}, kIdentity, "", nullptr)));
  InteractableObject* crate = Made(_factory.CreateProp(kCrateID, {}, kIdentity, nullptr));
  InteractableObject* other = Made(_factory.CreateProp(kCrateID, engine::Vector3(2, 0, 0), kIdentity, nullptr));
  InteractableObject* character = Made(_factory.CreateCharacter(kSoldierID, engine::Vector3(5, 0, 0), kIdentity, false));
  // What it holds was made straight from the template, not through the factory.
  engine::Template* crateTemplate = _store.Load<engine::Template>("Entities/Crate");
  ASSERT_NE(crateTemplate, nullptr);
  auto* unregistered = engine::Instantiate(*crateTemplate)->GetComponent<InteractableObject>();
  character->GetInteractive<IGrabber>()->Grab(unregistered->GetInteractive<IGrabbable>());
  ASSERT_TRUE(character->GetInteractive<IGrabber>()->HasGrabbable());
  ASSERT_NE(player, nullptr);
  Weld(crate, other);
  Steps(1);

  const LocationSaveData data = _registry->GetSaveLocationData();
  // The player's item in hand is a prop; the player's body is no character.
  ASSERT_EQ(data.InteractableObjectsSaveDatas.size(), 3u);
  ASSERT_EQ(data.CharacterSaveDatas.size(), 1u);
  EXPECT_EQ(data.CharacterSaveDatas[0].GrabbedInteractableID, -1) << "what it holds is no saved prop";
  ASSERT_EQ(data.PhysicalConnectionsSaveData.size(), 1u);
  EXPECT_EQ(data.PhysicalConnectionsSaveData[0].FirstEntityID, 1);
  EXPECT_EQ(data.PhysicalConnectionsSaveData[0].SecondEntityID, 2);
  EXPECT_EQ(data.VehicleSaveData.size(), 1u);
  EXPECT_EQ(data.VehicleSaveData[0].DriverResourceID, "");
}

TEST_F(LocationSnapshotTest, AnEntityRemovedWithoutItsEventIsDroppedAtTheNextSnapshot) {
  InteractableObject* gone = Made(_factory.CreateProp(kCrateID, {}, kIdentity, nullptr));
  Made(_factory.CreateProp(kCrateID, engine::Vector3(3, 0, 0), kIdentity, nullptr));
  _engine.Destroy(&gone->gameObject());
  Steps(1);
  const LocationSaveData data = _registry->GetSaveLocationData();
  ASSERT_EQ(data.InteractableObjectsSaveDatas.size(), 1u);
  EXPECT_EQ(data.InteractableObjectsSaveDatas[0].Position.x, 3.0f);
  EXPECT_EQ(_registry->Entities().size(), 1u);
}

}  // namespace
}  // namespace bonebox::road
