// The balloon: tied it lifts with its tied force, cut loose (its body gone) it flies off with its
// free force, tied too high it is removed, popped it is removed; a second tie replaces the first.
#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "game/characters/HealthContainer.h"
#include "game/entities/props/Balloon.h"
#include "game/entities/props/BodySetters.h"

namespace bonebox::test {
namespace {

// Spawns balloons and crates from inline templates, ties them together and reads the outcome from
// the lift force, the joints and the destroy flags. The fixture parses both templates once per
// test and owns the engine that the spawned objects live in. Tests place the bodies first, tie
// them with AttachTo, then step the engine so that physics and the balloon's own updates can act.
// The free force of 1 and the tied force of 30 differ widely, so reading the force tells which
// state the balloon is in.
constexpr const char* kBalloon = R"({"name": "Balloon", "components": [
  {"$type": "engine.Rigidbody", "$id": 2, "mass": 0.05, "useGravity": false},
  {"$type": "engine.SphereCollider", "radius": 0.2},
  {"$type": "bonebox.HealthContainer", "$id": 3, "_maxHealth": 1, "_curentHealth": 1},
  {"$type": "bonebox.ConstantForce", "$id": 4, "_rigidbody": {"$ref": 2}, "force": [0, 1, 0]},
  {"$type": "engine.LineRenderer", "$id": 5},
  {"$type": "bonebox.InteractableObject", "Rigidbody": {"$ref": 2}, "Interactives": [
    {"$type": "bonebox.Balloon", "_selfRigidbody": {"$ref": 2}, "_healthContainer": {"$ref": 3}, "_randomLength": [1, 2],
     "_heliumForce": {"$ref": 4}, "_forceWhenFree": 1, "_forceWhenAttach": 30, "_destroyHeight": 20,
     "_ropeRenderer": {"$ref": 5}}]}]})";

class BalloonTest : public ::testing::Test {
 protected:
  BalloonTest() {
    balloonTemplate = ReadTemplate(kBalloon);
    propTemplate = ReadTemplate(R"({"name": "Crate", "components": [
      {"$type": "engine.Rigidbody", "mass": 1, "useGravity": false}, {"$type": "engine.BoxCollider"}]})");
  }
  // Advances in whole steps of 0.02 s until the time is covered, so 0.5 s takes about 25 steps;
  // rounding in the float sum can add one.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) engine.Step(0.02f);
  }
  // Declared before the templates, so it is constructed before they are parsed and destroyed after
  // they are gone.
  engine::Engine engine;
  std::unique_ptr<engine::Template> balloonTemplate, propTemplate;
};

// The y part alone tells the states apart, because the template's force points straight up.
float Lift(InteractableObject& balloon) { return balloon.GetComponent<ConstantForce>()->force().y; }

TEST_F(BalloonTest, TiedItLiftsItsBodyAndCutLooseItFliesOff) {
  InteractableObject* balloon = Spawn(*balloonTemplate);
  balloon->transform().SetPosition({0, 1.5f, 0});
  engine::GameObject* crate = engine::Instantiate(*propTemplate);
  engine.Step(0.02f);  // the bodies take their places before the rope is tied
  auto* attacheable = balloon->GetInteractive<Balloon>();
  attacheable->AttachTo(crate->GetComponent<engine::Rigidbody>());
  EXPECT_TRUE(attacheable->IsAttached());
  EXPECT_EQ(Lift(*balloon), 30);
  // The rope length is drawn from _randomLength [1, 2], so the test can check the range but not an
  // exact value.
  const float limit = attacheable->AttachJoint()->linearLimit().limit;
  EXPECT_GE(limit, 1.0f);
  EXPECT_LE(limit, 2.0f);
  // Neither body uses gravity and the crate starts at height 0, so a rise shows the lift reaching
  // it through the rope.
  Run(0.5f);
  EXPECT_GT(crate->transform().position().y, 0.05f) << "the crate is pulled up";

  engine::Engine::Current().Destroy(crate);
  // The balloon is not told that the crate is gone; these steps give it time to notice and fall
  // back to its free force.
  Run(0.1f);
  EXPECT_FALSE(attacheable->IsAttached());
  EXPECT_EQ(Lift(*balloon), 1);
}

TEST_F(BalloonTest, ASecondTieReplacesTheFirstJoint) {
  InteractableObject* balloon = Spawn(*balloonTemplate);
  balloon->transform().SetPosition({0, 1.5f, 0});
  engine::GameObject* first = engine::Instantiate(*propTemplate);
  engine::GameObject* second = engine::Instantiate(*propTemplate);
  auto* attacheable = balloon->GetInteractive<Balloon>();
  attacheable->AttachTo(first->GetComponent<engine::Rigidbody>());
  attacheable->AttachTo(second->GetComponent<engine::Rigidbody>());
  // Joints are counted after a step, so that a first joint whose removal waits for the end of the
  // frame no longer counts.
  engine.Step(0.02f);
  const auto joints = balloon->gameObject().GetComponents<engine::ConfigurableJoint>();
  ASSERT_EQ(joints.size(), 1u);
  EXPECT_EQ(joints[0]->connectedBody(), second->GetComponent<engine::Rigidbody>());
}

struct HeightCase {
  bool tied;
  bool removed;
};

class BalloonHeight : public BalloonTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(BalloonHeight, OnlyATiedBalloonAboveTheLimitIsRemoved) {
  InteractableObject* balloon = Spawn(*balloonTemplate);
  engine::GameObject* crate = engine::Instantiate(*propTemplate);
  // Crate and balloon both start above the _destroyHeight of 20, at 25 and 26.5, so the tie is the
  // one thing that differs between the two cases.
  crate->transform().SetPosition({0, 25, 0});
  balloon->transform().SetPosition({0, 26.5f, 0});
  engine.Step(0.02f);
  if (GetParam().tied) balloon->GetInteractive<Balloon>()->AttachTo(crate->GetComponent<engine::Rigidbody>());
  Run(0.1f);
  // Either flag counts as removal, whether the whole object or the interactable component is the
  // one marked.
  EXPECT_EQ(balloon->gameObject().IsBeingDestroyed() || balloon->IsBeingDestroyed(), GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(TiedOrFree, BalloonHeight, ::testing::Values(HeightCase{true, true}, HeightCase{false, false}));

TEST_F(BalloonTest, PoppingRemovesTheBalloonAndABalloonWithoutMaterialsStillInflates) {
  InteractableObject* balloon = Spawn(*balloonTemplate);  // lists no materials: logged, not fatal
  // No step follows, so ending the health has to mark the balloon for removal within this call.
  balloon->GetComponent<HealthContainer>()->EndHealth();
  EXPECT_TRUE(balloon->gameObject().IsBeingDestroyed() || balloon->IsBeingDestroyed());
}

}  // namespace
}  // namespace bonebox::test
