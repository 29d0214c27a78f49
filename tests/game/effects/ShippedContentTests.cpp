// The shipped effects content loads and plays: every surface material with its sounds, particles
// and marks, and the manager settings.
#include "EffectsFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "game/effects/interactions/ThudraAudioPool.h"
#include "game/effects/interactions/ThudraDecalPool.h"
#include "game/effects/triggers/ThudraRaycastTrigger.h"

namespace bonebox::test {
namespace {

class ShippedContentTest : public EffectsFixture {
 protected:
  ShippedContentTest() : store(std::filesystem::path(BONEBOX_SOURCE_DIR) / "content") {}
  engine::AssetStore store;
};

TEST_F(ShippedContentTest, EverySurfaceLoadsAndAHitIsHeardAndSeen) {
  for (const char* name : {"Concrete", "Wood", "Metal", "Flesh", "Glass", "Dirt"}) {
    auto* material = store.Load<ThudraMaterial>(std::string("Effects/Materials/") + name);
    ASSERT_NE(material, nullptr) << name;
    auto* surface = Surface(name, material);
    InteractionData thud = Hit(7);
    thud.ThisObject = engine.CreateGameObject("Crate");
    thud.OtherObject = &surface->gameObject();
    ThudraManagerInstance::ProcessInteraction(thud, surface);
  }
  auto* sound = store.Load<ThudraAudioInteraction>("Effects/Interactions/ConcreteSound");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->CollisionAudioClips().size(), 3u);
  ThudraAudioPool* pool = nullptr;
  ASSERT_TRUE(ThudraAudioPool::poolGroup().GetPool(sound->AudioSourceTemplate(), pool));
  int playing = 0;
  for (size_t i = 0; i < pool->CopyCount(); ++i) playing += pool->CopyAt(i)->IsAvailable() ? 0 : 1;
  EXPECT_EQ(playing, 6);
  for (const engine::log::Entry& e : logs.Entries()) EXPECT_NE(e.level, engine::log::Level::Error) << e.text;
}

TEST_F(ShippedContentTest, AShotLeavesAMarkAndTheManagerTakesTheShippedSettings) {
  EXPECT_EQ(Manager().Settings()._physicsInteractionsLimit, 48);
  auto* concrete = store.Load<ThudraMaterial>("Effects/Materials/Concrete");
  auto* wall = Surface("Wall", concrete);
  auto* collider = wall->gameObject().AddComponent<engine::BoxCollider>();
  engine::RaycastHit hit;
  hit.collider = collider;
  hit.point = engine::Vector3(0, 0, -0.5f);
  hit.normal = engine::Vector3(0, 0, -1);
  InteractionData shot;
  shot.Velocity = engine::Vector3(0, 0, 100);
  shot.TagMask = ThudraTag(6).GetTagMask();  // bullet
  shot.PriorityOverride = 100;
  ThudraRaycastTrigger::Trigger(shot, hit, false);
  auto* decalInteraction = store.Load<ThudraDecalInteraction>("Effects/Interactions/ConcreteDecal");
  ThudraDecalPool* pool = nullptr;
  ASSERT_TRUE(ThudraDecalPool::poolGroup().GetPool(decalInteraction->DecalPrefab(), pool));
  EXPECT_FALSE(pool->CopyAt(0)->IsAvailable());
  EXPECT_EQ(pool->CopyAt(0)->transform().parent(), &wall->transform());
}

TEST_F(ShippedContentTest, AMissingSoundIsAnErrorNotACrash) {
  EXPECT_EQ(store.Load<engine::AudioClip>("Sounds/Effects/NoSuchClip"), nullptr);
  EXPECT_TRUE(logs.Contains("No sound at address \"Sounds/Effects/NoSuchClip\""));
}

}  // namespace
}  // namespace bonebox::test
