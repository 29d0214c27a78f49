/*
 * Checks that graphics, player and gore settings keep three places in step: the stored
 * preferences, the engine's quality settings and the change events. Some tests go through the
 * whole service, which writes defaults and flushes changes as frames run; others build one
 * settings object straight on the preferences. Each test gets its own temporary folder, while the
 * quality settings are shared by the process and reset around every test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "engine/render/QualitySettings.h"
#include "game/core/services/GameSettingsService.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {
namespace {

class GameSettingsTest : public ::testing::Test {
 protected:
  // The quality settings are static, so a level or keyword left by an earlier test would leak into
  // this one without a reset on both sides.
  GameSettingsTest() { engine::QualitySettings::Reset(); }
  ~GameSettingsTest() override { engine::QualitySettings::Reset(); }

  testing::TempContent _folder;
  // Takes its path from the folder, which therefore has to be declared first.
  engine::Preferences _preferences{_folder.root() / "prefs.json"};
};

TEST_F(GameSettingsTest, CreatingWritesEveryDefaultAndAppliesIt) {
  GameSettingsService service(_preferences);
  // The fallback of -9 is none of the defaults, so a key that was not written fails the check
  // instead of passing by luck.
  EXPECT_EQ(_preferences.GetInt("ID_PREFS_TARGET_FPS", -9), 60);
  EXPECT_EQ(_preferences.GetInt("ID_QUALITY_LEVEL", -9), 0);
  EXPECT_EQ(_preferences.GetInt("ID_SHOW_FPS", -9), 0);
  EXPECT_EQ(_preferences.GetInt("ID_PREFS_CAMERA_SENSITIVITY", -9), 20);
  EXPECT_EQ(_preferences.GetInt("ID_PREFS_PLAYER_SANTA_SKIN", -9), 0);
  EXPECT_EQ(_preferences.GetInt("ID_ADVANCED_GORE", -9), 0);
  EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
  EXPECT_EQ(engine::QualitySettings::targetFrameRate(), 60);
  EXPECT_FALSE(engine::QualitySettings::IsGlobalShaderKeywordEnabled("ADVANCED_GORE"));
}

// A crash or a kill keeps the settings: each frame's changes are on disk once the frame has run,
// all of them at once.
TEST_F(GameSettingsTest, ChangesAreWrittenOutByTheEndOfTheirFrame) {
  engine::Engine engine;
  GameSettingsService service(_preferences);
  // Loads the file into a fresh object on every call, so the answer comes from the disk and not
  // from the values held in memory.
  auto stored = [&] {
    engine::Preferences onDisk(_folder.root() / "prefs.json");
    onDisk.Load();
    return onDisk;
  };
  service.GraphicsSettings().IncreaseTargetFPS();
  service.GraphicsSettings().SwitchShowFPSState();
  service.PlayerSettings().IncreaseCameraSensitivity();
  service.GoreSettings().SwitchAdvancedGoreState();
  EXPECT_FALSE(stored().HasKey("ID_PREFS_TARGET_FPS")) << "written once, when the frame's changes are all made";
  engine.Step(0.02f);
  EXPECT_FALSE(_preferences.IsDirty());
  engine::Preferences onDisk = stored();
  // One step up from the default of 60. Likewise the sensitivity goes from 20 to 21, and the two
  // switches from 0 to 1.
  EXPECT_EQ(onDisk.GetInt("ID_PREFS_TARGET_FPS"), 300);
  EXPECT_EQ(onDisk.GetInt("ID_SHOW_FPS"), 1);
  EXPECT_EQ(onDisk.GetInt("ID_PREFS_CAMERA_SENSITIVITY"), 21);
  EXPECT_EQ(onDisk.GetInt("ID_ADVANCED_GORE"), 1);

  service.PlayerSettings().SwitchPlayerSantaSkin();
  engine.Step(0.02f);
  EXPECT_EQ(stored().GetInt("ID_PREFS_PLAYER_SANTA_SKIN"), 1);
}

TEST_F(GameSettingsTest, FrameRateCyclesWrapAndUnknownRatesGoToTheEnds) {
  struct Case {
    int stored;
    bool increase;
    int expected;
  };
  // Going up, the rates run 30, 60, 300, -1 and then wrap to 30. An unlisted rate such as 45 goes
  // to -1 on the way up and to 300 on the way down.
  const Case cases[] = {{60, true, 300}, {300, true, -1}, {-1, true, 30}, {30, false, -1},
                        {-1, false, 300}, {45, true, -1}, {45, false, 300}};
  for (const Case& c : cases) {
    _preferences.SetInt("ID_PREFS_TARGET_FPS", c.stored);
    GraphicsSettings graphics(_preferences);
    int raised = 0;
    auto token = GraphicsSettings::GraphicsSettingsChanged().Subscribe([&] { ++raised; });
    c.increase ? graphics.IncreaseTargetFPS() : graphics.DecreaseTargetFPS();
    // The event is static and outlives this pass of the loop, but the handler holds a reference to
    // the local counter, so it has to be removed before the counter goes.
    GraphicsSettings::GraphicsSettingsChanged().Unsubscribe(token);
    EXPECT_EQ(_preferences.GetInt("ID_PREFS_TARGET_FPS"), c.expected) << c.stored << (c.increase ? " up" : " down");
    EXPECT_EQ(engine::QualitySettings::targetFrameRate(), c.expected);
    EXPECT_EQ(raised, 1);
  }
}

TEST_F(GameSettingsTest, QualityStepsFromTheEngineLevelAndWraps) {
  GraphicsSettings graphics(_preferences);
  // Sets the level in the engine and leaves the preference alone, which shows that the step starts
  // from the engine's value: 3 goes up to 0, and 0 goes back down to 3.
  engine::QualitySettings::SetQualityLevel(3);
  graphics.IncreaseQualityLevel();
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(_preferences.GetInt("ID_QUALITY_LEVEL"), 0);
  graphics.DecreaseQualityLevel();
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
  EXPECT_EQ(_preferences.GetInt("ID_QUALITY_LEVEL"), 3);
}

TEST_F(GameSettingsTest, ShowFpsSwitchesBetweenZeroAndOne) {
  GraphicsSettings graphics(_preferences);
  graphics.SwitchShowFPSState();
  EXPECT_TRUE(graphics.GetShowFPSState());
  graphics.SwitchShowFPSState();
  EXPECT_FALSE(graphics.GetShowFPSState());
}

TEST_F(GameSettingsTest, SensitivityHoldsAtItsBoundsButStillRaisesBothEvents) {
  PlayerSettings player(_preferences);
  std::vector<std::string> raised;
  auto staticToken = PlayerSettings::PlayerSettingsChanged().Subscribe([&] { raised.push_back("static"); });
  auto instanceToken = player.Changed.Subscribe([&] { raised.push_back("instance"); });
  _preferences.SetInt("ID_PREFS_CAMERA_SENSITIVITY", 100);
  // Already at the upper bound of 100: the value holds, yet the call still counts as a change for
  // the listeners.
  player.IncreaseCameraSensitivity();
  EXPECT_EQ(player.GetCurentCameraSensitivity(), 100);
  _preferences.SetInt("ID_PREFS_CAMERA_SENSITIVITY", 1);
  player.DecreaseCameraSensitivity();
  EXPECT_EQ(player.GetCurentCameraSensitivity(), 1);
  player.IncreaseCameraSensitivity();
  EXPECT_EQ(player.GetCurentCameraSensitivity(), 2);
  PlayerSettings::PlayerSettingsChanged().Unsubscribe(staticToken);
  player.Changed.Unsubscribe(instanceToken);
  // Three calls give three pairs, the static event before the instance one. Two of those calls
  // were stopped by a bound.
  EXPECT_EQ(raised, (std::vector<std::string>{"static", "instance", "static", "instance", "static", "instance"}));
  _preferences.DeleteKey("ID_PREFS_CAMERA_SENSITIVITY");
  // With the key gone, the getter falls back to the default of 20.
  EXPECT_EQ(player.GetCurentCameraSensitivity(), 20);
}

TEST_F(GameSettingsTest, SwitchingGoreTwiceRestoresTheKeywordAndTheStoredZero) {
  GoreSettings gore(_preferences);
  int raised = 0;
  auto token = GoreSettings::GoreSettingsChanged().Subscribe([&] { ++raised; });
  gore.SwitchAdvancedGoreState();
  EXPECT_TRUE(engine::QualitySettings::IsGlobalShaderKeywordEnabled("ADVANCED_GORE"));
  EXPECT_EQ(_preferences.GetInt("ID_ADVANCED_GORE"), 1);
  gore.SwitchAdvancedGoreState();
  GoreSettings::GoreSettingsChanged().Unsubscribe(token);
  EXPECT_FALSE(engine::QualitySettings::IsGlobalShaderKeywordEnabled("ADVANCED_GORE"));
  // The fallback of -9 tells a stored zero from a deleted key.
  EXPECT_EQ(_preferences.GetInt("ID_ADVANCED_GORE", -9), 0);
  EXPECT_EQ(raised, 2);
}

}  // namespace
}  // namespace bonebox
