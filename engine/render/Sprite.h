#pragma once
// A picture for the UI and 2D drawing: a rectangle of a Texture2D (in texels, from the bottom
// left), a pivot in 0..1 of that rectangle (the centre by default) and a scale of 100 texels per
// world unit. Made from a texture, a PNG, a read-back image or a render texture's pixels; the
// sprite shares its texture with whoever else holds it.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Result.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/platform/Png.h"

namespace engine {

class Texture2D;
class RenderTexture;
class IRenderBackend;

struct SpriteRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const SpriteRect&) const = default;
};

class Sprite : public Asset {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;

  // Refused when the rectangle is empty or leaves the texture, or the scale is not positive.
  static Result<std::unique_ptr<Sprite>> Create(std::shared_ptr<Texture2D> texture, const SpriteRect& rect,
                                                const Vector2& pivot = Vector2(0.5f),
                                                float pixelsPerUnit = kDefaultPixelsPerUnit);
  // The whole picture, with the default pivot and scale.
  static Result<std::unique_ptr<Sprite>> FromTexture(std::shared_ptr<Texture2D> texture);
  static Result<std::unique_ptr<Sprite>> FromImage(const PixelImage& image, std::string_view name = "Sprite");
  static Result<std::unique_ptr<Sprite>> FromPng(std::span<const std::uint8_t> png, std::string_view name = "Sprite");
  // The target's current pixels, read back through the back end.
  static Result<std::unique_ptr<Sprite>> FromRenderTexture(IRenderBackend& backend, const RenderTexture& target,
                                                           std::string_view name = "Sprite");

  Texture2D* texture() const { return _texture.get(); }
  const std::shared_ptr<Texture2D>& sharedTexture() const { return _texture; }
  const SpriteRect& rect() const { return _rect; }
  // 0..1 of the rectangle.
  const Vector2& pivot() const { return _pivot; }
  // The pivot in texels from the rectangle's bottom left.
  Vector2 pivotPixels() const { return _pivot * Vector2(_rect.width, _rect.height); }
  float pixelsPerUnit() const { return _pixelsPerUnit; }
  // Size in world units, and the box around the pivot (z flat).
  Vector2 size() const { return Vector2(_rect.width, _rect.height) / _pixelsPerUnit; }
  Bounds bounds() const;
  // The rectangle in texture coordinates: (u, v) of its bottom left and its top right.
  Vector2 uvMin() const;
  Vector2 uvMax() const;

 private:
  Sprite() = default;

  std::shared_ptr<Texture2D> _texture;
  SpriteRect _rect;
  Vector2 _pivot{0.5f};
  float _pixelsPerUnit = kDefaultPixelsPerUnit;
};

}  // namespace engine
