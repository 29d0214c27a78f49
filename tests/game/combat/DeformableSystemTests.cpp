// The character's paint targets wake on first use and stay asleep once blocked.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/painting/Paintable.h"
#include "game/combat/painting/DeformableSystem.h"

namespace bonebox::test {
namespace {

// Checks when DeformableSystem wakes the two paintables it is given. SetUp puts a body with one
// texture and clothes with two on the same object, and registers body slot 0 and clothes slot 1 as
// the paint targets. The tests then read the targets through the system and compare isActive on
// each paintable before and after Block.
class DeformableSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* o = engine.CreateGameObject("Body");
    body = o->AddComponent<engine::Paintable>();
    body->textures().resize(1);
    clothes = o->AddComponent<engine::Paintable>();
    clothes->textures().resize(2);
    system = o->AddComponent<DeformableSystem>();
    system->SetPaintables(body, 0, clothes, 1);
  }
  engine::Engine engine;
  engine::Paintable* body = nullptr;
  engine::Paintable* clothes = nullptr;
  DeformableSystem* system = nullptr;
};

TEST_F(DeformableSystemTest, ReadingATextureActivatesOnlyItsPaintableAndGivesTheSameTargetEachTime) {
  EXPECT_FALSE(body->isActive());
  engine::PaintTexture* first = system->BodyPaintTexture();
  EXPECT_TRUE(body->isActive());
  EXPECT_FALSE(clothes->isActive());
  EXPECT_EQ(system->BodyPaintTexture(), first);
  EXPECT_EQ(system->ClothesPaintTexture(), clothes->GetTexture(1));
  EXPECT_TRUE(clothes->isActive());
}

TEST_F(DeformableSystemTest, AfterBlockTheTexturesAreStillGivenButNothingWakes) {
  // Wakes the body first, so that finding it inactive after Block shows that blocking puts an
  // awake paintable back to sleep, not merely that it was never woken.
  system->BodyPaintTexture();
  system->Block();
  EXPECT_TRUE(system->IsBlocked());
  EXPECT_FALSE(body->isActive());
  EXPECT_EQ(system->BodyPaintTexture(), body->GetTexture(0));
  EXPECT_EQ(system->ClothesPaintTexture(), clothes->GetTexture(1));
  EXPECT_FALSE(body->isActive());
  EXPECT_FALSE(clothes->isActive());
}

}  // namespace
}  // namespace bonebox::test
