#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/saves/ScreenshotTaker.h"

namespace bonebox {
namespace {

// Without a renderer (as in a headless run) the picture is plain but has the asked size.
TEST(ScreenshotTakerTest, GivesAnRgbPictureOfTheAskedSizeHeightFirst) {
  engine::Engine engine;
  auto* taker = engine.CreateGameObject("Services", nullptr)->AddComponent<ScreenshotTaker>();
  engine::PixelImage picture = taker->TakeScreenshot(576, 1024);
  EXPECT_EQ(picture.width, 1024);
  EXPECT_EQ(picture.height, 576);
  EXPECT_EQ(picture.channels, 3);
  EXPECT_EQ(picture.pixels.size(), 1024u * 576u * 3u);
}

TEST(ScreenshotTakerTest, AnImpossibleSizeFallsBackToTheComponentsOwn) {
  engine::Engine engine;
  auto* taker = engine.CreateGameObject("Services", nullptr)->AddComponent<ScreenshotTaker>();
  taker->SetResWidth(64);
  taker->SetResHeight(32);
  for (auto [h, w] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{100000, 10}}) {
    engine::PixelImage picture = taker->TakeScreenshot(h, w);
    EXPECT_EQ(picture.width, 64);
    EXPECT_EQ(picture.height, 32);
  }
}

}  // namespace
}  // namespace bonebox
