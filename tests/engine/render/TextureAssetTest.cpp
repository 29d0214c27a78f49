/*
 * Writes a small PNG to a temporary folder, loads it through an asset store by address, and checks
 * the row order and the null returned for an absent texture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/platform/Png.h"
#include "engine/render/Texture2D.h"

using namespace engine;

TEST(TextureAssets, PngLoadsByAddressBottomRowFirst) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto root = std::filesystem::temp_directory_path() / ("bonebox-tex-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Textures");
  PixelImage image;
  image.width = 2;
  image.height = 2;
  image.channels = 4;
  // Top row red, bottom row blue (PNG rows run top to bottom).
  image.pixels = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  ASSERT_TRUE(WritePngFile(root / "Textures/Flag.png", image).ok());
  {
    // Scoped so that the store and engine are gone before the folder is deleted.
    Engine engine;
    AssetStore store(root);
    Texture2D* texture = store.Load<Texture2D>("Textures/Flag");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0).b, 255);  // v = 0 is the bottom
    EXPECT_EQ(texture->GetPixel(0, 1).r, 255);
    EXPECT_EQ(store.Load<Texture2D>("Textures/Missing"), nullptr);
  }
  std::filesystem::remove_all(root);
}
