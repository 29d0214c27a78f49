// A humanoid's body parts sound as flesh on whatever they strike: one that falls over on a bare
// floor (which carries no effects material of its own) is heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/effects/interactions/ThudraAudioInteraction.h"
#include "game/effects/interactions/ThudraAudioPool.h"
#include "game/effects/interactions/ThudraAudioSource.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

class ContactSoundTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  // How many pooled flesh sources play one of the flesh impact clips.
  int FleshImpactsPlaying() {
    auto* sound = _store.Load<ThudraAudioInteraction>("Effects/Interactions/FleshSound");
    if (!sound) return 0;
    std::vector<engine::AudioClip*> clips;
    for (const auto& clip : sound->CollisionAudioClips()) clips.push_back(clip.get());
    ThudraAudioPool* pool = nullptr;
    if (!ThudraAudioPool::poolGroup().GetPool(sound->AudioSourceTemplate(), pool)) return 0;
    int playing = 0;
    for (size_t i = 0; i < pool->CopyCount(); ++i) {
      auto* copy = dynamic_cast<ThudraAudioSource*>(pool->CopyAt(i));
      engine::AudioSource* source = copy ? copy->Source() : nullptr;
      if (source && source->isPlaying() && source->clip &&
          std::find(clips.begin(), clips.end(), source->clip.get()) != clips.end())
        ++playing;
    }
    return playing;
  }
};

TEST_F(ContactSoundTest, AHumanoidFallingOnABareFloorIsHeard) {
  RagdollCharacterController* character = Spawn(testing::kDummyRecord);
  ASSERT_TRUE(character);
  RunFor(0.5f);
  EXPECT_EQ(FleshImpactsPlaying(), 0) << "standing still is silent";
  character->LoseBalanceImmediatly(false);
  EXPECT_TRUE(RunUntil([&] { return FleshImpactsPlaying() > 0; }, 3)) << "the fall is heard";
  for (const engine::log::Entry& e : _log.Entries()) EXPECT_NE(e.level, engine::log::Level::Error) << e.text;
}

}  // namespace
}  // namespace bonebox
