// The grab sound reactor: a sound on grab, another on release, none without a source.
#include <gtest/gtest.h>

#include <filesystem>

#include "EntityTestSupport.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSource.h"
#include "game/entities/interactive/Grabbable.h"
#include "game/entities/interactive/Hand.h"

namespace bonebox::test {
namespace {

// The single child, id 3, serves as both the physical and the visual root. The reactor plays
// through the audio source with id 5, which sits on the crate itself, so the test can watch that
// one source for both sounds.
constexpr const char* kNoisyCrate = R"({
  "name": "Crate", "$id": 1,
  "components": [
    {"$type": "engine.Rigidbody", "$id": 2},
    {"$type": "engine.AudioSource", "$id": 5},
    {"$type": "bonebox.InteractableObject", "Interactives": [
      {"$type": "bonebox.Grabbable", "GrabbableRigidbody": {"$ref": 2}, "PhysicalRoot": {"$ref": 3}, "VisualRoot": {"$ref": 3},
       "Reactors": [{"$type": "bonebox.GrabbableAudioPlayer", "_audioSource": {"$ref": 5},
                     "_grabAudioClip": "Sounds/Effects/WoodHit1", "_ungrabAudioClip": "Sounds/Effects/WoodHit2"}]}]}
  ],
  "children": [{"name": "Physical", "$id": 3, "components": [{"$type": "engine.BoxCollider"}]}]
})";

TEST(GrabAudio, PlaysTheGrabSoundThenTheReleaseSound) {
  engine::Engine engine;
  engine::AssetStore store(std::filesystem::path(BONEBOX_SOURCE_DIR) / "content");
  // The clips are given as addresses, so the template needs the store's resolver to turn them into
  // assets.
  auto crate = ReadTemplate(kNoisyCrate, store.Resolver());
  ASSERT_TRUE(crate);
  InteractableObject* entity = Spawn(*crate);
  auto* source = entity->gameObject().GetComponent<engine::AudioSource>();
  Hand* hand = engine.CreateGameObject("Hand")->AddComponent<Hand>();
  EXPECT_FALSE(source->isPlaying());
  hand->Grab(entity->GetInteractive<Grabbable>());
  EXPECT_TRUE(source->isPlaying());
  // 120 steps of 0.02 s make 2.4 s. The source has to fall silent here, or the last check could
  // pass on the grab sound still playing instead of on the release sound.
  for (int i = 0; i < 120; ++i) engine.Step(0.02f);  // the hit is shorter than two seconds
  EXPECT_FALSE(source->isPlaying());
  hand->Ungrab();
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace bonebox::test
