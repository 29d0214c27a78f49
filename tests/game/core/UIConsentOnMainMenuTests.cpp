// The main menu asks for consent to data collection on first launch, before any analytics back
// end starts, and starts them the moment the player accepts; with consent stored it asks nothing.
// The review prompt's attempt starts with the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/services/PreferenceKeys.h"
#include "game/core/services/consent/ReviewService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UIConsentWindow.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {
namespace {

constexpr const char* kAnalyticsStarted = "[ANALYTICS] Back end D initialized!";

class UIConsentOnMainMenuTest : public ::testing::Test {
 protected:
  void Boot() {
    _container.Bind<engine::Preferences>().FromInstance(&_preferences);
    _container.Bind<engine::AssetStore>().FromInstance(&_store);
    _container.Bind<engine::Engine>().FromInstance(&_engine);
    _container.Bind<engine::SceneLoader>().FromInstance(&_scenes);
    auto context = _scenes.InstantiateContext("ProjectContext");
    ASSERT_TRUE(context) << (context ? "" : context.error());
    _scenes.LoadSceneAsync("Scenes/Bootstrap");
    ASSERT_TRUE(StepUntil([&] {
      return _engine.activeScene() && _engine.activeScene()->name() == "MainMenu" && _engine.Find("UIMainMenuWindow") &&
             !_engine.Find("UILoadingWindow");
    }));
    for (int i = 0; i < 10; ++i) _engine.Step(1.0f / 60.0f);  // the menu's components start
  }
  bool StepUntil(const std::function<bool()>& condition, int frames = 1200) {
    return _engine.StepUntil(condition, frames, 1.0f / 60.0f);
  }
  UIConsentWindow* ConsentWindow() {
    IUIService* ui = _container.Resolve<IUIService>();
    engine::Task<UIWindow*> window = ui->GetWindow<UIConsentWindow>();
    return window.IsCompletedSuccessfully() ? dynamic_cast<UIConsentWindow*>(window.Result()) : nullptr;
  }

  engine::log::LogCapture _log;
  std::unique_ptr<testing::TempContent> _preferencesDir = std::make_unique<testing::TempContent>();
  engine::Preferences _preferences{_preferencesDir->root() / "preferences.json"};
  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  engine::DiContainer _container;
  engine::SceneLoader _scenes{_engine, _store, &_container};
};

TEST_F(UIConsentOnMainMenuTest, FirstLaunchAsksBeforeAnyAnalyticsAndAcceptingStartsThem) {
  Boot();
  ASSERT_TRUE(_engine.Find("UIConsentWindow"));
  EXPECT_TRUE(_log.Contains("GDPR not accept!"));
  EXPECT_FALSE(_log.Contains(kAnalyticsStarted)) << "no analytics before the player has answered";
  UIConsentWindow* window = ConsentWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->IsOpen());

  window->acceptButton()->Press();
  EXPECT_EQ(_preferences.GetInt(prefs::Gdpr, 0), 1);
  _engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(_engine.Find("UIConsentWindow"));
  ASSERT_TRUE(StepUntil([&] { return _log.Contains(kAnalyticsStarted); }, 120));
}

TEST_F(UIConsentOnMainMenuTest, WithConsentStoredNothingIsAskedAndAnalyticsStart) {
  _preferences.SetInt(prefs::Gdpr, 1);
  Boot();
  EXPECT_TRUE(_log.Contains("GDPR accepted!"));
  EXPECT_FALSE(_engine.Find("UIConsentWindow"));
  EXPECT_TRUE(_log.Contains(kAnalyticsStarted));
}

TEST_F(UIConsentOnMainMenuTest, TheMenuStartsTheReviewAttempt) {
  Boot();
  EXPECT_TRUE(_preferences.HasKey(prefs::ReviewSended));
  EXPECT_EQ(_preferences.GetInt(prefs::ReviewSended, -1), 0);
  ReviewService* review = _engine.FindObjectOfType<ReviewService>();
  ASSERT_NE(review, nullptr);
  EXPECT_TRUE(review->attemptRunning());
}

}  // namespace
}  // namespace bonebox
