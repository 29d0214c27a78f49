// The vehicle interactive: the seat record's contract, the move mapping onto the car's inputs,
// the knock-out on a hard contact and what the car's destruction does to the driver; and the
// wreck of a car in its order.
#include <cmath>

#include "VehicleFixture.h"
#include "engine/core/Time.h"
#include "game/vehicles/doors/PhysicalDoor.h"
#include "game/vehicles/parts/PhysicalBumper.h"
#include "game/vehicles/parts/Siren.h"
#include "game/vehicles/parts/VehiclePuppetCollision.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"

namespace bonebox::test {
namespace {

// These tests call the vehicle directly and compare a shared text log with the exact sequence
// expected, so both a missing event and an extra one fail. The drivers are built on the fixture's
// log, which exists first because base members are constructed before these. Calls on a driver and
// signals from the vehicle therefore land in one list, in the order they happened. Tests clear the
// log after seating a driver when only the later events matter.
class VehicleTest : public VehicleFixture {
 protected:
  RecordingDriver first{log};
  RecordingDriver second{log};
};

TEST_F(VehicleTest, OutDriverWithNoneOrAnEmptySeatRaisesNothing) {
  vehicle.OutDriver(nullptr);
  // The seat is empty, so CurentDriver() is null and this is a second way for a caller to pass no
  // driver.
  vehicle.OutDriver(vehicle.CurentDriver());
  vehicle.KnockOutDriver();
  EXPECT_TRUE(log.empty());
}

TEST_F(VehicleTest, PutDriverSeatsTheCharacterAndASecondOneReplacesTheFirstWithoutTakingItOut) {
  vehicle.PutDriver(&first);
  EXPECT_EQ(vehicle.CurentDriver(), &first);
  EXPECT_EQ(first.CurentVehicle(), &vehicle);
  vehicle.PutDriver(&second);
  EXPECT_EQ(vehicle.CurentDriver(), &second);
  // There is no "stop drive" or "out" between the two pairs: the first driver is replaced in the
  // record without being told. A caller that wants it put down at the exit has to call OutDriver
  // first.
  EXPECT_EQ(log, (std::vector<std::string>{"drive", "sat down", "drive", "sat down"}));
}

TEST_F(VehicleTest, ADriverThatRefusesTheSeatIsNotRecordedAndTheSeatedOneStays) {
  second.refuses = true;
  vehicle.PutDriver(&second);
  EXPECT_EQ(vehicle.CurentDriver(), nullptr);
  vehicle.PutDriver(&first);
  vehicle.PutDriver(&second);
  EXPECT_EQ(vehicle.CurentDriver(), &first);
  EXPECT_EQ(second.CurentVehicle(), nullptr);
  // A refused attempt leaves a lone "drive" with no "sat down" after it. The driver is asked first
  // and recorded only if it accepts, which is why the refusal cannot displace the one already
  // seated.
  EXPECT_EQ(log, (std::vector<std::string>{"drive", "drive", "sat down", "drive"}));
}

TEST_F(VehicleTest, ADriverAlreadySeatedHereIsNotSeatedTwice) {
  // The driver takes the car by itself, so PutDriver finds it already driving here. It skips the
  // call to Drive but still records the driver and raises "sat down".
  first.Drive(&vehicle);
  log.clear();
  vehicle.PutDriver(&first);
  EXPECT_EQ(log, std::vector<std::string>{"sat down"});
}

TEST_F(VehicleTest, OutDriverZeroesTheInputsAndPutsTheDriverDownAtTheExit) {
  vehicle.PutDriver(&first);
  // Both inputs are set away from zero so that the checks below can tell a reset from inputs that
  // were not touched.
  controller->SetThrottleInput(1);
  controller->SetSteerInput(-1);
  log.clear();
  vehicle.OutDriver(&first);
  EXPECT_EQ(log, (std::vector<std::string>{"stop drive", "out"}));
  EXPECT_EQ(vehicle.CurentDriver(), nullptr);
  EXPECT_FLOAT_EQ(controller->throttleInput(), 0);
  EXPECT_FLOAT_EQ(controller->steerInput(), 0);
  EXPECT_NEAR(glm::distance(first.exitedAt, exitPoint->transform().position()), 0, 1e-5f);
}

TEST_F(VehicleTest, PullingBackBrakesWhileMovingAndReversesAtRest) {
  body->SetIsKinematic(false);
  body->SetUseGravity(false);
  // Input against the motion becomes a positive brake: at speed 5, -0.5 gives brake 0.5. Input
  // along the motion, or at a speed as low as 0.1 either way, becomes throttle. A backward pull of
  // 0.05 at rest is ignored, while the same amount forward at speed 5 is passed on.
  struct Case {
    float speed, input, throttle, brake;
  } cases[] = {{0, -0.05f, 0, 0},     {0, -0.5f, -0.5f, 0},   {5, -0.5f, 0, 0.5f},   {5, 0.05f, 0.05f, 0},
               {-2, 0.8f, 0, 0.8f},   {-2, -0.8f, -0.8f, 0},  {0.1f, -0.5f, -0.5f, 0}, {-0.1f, 0.5f, 0.5f, 0}};
  for (const Case& c : cases) {
    // No step runs between setting the speed and Move, so the mapping sees exactly the speed in
    // the table.
    body->SetVelocity(car->transform().forward() * c.speed);
    vehicle.Move(engine::Vector2(0, c.input));
    EXPECT_NEAR(controller->throttleInput(), c.throttle, 1e-5f) << c.speed << " " << c.input;
    EXPECT_NEAR(controller->brakeInput(), c.brake, 1e-5f) << c.speed << " " << c.input;
    EXPECT_FLOAT_EQ(controller->handbrakeInput(), 0);
  }
}

TEST_F(VehicleTest, SteeringIsSmoothedAndCarriedOverAStop) {
  // A rate of 5 over a 0.02 second frame closes a tenth of the gap per Move: from 0 toward 1 gives
  // 0.1. After the stop, 0.1 toward 0 gives 0.09, while starting from the zeroed controller would
  // give 0.
  vehicle.SetTuning(5, 0);
  ASSERT_FLOAT_EQ(engine::Time::deltaTime(), kDt);
  vehicle.Move(engine::Vector2(1, 0));
  EXPECT_NEAR(controller->steerInput(), 0.1f, 1e-5f);
  vehicle.StopMoving();
  EXPECT_FLOAT_EQ(controller->steerInput(), 0);
  vehicle.Move(engine::Vector2(0, 0));
  EXPECT_NEAR(controller->steerInput(), 0.09f, 1e-5f);  // from the carried 0.1, not from 0
  // Without a cap at 1, the factor of 1.2 would overshoot from 0.09 to about -1.22.
  vehicle.SetTuning(60, 0);  // 60 x 0.02 is over 1: straight to the input
  vehicle.Move(engine::Vector2(-1, 0));
  EXPECT_FLOAT_EQ(controller->steerInput(), -1);
}

TEST_F(VehicleTest, AHardContactThrowsTheDriverOutAndShattersTheWindscreenEveryTime) {
  CollisionObserver* observer = car->AddComponent<CollisionObserver>();
  vehicle.SetCollisionObserver(observer);
  // The limit is compared with the impulse as it stands, not divided by the step time: 5000 / 0.02
  // would be 250000 and would throw the driver out at the first contact.
  vehicle.SetTuning(0, 5000);
  vehicle.Init(nullptr);
  vehicle.PutDriver(&first);
  log.clear();
  engine::Collision hit = Contact(engine::Vector3(0, 0, -10), 1, nullptr, engine::Vector3(0, 0, -5000));
  observer->CollisionEnter.Raise(hit);  // exactly the knock-out force: stays in
  EXPECT_EQ(vehicle.CurentDriver(), &first);
  hit.impulse = engine::Vector3(0, 0, -5001);
  observer->CollisionEnter.Raise(hit);
  EXPECT_EQ(log, (std::vector<std::string>{"stop drive", "out", "knocked out"}));
  // Either state means a broken pane: one path leaves the count at kCrackSteps, and a further hit
  // takes it on to shattered.
  EXPECT_TRUE(glass->Shattered() || glass->Damaged() == DamageableGlass::kCrackSteps);
  vehicle.PutDriver(&first);
  log.clear();
  // The same contact must work again with the glass already broken, so the knock-out cannot depend
  // on the windscreen still being whole.
  observer->CollisionEnter.Raise(hit);
  EXPECT_EQ(log, (std::vector<std::string>{"stop drive", "out", "knocked out"}));
}

TEST_F(VehicleTest, TheCarsDestructionWithNobodyInsideRaisesNothingAndWithADriverLetsItOutForGood) {
  core->SetDamage(10000);
  EXPECT_TRUE(log.empty());
  // Restoring the core lets it die a second time, now with a driver seated. It also shows that the
  // vehicle still reacts to the core after the first death.
  core->RestoreObject();
  vehicle.PutDriver(&first);
  IDriver* knocked = nullptr;
  vehicle.DriverKnockedOut.Subscribe([&](IDriver* d) { knocked = d; });
  log.clear();
  core->SetDamage(10000);
  EXPECT_EQ(log, (std::vector<std::string>{"stop drive", "out", "knocked out"}));
  EXPECT_EQ(knocked, &first);
  EXPECT_EQ(vehicle.CurentDriver(), nullptr);
}

TEST_F(VehicleTest, ARagdollMuscleDoesNotSlowTheCarButAGiantOrAPropDoes) {
  body->SetIsKinematic(false);
  body->SetUseGravity(false);
  auto* ploughs = car->AddComponent<VehiclePuppetCollision>();
  ploughs->SetBody(body);
  body->SetVelocity(engine::Vector3(0, 0, 10));
  // This step stores the speed of 10 from before any contact. The loop then calls OnCollisionEnter
  // without stepping, so the stored value is not overwritten by the slowed 3.
  Step();
  const engine::Vector3 before = ploughs->StoredVelocity();
  // Only a muscle at ordinary scale gives the car its stored velocity back. In the other two rows
  // the body stays at 3, about 7 short of what was stored.
  struct Case {
    bool muscle;
    float scale;
    bool keepsSpeed;
  } cases[] = {{true, 1, true}, {true, 2.5f, false}, {false, 1, false}};
  for (const Case& c : cases) {
    engine::GameObject* other = engine.CreateGameObject("Other");
    other->transform().SetLocalScale(engine::Vector3(c.scale));
    auto* collider = other->AddComponent<engine::BoxCollider>();
    if (c.muscle) other->AddComponent<engine::MuscleCollisionBroadcaster>();
    body->SetVelocity(engine::Vector3(0, 0, 3));  // as if the contact had slowed it
    engine::Collision hit;
    hit.collider = collider;
    hit.transform = &other->transform();
    hit.gameObject = other;
    ploughs->OnCollisionEnter(hit);
    EXPECT_EQ(glm::length(body->velocity() - before) < 1e-3f, c.keepsSpeed) << c.muscle << " " << c.scale;
  }
}

// The wreck's order is read from a list that each part writes to when it dies. Both bumpers write
// the same word, so their order between themselves is not checked.
class WreckTest : public VehicleFixture {
 protected:
  void Furnish() override {
    engine::GameObject* sirenObject = engine.CreateGameObject("Siren", &car->transform());
    siren = sirenObject->AddComponent<Siren>();
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* b = engine.CreateGameObject("Bumper", &car->transform());
      bumpers[i] = b->AddComponent<PhysicalBumper>();
    }
    engine::GameObject* d = engine.CreateGameObject("Door", &car->transform());
    d->AddComponent<engine::BoxCollider>();
    d->AddComponent<engine::Rigidbody>();
    auto* joint = d->AddComponent<engine::ConfigurableJoint>();
    joint->SetConnectedBody(body);
    door = d->AddComponent<PhysicalDoor>();
    door->SetParts(&d->transform(), joint, engine::Vector3(0, 60, 0), engine::Vector3(0));
    core->SetWreckParts({siren}, {door}, {bumpers[0], bumpers[1]}, deformer);
    siren->OnDeathAction.Subscribe([this] { order.push_back("siren"); });
    door->OnDeathAction.Subscribe([this] { order.push_back("door"); });
    for (auto* b : bumpers) b->OnDeathAction.Subscribe([this] { order.push_back("bumper"); });
    // The label depends on the deformer's state at the moment of the signal, so a plain
    // "destroyed" in the list proves that denting was switched off beforehand.
    core->Destroyed.Subscribe([this] { order.push_back(deformer->enabled() ? "destroyed, still denting" : "destroyed"); });
  }
  Siren* siren = nullptr;
  PhysicalBumper* bumpers[2] = {};
  PhysicalDoor* door = nullptr;
  std::vector<std::string> order;
};

TEST_F(WreckTest, TheCoresDeathWrecksTheCarInOrder) {
  door->Init(nullptr);
  // It is switched on first so that the dark siren after the wreck is an effect of the death.
  siren->Toggle();
  core->SetDamage(10000);
  EXPECT_EQ(order, (std::vector<std::string>{"siren", "door", "bumper", "bumper", "destroyed"}));
  EXPECT_FALSE(siren->ISSirenActive());
  EXPECT_EQ(siren->transform().parent(), nullptr);
  for (auto* b : bumpers) EXPECT_EQ(b->transform().parent(), nullptr);
  // At this point the door is only blocked. Unlike the siren and bumpers, which are already off
  // the car, it needs the steps below to tear away.
  EXPECT_TRUE(door->Blocked());
  Step(2);
  EXPECT_TRUE(door->Detached());
  // The dead car still takes contacts (the queue fills) but no longer dents per step.
  deformer->AddDamageToQueue(DamageData{});
  // A deformer still at work would take the entry out of the queue during this step, so a count of
  // 1 shows that it was left alone.
  Step();
  EXPECT_EQ(deformer->QueueCount(), 1u);
}

}  // namespace
}  // namespace bonebox::test
