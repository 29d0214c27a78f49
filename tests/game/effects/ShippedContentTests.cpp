// The shipped effects content loads and plays: every surface material with its sounds, particles
// and marks, and the manager settings.
#include "EffectsFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/serialization/Template.h"
#include "game/effects/triggers/ThudraCollisionTriggers3D.h"
#include "game/effects/interactions/ThudraAudioPool.h"
#include "game/effects/interactions/ThudraDecalPool.h"
#include "game/effects/triggers/ThudraRaycastTrigger.h"

namespace bonebox::test {
namespace {

// Loads the real content folder through an asset store and plays it through the fixture's engine
// and manager. The tests send hits, a shot and a falling body into shipped materials, then look in
// the audio and decal pools for busy copies, since a busy copy shows that an effect was really
// started. Pools are looked up by the template or prefab named in the shipped interaction, so a
// change to that content can change which pool a test reads. Error entries in the log fail the
// tests that scan it.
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
  // The lookup goes through the concrete sound's template, yet all six surfaces are counted in
  // this pool, so their sounds have to share that template.
  ASSERT_TRUE(ThudraAudioPool::poolGroup().GetPool(sound->AudioSourceTemplate(), pool));
  int playing = 0;
  // A copy that is not available is in use, so each busy copy adds one. Six hits on six surfaces
  // should leave six.
  for (size_t i = 0; i < pool->CopyCount(); ++i) playing += pool->CopyAt(i)->IsAvailable() ? 0 : 1;
  EXPECT_EQ(playing, 6);
  for (const engine::log::Entry& e : logs.Entries()) EXPECT_NE(e.level, engine::log::Level::Error) << e.text;
}

// The hit is filled in by hand instead of cast: the shot travels towards +z and the normal faces
// back along -z. The surface is found through the collider's object.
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
  // The mark hangs on the wall's transform, so it moves with the wall.
  EXPECT_EQ(pool->CopyAt(0)->transform().parent(), &wall->transform());
}

// What a ragdoll's body part carries to be heard and marked when it falls and slides (a Flesh
// Thudra object and the two contact triggers): dropped on concrete it thuds and leaves blood, and
// pushed along the floor it plays the flesh slide.
TEST_F(ShippedContentTest, AFleshBodyPartIsHeardAndMarkedWhenItFallsAndSlides) {
  auto* concrete = store.Load<ThudraMaterial>("Effects/Materials/Concrete");
  auto* flesh = store.Load<ThudraMaterial>("Effects/Materials/Flesh");
  ASSERT_TRUE(concrete && flesh);
  // A box 1 m high centred at -0.5 puts the floor's top at y = 0. The limb lies on its side with a
  // radius of 0.06, so from 3.2 it falls about 3.14 m before it touches.
  ThudraObjectSingleMaterial* floor = Surface("Floor", concrete);
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->gameObject().AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
  engine::GameObject* limb = engine.CreateGameObject("Forearm");
  limb->transform().SetPosition({0, 3.2f, 0});
  limb->transform().SetEulerAngles({0, 0, 90});
  auto* capsule = limb->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.06f);
  capsule->SetHeight(0.3f);
  auto* body = limb->AddComponent<engine::Rigidbody>();
  body->SetMass(3);
  limb->AddComponent<ThudraObjectRigidbody>()->SetMaterial(flesh);
  limb->AddComponent<ThudraCollisionTrigger3D>();
  limb->AddComponent<ThudraSlideAndRollTrigger3D>()->SetRollMode(RollMode::None);

  auto* sound = store.Load<ThudraAudioInteraction>("Effects/Interactions/FleshSound");
  // Counts the sources that are playing one of the given clips. Filtering by clip is needed
  // because other surfaces' sounds come from the same pool, so the concrete's thud would otherwise
  // count as the limb's.
  auto clipsPlaying = [&](const std::vector<engine::AudioClip*>& clips) {
    ThudraAudioPool* pool = nullptr;
    // Before the first sound there may be no pool yet, which simply means that nothing is playing.
    // The waiting loop below depends on this.
    if (!ThudraAudioPool::poolGroup().GetPool(sound->AudioSourceTemplate(), pool)) return 0;
    int n = 0;
    for (size_t i = 0; i < pool->CopyCount(); ++i) {
      auto* copy = dynamic_cast<ThudraAudioSource*>(pool->CopyAt(i));
      engine::AudioSource* source = copy ? copy->Source() : nullptr;
      if (!source || !source->isPlaying() || !source->clip) continue;
      // Clips are compared by address, so this relies on the store giving the same object for the
      // same asset.
      n += std::find(clips.begin(), clips.end(), source->clip.get()) != clips.end() ? 1 : 0;
    }
    return n;
  };
  std::vector<engine::AudioClip*> hits;
  for (const auto& clip : sound->CollisionAudioClips()) hits.push_back(clip.get());
  // Stops at the first step in which a hit clip is heard, since a short clip could be over after a
  // fixed wait. The limit of 100 steps ends the loop if no sound comes.
  for (int i = 0; i < 100 && clipsPlaying(hits) == 0; ++i) Step();
  EXPECT_GE(clipsPlaying(hits), 1) << "the fall is heard";
  auto* mark = store.Load<ThudraDecalInteraction>("Effects/Interactions/FleshImpactDecal");
  ASSERT_NE(mark, nullptr);
  ThudraDecalPool* decals = nullptr;
  // The lookup doesn't create a pool, so finding one already shows that a mark was asked for.
  ASSERT_TRUE(ThudraDecalPool::poolGroup().GetPool(mark->DecalPrefab(), decals)) << "the fall leaves a mark";
  EXPECT_FALSE(decals->CopyAt(0)->IsAvailable());

  Step(50);  // lying still
  for (int i = 0; i < 10; ++i) {
    // Set again before each step, because contact with the floor would slow the limb and the slide
    // has to be reported step after step to go on.
    body->SetVelocity({4, 0, 0});
    Step();
  }
  // Exactly one: ten steps of sliding have to keep a single sound going, not start a new one each
  // step.
  EXPECT_EQ(clipsPlaying({store.Load<engine::AudioClip>("Sounds/Effects/FleshSlide")}), 1) << "the slide is heard";
  for (const engine::log::Entry& e : logs.Entries()) EXPECT_NE(e.level, engine::log::Level::Error) << e.text;
}

// Marks and particles are pictures (a splat, a hole, a puff, a spark), not flat squares.
TEST_F(ShippedContentTest, EveryMarkAndParticleEffectDrawsAPicture) {
  int looked = 0;
  for (const std::string& address : store.AddressesIn("Effects/Templates")) {
    std::string error;
    const auto* source = store.Load<engine::Template>(address, &error);
    ASSERT_NE(source, nullptr) << error;
    engine::GameObject* effect = engine::Instantiate(*source);
    ASSERT_NE(effect, nullptr) << address;
    if (auto* renderer = effect->GetComponent<engine::MeshRenderer>()) {
      ASSERT_NE(renderer->sharedMaterial(), nullptr) << address;
      EXPECT_NE(renderer->sharedMaterial()->mainTexture(), nullptr) << address;
      ++looked;
    }
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
      ASSERT_NE(particles->material, nullptr) << address;
      EXPECT_NE(particles->material->mainTexture(), nullptr) << address;
      ++looked;
    }
  }
  // An empty folder, or templates with neither part, would skip every check above, so at least one
  // picture must have been looked at.
  EXPECT_GT(looked, 0);
}

// A wrong address gives null and a log entry that names the address, so a caller has to check the
// pointer.
TEST_F(ShippedContentTest, AMissingSoundIsAnErrorNotACrash) {
  EXPECT_EQ(store.Load<engine::AudioClip>("Sounds/Effects/NoSuchClip"), nullptr);
  EXPECT_TRUE(logs.Contains("No sound at address \"Sounds/Effects/NoSuchClip\""));
}

}  // namespace
}  // namespace bonebox::test
