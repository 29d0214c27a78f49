// Traps run their sequences and stop where they are when disabled; motors switch and push.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "EntityTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "game/entities/props/Hover.h"
#include "game/entities/props/SimpleMotors.h"
#include "game/entities/props/Traps.h"

namespace bonebox::test {
namespace {

// Builds traps and motors from JSON templates, steps the engine by hand and compares the body's
// pose or velocity with what the elapsed time should give. The traps start by themselves once
// instantiated, so their tests sample them against a timeline, and a check depends on the Run
// calls before it. The propeller, turbine and hover are switched on through the entity instead.
// Inside a template "$id" marks an object and "$ref" points to it, even to one declared further
// down.
class TrapsAndMotors : public ::testing::Test {
 protected:
  // Steps until the summed time reaches the request, so it can overshoot: Run(1.05f) takes 53
  // steps, or 1.06 s. The tolerances in the tests have to cover that.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) engine.Step(0.02f);
  }
  engine::Engine engine;
};

// The size of the turn away from the identity rotation. Axis and direction are lost, so +90 and
// -90 degrees both read as 90.
float TurnedDegrees(const engine::Rigidbody& body) {
  return glm::degrees(glm::angle(body.rotation()));
}

TEST_F(TrapsAndMotors, ABlockGoesOutPausesComesBackAndStopsWhereItIsWhenDisabled) {
  auto block = ReadTemplate(R"({"name": "Block", "components": [
    {"$type": "engine.Rigidbody", "isKinematic": true},
    {"$type": "engine.BoxCollider"},
    {"$type": "bonebox.MovingBlock", "_targetPosition": [2, 0, 0]}]})");
  engine::GameObject* object = engine::Instantiate(*block);
  auto* body = object->GetComponent<engine::Rigidbody>();

  Run(1.05f);  // 1 s out (linear)
  EXPECT_NEAR(body->position().x, 2.0f, 0.05f);
  Run(1.1f);  // 0.1 s pause, 1 s back
  EXPECT_NEAR(body->position().x, 0.0f, 0.05f);
  Run(0.5f);  // half way through the 2 s pause
  EXPECT_NEAR(body->position().x, 0.0f, 0.05f);
  // About 4.7 s have passed after this. One cycle is 1 s out, 0.1 s pause, 1 s back and 2 s pause,
  // 4.1 s in all, so the block is some 0.6 s into its second way out, near x = 1.2.
  Run(2.0f);  // half way out again
  const float x = body->position().x;
  // The block must be caught in motion; one at rest would pass the check below without having been
  // stopped.
  EXPECT_GT(x, 0.3f);

  auto* trap = object->GetComponent<MovingBlock>();
  trap->SetEnabled(false);
  EXPECT_FALSE(trap->IsRunning());
  Run(1.0f);
  // At 2 m a second the block covers 0.04 m in a step, so even one further step of motion would
  // exceed the tolerance.
  EXPECT_NEAR(body->position().x, x, 0.02f) << "a disabled block stays where it stopped";
}

TEST_F(TrapsAndMotors, ReEnablingASwingingTrapRunsOneSequenceNotTwo) {
  // Two sequences on one body would fight: the axe would never come back to rest at 0.
  auto axe = ReadTemplate(R"({"name": "Axe", "components": [
    {"$type": "engine.Rigidbody", "isKinematic": true},
    {"$type": "bonebox.RotatingAxe", "_rotateDuration": 1, "_rotateBackDuration": 1, "_waitBetweenRotate": 0.5,
     "_waitAfterRotate": 1}]})");
  engine::GameObject* object = engine::Instantiate(*axe);
  auto* body = object->GetComponent<engine::Rigidbody>();
  auto* trap = object->GetComponent<RotatingAxe>();

  Run(1.0f);
  EXPECT_NEAR(TurnedDegrees(*body), 90.0f, 3.0f);
  // 2.6 s in, the 1 s out, 0.5 s wait and 1 s back are over, and the 1 s wait before the next
  // swing still lasts.
  Run(1.6f);
  EXPECT_NEAR(TurnedDegrees(*body), 0.0f, 3.0f);

  // No step runs between the two calls, so the disable itself has to end the old sequence.
  trap->SetEnabled(false);
  trap->SetEnabled(true);
  Run(1.0f);
  EXPECT_NEAR(TurnedDegrees(*body), 90.0f, 3.0f);
  trap->SetEnabled(false);
  const engine::Quaternion stopped = body->rotation();
  Run(1.0f);
  EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(stopped) * body->rotation())), 0.0f, 0.1f) << "killed, not completed";
}

TEST_F(TrapsAndMotors, TheHammerSwingsHalfATurnAndBack) {
  auto hammer = ReadTemplate(R"({"name": "Hammer", "components": [
    {"$type": "engine.Rigidbody", "isKinematic": true},
    {"$type": "bonebox.RotatingHammer", "_rotateDuration": 1, "_waitBetweenRotate": 1}]})");
  auto* body = engine::Instantiate(*hammer)->GetComponent<engine::Rigidbody>();
  // The samples fall just after each swing: out by 1 s, held until 2 s, back by 3 s, read at 1.1 s
  // and 3.1 s.
  Run(1.1f);
  EXPECT_NEAR(TurnedDegrees(*body), 180.0f, 3.0f);
  Run(2.0f);
  EXPECT_NEAR(TurnedDegrees(*body), 0.0f, 3.0f);
}

TEST_F(TrapsAndMotors, TogglingAPropellerTwiceLeavesItOffWithNoLift) {
  auto crate = ReadTemplate(R"({"name": "Crate", "components": [
    {"$type": "engine.Rigidbody", "$id": 2, "useGravity": false},
    {"$type": "engine.BoxCollider"},
    {"$type": "engine.AudioSource", "$id": 3},
    {"$type": "bonebox.SimplePropeller", "$id": 4, "_rigidbody": {"$ref": 2}, "_audio": {"$ref": 3}, "_force": 10},
    {"$type": "bonebox.InteractableObject", "Interactives": [{"$ref": 4}],
     "InteractiveActions": [{"$type": "bonebox.ToggleAction", "_toggle": {"$ref": 4}}]}]})");
  InteractableObject* entity = Spawn(*crate);
  auto* propeller = entity->GetInteractive<SimplePropeller>();
  IInteractiveAction* toggle = entity->InteractiveActions()[0].Get();
  ASSERT_TRUE(propeller && toggle);
  EXPECT_EQ(toggle->ActionName(), "TOGGLE");

  toggle->DoAction();
  EXPECT_TRUE(propeller->IsActive());
  Run(0.2f);
  EXPECT_GT(entity->Rigidbody()->velocity().y, 0.5f) << "10 N on 1 kg lifts it";

  toggle->DoAction();
  EXPECT_FALSE(propeller->IsActive());
  auto* audio = entity->GetComponent<engine::AudioSource>();
  EXPECT_FALSE(audio->isPlaying());
  // With gravity off the crate coasts on once the propeller stops, so the check is for an
  // unchanged speed and not for zero.
  const float speed = entity->Rigidbody()->velocity().y;
  Run(0.2f);
  EXPECT_NEAR(entity->Rigidbody()->velocity().y, speed, 1e-3f) << "off: no more force";
}

TEST_F(TrapsAndMotors, AnOffCentreTurbinePushesAndTurns) {
  auto jet = ReadTemplate(R"({"name": "Jet", "components": [
    {"$type": "engine.Rigidbody", "$id": 2, "useGravity": false},
    {"$type": "engine.BoxCollider"},
    {"$type": "bonebox.SimpleTurbine", "$id": 4, "_rigidbody": {"$ref": 2}, "_forcePosition": {"$ref": 5}, "_force": 10},
    {"$type": "bonebox.InteractableObject", "Interactives": [{"$ref": 4}]}],
    "children": [{"name": "Nozzle", "$id": 5, "position": [0.5, 0, 0]}]})");
  InteractableObject* entity = Spawn(*jet);
  entity->GetInteractive<SimpleTurbine>()->Toggle();
  Run(0.2f);
  EXPECT_GT(entity->Rigidbody()->velocity().z, 0.5f);
  // The force acts along z, 0.5 m from the centre along x, so 10 N also make a torque of 5 N m.
  EXPECT_GT(glm::length(entity->Rigidbody()->angularVelocity()), 0.1f);
}

TEST_F(TrapsAndMotors, AHoverFloatsWhileOnAndIsSwitchedOffWhenItsEntityGoes) {
  auto ground = ReadTemplate(R"({"name": "Ground", "position": [0, -0.5, 0], "components": [
    {"$type": "engine.BoxCollider", "size": [10, 1, 10]}]})");
  // The ground's top is at y = 0 and the 0.5 m box starts with its underside on it. The HoverGrid
  // is disabled in the template; switching SimpleHover on is what enables it.
  auto hover = ReadTemplate(R"({"name": "Hover", "position": [0, 0.25, 0], "components": [
    {"$type": "engine.Rigidbody", "$id": 2, "mass": 4},
    {"$type": "engine.BoxCollider", "size": [0.5, 0.5, 0.5]},
    {"$type": "bonebox.HoverGrid", "$id": 3, "enabled": false, "_rigidbody": {"$ref": 2}, "_points": [{"$ref": 10}],
     "_height": 1, "_stiffness": 30, "_damping": 5},
    {"$type": "bonebox.SimpleHover", "$id": 4, "_hoverGrid": {"$ref": 3}},
    {"$type": "bonebox.InteractableObject", "Rigidbody": {"$ref": 2}, "Interactives": [{"$ref": 4}]}],
    "children": [{"name": "Pad", "$id": 10, "position": [0, -0.2, 0]}]})");
  engine::Instantiate(*ground);
  InteractableObject* entity = Spawn(*hover);
  auto* motor = entity->GetInteractive<SimpleHover>();
  Run(0.5f);
  const float resting = entity->transform().position().y;
  motor->Toggle();
  Run(3.0f);
  EXPECT_GT(entity->transform().position().y, resting + 0.2f) << "it floats off the ground";
  EXPECT_TRUE(entity->GetComponent<HoverGrid>()->enabled());

  entity->Destroy();
  // No step follows Destroy, so the switch-off has to happen within that call.
  EXPECT_FALSE(motor->IsActive());
  EXPECT_FALSE(entity->GetComponent<HoverGrid>()->enabled());
}

// Flags 1, 2 and 4 each name one axis; 3 combines two and 0 names none, and both of those must
// give no turn. At 90 degrees a second for 0.5 s a turning case reaches 45.
struct RotationCase {
  int axisFlags;
  float expectedDegrees;
};

class KinematicRotation : public TrapsAndMotors, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(KinematicRotation, TurnsAboutExactlyOneNamedAxis) {
  const RotationCase c = GetParam();
  auto spinner = ReadTemplate(R"({"name": "Spinner", "components": [
    {"$type": "engine.Rigidbody", "$id": 2, "isKinematic": true},
    {"$type": "bonebox.SimpleKinematicRotation", "$id": 4, "_rigidbody": {"$ref": 2}, "_rotateSpeed": 90, "_rotateAxis": )" +
                              std::to_string(c.axisFlags) + R"(},
    {"$type": "bonebox.InteractableObject", "Interactives": [{"$ref": 4}]}]})");
  InteractableObject* entity = Spawn(*spinner);
  Run(0.5f);
  // One step turns the body 1.8 degrees, so the tolerance allows for one step more or less.
  EXPECT_NEAR(TurnedDegrees(*entity->Rigidbody()), c.expectedDegrees, 2.5f) << "axis flags " << c.axisFlags;
}

INSTANTIATE_TEST_SUITE_P(Axes, KinematicRotation,
                         ::testing::Values(RotationCase{1, 45}, RotationCase{2, 45}, RotationCase{4, 45}, RotationCase{3, 0},
                                           RotationCase{0, 0}));

}  // namespace
}  // namespace bonebox::test
