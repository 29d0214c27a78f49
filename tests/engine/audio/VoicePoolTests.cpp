// Sharing a small pool of voices: who loses a voice when they run out, and how a playback
// without one keeps time and gets one back.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;

std::shared_ptr<AudioClip> Tone(float seconds) {
  const int rate = 1000;
  return std::make_shared<AudioClip>("tone", std::vector<int16_t>(static_cast<size_t>(seconds * rate), 100), 1, rate);
}

// The silent back end with a pool of two voices, remembering where each Play started its clip.
class OffsetRecordingBackend : public NullAudioBackend {
 public:
  explicit OffsetRecordingBackend(std::vector<float>& offsets) : NullAudioBackend(2), _offsets(offsets) {}
  void Play(int voice, const AudioClip& clip, const VoiceParams& params, std::string_view source, bool oneShot) override {
    NullAudioBackend::Play(voice, clip, params, source, oneShot);
    _offsets.push_back(params.offset);
  }

 private:
  std::vector<float>& _offsets;
};

class VoicePoolTest : public ::testing::Test {
 protected:
  AudioSource* Source(float volume, bool looping, float seconds = 5) {
    auto* s = engine.CreateGameObject("Source")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = Tone(seconds);
    s->volume = volume;
    s->loop = looping;
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }

  std::vector<float> offsets;
  Engine engine;
  AudioSystem audio{std::make_unique<OffsetRecordingBackend>(offsets)};
};

struct StealCase {
  const char* name;
  float firstVolume, secondVolume;  // the two playing when the third starts
  bool firstLoops, secondLoops;
  float thirdVolume;
  int expectedVirtual;  // 0, 1 or 2: which of the three ends up without a voice
};

class StealTest : public VoicePoolTest, public ::testing::WithParamInterface<StealCase> {};

TEST_P(StealTest, TheThirdPlaybackTakesAVoiceOrGoesVirtual) {
  const StealCase& c = GetParam();
  AudioSource* sources[] = {Source(c.firstVolume, c.firstLoops), Source(c.secondVolume, c.secondLoops),
                            Source(c.thirdVolume, false)};
  sources[0]->Play();
  Frames(1);  // the first is older
  sources[1]->Play();
  sources[2]->Play();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sources[i]->isVirtual(), i == c.expectedVirtual) << "source " << i;
    EXPECT_TRUE(sources[i]->isPlaying()) << "source " << i;
  }
  EXPECT_EQ(audio.freeVoices(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Voices, StealTest,
    ::testing::Values(StealCase{"oldest_of_equally_quiet", 1, 1, false, false, 1, 0},
                      StealCase{"quietest_first", 1, 0.3f, false, false, 1, 1},
                      StealCase{"quieter_newcomer_goes_virtual", 1, 1, false, false, 0.2f, 2},
                      StealCase{"equal_newcomer_takes_the_oldest", 0.5f, 0.5f, false, false, 0.5f, 0},
                      StealCase{"loops_are_never_taken", 0.1f, 0.1f, true, true, 1, 2},
                      StealCase{"a_loop_is_passed_over", 0.1f, 0.6f, true, false, 0.8f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoicePoolTest, AStolenPlaybackKeepsTimeAndResumesWhereItGotTo) {
  AudioSource* music = Source(1, true);
  AudioSource* first = Source(1, false, 0.4f);
  AudioSource* second = Source(1, false, 0.2f);
  music->Play();
  first->Play();
  Frames(5);             // 0.1 s into the first
  second->Play();        // takes the first's voice: loops are never taken
  EXPECT_TRUE(first->isVirtual());
  int frames = 0;
  while (second->isPlaying() && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames * kFrame, 0.2f, kFrame + 1e-4f);
  Frames(1);  // the voice handed back is taken at the first's next update
  ASSERT_FALSE(first->isVirtual());
  EXPECT_FLOAT_EQ(offsets.back(), first->time());
  EXPECT_GT(first->time(), 0.3f);
  while (first->isPlaying() && frames < 100) {
    Frames(1);
    ++frames;
  }
  // 0.4 s of clip in all, with and without a voice.
  EXPECT_NEAR((frames + 6) * kFrame, 0.4f, kFrame + 1e-4f);
  EXPECT_EQ(audio.freeVoices(), 1);
}

TEST_F(VoicePoolTest, OneShotsShareThePoolAndGiveTheirVoicesBack) {
  AudioSource* source = Source(1, false, 0.1f);
  for (int i = 0; i < 3; ++i) source->PlayOneShot(source->clip, 0.5f);
  EXPECT_EQ(source->oneShotCount(), 3);
  EXPECT_EQ(source->virtualOneShotCount(), 1);  // the third took the first one's voice
  Frames(6);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio.freeVoices(), 2);
}

TEST_F(VoicePoolTest, ASourceDestroyedWhilePlayingDisabledGivesItsVoiceBack) {
  AudioSource* source = Source(1, true);
  source->SetEnabled(false);
  source->Play();  // disabled, so its object's destruction runs no OnDisable
  EXPECT_EQ(audio.freeVoices(), 1);
  engine.Destroy(&source->gameObject());
  Frames(1);
  EXPECT_EQ(audio.freeVoices(), 2);
  Source(1, false)->Play();  // nothing dangles in the pool
  Source(1, false)->Play();
  Source(1, false)->Play();
  EXPECT_EQ(audio.freeVoices(), 0);
}

}  // namespace
}  // namespace engine
