// The body helpers a helicopter template may carry: mass from a weight in pounds, drag that grows
// with speed.
#include "game/vehicles/helicopter/HeliBodyHelpers.h"
#include "tests/game/vehicles/helicopter/HelicopterFixture.h"

namespace bonebox::test {
namespace {

TEST_F(HelicopterFixture, WeightInPoundsBecomesTheBodysMass) {
  engine::GameObject* crate = engine.CreateGameObject("Crate");
  auto* rb = crate->AddComponent<engine::Rigidbody>();
  crate->AddComponent<Skyvex::Weight>();
  Step();
  EXPECT_NEAR(rb->mass(), 4.54f, 1e-5f);
}

TEST_F(HelicopterFixture, DragGrowsWithSpeed) {
  engine::GameObject* crate = engine.CreateGameObject("Crate");
  crate->transform().SetPosition(engine::Vector3(0, 50, 0));
  auto* rb = crate->AddComponent<engine::Rigidbody>();
  rb->SetUseGravity(false);
  crate->AddComponent<Skyvex::Drag>();
  Step();
  rb->SetVelocity(engine::Vector3(6, 0, 8));
  Step();
  EXPECT_NEAR(rb->drag(), 0.5f, 0.02f);
}

}  // namespace
}  // namespace bonebox::test
