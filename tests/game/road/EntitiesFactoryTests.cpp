// The entities factory making characters and vehicles from their records: the set-up each gets,
// the order of the announcements, and failures that leave nothing half-built behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/road/FactoryFixture.h"

namespace bonebox::road {
namespace {

using Strings = std::vector<std::string>;
const engine::Quaternion kIdentity(1, 0, 0, 0);

class EntitiesFactoryTest : public FactoryFixture {};

// The soldier record in the fixture supplies all that is checked here: the crate as ItemInHand,
// one target tag and CanDrive false. The true argument asks for the item to be made as well.
TEST_F(EntitiesFactoryTest, ACharacterGetsItsItemInHandAnnouncedFirstThenItsFlagsAndTags) {
  auto created = _factory.CreateCharacter(kSoldierID, {1, 0, 2}, kIdentity, true);
  Await(created);
  ASSERT_TRUE(created.IsCompletedSuccessfully());
  EXPECT_EQ(Announced(), (Strings{"EntityCreated crate Crate", "CharaterCreated soldier Soldier"}));

  InteractableObject* soldier = created.Result();
  IGrabber* grabber = soldier->GetInteractive<IGrabber>();
  ASSERT_NE(grabber->CurentGrabbable(), nullptr);
  EXPECT_EQ(OwnerName(*dynamic_cast<IInteractive<IInteractable>*>(grabber->CurentGrabbable())), "Crate");
  EXPECT_TRUE(soldier->GetInteractive<IDriver>()->DrivingBlocked()) << "CanDrive false blocks driving";
  EXPECT_FALSE(grabber->GrabbingBlocked());
  EXPECT_EQ(soldier->GetInteractive<ITarget>()->TargetTags(), std::vector<TargetTag>{TargetTag::Soldier});
  EXPECT_EQ(soldier->transform().position(), engine::Vector3(1, 0, 2));
}

// The record still names a crate; the false argument alone keeps it from being made, so only one
// announcement follows.
TEST_F(EntitiesFactoryTest, ACharacterAskedWithoutItsItemGetsNone) {
  auto created = _factory.CreateCharacter(kSoldierID, {0, 0, 0}, kIdentity, false);
  Await(created);
  ASSERT_TRUE(created.IsCompletedSuccessfully());
  EXPECT_EQ(Announced(), Strings{"CharaterCreated soldier Soldier"});
  EXPECT_FALSE(created.Result()->GetInteractive<IGrabber>()->HasGrabbable());
}

TEST_F(EntitiesFactoryTest, ThePlayersCharacterIsAnnouncedBeforeItsOwnSetUp) {
  std::vector<TargetTag> tagsWhenAnnounced;
  // The tags are copied inside the handler, at the moment of the announcement. Read after the task
  // has finished, they would already be the player's.
  _factory.CharaterCreated.Subscribe([&](const std::string&, InteractableObject* entity) {
    tagsWhenAnnounced = entity->GetInteractive<ITarget>()->TargetTags();
  });
  auto created = _factory.CreatePlayer({0, 0, 0}, kIdentity, SkinID::Player);
  Await(created);
  ASSERT_TRUE(created.IsCompletedSuccessfully());
  // The player's record uses the soldier template, so the object is called Soldier while the ID is
  // the player's.
  EXPECT_EQ(Announced(), (Strings{"EntityCreated crate Crate",
                                  std::string("CharaterCreated ") + EntitiesFactory::kPlayerRecordID + " Soldier"}));
  EXPECT_EQ(tagsWhenAnnounced, std::vector<TargetTag>{TargetTag::Soldier}) << "the record's tags, before the player's";
  InteractableObject* player = created.Result();
  EXPECT_EQ(player->GetInteractive<ITarget>()->TargetTags(), (std::vector<TargetTag>{TargetTag::Character, TargetTag::Player}));
  EXPECT_TRUE(player->GetInteractive<IMindController>()->CanControllMind());
}

// The fourth argument is the driver's record ID. The car is announced last, so a listener to
// VehicleCreated already finds the driver in place. The soldier record has CanDrive false, which
// does not keep it from being seated here.
TEST_F(EntitiesFactoryTest, AVehicleIsAnnouncedAfterItsDriverIsSeatedAndRecorded) {
  auto created = _factory.CreateVehicle(kCarID, {0, 0, 5}, kIdentity, kSoldierID, nullptr);
  Await(created);
  ASSERT_TRUE(created.IsCompletedSuccessfully());
  EXPECT_EQ(Announced(), (Strings{"CharaterCreated soldier Soldier", "VehicleCreated car Car"}))
      << "a driver never gets its item in hand";
  auto* vehicle = dynamic_cast<TestVehicle*>(created.Result()->GetInteractive<IVehicle>());
  ASSERT_NE(vehicle->CurentDriver(), nullptr) << "the vehicle knows its driver";
  EXPECT_EQ(vehicle->CurentDriver()->CurentVehicle(), vehicle);
  EXPECT_TRUE(vehicle->RandomInputEnabled());
}

// Counterpart of the test above: with no driver the random input stays off, which shows that
// seating one is what turns it on.
TEST_F(EntitiesFactoryTest, AVehicleWithoutDriverKeepsItsRandomInputAsTheTemplateHasIt) {
  auto created = _factory.CreateVehicle(kCarID, {0, 0, 5}, kIdentity, "", nullptr);
  Await(created);
  ASSERT_TRUE(created.IsCompletedSuccessfully());
  EXPECT_EQ(Announced(), Strings{"VehicleCreated car Car"});
  auto* vehicle = dynamic_cast<TestVehicle*>(created.Result()->GetInteractive<IVehicle>());
  EXPECT_EQ(vehicle->CurentDriver(), nullptr);
  EXPECT_FALSE(vehicle->RandomInputEnabled());
}

struct FailureCase {
  const char* name;
  // Starts the failing creation on the factory of the fixture, which exists only once the test
  // runs.
  std::function<engine::Task<InteractableObject*>(EntitiesFactory&)> create;
};

class EntitiesFactoryFailure : public FactoryFixture, public ::testing::WithParamInterface<FailureCase> {};

// A failure must show as a faulted task, not as a null result. Entities built before the failing
// step have to be removed and must not have been announced, as with the soldier whose item cannot
// be made.
TEST_P(EntitiesFactoryFailure, FaultsAnnouncesNothingAndLeavesNothingInTheScene) {
  auto created = GetParam().create(_factory);
  Await(created);
  _engine.Step(0.02f);  // what a failure destroys goes at the end of the frame
  EXPECT_TRUE(created.IsFaulted());
  EXPECT_EQ(Announced(), Strings{});
  EXPECT_EQ(LiveEntities(), Strings{});
}

// The IDs are broken records from the fixture: "lost" points to a template that is never written,
// "no-entity" to one without an InteractableObject, and "bad-hand" is a sound character whose item
// is that no-entity record. In the last case the car itself is sound and only its driver is
// missing from the catalogue.
INSTANTIATE_TEST_SUITE_P(
    Failures, EntitiesFactoryFailure,
    ::testing::Values(
        FailureCase{"AnUnknownID",
                    [](EntitiesFactory& f) { return f.CreateProp("no-such-record", {}, kIdentity, nullptr); }},
        FailureCase{"ATemplateThatCannotBeLoaded",
                    [](EntitiesFactory& f) { return f.CreateProp("lost", {}, kIdentity, nullptr); }},
        FailureCase{"ATemplateWithoutEntity",
                    [](EntitiesFactory& f) { return f.CreateProp("no-entity", {}, kIdentity, nullptr); }},
        FailureCase{"ACharacterFromAPropRecord",
                    [](EntitiesFactory& f) { return f.CreateCharacter(kCrateID, {}, kIdentity, true); }},
        FailureCase{"ACharacterWhoseItemInHandFails",
                    [](EntitiesFactory& f) { return f.CreateCharacter("bad-hand", {}, kIdentity, true); }},
        FailureCase{"AVehicleWhoseDriverIsUnknown",
                    [](EntitiesFactory& f) { return f.CreateVehicle(kCarID, {}, kIdentity, "no-such-driver", nullptr); }}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bonebox::road
