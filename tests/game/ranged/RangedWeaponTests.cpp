// The component firearm: its fixed reach, its one muzzle flash per shot through any number of
// enable cycles, its muzzle put back; the minigun barrel's spin; the older-gun slot.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "game/combat/firearms/Firearm.h"
#include "game/combat/ranged/InventorySlot.h"
#include "game/combat/ranged/MinigunBarrel.h"
#include "game/combat/ranged/RangedWeapon.h"
#include "game/combat/ranged/older/RaycastFirearm.h"
#include "tests/game/ranged/RangedFixture.h"

namespace bonebox::test {
namespace {

// Spawns weapons from JSON text, fires them through their public calls and checks what their
// events report. Within a template "$ref" points at another node's "$id", which is how the rifle
// gets its muzzle and the interactable gets the rifle. Tests subscribe to an event before the call
// under test, since a later subscriber would miss the shot. Frames advance only through Step, so
// elapsed time is exact: one frame is 0.02 s. The last test leaves templates aside and builds its
// rack and pistol in code.
constexpr const char* kRifle = R"({"name": "Carbine", "$id": 1, "components": [
  {"$type": "bonebox.Rifle", "$id": 3, "ShotPosition": {"$ref": 2}, "_shotLayerMask": -5,
   "FirearmParameters": {"Firerate": 600, "ShotDistance": 1000, "ShotingType": 2}},
  {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Interactives": [{"$ref": 3}]}],
  "children": [{"name": "Muzzle", "$id": 2, "position": [0, 0, 0.5]}]})";

class RangedWeaponTest : public RangedFixture {
 protected:
  // Returns null when reading, spawning or the lookup of the weapon fails, so tests assert on the
  // result before using it. It also leaves the spawned object in entity, which the enable test
  // needs to switch the whole weapon off and on.
  RangedWeapon* Carbine() {
    entity = Spawn(Read("Carbine", kRifle));
    return entity ? entity->GetInteractive<RangedWeapon>() : nullptr;
  }
  InteractableObject* entity = nullptr;
};

struct ReachCase {
  const char* name;
  float distance;
  bool trigger;
  bool hit;
};
class RangedWeaponReach : public RangedWeaponTest, public ::testing::WithParamInterface<ReachCase> {};

// The template asks for a ShotDistance of 1000, so a wall at 150 would be hit if that value were
// used. Missing it while hitting one at 99 shows that the reach is fixed between the two.
TEST_P(RangedWeaponReach, ReachesAHundredUnitsWhateverTheShotDistanceTriggersIncluded) {
  const ReachCase& c = GetParam();
  RangedWeapon* gun = Carbine();
  ASSERT_NE(gun, nullptr);
  engine::GameObject* wall = Wall("Target", c.distance);
  wall->GetComponent<engine::BoxCollider>()->SetIsTrigger(c.trigger);
  std::vector<ShotData> shots;
  gun->Shoted.Subscribe([&](ShotData d) { shots.push_back(d); });
  Step();
  gun->Shot();
  ASSERT_EQ(shots.size(), 1u) << "a miss is a shot too";
  EXPECT_EQ(shots[0].ShotCollider != nullptr, c.hit);
  EXPECT_EQ(shots[0].Shootable, gun);
  // On a miss the point stays at zero instead of the far end of the ray, so listeners have to test
  // the collider before they use the point.
  if (!c.hit) {
    EXPECT_EQ(shots[0].ShotPoint, engine::Vector3(0));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RangedWeaponReach,
                         ::testing::Values(ReachCase{"Near", 10, false, true}, ReachCase{"Trigger", 10, true, true},
                                           ReachCase{"JustInReach", 99, false, true},
                                           ReachCase{"BeyondReach", 150, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RangedWeaponTest, EnableCyclesLeaveOneMuzzleFlashPerShot) {
  RangedWeapon* gun = Carbine();
  ASSERT_NE(gun, nullptr);
  Step();
  // The test adds no subscriber of its own, so this one belongs to the weapon's side. If disabling
  // failed to remove it, two cycles would leave three.
  EXPECT_EQ(gun->Shoted.SubscriberCount(), 1u);
  for (int cycle = 0; cycle < 2; ++cycle) {
    entity->gameObject().SetActive(false);
    EXPECT_EQ(gun->Shoted.SubscriberCount(), 0u) << "a disabled weapon flashes for nobody";
    entity->gameObject().SetActive(true);
    Step();
  }
  EXPECT_EQ(gun->Shoted.SubscriberCount(), 1u);
}

// The parent is noted before the muzzle moves, and the expected pose is the template's: 0.5 along
// z, unrotated. No frame is stepped, so Restore has to know the original pose straight after
// spawning.
TEST_F(RangedWeaponTest, RestoreReturnsTheMuzzleToItsParentAndPose) {
  RangedWeapon* gun = Carbine();
  ASSERT_NE(gun, nullptr);
  engine::Transform* muzzle = gun->ShotPosition();
  engine::Transform* home = muzzle->parent();
  engine::GameObject* view = engine.CreateGameObject("View");
  view->transform().SetPosition(engine::Vector3(3, 1, 0));
  muzzle->SetParent(&view->transform(), false);
  muzzle->SetLocalEulerAngles(engine::Vector3(0, 90, 0));
  gun->Restore();
  EXPECT_EQ(muzzle->parent(), home);
  EXPECT_NEAR(glm::length(muzzle->localPosition() - engine::Vector3(0, 0, 0.5f)), 0, 1e-5f);
  EXPECT_NEAR(glm::length(muzzle->localEulerAngles()), 0, 1e-3f);
}

// No shot comes first, so both calls must raise the event even on an idle weapon.
TEST_F(RangedWeaponTest, StopShootingAndStopInteractRaiseStopShoting) {
  RangedWeapon* gun = Carbine();
  ASSERT_NE(gun, nullptr);
  int stops = 0;
  gun->StopShoting.Subscribe([&] { ++stops; });
  gun->StopShooting();
  gun->StopInteract();
  EXPECT_EQ(stops, 2);
}

constexpr const char* kMinigun = R"({"name": "Minigun", "$id": 1, "components": [
  {"$type": "bonebox.InteractableObject", "$id": 4, "Root": {"$ref": 1}, "Interactives": [
    {"$type": "bonebox.Firearm", "ShotPosition": {"$ref": 2}, "Reactors": []}]},
  {"$type": "bonebox.MinigunBarrel", "interactableObject": {"$ref": 4}, "barrel": {"$ref": 3}, "duration": 0.4}],
  "children": [{"name": "Muzzle", "$id": 2, "position": [0, 0, 0.5]}, {"name": "Barrel", "$id": 3}]})";

// Turning by an angle a about z takes up to (-sin a, cos a), so the arctangent of -x over y gives
// a back: at 90 degrees up is (-1, 0) and the result is 90. Results lie between -180 and 180, so a
// difference between two readings has to be wrapped.
float BarrelTurn(const engine::Transform& barrel) {
  // Degrees about the local z axis, from the barrel's up vector.
  const engine::Vector3 up = barrel.localRotation() * engine::Vector3(0, 1, 0);
  return std::atan2(-up.x, up.y) * 180.0f / 3.14159265f;
}

TEST_F(RangedWeaponTest, MinigunBarrelSpinsFromTheFirstShotAndStopsWhereItIs) {
  InteractableObject* minigun = Spawn(Read("Minigun", kMinigun));
  ASSERT_NE(minigun, nullptr);
  auto* gun = minigun->GetInteractive<Firearm>();
  auto* spinner = minigun->GetComponent<MinigunBarrel>();
  engine::Transform* barrel = minigun->transform().Find("Barrel");
  ASSERT_TRUE(gun && spinner && barrel);
  Step();
  gun->Shot();
  EXPECT_TRUE(spinner->IsRotating());
  Step(5);  // 0.1 s: a quarter turn
  gun->Shot();  // a second shot does not start the turn again
  Step(5);
  // Ten frames are 0.2 s of a 0.4 s turn, hence 180 degrees. Had the second shot restarted the
  // turn, it would read about 90. One frame is 18 degrees, so the tolerance of 12 is less than a
  // frame.
  EXPECT_NEAR(BarrelTurn(*barrel), 180, 12);
  gun->StopShooting();
  EXPECT_FALSE(spinner->IsRotating());
  const float stoppedAt = BarrelTurn(*barrel);
  Step(10);
  EXPECT_FLOAT_EQ(BarrelTurn(*barrel), stoppedAt) << "it stays where it stopped";
  gun->Shot();
  EXPECT_TRUE(spinner->IsRotating());
  Step(5);
  // The remainder undoes the wrap: from 180 the barrel goes on to 270, which reads as -90, and -90
  // - 180 = -270 comes back as 90.
  EXPECT_NEAR(std::remainder(BarrelTurn(*barrel) - stoppedAt, 360.0f), 90, 12) << "it turns on from that angle";
}

// The weapon here is a bonebox.Rifle, which the spinner must not take for a Firearm. Nothing
// assigns the spinner's references either, so its start and the shot have to pass without them.
TEST_F(RangedWeaponTest, MinigunBarrelWithoutAFirearmNeverSpins) {
  InteractableObject* rifle = Spawn(Read("Carbine", kRifle));
  ASSERT_NE(rifle, nullptr);
  engine::GameObject* barrel = engine.CreateGameObject("Barrel");
  auto* spinner = rifle->gameObject().AddComponent<MinigunBarrel>();
  Step();
  rifle->GetInteractive<RangedWeapon>()->Shot();
  EXPECT_FALSE(spinner->IsRotating());
  EXPECT_EQ(barrel->transform().localEulerAngles(), engine::Vector3(0));
}

TEST_F(RangedWeaponTest, InventorySlotKeepsTheGunWhenTakenForNoHolder) {
  engine::GameObject* rack = engine.CreateGameObject("Rack");
  rack->transform().SetPosition(engine::Vector3(0, 1, 0));
  auto* slot = rack->AddComponent<InventorySlot>();
  EXPECT_TRUE(slot->IsEmpty());
  EXPECT_EQ(slot->GetObjectFromSlot(nullptr), nullptr) << "an empty slot gives nothing";
  engine::GameObject* pistol = engine.CreateGameObject("Old Pistol");
  pistol->transform().SetPosition(engine::Vector3(5, 0, 0));
  auto* gun = pistol->AddComponent<older::RaycastFirearm>();
  slot->SetSnapPosition(&rack->transform());
  slot->SetObjectToSlot(gun);
  EXPECT_EQ(pistol->transform().parent(), &rack->transform());
  EXPECT_EQ(pistol->transform().localPosition(), engine::Vector3(0));
  EXPECT_EQ(slot->GetObjectFromSlot(nullptr), gun);
  EXPECT_FALSE(slot->IsEmpty()) << "taken for no holder, it still counts as held";
  EXPECT_EQ(pistol->transform().parent(), nullptr);
  // The expected position is the rack's, not the pistol's first one at x = 5: snapping moved it,
  // and letting go only removes the parent.
  EXPECT_EQ(pistol->transform().position(), engine::Vector3(0, 1, 0)) << "it keeps its world pose";
  slot->SetObjectToSlot(gun);
  // The slot itself stands in as the holder; a non-null holder is what makes the slot give up its
  // gun.
  EXPECT_EQ(slot->GetObjectFromSlot(slot), gun);
  EXPECT_TRUE(slot->IsEmpty());
}

}  // namespace
}  // namespace bonebox::test
