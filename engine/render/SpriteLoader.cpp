// Sprites by address: "UI/Icons/Play" is the whole of content/UI/Icons/Play.png, pivot in the
// centre, 100 texels per unit.
#include "engine/assets/AssetStore.h"
#include "engine/platform/Png.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

[[maybe_unused]] const bool kRegistered = AssetStore::RegisterDefaultLoader<Sprite>(
    [](const std::string& address, AssetStore& store) -> Result<std::unique_ptr<Asset>> {
      const auto path = store.ResolvePath(address, {".png"});
      if (path.empty()) return Error{"No sprite at address \"" + address + "\""};
      Result<PixelImage> image = ReadPngFile(path);
      if (!image) return Error{image.error()};
      Result<std::unique_ptr<Sprite>> sprite = Sprite::FromImage(*image, address);
      if (!sprite) return Error{sprite.error()};
      return std::unique_ptr<Asset>(std::move(sprite).value());
    });

}  // namespace
}  // namespace engine
