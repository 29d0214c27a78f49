// The location's windows in the real game on the shipped content, stepped headless: the order in
// which a location's set-up opens them, and the buttons that leave for the main menu and restart
// the character.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/services/IPlayer.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/UIWindow.h"
#include "game/entities/interactive/IInteractable.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox::locationwindows {
namespace {

constexpr const char* kPlaygroundID = "d232e0e381c3c3ef0eaab861b5f14d96";

class LocationRoadTest : public ::testing::Test, public testing::ShippedGame {
 protected:
  // Boots the whole game for each test; a failed boot is reported here, since a constructor cannot
  // stop the test with a fatal assertion.
  LocationRoadTest() { EXPECT_TRUE(Boot()); }

  // Finds a window by the name of its object. One that is closed or on its way to being destroyed
  // may still be found in the scene, so it is passed over; null means that no such window is open.
  UIWindow* OpenWindow(const std::string& name) const {
    for (UIWindow* window : _engine.FindObjectsOfType<UIWindow>())
      if (window->IsOpen() && !window->gameObject().IsBeingDestroyed() && window->gameObject().name() == name) return window;
    return nullptr;
  }
  // Waits for the window, then clicks the named button in it.
  void Click(const std::string& windowName, const std::string& button) {
    // A fatal failure here leaves only this helper, and the test goes on to its next line.
    ASSERT_TRUE(StepUntil([&] { return OpenWindow(windowName) != nullptr; })) << windowName;
    engine::GameObject* object = testing::FindChild(OpenWindow(windowName)->gameObject(), button);
    ASSERT_NE(object, nullptr) << button;
    // Invokes the button's event directly, with no pointer input involved.
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }
  // Waits for the main menu to be fully up before asking for the location. It returns once the
  // closing of the loading window is in the log, so the tests can look through a finished set-up.
  bool ToPlayground() {
    if (!StepUntil([&] { return SceneName() == "MainMenu" && !Locations().IsLoading() && OpenWindow("UIMainMenuWindow"); }))
      return false;
    // Emptied before the load, so that a loading window closed on the way to the main menu cannot
    // satisfy the wait below, and the indexes the tests compare belong to this load.
    _log.Clear();
    Locations().LoadSandboxLocationByID(kPlaygroundID);
    return StepUntil([&] { return SceneName() == "Playground" && IndexOf("Close Window UILoadingWindow") >= 0; });
  }
};

TEST_F(LocationRoadTest, TheSetUpOpensTheMainButtonsThePlayerAndTheUnfadeWindowsInTurnAndClosesTheLoadingWindowLast) {
  ASSERT_TRUE(ToPlayground());
  const int bound = IndexOf("[PLAYER] Bound to \"");
  const int buttons = IndexOf("Open Window UISandboxMainButtonsWindow", bound);
  const int player = IndexOf("Open player window!", buttons);
  const int unfade = IndexOf("Open Window UIUnfadeWindow", player);
  const int closed = IndexOf("Close Window UILoadingWindow", unfade);
  EXPECT_GE(bound, 0);
  EXPECT_GT(buttons, bound);
  EXPECT_GT(player, buttons);
  EXPECT_GT(unfade, player);
  EXPECT_GT(closed, unfade);
  // The three windows must also still be open at the end, not just have been logged as opened.
  for (const char* name : {"UISandboxMainButtonsWindow", "UIPlayerWindow", "UIUnfadeWindow"})
    EXPECT_NE(OpenWindow(name), nullptr) << name;
  EXPECT_EQ(OpenWindow("UILoadingWindow"), nullptr);
}

// Each click waits for its window first, so the chain needs no steps in between. The log then
// shows the exit window closing before the loading window opens, and the main menu loaded after
// that.
TEST_F(LocationRoadTest, TheMenuButtonLeadsThroughThePauseMenuAndTheExitWindowToTheMainMenu) {
  ASSERT_TRUE(ToPlayground());
  Click("UISandboxMainButtonsWindow", "ExitToMainMenuButton");
  Click("UIPauseMenuWindow", "MainMenuButton");
  Click("UIExitToMainMenuWindow", "ExitButton");
  ASSERT_TRUE(StepUntil([&] { return SceneName() == "MainMenu" && !Locations().IsLoading() && OpenWindow("UIMainMenuWindow"); }));
  const int exitClosed = IndexOf("Close Window UIExitToMainMenuWindow");
  const int loading = IndexOf("Open Window UILoadingWindow", exitClosed);
  EXPECT_GE(exitClosed, 0);
  EXPECT_GT(loading, exitClosed);
  EXPECT_GT(IndexOf("Location loaded: Main Menu", loading), loading);
  EXPECT_EQ(Locations().CurrentLocation(), Catalogue().GetMainMenuLocation());
}

TEST_F(LocationRoadTest, TheRestartButtonRebuildsTheCharacterAtTheSpawnPoint) {
  ASSERT_TRUE(ToPlayground());
  IPlayer* player = _engine.FindObjectOfType<IPlayer>();
  ASSERT_NE(player, nullptr);
  const engine::GameObject* spawn = _engine.FindWithTag("SpawnPoint");
  ASSERT_NE(spawn, nullptr);
  // A handle, because the restart destroys this character and the wait below has to see it go.
  engine::Handle<IInteractable> before(player->BindedInteractable());
  ASSERT_TRUE(before.Get());
  // Moved six units away along x, so a restart that left the character where it was would fail the
  // half-unit check at the end.
  before.Get()->Root()->SetPosition(spawn->transform().position() + engine::Vector3(6.0f, 0.0f, 0.0f));
  Click("UISandboxMainButtonsWindow", "RestartButton");
  // Waits for both halves of the restart, the old character gone and a new one bound to the
  // player, since nothing may be bound between the two.
  ASSERT_TRUE(StepUntil([&] { return !before.Get() && player->BindedInteractable(); }));
  // It stands on the ground under the spawn point, which the location keeps a metre up.
  const engine::Vector3 at = player->BindedInteractable()->Root()->position();
  const engine::Vector3 point = spawn->transform().position();
  // The distance over the ground is checked apart from the height, because the two differ on
  // purpose: a spawn point at height 1 wants a character at 0, give or take 0.1.
  EXPECT_LT(glm::distance(engine::Vector2(at.x, at.z), engine::Vector2(point.x, point.z)), 0.5f);
  EXPECT_NEAR(at.y, point.y - 1.0f, 0.1f);
}

}  // namespace
}  // namespace bonebox::locationwindows
