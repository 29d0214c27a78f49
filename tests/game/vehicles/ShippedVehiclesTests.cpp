// The catalogue's cars as the game spawns them: each template loads and stands on its wheels,
// drives from the move input, and a car the factory creates with a driver knows that driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/serialization/Template.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/characters/Skin.h"
#include "game/meta/counters/ThingTaskCounters.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/guns/VehicleStaticGun.h"
#include "game/vehicles/parts/DamageableCore.h"
#include "game/vehicles/parts/Siren.h"
#include "game/vehicles/wheels/Wheel.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox {
namespace {

// Template names: Spawn puts "Entities/Vehicles/" before each, so a name here must match a
// template in the content folder.
const char* const kCars[] = {"PoliceCar", "Pickup", "ArmedPickup", "Sedan", "Bus"};

// Tests drive real content through the engine, store, catalogue and factory that OwnContentFactory
// supplies, so they depend on the shipped data as much as on the code.
class ShippedVehiclesTest : public ::testing::Test, public testing::OwnContentFactory {
 protected:
  // The content is copied into the test's own root before the catalogue loads. The floor box is 1
  // thick and centred at y = -0.5, which puts its top at y = 0; the height checks below count from
  // there.
  ShippedVehiclesTest() {
    const std::filesystem::path source = std::filesystem::path(BONEBOX_SOURCE_DIR) / "content";
    std::filesystem::copy(source, _content.root(), std::filesystem::copy_options::recursive);
    _catalogue.Load();
    engine::GameObject* floor = _engine.CreateGameObject("Floor");
    floor->transform().SetPosition(engine::Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(400, 1, 400));
  }
  // A template that fails to load records a non-fatal failure with the store's error text and
  // gives null, so callers must assert the result before using it.
  engine::GameObject* Spawn(const std::string& name) {
    std::string error;
    const engine::Template* source = _store.Load<engine::Template>("Entities/Vehicles/" + name, &error);
    EXPECT_TRUE(source) << error;
    if (!source) return nullptr;
    engine::InstantiateOptions options;
    // The car starts 0.3 above the floor's top and has to drop onto its wheels, hence the Run
    // calls before poses are compared.
    options.position = engine::Vector3(0, 0.3f, 0);
    return engine::Instantiate(*source, options);
  }
  void Run(float seconds) {
    // The step count is truncated, so a remainder shorter than one step is dropped. Run(1.5f)
    // makes 75 steps.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) _engine.Step(0.02f);
  }
};

// Stands in for the task service and keeps just the progress increases, in call order. The other
// calls are accepted and ignored.
class CountingTasks final : public IGameplayTasksService {
 public:
  void RewardTask(TaskID) override {}
  void CompleteTaskProgressByID(TaskID) override {}
  void RestoreTask(TaskID) override {}
  void IncreaseGameplayTaskProgressByID(TaskID id) override { increased.push_back(id); }
  bool HasAnyCompletedTasks() const override { return false; }
  std::vector<TaskID> increased;
};

TEST_F(ShippedVehiclesTest, APoliceCarsWreckAndSirenCountForTheirTasks) {
  engine::GameObject* car = Spawn("PoliceCar");
  ASSERT_TRUE(car);
  CountingTasks tasks;
  auto* wreck = car->GetComponent<CarExplodeTaskCounter>();
  auto* siren = car->GetComponent<PoliceCarSirenCounter>();
  ASSERT_TRUE(wreck && siren);
  // Spawn instantiates the template directly, without the factory, so the test hands each counter
  // its task service itself. The service is a local and has to outlive the events raised below.
  wreck->Construct(&tasks);
  siren->Construct(&tasks);
  Run(0.1f);
  car->GetComponentInChildren<Siren>()->SirenActive.Raise();
  car->GetComponentInChildren<DamageableCore>()->Destroyed.Raise();
  // Comparing the whole list checks three things at once: each event reaches its own task, the
  // siren's comes first as it was raised first, and neither is counted twice.
  EXPECT_EQ(tasks.increased, (std::vector<TaskID>{TaskID::AttentionPolice, TaskID::CrashTester}));
}

TEST_F(ShippedVehiclesTest, EveryCarStandsOnItsWheelsAndDrivesFromTheMoveInput) {
  for (const char* name : kCars) {
    engine::GameObject* car = Spawn(name);
    ASSERT_TRUE(car) << name;
    // The vehicle is looked up as an interactive of the entity, not as a component of the car
    // object.
    auto* vehicle = car->GetComponent<InteractableObject>()->GetInteractive<Vehicle>();
    ASSERT_TRUE(vehicle) << name;
    ASSERT_TRUE(vehicle->GetDamageableCore() && vehicle->GetForwardGlass()) << name;
    // 75 steps give the suspension time to settle before wheel contact and height are read.
    Run(1.5f);
    for (auto* wheel : car->GetComponentsInChildren<engine::WheelCollider>()) EXPECT_TRUE(wheel->isGrounded()) << name;
    // The car spawned at exactly this height, so passing means it has come down, and has not sunk
    // more than 0.3 into the floor either. The next bound on up.y allows a tilt of about 8
    // degrees.
    EXPECT_LT(std::abs(car->transform().position().y), 0.3f) << name;
    EXPECT_GT(car->transform().up().y, 0.99f) << name;
    // The input is given again before each step, as a held stick would do. 150 steps make 3
    // seconds of full throttle.
    for (int i = 0; i < 150; ++i) {
      vehicle->Move(engine::Vector2(0, 1));
      _engine.Step(0.02f);
    }
    EXPECT_GT(vehicle->Controller()->ForwardSpeed(), 4) << name;
    // The car spawned at z = 0, so this is the distance driven, less any small shift while
    // settling.
    EXPECT_GT(car->transform().position().z, 5) << name;
    // The cars share one engine and one spawn point, so each is destroyed, and a step run, before
    // the next takes its place.
    _engine.Destroy(car);
    _engine.Step(0.02f);
  }
  // Checked once after the loop, so it covers the log of all the cars.
  EXPECT_EQ(testing::IndexOfLine(_log, "not found"), -1);
}

TEST_F(ShippedVehiclesTest, ATyreThrownOffLeavesTheCarWhereItWasAndComesOffAsAFreeWheel) {
  engine::GameObject* car = Spawn("Sedan");
  ASSERT_TRUE(car);
  // The car must be at rest first, or its own settling would show up as movement in the distance
  // below.
  Run(1);
  const engine::Vector3 before = car->transform().position();
  auto wheels = car->GetComponentsInChildren<Wheel>();
  ASSERT_EQ(wheels.size(), 4u);
  // No step runs between this call and the distance check, so the check measures what Detach
  // itself does to the car and not what physics does later.
  wheels[0]->Detach(DetachType::Tear);
  EXPECT_LT(glm::distance(car->transform().position(), before), 0.01f);  // its detach sound plays at the wheel
  Run(1);
  // Read after a further second, so the detached state and the disabled collider must last through
  // stepping.
  EXPECT_TRUE(wheels[0]->Detached());
  EXPECT_FALSE(wheels[0]->GetWheelCollider()->enabled());
}

TEST_F(ShippedVehiclesTest, ThePoliceCarCarriesItsSirenAndDoorsWithTheirActions) {
  engine::GameObject* car = Spawn("PoliceCar");
  ASSERT_TRUE(car);
  auto* entity = car->GetComponent<InteractableObject>();
  ASSERT_TRUE(entity->GetInteractive<ISiren>());
  EXPECT_EQ(entity->GetAllInteractivesByType<IOpenable>().size(), 2u);
  // Fatal, because the lines below index the list. The actions are expected in a fixed order: both
  // doors, then the siren.
  ASSERT_EQ(entity->InteractiveActions().size(), 3u);
  EXPECT_EQ(entity->InteractiveActions()[0].Get()->ActionName(), "DOOR");
  EXPECT_EQ(entity->InteractiveActions()[1].Get()->ActionName(), "DOOR");
  EXPECT_EQ(entity->InteractiveActions()[2].Get()->ActionName(), "SIREN");
}

// The armed pickup's turret reaches over the cab: its first shot hits a wall ahead of the car.
TEST_F(ShippedVehiclesTest, TheArmedPickupsTurretFiresOverTheCabWithAViewOfItsOwn) {
  engine::GameObject* car = Spawn("ArmedPickup");
  ASSERT_TRUE(car);
  engine::GameObject* wall = _engine.CreateGameObject("Wall");
  // The wall box reaches from y = 0 to 4 and its near face is at z = 14.5, well ahead of a car
  // standing at the origin.
  wall->transform().SetPosition(engine::Vector3(0, 2, 15));
  wall->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(10, 4, 1));
  Run(1);
  auto guns = car->GetComponent<InteractableObject>()->GetAllInteractivesByType<VehicleStaticGun>();
  ASSERT_EQ(guns.size(), 1u);
  auto* turret = dynamic_cast<VehicleTurret*>(guns[0]);
  ASSERT_TRUE(turret);
  EXPECT_TRUE(turret->ObserveSetup().Root.Get());
  std::vector<ShotData> shots;
  // Subscribed before Shot, since the first shot is reported inside that call: the count is
  // asserted without a step between.
  turret->Shoted.Subscribe([&](ShotData shot) { shots.push_back(shot); });
  turret->Shot();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].ShotCollider, wall->GetComponent<engine::BoxCollider>());
  // The handler refers to the local vector, so the firing sequence is ended while that vector
  // still exists.
  turret->StopShooting();
}

TEST_F(ShippedVehiclesTest, ACarCreatedWithADriverKnowsItsDriverThroughOneSeatingPath) {
  // The police car with a dummy at the wheel, as a location's vehicle point creates them.
  auto task = _factory.CreateVehicle("a4a7880220082983df904630b5e2e91a", engine::Vector3(0, 0.3f, 0), engine::Quaternion(1, 0, 0, 0),
                                     "0bfc20859dcb7f9369815d506b67a331", nullptr);
  // Creation finishes over engine steps, so the engine must be stepped while waiting. The bound
  // makes a stuck task fail the test instead of hanging it.
  ASSERT_TRUE(StepUntilDone(task, 300));
  // The error message is read only for a faulted task; a cancelled one fails with empty text.
  ASSERT_TRUE(task.IsCompletedSuccessfully()) << (task.IsFaulted() ? task.ErrorMessage() : "");
  auto* vehicle = task.Result()->GetInteractive<IVehicle>();
  ASSERT_TRUE(vehicle);
  IDriver* driver = vehicle->CurentDriver();
  ASSERT_TRUE(driver);
  // Vehicle and driver each hold a link to the other, and both directions must agree. OutDriver
  // has to clear the driver's side as well.
  EXPECT_EQ(driver->CurentVehicle(), vehicle);
  vehicle->OutDriver(driver);
  EXPECT_EQ(driver->CurentVehicle(), nullptr);
}

TEST_F(ShippedVehiclesTest, TheCarsDestructionKillsAndHidesItsDriverAndReportsItLast) {
  auto task = _factory.CreateVehicle("a4a7880220082983df904630b5e2e91a", engine::Vector3(0, 0.3f, 0), engine::Quaternion(1, 0, 0, 0),
                                     "0bfc20859dcb7f9369815d506b67a331", nullptr);
  ASSERT_TRUE(StepUntilDone(task, 300));
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  auto* vehicle = task.Result()->GetInteractive<Vehicle>();
  ASSERT_TRUE(vehicle && vehicle->CurentDriver());
  auto* character = dynamic_cast<RagdollCharacterController*>(vehicle->CurentDriver());
  ASSERT_TRUE(character);
  Run(0.5f);
  std::vector<std::string> order;
  // Both handlers write to one list, which is what makes the order of the two events visible.
  vehicle->DriverOut.Subscribe([&](IDriver*) { order.push_back("out"); });
  vehicle->DriverKnockedOut.Subscribe([&](IDriver* d) {
    EXPECT_EQ(d, character);
    order.push_back("knocked out");
  });
  // Far more than the core can take. The death, the hidden skins and both events must follow
  // within this call, as no step runs before the checks.
  vehicle->GetDamageableCore()->SetDamage(10000);
  EXPECT_EQ(order, (std::vector<std::string>{"out", "knocked out"}));
  EXPECT_TRUE(character->CharacterHealth()->IsHealthEnded());
  // Without this, an empty skin list would let the loop below pass without checking anything.
  ASSERT_FALSE(character->GetCharacterAppearance()->CurentSkins().empty());
  for (Skin* skin : character->GetCharacterAppearance()->CurentSkins()) EXPECT_FALSE(skin->IsActive());
  EXPECT_EQ(vehicle->CurentDriver(), nullptr);
  EXPECT_TRUE(vehicle->GetForwardGlass()->IsDead());  // the wreck takes the windows too
}

}  // namespace
}  // namespace bonebox
