/*
 * Checks how sprites are cut from textures and where their pixels come from: an existing texture,
 * PNG bytes, a render target or an asset address. Creation returns a result that must be tested
 * before it is dereferenced, while the store answers a failed load with null. Texture rows count
 * from the bottom and PNG rows from the top, so tests that read pixels back have to mind the flip.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/platform/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/platform/ScratchFolder.h"

namespace engine {
namespace {

// A rectangle may touch the texture's edges but not cross them: x = 50 with width 16 ends at 66,
// past 64, and y = 20 with height 16 ends at 36, past 32. Negative origins, empty sizes and a
// scale of zero or less fail too.
TEST(SpriteTest, RectanglesOutsideTheTextureAreRefused) {
  auto texture = std::make_shared<Texture2D>(64, 32, "Atlas");
  struct Case {
    SpriteRect rect;
    float pixelsPerUnit;
    bool ok;
  };
  const Case cases[] = {
      {{0, 0, 64, 32}, 100, true},   {{16, 8, 16, 16}, 100, true}, {{50, 0, 16, 16}, 100, false},
      {{0, 20, 8, 16}, 100, false},  {{-1, 0, 8, 8}, 100, false},  {{0, 0, 0, 8}, 100, false},
      {{0, 0, 8, 8}, 0, false},      {{0, 0, 8, 8}, -5, false},
  };
  for (const Case& c : cases) {
    auto sprite = Sprite::Create(texture, c.rect, Vector2(0.5f), c.pixelsPerUnit);
    EXPECT_EQ(sprite.ok(), c.ok) << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height;
    if (!sprite.ok()) {
      // The error has to name the texture, so that a bad rectangle can be traced to its atlas.
      EXPECT_NE(sprite.error().find("Atlas"), std::string::npos);
    }
  }
  EXPECT_FALSE(Sprite::Create(nullptr, {0, 0, 1, 1}).ok());
}

TEST(SpriteTest, PivotSizeAndTextureCoordinates) {
  auto texture = std::make_shared<Texture2D>(256, 128);
  // At the default 100 pixels per unit, 100 x 50 pixels make 1 x 0.5 units. The texture
  // coordinates run from 64/256 and 32/128 to (64 + 100)/256 and (32 + 50)/128.
  auto centred = Sprite::Create(texture, {64, 32, 100, 50});
  ASSERT_TRUE(centred.ok());
  EXPECT_EQ((*centred)->pivot(), Vector2(0.5f));
  EXPECT_EQ((*centred)->pixelsPerUnit(), 100);
  EXPECT_EQ((*centred)->size(), Vector2(1, 0.5f));
  EXPECT_EQ((*centred)->pivotPixels(), Vector2(50, 25));
  EXPECT_EQ((*centred)->bounds().center, Vector3(0));
  EXPECT_EQ((*centred)->uvMin(), Vector2(0.25f, 0.25f));
  EXPECT_EQ((*centred)->uvMax(), Vector2(164.0f / 256, 82.0f / 128));

  // A pivot at the corner puts the lower bound at the origin; 200 pixels at 200 per unit are 1
  // unit wide.
  auto corner = Sprite::Create(texture, {0, 0, 200, 100}, Vector2(0, 0), 200);
  ASSERT_TRUE(corner.ok());
  EXPECT_EQ((*corner)->bounds().min(), Vector3(0));
  EXPECT_EQ((*corner)->bounds().max(), Vector3(1, 0.5f, 0));
  EXPECT_EQ((*corner)->texture(), texture.get()) << "the texture is shared, not copied";
}

TEST(SpriteTest, FromPngAndFromARenderTextureReadBack) {
  PixelImage image;
  image.width = 3;
  image.height = 2;
  image.channels = 3;
  // 3 x 2 pixels of 3 channels are 18 bytes.
  image.pixels.assign(18, 0);
  image.pixels[0] = 255;  // top-left red
  Result<std::vector<uint8_t>> png = EncodePng(image);
  ASSERT_TRUE(png.ok());
  auto fromPng = Sprite::FromPng(*png, "Icon");
  ASSERT_TRUE(fromPng.ok()) << fromPng.error();
  EXPECT_EQ((*fromPng)->rect(), (SpriteRect{0, 0, 3, 2}));
  // Row 0 of the PNG is the upper of two rows, hence y = 1 in the texture.
  EXPECT_EQ((*fromPng)->texture()->GetPixel(0, 1).r, 255) << "texture rows run bottom-up";
  const std::vector<uint8_t> garbage{1, 2, 3};
  EXPECT_FALSE(Sprite::FromPng(garbage).ok());

  test::HeadlessRender scene;
  scene.camera->clearColor = Color::green;
  RenderTexture target(20, 10);
  scene.camera->targetTexture = &target;
  // Renders the one camera directly, without an engine step, so the target holds the clear colour
  // when it is read back.
  scene.renderer->RenderCamera(*scene.camera);
  auto shot = Sprite::FromRenderTexture(scene.renderer->backend(), target, "Shot");
  ASSERT_TRUE(shot.ok()) << shot.error();
  EXPECT_EQ((*shot)->size(), Vector2(0.2f, 0.1f));
  EXPECT_EQ((*shot)->texture()->GetPixel(19, 9), Color32(0, 255, 0, 255));
}

TEST(SpriteTest, LoadsByAddressFromAPng) {
  const testing::ScratchFolder root;
  std::filesystem::create_directories(root / "UI");
  PixelImage image;
  image.width = 4;
  image.height = 4;
  image.channels = 4;
  image.pixels.assign(64, 255);
  ASSERT_TRUE(WritePngFile(root / "UI/Play.png", image).ok());
  {
    // The store goes before the engine, and both go before the scratch folder they read from.
    Engine engine;
    AssetStore store(root.Path());
    // The address is the path below the root without its extension.
    Sprite* sprite = store.Load<Sprite>("UI/Play");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect(), (SpriteRect{0, 0, 4, 4}));
    EXPECT_EQ(store.Load<Sprite>("UI/Missing"), nullptr);
  }
}

}  // namespace
}  // namespace engine
