// The location registry following the entities factory: what lands in which registry, what a
// destruction removes, and that nothing is recorded outside Init .. Dispose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/saves/registry/RuntimeLocationData.h"
#include "tests/game/road/FactoryFixture.h"

namespace bonebox::road {
namespace {

using Strings = std::vector<std::string>;
const engine::Quaternion kIdentity(1, 0, 0, 0);

Strings Listed(const std::vector<RuntimeLocationData::Entry>& registry) {
  Strings listed;
  for (const auto& entry : registry)
    listed.push_back(entry.id + "/" + (entry.entity.Get() ? entry.entity->gameObject().name() : "gone"));
  return listed;
}

class RuntimeLocationDataTest : public FactoryFixture {
 protected:
  RuntimeLocationData _registry{&_factory, nullptr};
};

TEST_F(RuntimeLocationDataTest, RecordsPropsCharactersAndVehiclesWithHeldItemsAndDrivers) {
  _registry.Init();
  _registry.Init();  // a second Init does not record twice
  auto soldier = _factory.CreateCharacter(kSoldierID, {}, kIdentity, true);
  auto car = _factory.CreateVehicle(kCarID, {}, kIdentity, kSoldierID, nullptr);
  auto crate = _factory.CreateProp(kCrateID, {}, kIdentity, nullptr);
  Await(soldier);
  Await(car);
  Await(crate);
  EXPECT_EQ(Listed(_registry.Entities()), (Strings{"crate/Crate", "crate/Crate"})) << "the held item, then the prop";
  EXPECT_EQ(Listed(_registry.Characters()), (Strings{"soldier/Soldier", "soldier/Soldier"})) << "with the driver";
  EXPECT_EQ(Listed(_registry.Vehicles()), Strings{"car/Car"});
  EXPECT_TRUE(_log.Contains("Prop registered:crate/Crate"));
  EXPECT_TRUE(_log.Contains("Character registered:soldier/Soldier"));
  EXPECT_TRUE(_log.Contains("Vehicle registered:car/Car"));
}

TEST_F(RuntimeLocationDataTest, ADestroyedEntityLeavesEveryRegistryAtOnce) {
  _registry.Init();
  auto first = _factory.CreateProp(kCrateID, {}, kIdentity, nullptr);
  auto second = _factory.CreateProp(kCrateID, {}, kIdentity, nullptr);
  Await(first);
  Await(second);
  // The same entity announced as a vehicle too (a vehicle made as a prop) is one entity.
  _registry.VehicleCreated(kCrateID, first.Result());
  first.Result()->Destroy();
  ASSERT_EQ(_registry.Entities().size(), 1u);
  EXPECT_EQ(_registry.Entities()[0].entity.Get(), second.Result());
  EXPECT_TRUE(_registry.Vehicles().empty());
}

TEST_F(RuntimeLocationDataTest, RecordsNothingBeforeInitOrAfterDispose) {
  Await(_factory.CreateProp(kCrateID, {}, kIdentity, nullptr));
  _registry.Init();
  auto kept = _factory.CreateProp(kCrateID, {}, kIdentity, nullptr);
  Await(kept);
  _registry.Dispose();
  _registry.Dispose();
  Await(_factory.CreateProp(kCrateID, {}, kIdentity, nullptr));
  EXPECT_EQ(_registry.Entities().size(), 1u);
  EXPECT_EQ(_factory.EntityCreated.SubscriberCount(), 1u) << "only the fixture's own journal listens";
  kept.Result()->Destroy();  // a disposed registry is no longer called back
  EXPECT_EQ(_registry.Entities().size(), 1u);
}

}  // namespace
}  // namespace bonebox::road
