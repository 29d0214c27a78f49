/*
 * Follows a time value through to actual sound objects: TimeService sets a parameter on the master
 * group, the group hands it to the current AudioSystem's mixer, and the sources' effective pitch
 * changes with it. No sound device is needed, as the backend is a null one.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "game/core/services/AudioSystemMasterGroup.h"
#include "game/core/services/TimeService.h"

namespace bonebox {
namespace {

TEST(TimeServiceAudioTest, SlowMotionLowersTheMasterPitchOfEverySound) {
  engine::Engine engine;
  engine::AudioSystem audio(std::make_unique<engine::NullAudioBackend>());
  auto* effect = engine.CreateGameObject("Thud")->AddComponent<engine::AudioSource>();
  AudioSystemMasterGroup master;
  TimeService service(&master);

  service.SetTimeValue(0.0f);
  // Slowest time scales by 0.3, and 0.02 + 0.98 * 0.3 = 0.314.
  EXPECT_NEAR(audio.mixer().pitch(), 0.314f, 1e-5f);
  EXPECT_NEAR(effect->effectivePitch(), 0.314f, 1e-5f);

  service.SetNormalTimeValue();
  EXPECT_FLOAT_EQ(audio.mixer().pitch(), 1.0f);
}

TEST(TimeServiceAudioTest, TheMasterGroupAnswersFalseWithoutAnAudioSystemOrParameter) {
  AudioSystemMasterGroup master;
  // The test needs to start without a current audio system, so one left over from an earlier test
  // stops it here. Constructing the system below is enough to make it the current one.
  ASSERT_EQ(engine::AudioSystem::Current(), nullptr);
  EXPECT_FALSE(master.SetExposedFloat("Pitch", 0.5f));
  engine::AudioSystem audio(std::make_unique<engine::NullAudioBackend>());
  EXPECT_TRUE(master.SetExposedFloat("Pitch", 0.5f));
  EXPECT_FALSE(master.SetExposedFloat("Reverb", 0.5f));
}

}  // namespace
}  // namespace bonebox
