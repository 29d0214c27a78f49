#pragma once
// What one paint stamps: a shape (a stamp image, or a round stamp drawn on the fly), its size on
// the surface in metres, a colour, how it blends into the texture and which of the paintable's
// textures it goes to. A shared data asset; the stamp image is set from code (textures are not
// file assets yet), a decal without one stamps the round shape.
#include <algorithm>
#include <memory>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

class Texture2D;

enum class PaintBlendMode { Alpha, Multiply, Additive };

class PaintDecal : public Asset {
 public:
  // Width along the decal's right axis and height along its up axis; each at least 1 mm.
  Vector2 size() const { return _size; }
  void SetSize(const Vector2& size);
  // How far in front of and behind the hit point the projection reaches; 0 means the larger of
  // the two sizes.
  float depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth < 0 ? 0 : depth; }
  const Color& color() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  PaintBlendMode blendMode() const { return _blendMode; }
  void SetBlendMode(PaintBlendMode mode) { _blendMode = mode; }
  // Index into the paintable's texture list (0 is the first one, the body).
  int targetIndex() const { return _targetIndex; }
  void SetTargetIndex(int index) { _targetIndex = index; }
  // The round stamp is opaque out to this fraction of its radius and fades to the rim.
  float hardness() const { return _hardness; }
  void SetHardness(float hardness);
  // Each paint turns the stamp about the look axis by up to this many degrees, either way,
  // chosen by the paint's seed (the same seed always gives the same turn).
  float rotationJitter() const { return _rotationJitter; }
  void SetRotationJitter(float degrees) { _rotationJitter = degrees < 0 ? 0 : degrees; }

  const std::shared_ptr<const Texture2D>& stamp() const { return _stamp; }
  void SetStamp(std::shared_ptr<const Texture2D> stamp) { _stamp = std::move(stamp); }

  // The stamp's colour at decal coordinates (0..1 across, 0..1 up), the decal colour included;
  // alpha 0 outside.
  Color Sample(float u, float v) const;
  // Half the diagonal of the decal's box: every point it can stamp lies within this of the hit.
  float Reach() const;
  float EffectiveDepth() const { return _depth > 0 ? _depth : std::max(_size.x, _size.y); }

  void OnLoaded() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Property("size", &PaintDecal::size, &PaintDecal::SetSize);
    f.Property("depth", &PaintDecal::depth, &PaintDecal::SetDepth);
    f.Property("color", &PaintDecal::color, &PaintDecal::SetColor);
    f.Property("blendMode", &PaintDecal::blendMode, &PaintDecal::SetBlendMode);
    f.Property("targetIndex", &PaintDecal::targetIndex, &PaintDecal::SetTargetIndex);
    f.Property("hardness", &PaintDecal::hardness, &PaintDecal::SetHardness);
    f.Property("rotationJitter", &PaintDecal::rotationJitter, &PaintDecal::SetRotationJitter);
  }

 private:
  Vector2 _size{0.1f, 0.1f};
  float _depth = 0;
  Color _color = Color::white;
  PaintBlendMode _blendMode = PaintBlendMode::Alpha;
  int _targetIndex = 0;
  float _hardness = 0.8f;
  float _rotationJitter = 0;
  std::shared_ptr<const Texture2D> _stamp;
};

}  // namespace engine
