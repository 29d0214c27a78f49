// The developers' picture tools: a screenshot written under its own folder by the scene's name or
// by size and time, never outside that folder, and an object that carries the tool removing itself
// when enabled; avatars written under the data folder at their fixed size.
#include <gtest/gtest.h>

#if !defined(BONEBOX_RELEASE)  // developer components exist only in developer builds
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Png.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "game/core/consent/ExternalBrowser.h"
#include "game/entities/dev/ScreenshotCamera.h"
#include "tests/game/core/TempContent.h"

namespace bonebox::test {
namespace {

// The colour type in a PNG file's header: 2 for RGB, 6 for RGBA.
int PngColourType(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(25);
  return in.get();
}

class PictureTools : public ::testing::Test {
 protected:
  PictureTools() { SetBrowserLaunchDisabled(true); }
  ~PictureTools() override { SetBrowserLaunchDisabled(false); }

  // A camera with the screenshot tool, left inactive as a developer's tool holds it.
  ScreenshotCamera* Tool(const std::string& fields) {
    auto made = ReadTemplate(R"({"name": "Shot", "active": false, "components": [{"$type": "engine.Camera"},
      {"$type": "bonebox.ScreenshotCamera", "_screenshotWidth": 40, "_screenshotHeight": 20, "_scale": 2,
       "takeHiResShot": true)" + fields + "}]}");
    _templates.push_back(std::move(made));
    return engine::Instantiate(*_templates.back())->GetComponent<ScreenshotCamera>();
  }
  std::string SavePath() const { return ", \"_savePath\": \"" + _folder.root().string() + "\""; }

  engine::Engine _engine;
  // Headless pictures: the null back end draws the camera's clear colour.
  engine::Renderer _renderer{_engine, std::make_unique<engine::NullRenderBackend>()};
  engine::log::LogCapture _log;
  testing::TempContent _folder;
  std::vector<std::unique_ptr<engine::Template>> _templates;
};

TEST_F(PictureTools, AScreenshotIsNamedAfterTheSceneOrItsSizeAndTimeInsideItsFolder) {
  struct Case {
    const char* naming;
    const char* prefix;
    int channels;
  };
  for (const Case c : {Case{"", "", 3}, Case{R"(, "_useSceneNameAsScreenshotName": false, "_isTransparent": true)",
                                              "screen_80x40_", 4}}) {
    SCOPED_TRACE(c.prefix);
    ScreenshotCamera* tool = Tool(SavePath() + c.naming);
    const auto file = tool->TakeScreenshot();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->parent_path(), _folder.root());
    EXPECT_EQ(file->filename().string().rfind(c.prefix, 0), 0u) << file->filename();
    EXPECT_EQ(file->extension(), ".png");
    auto picture = engine::ReadPngFile(*file);
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ(picture.value().width, 80);
    EXPECT_EQ(picture.value().height, 40);
    EXPECT_EQ(PngColourType(*file), c.channels == 4 ? 6 : 2);  // RGBA only when transparent
    EXPECT_TRUE(_log.Contains("Took screenshot to: " + file->string()));
    EXPECT_FALSE(tool->takeHiResShot);
  }
}

TEST_F(PictureTools, WithoutAFolderOrAPictureSizeNothingIsWritten) {
  for (const std::string& fields : {std::string(), SavePath() + R"(, "_scale": 0)", SavePath() + R"(, "_scale": 1000)"}) {
    SCOPED_TRACE(fields);
    EXPECT_FALSE(Tool(fields)->TakeScreenshot().has_value());
  }
  EXPECT_TRUE(std::filesystem::is_empty(_folder.root()));
}

TEST_F(PictureTools, AnObjectCarryingTheScreenshotToolRemovesItselfWhenEnabled) {
  engine::GameObject* object = &Tool(SavePath())->gameObject();
  engine::Handle<engine::GameObject> handle(object);
  object->SetActive(true);
  _engine.Step(0.02f);
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(PictureTools, AvatarsAreWrittenUnderTheDataFolderAtTheirFixedSize) {
  auto camera = ReadTemplate(R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"$type": "engine.Camera"},
    {"$type": "bonebox.AvatarsCreator"}]})");
  auto* creator = engine::Instantiate(*camera)->GetComponent<AvatarsCreator>();
  const auto file = creator->CreateAvatar();
  ASSERT_TRUE(file.has_value());
  const std::filesystem::path expectedFolder = (engine::Paths::DataDir() / AvatarsCreator::kAvatarPath).parent_path();
  EXPECT_EQ(file->parent_path(), expectedFolder);
  EXPECT_EQ(file->filename().string().rfind("avatar", 0), 0u);
  auto picture = engine::ReadPngFile(*file);
  ASSERT_TRUE(picture) << picture.error();
  EXPECT_EQ(picture.value().width, 512);
  EXPECT_EQ(picture.value().height, 512);
  std::filesystem::remove(*file);
  // 2026 is some 1.34e17 steps of 100 ns after 1601.
  EXPECT_GT(AvatarsCreator::LocalFileTime(), 130'000'000'000'000'000LL);
}

}  // namespace
}  // namespace bonebox::test
#endif
