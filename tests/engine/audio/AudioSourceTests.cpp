/*
 * Tests AudioSource playback against the silent back end, with time moved on only by stepping the
 * engine. The fixture owns an Engine and an AudioSystem, makes sources that wait for an explicit
 * Play, and measures how long they sound by counting frames. The tests cover the effect of pitch
 * and looping on duration, one-shots, mixer groups, playing without a free voice, and which
 * listener is active.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Tone(float seconds, const char* name = "tone") {
  const int rate = 1000;
  // At 1000 samples a second, a tone of 0.4 s holds 400 samples.
  return std::make_shared<AudioClip>(name, std::vector<int16_t>(static_cast<size_t>(seconds * rate), 100), 1, rate);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, const char* name = "Radio") {
    auto* s = engine.CreateGameObject(name)->AddComponent<AudioSource>();
    // Keeps the source silent until a test starts it, so that counting begins at a known moment.
    s->playOnAwake = false;
    s->clip = std::move(clip);
    return s;
  }
  // Frames of 0.02 s until the source stops; the seconds it played.
  float PlayedSeconds(AudioSource* s) {
    int frames = 0;
    // The cap of 10000 frames, or 200 s, ends the loop even if a source never stops.
    while (s->isPlaying() && frames < 10000) {
      engine.Step(0.02f);
      ++frames;
    }
    return frames * 0.02f;
  }

  log::LogCapture capture;
  // Members are destroyed in reverse order, so the audio system goes before the engine and the log
  // capture goes last.
  Engine engine;
  AudioSystem audio;  // ALSOFT_DRIVERS=null in tests: the silent back end
};

TEST_F(AudioSourceTest, NullDeviceIsChosenAndLogsPlayStopAndOneShot) {
  EXPECT_STREQ(audio.backend().name(), "null");
  AudioSource* s = MakeSource(Tone(1));
  s->Play();
  s->PlayOneShot(Tone(0.1f, "click"), 0.5f);
  s->Stop();
  EXPECT_TRUE(capture.Contains("[audio] play 'tone' on 'Radio'"));
  EXPECT_TRUE(capture.Contains("[audio] one-shot 'click' on 'Radio'"));
  EXPECT_TRUE(capture.Contains("[audio] stop 'Radio'"));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio.freeVoices(), AudioSystem::kDefaultVoices);
}

TEST_F(AudioSourceTest, PlayingEndsAfterLengthOverPitch) {
  for (float pitch : {1.0f, 2.0f, 0.5f}) {
    AudioSource* s = MakeSource(Tone(0.4f));
    s->pitch = pitch;
    s->Play();
    // At pitch 2 the 0.4 s clip lasts 0.2 s, and at 0.5 it lasts 0.8 s. The tolerance is one 0.02
    // s frame plus a little for rounding, since an end is only noticed on a frame.
    EXPECT_NEAR(PlayedSeconds(s), 0.4f / pitch, 0.021f) << "pitch " << pitch;
  }
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndPlayRestarts) {
  AudioSource* s = MakeSource(Tone(0.1f));
  s->loop = true;
  s->Play();
  // Twenty frames are 0.4 s, four times the length of the clip.
  for (int i = 0; i < 20; ++i) engine.Step(0.02f);
  EXPECT_TRUE(s->isPlaying());
  s->Play();
  EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsOnItsOwn) {
  // The source has no clip of its own. One-shots bring theirs.
  AudioSource* s = MakeSource(nullptr);
  s->PlayOneShot(Tone(0.1f));
  s->PlayOneShot(Tone(0.3f));
  EXPECT_EQ(audio.freeVoices(), AudioSystem::kDefaultVoices - 2);
  // The source counts as playing until its longest one-shot ends, so the result is 0.3 s and not
  // the sum of 0.4 s.
  EXPECT_NEAR(PlayedSeconds(s), 0.3f, 0.021f);
  EXPECT_EQ(audio.freeVoices(), AudioSystem::kDefaultVoices);
}

TEST_F(AudioSourceTest, MasterPitchScalesRoutedSourcesOnlyAndStaysPositive) {
  AudioMixer mixer;
  AudioMixerGroup& sfx = mixer.AddGroup("SFX");
  AudioSource* routed = MakeSource(Tone(0.4f), "Routed");
  routed->outputAudioMixerGroup = &sfx;
  AudioSource* direct = MakeSource(Tone(0.4f), "Direct");
  ASSERT_TRUE(mixer.SetFloat("Pitch", 0.5f));
  EXPECT_FLOAT_EQ(routed->effectivePitch(), 0.5f);
  EXPECT_FLOAT_EQ(direct->effectivePitch(), 1.0f);
  routed->Play();
  // Half pitch doubles the 0.4 s clip to 0.8 s.
  EXPECT_NEAR(PlayedSeconds(routed), 0.8f, 0.021f);
  mixer.SetFloat("Pitch", -3);
  EXPECT_GT(routed->effectivePitch(), 0);
  // SetFloat returns false for a parameter the mixer does not have.
  EXPECT_FALSE(mixer.SetFloat("Reverb", 1));
}

TEST_F(AudioSourceTest, GroupVolumesMultiplyDownTheTree) {
  AudioMixer mixer;
  AudioMixerGroup& music = mixer.AddGroup("Music");
  AudioMixerGroup& radio = mixer.AddGroup("Radio", &music);
  mixer.master().volume = 0.5f;
  music.volume = 0.5f;
  AudioSource* s = MakeSource(Tone(1));
  s->outputAudioMixerGroup = &radio;
  s->volume = 0.8f;
  // The source's 0.8 times Music's 0.5 times the master's 0.5 gives 0.2. Radio keeps its default
  // volume, which leaves the product unchanged.
  EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.2f);
  s->mute = true;
  EXPECT_FLOAT_EQ(s->effectiveVolume(), 0);
  EXPECT_EQ(mixer.FindGroup("Radio"), &radio);
}

TEST_F(AudioSourceTest, WithoutAVoiceASourcePlaysVirtuallyAndKeepsTime) {
  AudioSource* s = nullptr;
  // The bound is inclusive, so one more source starts than there are voices.
  for (int i = 0; i <= AudioSystem::kDefaultVoices; ++i) {
    s = MakeSource(Tone(0.2f));
    s->volume = i < AudioSystem::kDefaultVoices ? 1.0f : 0.5f;  // the last is too quiet to take a voice
    s->Play();
  }
  EXPECT_EQ(audio.freeVoices(), 0);
  EXPECT_TRUE(s->isVirtual());
  EXPECT_TRUE(s->isPlaying());
  // The source still ends after the length of its clip, although no voice is playing it.
  EXPECT_NEAR(PlayedSeconds(s), 0.2f, 0.021f);
}

TEST_F(AudioSourceTest, StopsWithItsObjectAndPlaysOnAwake) {
  auto* go = engine.CreateGameObject("Jukebox");
  // Deactivated before the component is added, so the clip can be set before the source wakes and
  // plays by itself.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = Tone(5);
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->templateVolume(), 1);
}

TEST_F(AudioSourceTest, ListenerFollowsTheFirstEnabledOne) {
  auto* a = engine.CreateGameObject("CamA")->AddComponent<AudioListener>();
  auto* b = engine.CreateGameObject("CamB")->AddComponent<AudioListener>();
  EXPECT_EQ(AudioListener::active(), a);
  // Disabling the first listener must hand the role to the next enabled one without an engine
  // step.
  a->SetEnabled(false);
  EXPECT_EQ(AudioListener::active(), b);
}

}  // namespace
}  // namespace engine
