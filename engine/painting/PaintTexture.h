#pragma once
// One texture a paintable paints into: which material slot and property it replaces, and, from
// the first paint of an active paintable, the CPU RGBA copy that decals are blended into. Until
// then the material keeps drawing the texture it shares with every other object of its skin, so
// a crowd that is never hit carries no copies. The copy starts as the material's texture (or a
// plain fill when the material has none) and is uploaded on the next draw after a paint changed
// it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/painting/PaintDecal.h"

namespace engine {

class Material;
class Texture2D;

class PaintTexture {
 public:
  static constexpr int kMaxSize = 4096;

  // The material of the renderer (by index) and the texture property the copy replaces.
  int materialIndex = 0;
  std::string property = "_MainTex";
  // Size and colour of the copy when the material has no texture to start from.
  int width = 256;
  int height = 256;
  Color fillColor = Color::white;

  // The copy being painted; null until the first paint of an active paintable.
  Texture2D* texture() const { return _copy.get(); }

  // Unless it has one already, makes the copy from `material`'s texture and puts it in the
  // material's place; `material` may be null (the copy is then painted but not drawn).
  void EnsureCopy(Material* material);
  // Gives `material` (the one attached to, if it still exists) its own texture back and drops
  // the copy.
  void Detach(Material* material);

  // Starts a paint: texels written from now on are written once until the next Begin.
  void BeginPaint();
  // Blends `color` (alpha already including pressure) into texel (x, y) unless this paint already
  // reached it; true when it is reached now. With `write` false the texel is only counted.
  bool Blend(int x, int y, const Color& color, PaintBlendMode mode, bool write = true);
  // Marks the copy for upload when the paint changed anything.
  void EndPaint(bool changed);

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("materialIndex", &PaintTexture::materialIndex);
    f.Field("property", &PaintTexture::property);
    f.Field("width", &PaintTexture::width);
    f.Field("height", &PaintTexture::height);
    f.Field("fillColor", &PaintTexture::fillColor);
  }

 private:
  std::shared_ptr<Texture2D> _copy;
  Texture2D* _original = nullptr;  // what the material showed before
  // Per texel, the paint that last wrote it, so triangles sharing a texel at their edges do
  // not blend it twice. Wraps every 255 paints (and is cleared then).
  std::vector<uint8_t> _writtenBy;
  uint8_t _paint = 0;
};

}  // namespace engine
