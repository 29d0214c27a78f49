/*
 * Keeps a decal's settings within range and works out its colour at a point of the stamp. A stamp
 * image is tinted by the decal's colour; without one, a round shape is computed from the distance
 * to the centre.
 */
#include "engine/painting/PaintDecal.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"
#include "engine/serialization/Registration.h"

namespace engine {

ENGINE_REGISTER_ASSET(PaintDecal, "engine.PaintDecal")

namespace {
constexpr float kMinSize = 0.001f;
}  // namespace

// The floor keeps both sizes above zero, since the projection divides by them.
void PaintDecal::SetSize(const Vector2& size) { _size = glm::max(size, Vector2(kMinSize)); }

void PaintDecal::SetHardness(float hardness) { _hardness = std::clamp(hardness, 0.0f, 1.0f); }

// Sends the stored values through their setters again, so that loaded data obeys the same ranges
// as values set from code.
void PaintDecal::OnLoaded() {
  SetSize(_size);
  SetHardness(_hardness);
  SetDepth(_depth);
  SetRotationJitter(_rotationJitter);
}

float PaintDecal::Reach() const {
  // A 0.1 by 0.1 decal with depth 0 reaches 0.1 deep, so this gives sqrt(0.005 + 0.0025), about
  // 0.087.
  const float half = 0.5f * glm::length(_size);
  return std::sqrt(half * half + 0.25f * EffectiveDepth() * EffectiveDepth());
}

Color PaintDecal::Sample(float u, float v) const {
  if (u < 0 || u > 1 || v < 0 || v > 1) return Color::clear;
  if (_stamp) {
    // Nearest texel: stamps are small next to the texels they land on.
    const int x = std::min(static_cast<int>(u * _stamp->width()), _stamp->width() - 1);
    // v = 1 would land one row past the end; the minimum puts it in the last row.
    const int y = std::min(static_cast<int>(v * _stamp->height()), _stamp->height() - 1);
    const Color s = _stamp->GetPixel(x, y).ToColor();
    return Color(s.r * _color.r, s.g * _color.g, s.b * _color.b, s.a * _color.a);
  }
  // Moves the centre to 0, so that the rim of the round stamp lies at r = 1.
  const float du = 2 * u - 1, dv = 2 * v - 1;
  const float r = std::sqrt(du * du + dv * dv);
  float alpha = 0;
  if (r <= _hardness) {
    alpha = 1;
  } else if (r < 1) {
    // Hardness is below 1 here, because r lies between the two, so the division is sound. With
    // hardness 0.8, r = 0.9 gives t = 0.5 and alpha 0.5.
    const float t = (r - _hardness) / (1 - _hardness);
    alpha = 1 - t * t * (3 - 2 * t);  // smooth fall-off to the rim
  }
  return Color(_color.r, _color.g, _color.b, _color.a * alpha);
}

}  // namespace engine
