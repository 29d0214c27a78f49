/*
 * Checks that a source without a mixer group follows the master of the audio system's own mixer,
 * while a source in another mixer's group does not. PitchRecordingBackend writes the pitch sent to
 * each voice into a map owned by the fixture. Tests can therefore compare three things: the pitch
 * a source reports, the pitch the device would get, and the time the clip takes.
 */
#include <map>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Tone(float seconds) {
  const int rate = 1000;
  return std::make_shared<AudioClip>("tone", std::vector<int16_t>(static_cast<size_t>(seconds * rate), 100), 1, rate);
}

// The silent back end that also remembers the pitch last sent to each voice, as a device would
// hold it in AL_PITCH.
class PitchRecordingBackend : public NullAudioBackend {
 public:
  // Keeps a reference, so the map must outlive the back end.
  explicit PitchRecordingBackend(std::map<int, float>& pitches) : _pitches(pitches) {}
  void Play(int voice, const AudioClip& clip, const VoiceParams& params, std::string_view source, bool oneShot) override {
    NullAudioBackend::Play(voice, clip, params, source, oneShot);
    _pitches[voice] = params.pitch;
  }
  // Records pitch changes made while a voice is already playing, which Play alone would miss.
  void Update(int voice, const VoiceParams& params) override { _pitches[voice] = params.pitch; }

 private:
  std::map<int, float>& _pitches;
};

class MasterRoutingTest : public ::testing::Test {
 protected:
  AudioSource* MakeSource(float seconds) {
    auto* s = engine.CreateGameObject("Effect")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = Tone(seconds);
    return s;
  }
  float PlayedSeconds(AudioSource* s) {
    int frames = 0;
    // Stops counting after 10000 frames, or 200 s, so a source that never ends cannot hang the
    // test.
    while (s->isPlaying() && frames < 10000) {
      engine.Step(0.02f);
      ++frames;
    }
    return frames * 0.02f;
  }

  Engine engine;
  // Must stay above the audio member, whose back end refers to it: members are built in this order
  // and destroyed in reverse.
  std::map<int, float> voicePitch;
  AudioSystem audio{std::make_unique<PitchRecordingBackend>(voicePitch)};
};

struct PitchCase {
  float sourcePitch;
  float masterPitch;
  // The product of the two pitches, such as 2 times 0.314, which is 0.628.
  float expected;
};

// GoogleTest finds this by name and uses it to print the parameter in place of its raw bytes.
void PrintTo(const PitchCase& c, std::ostream* os) { *os << "source " << c.sourcePitch << ", master " << c.masterPitch; }

class UngroupedSourcePitchTest : public MasterRoutingTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(UngroupedSourcePitchTest, FollowsTheMasterPitchInTimeAndOnTheDevice) {
  const PitchCase c = GetParam();
  AudioSource* s = MakeSource(0.4f);
  s->pitch = c.sourcePitch;
  ASSERT_TRUE(audio.mixer().SetFloat("Pitch", c.masterPitch));
  EXPECT_EQ(s->routedGroup(), &audio.mixer().master());
  EXPECT_NEAR(s->effectivePitch(), c.expected, 1e-6f);
  s->Play();
  // The test's only playback is expected on voice 0. If nothing reached the back end, at() throws
  // and the test fails.
  EXPECT_NEAR(voicePitch.at(0), c.expected, 1e-6f);
  // With an expected pitch of 0.628, the 0.4 s clip takes about 0.64 s.
  EXPECT_NEAR(PlayedSeconds(s), 0.4f / c.expected, 0.021f);
}

INSTANTIATE_TEST_SUITE_P(Pitches, UngroupedSourcePitchTest,
                         ::testing::Values(PitchCase{1.0f, 0.5f, 0.5f}, PitchCase{2.0f, 0.314f, 0.628f},
                                           PitchCase{1.0f, 1.0f, 1.0f}));

TEST_F(MasterRoutingTest, PitchStaysAboveZeroWhateverIsAsked) {
  AudioSource* s = MakeSource(0.1f);
  // Zero would keep a clip from ever ending and a negative pitch would run its time backwards, so
  // both must come out above zero.
  for (float asked : {0.0f, -2.0f}) {
    audio.mixer().SetFloat("Pitch", asked);
    EXPECT_GT(s->effectivePitch(), 0) << "asked " << asked;
  }
  // The same limit has to hold when the zero comes from the source and the master is normal.
  s->pitch = 0;
  audio.mixer().SetFloat("Pitch", 1);
  EXPECT_GT(s->effectivePitch(), 0);
  s->Play();
  // Reaching 200 s would mean the frame cap ended the loop. A 0.1 s clip finishes sooner only if
  // its pitch is above 0.0005.
  EXPECT_LT(PlayedSeconds(s), 10000 * 0.02f) << "a clip at the lowest pitch still ends";
}

TEST_F(MasterRoutingTest, APitchChangeReachesPlayingVoicesAtOnceAndTheirTime) {
  AudioSource* looped = MakeSource(0.4f);
  looped->Play();
  AudioSource* shots = MakeSource(0);
  // Without a clip, the one-shot is the only thing this source can play.
  shots->clip = nullptr;
  shots->PlayOneShot(Tone(0.4f));
  // One voice for the clip and one for the one-shot, so the loop below checks both kinds of
  // playback.
  ASSERT_EQ(voicePitch.size(), 2u);

  // Set after both playbacks have started, so the new pitch can reach the map only through an
  // update of the voices.
  audio.mixer().SetFloat("Pitch", 0.5f);
  // Before any frame has run.
  for (const auto& [voice, pitch] : voicePitch) EXPECT_FLOAT_EQ(pitch, 0.5f) << "voice " << voice;
  // No time has passed since the one-shot began, so all of its 0.4 s runs at half pitch and takes
  // 0.8 s.
  EXPECT_NEAR(PlayedSeconds(shots), 0.8f, 0.021f);
}

TEST_F(MasterRoutingTest, AGroupOfAnotherMixerIgnoresTheSystemMaster) {
  AudioMixer other;
  AudioSource* s = MakeSource(0.4f);
  s->outputAudioMixerGroup = &other.AddGroup("Music");
  audio.mixer().SetFloat("Pitch", 0.5f);
  // The group hangs under the master of its own mixer, which still has its default pitch and
  // volume.
  EXPECT_FLOAT_EQ(s->effectivePitch(), 1.0f);
  audio.mixer().master().volume = 0.5f;
  EXPECT_FLOAT_EQ(s->effectiveVolume(), 1.0f);
}

}  // namespace
}  // namespace engine
