// The main menu asks for consent to data collection on first launch, before any analytics back
// end starts, and starts them the moment the player accepts; with consent stored it asks nothing.
// The review prompt's attempt starts with the menu.
#include <gtest/gtest.h>

#include "game/core/services/PreferenceKeys.h"
#include "game/core/consent/ReviewService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UIConsentWindow.h"
#include "game/telemetry/ads/PlaceholderAdWindow.h"
#include "game/telemetry/ads/StandInAdsSdk.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox {
namespace {

constexpr const char* kAnalyticsStarted = "[ANALYTICS] Back end D initialized!";

class UIConsentOnMainMenuTest : public ::testing::Test, public testing::ShippedGame {
 protected:
  // Started by each test, once it has set the preferences the start reads.
  void BootToMainMenu() {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(StepUntil([&] {
      return SceneName() == "MainMenu" && _engine.Find("UIMainMenuWindow") && !_engine.Find("UILoadingWindow");
    }));
    for (int i = 0; i < 10; ++i) _engine.Step(1.0f / 60.0f);  // the menu's components start
  }
  UIConsentWindow* ConsentWindow() {
    IUIService* ui = _container.Resolve<IUIService>();
    engine::Task<UIWindow*> window = ui->GetWindow<UIConsentWindow>();
    return window.IsCompletedSuccessfully() ? dynamic_cast<UIConsentWindow*>(window.Result()) : nullptr;
  }
};

TEST_F(UIConsentOnMainMenuTest, FirstLaunchAsksBeforeAnyAnalyticsAndAcceptingStartsThem) {
  BootToMainMenu();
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
  BootToMainMenu();
  EXPECT_TRUE(_log.Contains("GDPR accepted!"));
  EXPECT_FALSE(_engine.Find("UIConsentWindow"));
  EXPECT_TRUE(_log.Contains(kAnalyticsStarted));
  // Consent from before the ads SDK asked: the SDK's own consent flow shows, on its dialog.
  auto* sdk = _engine.FindObjectOfType<StandInAdsSdk>();
  ASSERT_NE(sdk, nullptr);
  EXPECT_TRUE(sdk->IsConsentFlowShowing());
  auto* dialog = _engine.FindObjectOfType<PlaceholderAdWindow>();
  ASSERT_NE(dialog, nullptr);
  dialog->CloseClicked();
  EXPECT_FALSE(sdk->IsConsentFlowShowing());
  EXPECT_TRUE(_log.Contains("[CMP] The CMP alert was shown successfully!"));
  EXPECT_EQ(_preferences.GetInt(prefs::Cmp, 0), 1);
}

TEST_F(UIConsentOnMainMenuTest, TheMenuStartsTheReviewAttempt) {
  BootToMainMenu();
  EXPECT_TRUE(_preferences.HasKey(prefs::ReviewSended));
  EXPECT_EQ(_preferences.GetInt(prefs::ReviewSended, -1), 0);
  ReviewService* review = _engine.FindObjectOfType<ReviewService>();
  ASSERT_NE(review, nullptr);
  EXPECT_TRUE(review->attemptRunning());
}

}  // namespace
}  // namespace bonebox
