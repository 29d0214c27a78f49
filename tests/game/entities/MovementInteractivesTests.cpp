// The movement and appearance interactives.
#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/entities/interactive/MovementInteractives.h"

namespace bonebox::test {
namespace {

class MovementInteractives : public ::testing::Test {
 protected:
  engine::Engine engine;
};

TEST_F(MovementInteractives, RollingWithNoDirectionAddsNoForceAndJumpingPushesUp) {
  ForceParameters push, jump;
  // Any address other than "Push" yields the jump parameters, which is enough for the two
  // addresses in this template.
  auto resolver = [&](const std::string& address, std::type_index, std::string&) -> engine::Asset* {
    return address == "Push" ? &push : &jump;
  };
  auto ball = ReadTemplate(R"({"name": "Ball", "components": [
    {"$type": "engine.Rigidbody", "$id": 2, "useGravity": false},
    {"$type": "engine.SphereCollider"},
    {"$type": "bonebox.InteractableObject", "Interactives": [
      {"$type": "bonebox.RollMovement", "_moveableRigidbody": {"$ref": 2},
       "_moveForceParameters": "Push", "_jumpParameters": "Jump"}]}]})",
                           resolver);
  // Filled only after the template was read. This works because the resolver handed out the
  // objects' addresses, and the values are first needed when the ball moves.
  ReadAssetFields(push, R"({"_force": 10, "_forceMode": 2})");  // impulses
  ReadAssetFields(jump, R"({"_force": 5, "_forceMode": 2})");
  InteractableObject* entity = Spawn(*ball);
  auto* moveable = entity->GetInteractive<IMoveable>();
  ASSERT_TRUE(moveable);

  // A zero vector has no direction to normalise. The push of 10 must come out as nothing, and a
  // NaN from dividing by zero length would fail the comparison too.
  moveable->Move(engine::Vector3(0), false);
  engine.Step(0.02f);
  EXPECT_EQ(entity->Rigidbody()->velocity(), engine::Vector3(0));

  entity->GetInteractive<IJumpable>()->Jump();
  engine.Step(0.02f);
  EXPECT_NEAR(entity->Rigidbody()->velocity().y, 5.0f, 1e-4f) << "an impulse of 5 on a 1 kg ball";
}

TEST_F(MovementInteractives, SlidingCoversTheSameDistancePerRealSecondInSlowMotion) {
  auto slider = ReadTemplate(R"({"name": "Slider", "$id": 1, "components": [
    {"$type": "bonebox.InteractableObject", "Interactives": [
      {"$type": "bonebox.SimpleMovement", "_moveTransform": {"$ref": 1}, "_speed": 2}]}]})");
  InteractableObject* entity = Spawn(*slider);
  auto* moveable = entity->GetInteractive<IMoveable>();

  // A scale of 0 stops scaled time altogether, so movement based on it would not leave the origin.
  const float scales[] = {1.0f, 0.5f, 0.0f};
  for (float scale : scales) {
    engine::Time::SetTimeScale(scale);
    // Every scale starts from the origin, so the distances do not add up across rounds.
    entity->transform().SetPosition(engine::Vector3(0));
    for (int frame = 0; frame < 10; ++frame) {
      // Steps first, so that Move works with the time of the current frame. Ten frames of 0.05 s
      // at speed 2 give 1.0; with scaled time, the 0.5 round would reach only 0.5.
      engine.Step(0.05f);
      moveable->Move(engine::Vector3(1, 0, 0), false);
    }
    EXPECT_NEAR(entity->transform().position().x, 1.0f, 1e-4f) << "time scale " << scale;
  }
}

TEST_F(MovementInteractives, TheInertAppearanceFindsNoSkins) {
  // Created directly, without a template or an entity, so it has to answer before any Init.
  Appearance appearance;
  for (auto type : {PaintMaterialType::Skin, PaintMaterialType::Metall, PaintMaterialType::Glass, PaintMaterialType::Textile})
    EXPECT_TRUE(appearance.GetSkinsByMaterial(type).empty());
  EXPECT_EQ(appearance.Name(), "APPEARANCE");
}

}  // namespace
}  // namespace bonebox::test
