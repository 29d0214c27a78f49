/*
 * Builds sprites from several kinds of source, all of which end in Create, the one place that
 * checks the rectangle, pivot and scale. Images and PNGs first become a texture, and a render
 * texture first becomes an image; an error at any step is passed back. The finished sprite shares
 * ownership of its texture and computes its bounds and texture coordinates on request.
 */
#include "engine/render/Sprite.h"

#include <cmath>
#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

Result<std::unique_ptr<Sprite>> Sprite::Create(std::shared_ptr<Texture2D> texture, const SpriteRect& rect,
                                               const Vector2& pivot, float pixelsPerUnit) {
  if (!texture) return Error{"a sprite needs a texture"};
  const std::string name = texture->name();
  // NaN fails every comparison, so the range tests below would let it through without this check.
  const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                      std::isfinite(rect.height) && std::isfinite(pivot.x) && std::isfinite(pivot.y);
  if (!finite || rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
      rect.x + rect.width > static_cast<float>(texture->width()) ||
      rect.y + rect.height > static_cast<float>(texture->height())) {
    return Error{"sprite of '" + name + "': the rectangle (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) +
                 ", " + std::to_string(rect.width) + ", " + std::to_string(rect.height) + ") is not inside the " +
                 std::to_string(texture->width()) + "x" + std::to_string(texture->height()) + " texture"};
  }
  // Written as !(x > 0) so that NaN is refused as well; an infinite scale would give a sprite of
  // size zero.
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
    return Error{"sprite of '" + name + "': pixels per unit must be positive"};
  }
  std::unique_ptr<Sprite> sprite(new Sprite());
  sprite->SetName(name);
  sprite->_texture = std::move(texture);
  sprite->_rect = rect;
  sprite->_pivot = pivot;
  sprite->_pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

Result<std::unique_ptr<Sprite>> Sprite::FromTexture(std::shared_ptr<Texture2D> texture) {
  if (!texture) return Error{"a sprite needs a texture"};
  // The size is read before the pointer is moved into Create.
  const SpriteRect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), whole);
}

Result<std::unique_ptr<Sprite>> Sprite::FromImage(const PixelImage& image, std::string_view name) {
  Result<std::shared_ptr<Texture2D>> texture = Texture2D::FromImage(image, name);
  if (!texture) return Error{texture.error()};
  return FromTexture(std::move(texture).value());
}

Result<std::unique_ptr<Sprite>> Sprite::FromPng(std::span<const std::uint8_t> png, std::string_view name) {
  Result<std::shared_ptr<Texture2D>> texture = Texture2D::FromPng(png, name);
  if (!texture) return Error{texture.error()};
  return FromTexture(std::move(texture).value());
}

// The sprite gets a new texture made from the pixels read now, so later draws into the target do
// not change it.
Result<std::unique_ptr<Sprite>> Sprite::FromRenderTexture(IRenderBackend& backend, const RenderTexture& target,
                                                          std::string_view name) {
  Result<PixelImage> pixels = backend.ReadPixels(&target, 4);
  if (!pixels) return Error{"sprite '" + std::string(name) + "': " + pixels.error()};
  return FromImage(*pixels, name);
}

Bounds Sprite::bounds() const {
  const Vector2 s = size();
  // The pivot sits at the origin, so the centre is offset from it by half the size the other way.
  const Vector2 center = (Vector2(0.5f) - _pivot) * s;
  // Bounds takes half sizes: a 200 x 100 rectangle at 100 per unit with pivot (0, 0) has size (2,
  // 1), so centre and extents are both (1, 0.5).
  return Bounds{Vector3(center, 0), Vector3(s * 0.5f, 0)};
}

Vector2 Sprite::uvMin() const {
  return {_rect.x / static_cast<float>(_texture->width()), _rect.y / static_cast<float>(_texture->height())};
}

Vector2 Sprite::uvMax() const {
  return {(_rect.x + _rect.width) / static_cast<float>(_texture->width()),
          (_rect.y + _rect.height) / static_cast<float>(_texture->height())};
}

}  // namespace engine
