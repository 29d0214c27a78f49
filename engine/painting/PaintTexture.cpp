/*
 * Gives a material its own paintable texture copy and blends colours into it texel by texel. A
 * paint runs in a fixed order: EnsureCopy, BeginPaint, any number of Blend calls, then EndPaint to
 * request the upload. A mark per texel holds the number of the paint that last took it, which is
 * how Blend turns down a second visit.
 */
#include "engine/painting/PaintTexture.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {

void PaintTexture::EnsureCopy(Material* material) {
  if (_copy) return;
  Texture2D* source = material ? material->GetTexture(property) : nullptr;
  if (source) {
    _copy = std::make_shared<Texture2D>(source->width(), source->height(), source->name() + " (painted)");
    for (int y = 0; y < source->height(); ++y)
      for (int x = 0; x < source->width(); ++x) _copy->SetPixel(x, y, source->GetPixel(x, y));
    _copy->filterMode = source->filterMode;
    _copy->wrapMode = source->wrapMode;
  } else {
    _copy = std::make_shared<Texture2D>(std::clamp(width, 1, kMaxSize), std::clamp(height, 1, kMaxSize), "Paint");
    _copy->Fill(Color32::FromColor(fillColor));
  }
  // 0 means no paint has taken the texel. The counter restarts at 0 too, so Blend refuses every
  // texel until BeginPaint moves it to 1.
  _writtenBy.assign(static_cast<size_t>(_copy->width()) * static_cast<size_t>(_copy->height()), 0);
  _paint = 0;
  // A plain pointer that keeps nothing alive; it is null when the material had no texture, and
  // Detach then puts null back.
  _original = source;
  if (material) material->SetTexture(property, _copy.get());
}

void PaintTexture::Detach(Material* material) {
  // Restores only while the material still shows the copy, so a texture set by someone else in the
  // meantime stays. This must come before the copy is released.
  if (material && _copy && material->GetTexture(property) == _copy.get()) material->SetTexture(property, _original);
  _original = nullptr;
  _copy.reset();
  _writtenBy.clear();
  _writtenBy.shrink_to_fit();
}

void PaintTexture::BeginPaint() {
  // After 255 the 8-bit counter wraps to 0, the mark for untouched texels. Old marks would also
  // match reused numbers, so all are cleared and counting restarts at 1.
  if (++_paint == 0) {
    std::fill(_writtenBy.begin(), _writtenBy.end(), 0);
    _paint = 1;
  }
}

bool PaintTexture::Blend(int x, int y, const Color& color, PaintBlendMode mode, bool write) {
  if (!_copy || x < 0 || y < 0 || x >= _copy->width() || y >= _copy->height()) return false;
  uint8_t& mark = _writtenBy[static_cast<size_t>(y) * static_cast<size_t>(_copy->width()) + static_cast<size_t>(x)];
  if (mark == _paint) return false;
  const float a = std::clamp(color.a, 0.0f, 1.0f);
  // Returns before marking, so a fully transparent visit leaves the texel free for another
  // triangle of the same paint.
  if (a <= 0) return false;
  // Marked even when not writing: painting for real after a measuring pass needs another
  // BeginPaint, or each counted texel is refused.
  mark = _paint;
  if (!write) return true;
  Color dst = _copy->GetPixel(x, y).ToColor();
  switch (mode) {
    case PaintBlendMode::Alpha:
      dst = Color(dst.r + (color.r - dst.r) * a, dst.g + (color.g - dst.g) * a, dst.b + (color.b - dst.b) * a,
                  a + dst.a * (1 - a));
      break;
    case PaintBlendMode::Multiply:
      // Alpha fades the factor towards 1: a channel of 0.5 at alpha 0.5 multiplies by 0.75. The
      // texel's own alpha is kept.
      dst = Color(dst.r * (1 - a + color.r * a), dst.g * (1 - a + color.g * a), dst.b * (1 - a + color.b * a), dst.a);
      break;
    case PaintBlendMode::Additive:
      dst = Color(dst.r + color.r * a, dst.g + color.g * a, dst.b + color.b * a, dst.a);
      break;
  }
  _copy->SetPixel(x, y, Color32::FromColor(dst));  // clamps to [0, 1]
  return true;
}

void PaintTexture::EndPaint(bool changed) {
  if (changed && _copy) _copy->Apply();
}

}  // namespace engine
