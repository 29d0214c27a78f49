// The main-buttons row: the restart of the player's character, the slow-motion slider and the
// windows its buttons open.
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/meta/ads/UIDisableAdsWindow.h"
#include "game/meta/menus/UIGameSettingsWindow.h"
#include "game/meta/menus/UIPauseMenuWindow.h"
#include "game/sandbox/ui/UISandboxClearLocationWindow.h"
#include "game/sandbox/ui/UISandboxMainButtonsWindow.h"
#include "game/saves/menuwindows/UIWorkshopWindow.h"
#include "tests/game/locationwindows/WindowsFixture.h"

namespace bonebox::locationwindows {
namespace {

// Opens the row of buttons before each test; a test that needs a character spawns its own.
class MainButtonsWindowTest : public WindowsFixture {
 protected:
  void SetUp() override {
    _player->gameObject().SetTag("Player");
    _window = Open<UISandboxMainButtonsWindow>();
    ASSERT_NE(_window, nullptr);
  }
  // Presses the button, then steps until the window's restart task is done, since the new
  // character is created over several frames.
  void Restart() {
    Click(_window, "RestartButton");
    ASSERT_TRUE(Await(_window->RestartFinished()));
    Step();  // the old character's object goes at the end of the frame
  }

  UISandboxMainButtonsWindow* _window = nullptr;
};

// The press must be counted once, and the workshop must open on top without closing the row.
TEST_F(MainButtonsWindowTest, TheWorkshopButtonReportsThePressAndOpensTheWorkshopOverTheLocation) {
  Click(_window, "WorkshopButton");
  Step(3);
  EXPECT_EQ(_analytics.workshopPressed, 1);
  EXPECT_NE(Window<UIWorkshopWindow>(), nullptr);
  EXPECT_TRUE(_window->IsOpen());
}

TEST_F(MainButtonsWindowTest, RestartRebuildsTheCharacterAtTheSpawnPointWithTheStoredSkin) {
  // Spawned away from the spawn point, so the position check below can tell a rebuilt character
  // from one left in place.
  engine::Handle<InteractableObject> old = SpawnPlayerCharacter({10.0f, 0.0f, 10.0f});
  // The character template shows no skin yet: the factory's check of the number it was given
  // is what tells which skin it was asked for.
  _persistance.selectedSkin = static_cast<SkinID>(77);
  Restart();
  EXPECT_FALSE(old.Get());
  // Exactly one entity may be left, which shows both that the old one went and that a single new
  // one was made.
  ASSERT_EQ(LiveEntities().size(), 1u);
  InteractableObject* rebuilt = LiveEntities().front();
  EXPECT_EQ(_player->BindedInteractable(), rebuilt);
  EXPECT_LT(glm::distance(rebuilt->Root()->position(), _spawnPoint->transform().position()), 0.05f);  // it may have begun to fall
  // A quaternion and its negative are the same rotation, hence the absolute value. 0.999 allows a
  // turn of about 5 degrees.
  EXPECT_GT(std::abs(glm::dot(rebuilt->Root()->rotation(), _spawnPoint->transform().rotation())), 0.999f);
  EXPECT_TRUE(_log.Contains("Skin number 77 is out of range"));
  EXPECT_TRUE(_log.Contains("[RESTART] Player object: \"Player\", spawn point: \"SpawnPoint\""));
}

// The two clicks come with no step between them, so the second finds the first creation still
// under way. Were it not ignored, two characters could be left, or the player bound to the wrong
// one.
TEST_F(MainButtonsWindowTest, ASecondPressWhileTheCharacterIsBeingCreatedIsIgnored) {
  SpawnPlayerCharacter({10.0f, 0.0f, 10.0f});
  Click(_window, "RestartButton");
  Click(_window, "RestartButton");
  ASSERT_TRUE(Await(_window->RestartFinished()));
  Step();
  ASSERT_EQ(LiveEntities().size(), 1u);
  EXPECT_EQ(_player->BindedInteractable(), LiveEntities().front());
}

TEST_F(MainButtonsWindowTest, WithoutASpawnPointTheCharacterStays) {
  InteractableObject* character = SpawnPlayerCharacter({10.0f, 0.0f, 10.0f});
  // The restart looks for the spawn point by its tag, so taking the tag away is enough to hide it.
  // The restart must still finish, and must not have removed the old character first.
  _spawnPoint->SetTag("Untagged");
  Restart();
  EXPECT_EQ(LiveEntities(), std::vector<InteractableObject*>{character});
  EXPECT_EQ(_player->BindedInteractable(), character);
  EXPECT_TRUE(_log.Contains("no object tagged \"SpawnPoint\""));
}

TEST_F(MainButtonsWindowTest, TheSlowMotionButtonShowsTheSliderThatSetsTheTimeScale) {
  engine::GameObject* slider = testing::FindChild(_window->gameObject(), "TimeScaleSlider");
  ASSERT_NE(slider, nullptr);
  auto* slowMotion = testing::FindChild(_window->gameObject(), "TimeSlowerButton")->GetComponent<UIHighlightedButton>();
  EXPECT_FALSE(slider->activeSelf());
  // Set before the slider is first shown, at a value that is neither end of its range, so the
  // checks below can tell whether showing it reads the time scale or overwrites it.
  _time.SetTimeValue(0.5f);

  Click(_window, "TimeSlowerButton");
  EXPECT_TRUE(slider->activeSelf());
  EXPECT_TRUE(slowMotion->IsHighlighted());
  auto* control = slider->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(control->value(), 0.5f);  // shows the current value without changing it
  EXPECT_NEAR(_time.CurentTimeValue(), 0.5f, 1e-5f);
  // The slider's value and the scale it yields are different numbers: 0 gives the minimum scale
  // and not a full stop, and 1 gives normal speed.
  control->SetValue(0.0f);
  EXPECT_NEAR(_time.CurentTimeScale(), TimeService::kMinimumScale, 1e-5f);
  control->SetValue(1.0f);
  EXPECT_NEAR(_time.CurentTimeScale(), 1.0f, 1e-5f);

  Click(_window, "TimeSlowerButton");
  EXPECT_FALSE(slider->activeSelf());
  EXPECT_FALSE(slowMotion->IsHighlighted());
}

TEST_F(MainButtonsWindowTest, EachButtonOpensItsWindowOverTheRow) {
  struct Case {
    const char* button;
    const char* window;
    // CloseWindow takes the window's type as a template argument, which a table cannot hold as a
    // name, so each case carries a small function that closes its own window.
    void (*close)(IUIService&);
  };
  const Case cases[] = {
      {"SettingsButton", "UIGameSettingsWindow", [](IUIService& ui) { ui.CloseWindow<UIGameSettingsWindow>(); }},
      {"ExitToMainMenuButton", "UIPauseMenuWindow", [](IUIService& ui) { ui.CloseWindow<UIPauseMenuWindow>(); }},
      {"ClearLocationButton", "UISandboxClearLocationWindow",
       [](IUIService& ui) { ui.CloseWindow<UISandboxClearLocationWindow>(); }},
      {"DisableAdsButton", "UIDisableAdsWindow", [](IUIService& ui) { ui.CloseWindow<UIDisableAdsWindow>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Click(_window, c.button);
    Step(3);
    // The list runs from the top window down, so the opened window comes before the row it covers.
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{c.window, "UISandboxMainButtonsWindow"}));
    // Closed and stepped before the next case, whose list would otherwise hold this window too.
    c.close(_ui);
    Step();
  }
}

// Runs once without an interstitial and once with one. The first pass expects the clear window
// over the row; the second expects the offer on top of both, flagged to show the interstitial
// after it closes.
TEST_F(MainButtonsWindowTest, ClearingWithAnInterstitialAtHandAlsoOffersTheAdFreePeriodThatThenShowsIt) {
  for (const bool ready : {false, true}) {
    SCOPED_TRACE(ready);
    _ads.interstitialReady = ready;
    Click(_window, "ClearLocationButton");
    Step(3);
    std::vector<std::string> expected{"UISandboxClearLocationWindow", "UISandboxMainButtonsWindow"};
    if (ready) expected.insert(expected.begin(), "UIDisableAdsWindow");
    EXPECT_EQ(OpenWindows(), expected);
    if (UIDisableAdsWindow* offer = Window<UIDisableAdsWindow>()) {
      EXPECT_TRUE(offer->showInterAfterClose);
    }
    // Reached in both passes, though only the second has an offer to close. Both windows must be
    // gone before the next pass opens them again.
    _ui.CloseWindow<UIDisableAdsWindow>();
    _ui.CloseWindow<UISandboxClearLocationWindow>();
    Step();
  }
}

TEST_F(MainButtonsWindowTest, TheTestingButtonShowsOnlyWhileTheApplicationIsInDeveloperMode) {
  auto* application = _engine.FindObjectOfType<ApplicationService>(true);
  ASSERT_NE(application, nullptr);
  for (const bool test : {false, true}) {
    SCOPED_TRACE(test);
    // The row is closed before the mode is changed and opened again after it, so the button is
    // judged on a row opened under that mode. _window has to be replaced, as the old one is gone.
    _ui.CloseWindow<UISandboxMainButtonsWindow>();
    Step();
    application->SetTest(test);
    _window = Open<UISandboxMainButtonsWindow>();
    engine::GameObject* button = testing::FindChild(_window->gameObject(), "TestingButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->activeInHierarchy(), test);
  }
}

}  // namespace
}  // namespace bonebox::locationwindows
