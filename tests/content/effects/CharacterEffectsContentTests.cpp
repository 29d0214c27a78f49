// Characters answer the effects library through their physic material: the humanoid's bodies carry
// no Thudra objects, so a shot or a blade on one plays the surface its physic material is mapped
// to by the shipped manager settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Template.h"
#include "game/effects/core/ThudraManagerInstance.h"
#include "game/effects/interactions/ThudraAudioInteraction.h"
#include "game/effects/interactions/ThudraAudioPool.h"
#include "game/effects/interactions/ThudraAudioSource.h"
#include "game/effects/interactions/ThudraDecal.h"
#include "game/effects/interactions/ThudraDecalInteraction.h"
#include "game/effects/interactions/ThudraDecalPool.h"
#include "game/effects/triggers/ThudraRaycastTrigger.h"

namespace bonebox::test {
namespace {

class CharacterEffectsContent : public ::testing::Test {
 protected:

  // Sounds play through pooled copies, so a copy that is not available counts as one playing. When
  // no pool exists yet for the interaction's template, nothing has been played from it and the
  // answer is 0.
  int PlayingSources(const ThudraAudioInteraction& sound) {
    ThudraAudioPool* pool = nullptr;
    if (!ThudraAudioPool::poolGroup().GetPool(sound.AudioSourceTemplate(), pool)) return 0;
    int playing = 0;
    for (size_t i = 0; i < pool->CopyCount(); ++i) playing += pool->CopyAt(i)->IsAvailable() ? 0 : 1;
    return playing;
  }

  // Declared before the engine and the store, so it is built first and destroyed last, and what
  // they log during the test is captured.
  engine::log::LogCapture logs;
  engine::Engine engine;
  engine::AssetStore store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
};

TEST_F(CharacterEffectsContent, AShotOnTheHumanoidsChestIsHeardAndLeavesBlood) {
  std::string error;
  const auto* humanoid = store.Load<engine::Template>("Entities/Characters/HumanoidCharacter", &error);
  ASSERT_NE(humanoid, nullptr) << error;
  engine::GameObject* character = engine::Instantiate(*humanoid);
  ASSERT_NE(character, nullptr);
  engine.Step(0.02f);
  engine::Collider* chest = nullptr;
  // The chest is found by object name. With no match the pointer stays null and the assertion
  // below stops the test before the hit is built.
  for (engine::Collider* c : character->GetComponentsInChildren<engine::Collider>())
    if (c->gameObject().name() == "ChestMuscle") chest = c;
  ASSERT_NE(chest, nullptr);
  // The flesh sound and decal are reached only through the material mapping, so without it the
  // later expectations would fail for a less obvious reason.
  ASSERT_TRUE(ThudraManagerInstance::UseMaterialMapping());

  // No ray is cast: the hit is filled in by hand. The normal points along +Z, against the shot's
  // velocity along -Z, as for a surface facing the shooter.
  engine::RaycastHit hit;
  hit.collider = chest;
  hit.point = chest->transform().position();
  hit.normal = engine::Vector3(0, 0, 1);
  InteractionData shot;
  shot.Velocity = engine::Vector3(0, 0, -100);
  shot.TagMask = ThudraTag(6).GetTagMask();  // bullet
  shot.PriorityOverride = 100;
  ThudraRaycastTrigger::Trigger(shot, hit, false);

  auto* sound = store.Load<ThudraAudioInteraction>("Effects/Interactions/FleshSound");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(PlayingSources(*sound), 1) << "the hit is heard";
  auto* blood = store.Load<ThudraDecalInteraction>("Effects/Interactions/FleshDecal");
  ThudraDecalPool* decals = nullptr;
  ASSERT_TRUE(ThudraDecalPool::poolGroup().GetPool(blood->DecalPrefab(), decals)) << "the hit leaves a mark";
  // The first copy being in use shows that a mark was really placed, since a pool could exist with
  // its copies idle.
  EXPECT_FALSE(decals->CopyAt(0)->IsAvailable());
  EXPECT_EQ(decals->CopyAt(0)->transform().parent(), &chest->transform()) << "the mark moves with the chest";
  // Checked last, so errors from loading, spawning and the trigger count alike. Warnings are let
  // through here.
  for (const engine::log::Entry& e : logs.Entries()) EXPECT_NE(e.level, engine::log::Level::Error) << e.text;
}

}  // namespace
}  // namespace bonebox::test
