// A car's breakable pieces on their own: windows that crack in three steps and shatter, tyres
// that burst below zero health and come off, wheels that bend and detach at death, a siren, and
// doors that swing shut, lock, and tear off at death.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/damage/DamageSender.h"
#include "game/entities/props/VehicleActions.h"
#include "game/vehicles/doors/PhysicalDoor.h"
#include "game/vehicles/parts/DamageableGlass.h"
#include "game/vehicles/parts/Siren.h"
#include "game/vehicles/wheels/DamageableWheel.h"
#include "game/vehicles/wheels/Wheel.h"

namespace bonebox {
namespace {

// Each fixture below builds one part out of bare components, drives it through its own calls or a
// DamageSender, and then reads back the state of the colliders, joints and transforms around it.
// Time moves only when a test calls Step, so checks made straight after a call show its immediate
// effect, and checks after Step show what the part does over time. The siren test uses this base
// directly, while the glass, wheel and door fixtures add their own set-up.
class VehiclePartsTest : public ::testing::Test {
 protected:
  // Fifty steps make one simulated second, so Step(100) is two seconds of door swing and Step(2)
  // is 0.04 seconds.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Step(0.02f);
  }
  // A component authored on an inactive object, woken once its fields are set.
  template <class T, class Setup>
  T* Authored(engine::GameObject* o, Setup setup) {
    // The object must go inactive before AddComponent, or the part would wake with its fields
    // still unset. The whole object is switched, so on a hub that already carries a Wheel, that
    // wheel goes through the same off and on.
    o->SetActive(false);
    T* part = o->AddComponent<T>();
    setup(*part);
    o->SetActive(true);
    return part;
  }
  engine::Engine engine;
};

// ---------------------------------------------------------------- glass

class GlassTest : public VehiclePartsTest {
 protected:
  void SetUp() override {
    engine::GameObject* o = engine.CreateGameObject("Windscreen");
    renderer = o->AddComponent<engine::MeshRenderer>();
    collider = o->AddComponent<engine::BoxCollider>();
    sender = o->AddComponent<DamageSender>();
    glass = o->AddComponent<DamageableGlass>();
    glass->SetParts(renderer, collider, sender);
    // The glass was added to an active object, before SetParts gave it a renderer, collider and
    // sender. Switching it off and on lets it be enabled once more with those in place.
    glass->SetEnabled(false);
    glass->SetEnabled(true);
  }
  // The damage goes in through the sender rather than the glass, so the tests also cover the link
  // between the two.
  void Hit() { sender->TakeDamage(Damage(1)); }

  engine::MeshRenderer* renderer = nullptr;
  engine::BoxCollider* collider = nullptr;
  DamageSender* sender = nullptr;
  DamageableGlass* glass = nullptr;
};

TEST_F(GlassTest, ThreeHitsCrackItTheFourthShattersItAndAFifthChangesNothing) {
  // Hits one to three leave the pane visible and solid, which is the i < 3 below. The fourth hides
  // it and turns off its collider, and the fifth finds the count already at its end, so it stays
  // at 4.
  const int expected[] = {1, 2, 3, 4, 4};
  for (int i = 0; i < 5; ++i) {
    Hit();
    EXPECT_EQ(glass->Damaged(), expected[i]) << "hit " << i + 1;
    EXPECT_EQ(renderer->enabled(), i < 3) << "hit " << i + 1;
    EXPECT_EQ(collider->enabled(), i < 3) << "hit " << i + 1;
  }
  EXPECT_FLOAT_EQ(glass->Health(), 100);  // the hits do not wear its crash health
}

TEST_F(GlassTest, ItsDeathShattersItAtOnceAndTheNextHitPlaysTheShatteringOnceMore) {
  Hit();
  // Death takes the count from 1 straight to kCrackSteps and hides the pane, but leaves the count
  // one short of its end. That is why the next hit still raises it by one, and why a count of
  // kCrackSteps can belong to a pane that is already gone.
  glass->DoDeath();
  EXPECT_FALSE(renderer->enabled());
  EXPECT_EQ(glass->Damaged(), DamageableGlass::kCrackSteps);
  Hit();
  EXPECT_EQ(glass->Damaged(), DamageableGlass::kCrackSteps + 1);
  EXPECT_TRUE(glass->Shattered());
}

// ---------------------------------------------------------------- tyres and wheels

class WheelTest : public VehiclePartsTest {
 protected:
  // The tree is Car > Wheel, with View > Tyre and Loose both under Wheel. No Wheel component is
  // added here, because each test picks its own health and blocking through Tyre(). The sphere
  // collider has to be on Loose before TryFindColliders runs, or the container would have nothing
  // to find.
  void SetUp() override {
    car = engine.CreateGameObject("Car");
    car->AddComponent<engine::BoxCollider>();
    car->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    hub = engine.CreateGameObject("Wheel", &car->transform());
    collider = hub->AddComponent<engine::WheelCollider>();
    collider->SetRadius(0.4f);
    view = engine.CreateGameObject("View", &hub->transform());
    tyre = engine.CreateGameObject("Tyre", &view->transform());
    loose = engine.CreateGameObject("Loose", &hub->transform());
    trigger = loose->AddComponent<engine::SphereCollider>();
    // It starts as a trigger so that the detach test can see it become solid.
    trigger->SetIsTrigger(true);
    container = loose->AddComponent<CollidersContainer>();
    sender = loose->AddComponent<DamageSender>();
    container->TryFindColliders();
  }
  // Loose is passed in two roles, and its sender is the one that feeds damage to the wheel. With
  // blocked set, a burst is still recorded but the collider keeps its radius.
  Wheel* Tyre(int health, bool blocked) {
    return Authored<Wheel>(hub, [&](Wheel& w) { w.SetParts(&loose->transform(), &view->transform(), &loose->transform(), collider, container, {sender}, health, blocked); });
  }

  engine::GameObject *car = nullptr, *hub = nullptr, *view = nullptr, *tyre = nullptr, *loose = nullptr;
  engine::WheelCollider* collider = nullptr;
  engine::SphereCollider* trigger = nullptr;
  CollidersContainer* container = nullptr;
  DamageSender* sender = nullptr;
};

TEST_F(WheelTest, TheTyreBurstsOnTheFirstHitBelowZeroAndDamageIsTruncated) {
  Wheel* wheel = Tyre(100, false);
  // Each row carries on from the health the last one left: 100 - 60 = 40, then 40 - 40 = 0, which
  // is not yet below zero. A hit of 0.9 is cut to 0 and changes nothing, a hit of 1 gives -1 and
  // the burst, and the 50 after that no longer counts.
  struct Step {
    float damage;
    int health;
    bool burst;
  } steps[] = {{60, 40, false}, {40, 0, false}, {0.9f, 0, false}, {1, -1, true}, {50, -1, true}};
  for (const Step& s : steps) {
    sender->TakeDamage(Damage(s.damage));
    EXPECT_EQ(wheel->CurentHealth(), s.health) << s.damage;
    EXPECT_EQ(wheel->Burst(), s.burst) << s.damage;
  }
  EXPECT_LT(collider->radius(), 0.4f);  // down on its rim
}

TEST_F(WheelTest, ABlockedBurstLeavesTheWheelItsSizeButStillCountsDown) {
  // Health 10 less 11 is -1, the same first step below zero that bursts an unblocked tyre.
  Wheel* wheel = Tyre(10, true);
  sender->TakeDamage(Damage(11));
  EXPECT_TRUE(wheel->Burst());
  EXPECT_FLOAT_EQ(collider->radius(), 0.4f);
}

TEST_F(WheelTest, AReducedAttachThrowsTheWheelOffAsAFreeSolidBody) {
  Wheel* wheel = Tyre(100, false);
  Step();
  // A reduction of 1 is enough to free the wheel here, although its tyre health is still at the
  // full 100: attachment and tyre health are separate.
  wheel->ReduceAttach(1, DetachType::Cut);
  EXPECT_TRUE(wheel->Detached());
  EXPECT_EQ(loose->transform().parent(), nullptr);
  ASSERT_TRUE(loose->GetComponent<engine::Rigidbody>());
  // The view moves from the hub to the thrown body, so the visible wheel, with the tyre under it,
  // travels with the part that flies off and does not stay on the car.
  EXPECT_EQ(view->transform().parent(), &loose->transform());
  EXPECT_FALSE(collider->enabled());
  EXPECT_FALSE(trigger->isTrigger());
  wheel->Detach(DetachType::Tear);  // once only
  EXPECT_TRUE(wheel->Detached());
}

TEST_F(WheelTest, EveryHitBendsTheWheelAndItsDeathDetachesTheTyre) {
  Wheel* wheel = Tyre(100, false);
  // This second component shares the hub with the Wheel and is handed a pointer to it, which is
  // how its death can detach the tyre.
  auto* crash = Authored<DamageableWheel>(hub, [&](DamageableWheel& w) { w.SetParts(&view->transform(), wheel, 5); });
  crash->SetDamage(20);
  // The bend is read from Tyre, the child of the view given to SetParts, because the child is what
  // gets turned. A hit of 20 bends it by 1 degree, a fifth of the 5 passed in.
  EXPECT_NEAR(glm::degrees(glm::angle(tyre->transform().localRotation())), 1, 0.01f);
  EXPECT_FALSE(wheel->Detached());
  crash->SetDamage(10000);
  EXPECT_TRUE(crash->IsDead());
  EXPECT_FALSE(crash->enabled());
  EXPECT_TRUE(wheel->Detached());
}

TEST_F(WheelTest, AWheelAuthoredWithNoHealthDoesNotBendByADivisionByZero) {
  // Zero health makes any share of damage to health a division by zero, and an infinite or NaN
  // angle would spoil the rotation for good. The null wheel also checks that the part copes with
  // having no tyre to detach.
  auto* crash = Authored<DamageableWheel>(hub, [&](DamageableWheel& w) {
    w.SetHealth(0);
    w.SetParts(&view->transform(), nullptr, 5);
  });
  crash->SetDamage(20);
  const engine::Quaternion r = tyre->transform().localRotation();
  EXPECT_TRUE(std::isfinite(r.w) && std::isfinite(r.x));
  EXPECT_NEAR(glm::angle(r), 0, 1e-4f);
}

TEST_F(WheelTest, OnlyANonZeroSteerShareMakesASteeringWheel) {
  // The test is for non-zero, not for positive: a share as small as 0.01 counts, and so does a
  // negative one.
  struct Case {
    float share;
    bool steering;
  } cases[] = {{0, false}, {0.01f, true}, {-1, true}};
  for (const Case& c : cases) {
    engine::GameObject* o = engine.CreateGameObject("W");
    auto* w = o->AddComponent<DamageableWheel>();
    w->SetSteerPercent(c.share);
    EXPECT_EQ(w->IsSteeringWheel(), c.steering) << c.share;
  }
}

// ---------------------------------------------------------------- siren

TEST_F(VehiclePartsTest, TheSirenTogglesWhileAliveAndFallsOffDarkWhenItDies) {
  engine::GameObject* car = engine.CreateGameObject("Car");
  engine::GameObject* o = engine.CreateGameObject("Siren", &car->transform());
  auto* siren = o->AddComponent<Siren>();
  int activated = 0;
  // The signal is raised on switching on only: once for the first toggle, not for the second, and
  // once more for the third. The toggle after death adds nothing, so the final count is 2.
  siren->SirenActive.Subscribe([&] { ++activated; });
  siren->Toggle();
  EXPECT_TRUE(siren->ISSirenActive());
  siren->Toggle();
  EXPECT_FALSE(siren->ISSirenActive());
  EXPECT_EQ(activated, 1);
  // The siren is switched on again just before the fatal damage, so finding it dark afterwards
  // proves that death turned it off.
  siren->Toggle();
  siren->SetDamage(10000);
  EXPECT_FALSE(siren->ISSirenActive());
  EXPECT_EQ(o->transform().parent(), nullptr);
  EXPECT_TRUE(o->GetComponent<engine::Rigidbody>());
  siren->Toggle();
  EXPECT_FALSE(siren->ISSirenActive());
  EXPECT_EQ(activated, 2);
}

// ---------------------------------------------------------------- doors

class DoorTest : public VehiclePartsTest {
 protected:
  // The car is kinematic, so the swinging door cannot push it and the angles read depend on the
  // door alone. The door box is 1 long in z and the anchor sits at 0.5, which puts the hinge on
  // its front edge.
  void SetUp() override {
    car = engine.CreateGameObject("Car");
    car->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(1.8f, 1, 4));
    body = car->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
    doorObject = engine.CreateGameObject("Door", &car->transform());
    doorObject->transform().SetLocalPosition(engine::Vector3(-1, 0, 0));
    doorObject->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.05f, 0.8f, 1));
    doorObject->AddComponent<engine::Rigidbody>()->SetMass(25);
    joint = doorObject->AddComponent<engine::ConfigurableJoint>();
    joint->SetConnectedBody(body);
    joint->SetAnchor(engine::Vector3(0, 0, 0.5f));
    // The joint's X axis is turned to point up, so its angular X motion, limits and drive all act
    // on the door's yaw.
    joint->SetAxis(engine::Vector3(0, 1, 0));
    // All six axes start locked, so a swing seen in a test means that the door freed the hinge
    // itself.
    for (int axis = 0; axis < 6; ++axis) SetMotion(axis, engine::ConfigurableJointMotion::Locked);
    joint->SetLowAngularXLimit({-70, 0, 0});
    joint->SetHighAngularXLimit({70, 0, 0});
    joint->SetAngularXDrive({600, 120, 100000});
  }
  // Axes 0 to 2 are the linear motions and 3 to 5 the angular ones, with 5 handled by the default
  // branch.
  void SetMotion(int axis, engine::ConfigurableJointMotion m) {
    switch (axis) {
      case 0: joint->SetXMotion(m); break;
      case 1: joint->SetYMotion(m); break;
      case 2: joint->SetZMotion(m); break;
      case 3: joint->SetAngularXMotion(m); break;
      case 4: joint->SetAngularYMotion(m); break;
      default: joint->SetAngularZMotion(m); break;
    }
  }
  // The parts must be set before Init. The one step afterwards lets the joint and the door run
  // once before a test gives its first order.
  PhysicalDoor* Door(const engine::Vector3& open, const engine::Vector3& closed) {
    auto* door = doorObject->AddComponent<PhysicalDoor>();
    door->SetParts(&doorObject->transform(), joint, open, closed);
    door->Init(nullptr);
    Step();
    return door;
  }
  // Angles come back between 0 and 360, so a door swung 65 degrees the wrong way would read 295
  // and fail an upper bound of 90.
  float Yaw() const { return doorObject->transform().localEulerAngles().y; }

  engine::GameObject* car = nullptr;
  engine::GameObject* doorObject = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::ConfigurableJoint* joint = nullptr;
};

TEST_F(DoorTest, ItSwingsOpenThenShutAndLocksOnceBackWithinADegree) {
  PhysicalDoor* door = Door(engine::Vector3(0, 65, 0), engine::Vector3(0));
  door->Open();
  EXPECT_TRUE(door->IsOpen());
  Step(100);
  // The hinge is pulled by a spring and damper, so the test asks for a clear swing toward 65
  // degrees and not for the exact angle.
  EXPECT_GT(Yaw(), 30);
  EXPECT_LT(Yaw(), 90);
  door->Close();
  door->Close();  // a second close while closing starts nothing new
  EXPECT_TRUE(door->Closing());
  Step(150);
  EXPECT_FALSE(door->Closing());
  EXPECT_FALSE(door->IsOpen());
  EXPECT_EQ(joint->angularXMotion(), engine::ConfigurableJointMotion::Locked);
}

TEST_F(DoorTest, OpeningWhileClosingTurnsItBack) {
  PhysicalDoor* door = Door(engine::Vector3(0, 65, 0), engine::Vector3(0));
  door->Open();
  Step(100);
  door->Close();
  // Two steps are only 0.04 seconds, too short for the door to get back and lock, so Open meets it
  // while it is still closing.
  Step(2);
  door->Open();
  EXPECT_FALSE(door->Closing());
  EXPECT_TRUE(door->IsOpen());
}

TEST_F(DoorTest, TheClosedTestIsWithinADegreeOfTheClosedAnglesWrittenFrom0To360) {
  // The difference has to wrap round the circle. Against 270, 270.5 is half a degree off and 271.2
  // is 1.2 off. Against 0, a reading of 359.97 is 0.03 off and not 359.97, while -1.5 reads as
  // 358.5 and is 1.5 off.
  struct Case {
    engine::Vector3 closed, at;
    bool isClosed;
  } cases[] = {{{0, 270, 0}, {0, 270.5f, 0}, true}, {{0, 270, 0}, {0, 271.2f, 0}, false},
               // Authored as -90: read as 270, as the engine reports angles.
               {{0, -90, 0}, {0, 270.5f, 0}, true},
               // Closed at 0 and sagging a hair below it on a locked axis, reported as 359.97.
               {{0, 0, 0}, {-0.03f, 0.5f, 0}, true}, {{0, 0, 0}, {0, -1.5f, 0}, false}};
  for (const Case& c : cases) {
    auto* door = doorObject->AddComponent<PhysicalDoor>();
    door->SetParts(&doorObject->transform(), joint, engine::Vector3(0), c.closed);
    door->Init(nullptr);
    // No step follows, so the joint cannot pull the door out of the pose under test.
    doorObject->transform().SetLocalEulerAngles(c.at);
    EXPECT_EQ(door->IsInClosedPosition(), c.isClosed) << c.closed.y << " at " << c.at.y;
    engine.Destroy(door);
    // The next case's door must start from the neutral pose, not from the angle this case left
    // behind.
    doorObject->transform().SetLocalEulerAngles(engine::Vector3(0));
  }
}

TEST_F(DoorTest, ItsDeathSwingsItOpenAndTearsItOffInTheNextStep) {
  PhysicalDoor* door = Door(engine::Vector3(0, 65, 0), engine::Vector3(0));
  std::vector<DetachType> signals;
  door->DetachSignal.Subscribe([&](IDetachable* d, DetachType t) {
    EXPECT_EQ(d, door);
    signals.push_back(t);
  });
  // Death blocks the door at once but leaves it attached. The tearing off waits for a step, so
  // code that runs right after Kill still finds the door on the car.
  door->Kill();
  EXPECT_TRUE(door->Blocked());
  EXPECT_FALSE(door->Detached());
  Step(2);
  EXPECT_TRUE(door->Detached());
  // Comparing the whole list checks that the signal was raised exactly once, as well as its type.
  EXPECT_EQ(signals, std::vector<DetachType>{DetachType::Tear});
  EXPECT_EQ(doorObject->transform().parent(), nullptr);
  door->Open();  // a torn-off door no longer opens
  EXPECT_FALSE(door->IsOpen());
}

TEST_F(DoorTest, TheDoorActionOpensAClosedDoorAndClosesAnOpenOne) {
  PhysicalDoor* door = Door(engine::Vector3(0, 65, 0), engine::Vector3(0));
  OpenVehicleDoorAction action;
  action.SetDoor(door);
  EXPECT_EQ(action.ActionName(), "DOOR");
  action.DoAction();
  EXPECT_TRUE(door->IsOpen());
  // The swing takes the door well away from its closed angle, so the second action has a real
  // closing to start.
  Step(100);
  action.DoAction();
  EXPECT_TRUE(door->Closing());
}

TEST_F(DoorTest, ASmashDetachAloneLeavesTheDoorOnTheCar) {
  PhysicalDoor* door = Door(engine::Vector3(0, 65, 0), engine::Vector3(0));
  door->Detach(DetachType::Smash);
  // Three steps are one more than the death test needs for its door to come off, so a delayed
  // detach would show up here.
  Step(3);
  EXPECT_FALSE(door->Detached());
  EXPECT_EQ(doorObject->transform().parent(), &car->transform());
}

}  // namespace
}  // namespace bonebox
