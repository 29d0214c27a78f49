// A kinematic body standing in for a dynamic one: whatever would push or wake the dynamic body
// tells the handler first (which turns it dynamic), and a contact with it reports the impulse a
// free body of its mass would have taken.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/KinematicStandIn.h"

namespace engine::test {
namespace {

// Turns the body dynamic when pushed, as a still puppet does.
struct TurnDynamic : IKinematicStandInHandler {
  std::vector<std::string>* journal = nullptr;
  int calls = 0;
  void OnStandInPushed(Rigidbody& body) override {
    ++calls;
    if (journal) journal->push_back("pushed");
    body.SetStandInHandler(nullptr);
    body.SetIsKinematic(false);
  }
};

class EnterJournal : public Component, public ICollisionHandler {
 public:
  std::vector<std::string>* journal = nullptr;
  Vector3 impulse{0};
  void OnCollisionEnter(const Collision& c) override {
    if (journal) journal->push_back("enter");
    impulse = c.impulse;
  }
};

struct Push {
  const char* name;
  std::function<void(Rigidbody&)> apply;
  bool moves;  // the body moves off after the step
};

class KinematicStandInPush : public PhysicsFixture, public ::testing::WithParamInterface<Push> {};

TEST_P(KinematicStandInPush, TurnsTheBodyDynamicBeforeThePushLands) {
  for (bool standIn : {false, true}) {
    GameObject* o = Box(Vector3(standIn ? 5.0f : 0.0f, 2, 0), Vector3(0.5f));
    Rigidbody& body = *o->GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetIsKinematic(true);
    TurnDynamic handler;
    if (standIn) body.SetStandInHandler(&handler);
    Step();
    const Vector3 before = body.position();
    GetParam().apply(body);
    EXPECT_EQ(body.isKinematic(), !standIn) << (standIn ? "a stand-in turns dynamic at once" : "a plain kinematic body stays");
    EXPECT_EQ(handler.calls, standIn ? 1 : 0);
    Step(5);
    const bool moved = glm::length(body.position() - before) > 1e-3f || glm::length(body.angularVelocity()) > 1e-3f;
    EXPECT_EQ(moved, standIn && GetParam().moves) << (standIn ? "stand-in" : "plain kinematic");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, KinematicStandInPush,
    ::testing::Values(Push{"Impulse", [](Rigidbody& b) { b.AddForce(Vector3(1, 0, 0), ForceMode::Impulse); }, true},
                      Push{"TorqueAtAPoint",
                           [](Rigidbody& b) { b.AddForceAtPosition(Vector3(0, 0, 1), b.position() + Vector3(0.25f, 0, 0), ForceMode::Impulse); },
                           true},
                      Push{"Explosion", [](Rigidbody& b) { b.AddExplosionForce(50, b.position() + Vector3(-1, 0, 0), 3, 0, ForceMode::Impulse); }, true},
                      Push{"VelocityWrite", [](Rigidbody& b) { b.SetVelocity(Vector3(0, 1, 0)); }, true},
                      Push{"AngularVelocityWrite", [](Rigidbody& b) { b.SetAngularVelocity(Vector3(0, 1, 0)); }, true},
                      // A joint built onto the body wakes it; the stand-in then simply hangs still.
                      Push{"WakeUp", [](Rigidbody& b) { b.WakeUp(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, ZeroPushesLeaveAStandInKinematic) {
  GameObject* o = Box(Vector3(0, 2, 0), Vector3(0.5f));
  Rigidbody& body = *o->GetComponent<Rigidbody>();
  body.SetIsKinematic(true);
  TurnDynamic handler;
  body.SetStandInHandler(&handler);
  body.AddForce(Vector3(0));
  body.SetVelocity(Vector3(0));
  body.SetAngularVelocity(Vector3(0));
  EXPECT_TRUE(body.isKinematic());
  EXPECT_EQ(handler.calls, 0);
}

// A ball dropped onto a kinematic box: with the box a stand-in of 2 kg the ball (1 kg) reports
// two thirds of what the immovable box gives it, and the box is dynamic before anyone hears of it.
TEST_F(PhysicsFixture, AContactWithAStandInReportsAFreeBodysShareAndTurnsItDynamicFirst) {
  Vector3 impulse[2];
  for (int standIn = 0; standIn < 2; ++standIn) {
    GameObject* box = Box(Vector3(standIn * 5.0f, 0, 0), Vector3(1));
    Rigidbody& boxBody = *box->GetComponent<Rigidbody>();
    boxBody.SetMass(2);
    boxBody.SetIsKinematic(true);
    std::vector<std::string> journal;
    TurnDynamic handler;
    handler.journal = &journal;
    if (standIn) boxBody.SetStandInHandler(&handler);
    GameObject* ball = Sphere(Vector3(standIn * 5.0f, 0.9f, 0), 0.25f);
    Rigidbody& ballBody = *ball->GetComponent<Rigidbody>();
    ballBody.SetUseGravity(false);
    ballBody.SetVelocity(Vector3(0, -3, 0));
    auto* listener = ball->AddComponent<EnterJournal>();
    listener->journal = &journal;
    for (int i = 0; i < 20 && journal.empty(); ++i) Step();
    for (int i = 0; i < 20 && std::find(journal.begin(), journal.end(), "enter") == journal.end(); ++i) Step();
    if (standIn) EXPECT_EQ(journal, (std::vector<std::string>{"pushed", "enter"}));
    else EXPECT_EQ(journal, std::vector<std::string>{"enter"});
    EXPECT_EQ(boxBody.isKinematic(), !standIn);
    impulse[standIn] = listener->impulse;
    engine.Destroy(box);
    engine.Destroy(ball);
    Step();
  }
  ASSERT_GT(impulse[0].y, 0.5f) << "the ball was stopped by the box";
  EXPECT_NEAR(impulse[1].y, impulse[0].y * 2 / 3, impulse[0].y * 0.01f);
}

}  // namespace
}  // namespace engine::test
