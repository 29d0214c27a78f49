#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/saves/ScreenshotTaker.h"
#include <filesystem>
#include <random>
#include <string>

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

// A capture asked for a file is written once, after the frame, at the component's size (a quarter
// of each side for the small one); a name that would leave the folder is refused.
TEST(ScreenshotTakerTest, AFileCaptureIsWrittenAfterTheFrameOnce) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bonebox-shots-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(folder);
  engine::Engine engine;
  auto* taker = engine.CreateGameObject("Services", nullptr)->AddComponent<ScreenshotTaker>();
  taker->TakeScreenshot(folder.string(), "shot");
  taker->TakeSmallScreenshot(folder.string(), "small");
  EXPECT_FALSE(std::filesystem::exists(folder / "shot.png")) << "not before the frame ends";
  engine.Step(1.0f / 60.0f);
  auto shot = engine::ReadPngFile(folder / "shot.png", 4096);
  auto small = engine::ReadPngFile(folder / "small.png", 4096);
  ASSERT_TRUE(shot && small);
  EXPECT_EQ(shot->width, 1024);
  EXPECT_EQ(shot->height, 576);
  EXPECT_EQ(small->width, 256);
  EXPECT_EQ(small->height, 144);
  std::filesystem::remove(folder / "shot.png");
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(std::filesystem::exists(folder / "shot.png")) << "a request is carried out once";
  taker->TakeScreenshot(folder.string(), "../escaped");
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escaped.png"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bonebox
