// The small scene components that push, move, scale and remove bodies, and the actions that name
// a missing part.
#include <gtest/gtest.h>

#include <algorithm>

#include "EntityTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "game/entities/props/BodyMovers.h"
#include "game/entities/props/BodySetters.h"

namespace bonebox::test {
namespace {

// Builds small objects from JSON templates and checks what their components do to bodies,
// transforms and colliders, some at spawn and some after simulated time. A test reads a template,
// makes the object with engine::Instantiate, or with Spawn when it needs the InteractableObject,
// then steps the fixture's engine and looks at the result. The time scale is reached through
// engine::Time and not through the fixture, so the test that changes it has to set it back.
class PhysicsSceneComponents : public ::testing::Test {
 protected:
  // Adds up 0.02f until the sum reaches the given time. Rounding can add a step, so tests should
  // not rely on an exact step count.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) engine.Step(0.02f);
  }
  engine::Engine engine;
};

// The launch speed is the force divided by the time scale: 2 at scale 1, and 2 / 0.5 = 4 at half
// speed. No axis of the spin may come out above zero.
TEST_F(PhysicsSceneComponents, ALaunchInSlowMotionIsDividedByTheTimeScaleAndNeverTurnsPositively) {
  // The body starts kinematic, so finding it non-kinematic later shows that the launch released
  // it.
  auto launcher = ReadTemplate(R"({"name": "Launcher", "components": [
    {"$type": "engine.Rigidbody", "useGravity": false, "isKinematic": true},
    {"$type": "engine.BoxCollider"},
    {"$type": "bonebox.AddForceOnEnable", "forceMode": 3, "_direction": [0, 0, 1], "_force": 2, "_rotationForce": 3}]})");
  const float scales[] = {1.0f, 0.5f};
  for (float scale : scales) {
    // Set before the object is created, because the component acts when it is enabled.
    engine::Time::SetTimeScale(scale);
    engine::GameObject* object = engine::Instantiate(*launcher);
    auto* body = object->GetComponent<engine::Rigidbody>();
    Run(0.1f);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_NEAR(body->velocity().z, 2.0f / scale, 1e-3f) << "time scale " << scale;
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(body->angularVelocity()[axis], 1e-4f);
    // Removes the launched object and steps once, so the next one, spawned at the same place, does
    // not run into it.
    engine.Destroy(object);
    engine.Step(0.02f);
  }
  // At scale zero the division has no usable result, so the body must be left kinematic.
  engine::Time::SetTimeScale(0);
  engine::GameObject* frozen = engine::Instantiate(*launcher);
  EXPECT_TRUE(frozen->GetComponent<engine::Rigidbody>()->isKinematic()) << "no launch divided by a zero time scale";
  // The checks above do not end the test when they fail, so this line is still reached and later
  // tests get normal time.
  engine::Time::SetTimeScale(1);
}

// A range from 1 to 1 leaves a single possible value. Ending at 1 and not 3 shows that the chosen
// scale replaces the template's scale and does not multiply it.
TEST_F(PhysicsSceneComponents, ARangeOfOneGivesUnitScale) {
  auto scaled = ReadTemplate(R"({"name": "Rock", "scale": [3, 3, 3], "components": [
    {"$type": "bonebox.ScaleChanger", "randomScaleRange": [1, 1]}]})");
  EXPECT_EQ(engine::Instantiate(*scaled)->transform().localScale(), engine::Vector3(1));
}

TEST_F(PhysicsSceneComponents, APlatformShuttlesBetweenItsPointsAndOneWithEqualPointsStays) {
  auto platform = ReadTemplate(R"({"name": "Platform", "components": [
    {"$type": "engine.Rigidbody", "isKinematic": true}, {"$type": "engine.BoxCollider"},
    {"$type": "bonebox.MoveRB", "StartPosition": [0, 1, 0], "EndPosition": [2, 1, 0], "Speed": 1, "UseRBMovePosition": true}]})");
  engine::GameObject* moving = engine::Instantiate(*platform);
  float farthest = 0;
  for (int step = 0; step < 150; ++step) {  // 3 s: 2 m out at 1 m/s, then 1 m back
    engine.Step(0.02f);
    // Keeps the largest x seen, since by the last step the platform is already on its way back.
    farthest = std::max(farthest, moving->transform().position().x);
  }
  EXPECT_NEAR(farthest, 2.0f, 1e-3f) << "it reaches the end and never overshoots";
  // After 3 s at speed 1 it should be near x = 1, so the limit of 1.5 leaves room for a few steps
  // of difference.
  EXPECT_LT(moving->transform().position().x, 1.5f) << "and comes back";

  auto still = ReadTemplate(R"({"name": "Still", "components": [
    {"$type": "engine.Rigidbody", "isKinematic": true}, {"$type": "engine.BoxCollider"},
    {"$type": "bonebox.MoveRB", "StartPosition": [4, 1, 0], "EndPosition": [4, 1, 0]}]})");
  engine::GameObject* stay = engine::Instantiate(*still);
  Run(0.5f);
  // The template gives no position, so the component itself has to place the object here. Exact
  // comparison also catches a NaN from dividing by the zero distance between the points, since NaN
  // equals nothing.
  EXPECT_EQ(stay->transform().position(), engine::Vector3(4, 1, 0));
}

// With just one container in the list there is no second one to pair it with, so the ignoring has
// to apply between that container's own two colliders.
TEST_F(PhysicsSceneComponents, ASingleListedContainerIgnoresItself) {
  auto pair = ReadTemplate(R"({"name": "Pair", "components": [
    {"$type": "bonebox.CollidersContainer", "$id": 3, "_collidersInContainer": [{"$ref": 10}, {"$ref": 11}]},
    {"$type": "bonebox.IgnoreColliderContainers", "_collidersContainers": [{"$ref": 3}]}],
    "children": [{"name": "A", "components": [{"$type": "engine.BoxCollider", "$id": 10}]},
                 {"name": "B", "components": [{"$type": "engine.BoxCollider", "$id": 11}]}]})");
  engine::GameObject* object = engine::Instantiate(*pair);
  auto colliders = object->GetComponentsInChildren<engine::BoxCollider>();
  // Must hold before the two colliders are indexed below.
  ASSERT_EQ(colliders.size(), 2u);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*colliders[0], *colliders[1]));
}

// Neither template gives a position, so the crate starts inside the trigger, and with gravity off
// it stays there.
TEST_F(PhysicsSceneComponents, AKillerRemovesAnEntityThroughItsDestroySoItIsAnnouncedGone) {
  auto killer = ReadTemplate(R"({"name": "Pit", "components": [
    {"$type": "engine.BoxCollider", "isTrigger": true, "size": [4, 1, 4]}, {"$type": "bonebox.Killer"}]})");
  auto crate = ReadTemplate(R"({"name": "Crate", "$id": 1, "components": [
    {"$type": "engine.Rigidbody", "$id": 2, "useGravity": false}, {"$type": "engine.BoxCollider", "size": [0.5, 0.5, 0.5]},
    {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2}}]})");
  engine::Instantiate(*killer);
  InteractableObject* entity = Spawn(*crate);
  int announced = 0;
  // Subscribed before any step runs, so the announcement cannot be missed. The expected count of 1
  // also rules out a repeat while the overlap lasts over several steps.
  entity->Destroyed.Subscribe([&](InteractableObject*) { ++announced; });
  Run(0.1f);
  EXPECT_EQ(announced, 1);
}

// Covers both states of the movement: torque towards a far target, then frozen rotation within the
// stop distance.
TEST_F(PhysicsSceneComponents, ABallRollsTowardsItsTargetAndFreezesItsSpinThere) {
  auto ball = ReadTemplate(R"({"name": "Ball", "position": [0, 0.5, 0], "components": [
    {"$type": "engine.Rigidbody", "$id": 2, "useGravity": false},
    {"$type": "engine.SphereCollider", "radius": 0.5},
    {"$type": "bonebox.PhysicalBodyMovement", "_selfRigidbody": {"$ref": 2}, "_movementTarget": {"$ref": 10},
     "_torqueForce": 0.5, "_distanceToStop": 0.5}],
    "children": [{"name": "Target", "$id": 10, "position": [0, 0, 5]}]})");
  engine::GameObject* object = engine::Instantiate(*ball);
  auto* body = object->GetComponent<engine::Rigidbody>();
  engine::Transform* target = object->transform().Find("Target");
  // The target starts as a child of the ball and would move along with it. Detaching it with its
  // world position kept leaves it 5 away along z.
  target->SetParent(nullptr, true);
  Run(0.2f);
  EXPECT_GT(body->angularVelocity().x, 0.5f) << "spun about x, which rolls it along +z";
  EXPECT_FALSE(engine::HasFlag(body->constraints(), engine::RigidbodyConstraints::FreezeRotationX));
  // Moves the target to 0.1 below the ball's centre, well inside the stop distance of 0.5.
  target->SetPosition(body->position() - engine::Vector3(0, 0.1f, 0));
  Run(0.1f);
  EXPECT_TRUE(engine::HasFlag(body->constraints(), engine::RigidbodyConstraints::FreezeRotation)) << "at the target";
}

// Each of the three actions is listed without the part it works on, so DoAction has to cope with
// an empty reference.
TEST_F(PhysicsSceneComponents, AnActionWhosePartIsUnsetSaysSoAndDoesNothing) {
  auto box = ReadTemplate(R"({"name": "Box", "components": [{"$type": "bonebox.InteractableObject", "InteractiveActions": [
    {"$type": "bonebox.ToggleAction"}, {"$type": "bonebox.LoseCharacterBalanceAction"}, {"$type": "bonebox.UnlockResourceEntity"}]}]})");
  InteractableObject* entity = Spawn(*box);
  engine::log::LogCapture log;
  for (const auto& action : entity->InteractiveActions()) action.Get()->DoAction();
  int warnings = 0;
  // Counts by message text, so unrelated log lines do not disturb the result.
  for (const auto& line : log.Entries())
    if (line.text.find("is not set on the template; nothing done") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 3);
}

}  // namespace
}  // namespace bonebox::test
