// The main menu's boot in the shipped game: the fade-in opens before the menu, the menu camera is
// on once the fade-in is up, and the start-up's loading screen goes once the menu is up.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox {
namespace {

class MainMenuBootTest : public ::testing::Test, public testing::ShippedGame {};

TEST_F(MainMenuBootTest, TheFadeInOpensFirstThenTheCameraAndTheMenu) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] {
    return SceneName() == "MainMenu" && _engine.Find("UIMainMenuWindow") && !_engine.Find("UILoadingWindow");
  }));
  const int loaded = IndexOf("Location loaded: Main Menu");
  const int unfade = IndexOf("Open Window UIUnfadeWindow", loaded);
  const int menu = IndexOf("Open Window UIMainMenuWindow", loaded);
  EXPECT_GE(unfade, 0);
  EXPECT_GT(menu, unfade);
  EXPECT_GT(IndexOf("Close Window UILoadingWindow", menu), menu);
  engine::GameObject* camera = _engine.Find("Main Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->GetComponent<engine::Camera>()->enabled());
}

}  // namespace
}  // namespace bonebox
