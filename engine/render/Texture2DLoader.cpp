// Textures by address: "Textures/Blood" is content/Textures/Blood.png.
#include "engine/assets/AssetStore.h"
#include "engine/platform/Png.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

[[maybe_unused]] const bool kRegistered = AssetStore::RegisterDefaultLoader<Texture2D>(
    [](const std::string& address, AssetStore& store) -> Result<std::unique_ptr<Asset>> {
      const auto path = store.ResolvePath(address, {".png"});
      if (path.empty()) return Error{"No texture at address \"" + address + "\""};
      auto image = ReadPngFile(path);
      if (!image) return Error{image.error()};
      auto texture = std::make_unique<Texture2D>(image->width, image->height, address);
      // PNG rows run top to bottom; texture rows run bottom to top.
      for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
          const uint8_t* p = &image->pixels[(static_cast<size_t>(image->height - 1 - y) * image->width + x) * 4];
          texture->SetPixel(x, y, Color32{p[0], p[1], p[2], p[3]});
        }
      texture->Apply();
      return std::unique_ptr<Asset>(std::move(texture));
    });

}  // namespace
}  // namespace engine
