#pragma once
// Our GLSL programs (version 330 core, using only what GLES 3.0 also has), compiled per shader
// variant on first use and kept: one `#define` per keyword of the variant (see ShaderVariant.h)
// goes in front of the shared sources. The keyword-free variant of every program is compiled up
// front, so a broken build of the sources shows at start, and a variant that fails later is
// reported once and drawn with its program's keyword-free form.
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/core/Result.h"
#include "engine/render/ShaderVariant.h"

namespace engine {

struct GlProgram {
  GLuint id = 0;
  GLint model = -1, viewProj = -1, normalMatrix = -1, lightViewProj = -1 /* an array */, extrude = -1;
  GLint color = -1, mainTex = -1, goreColor = -1, dentDarkness = -1;
  GLint ambient = -1, hasSun = -1, sunDir = -1, sunColor = -1;
  GLint shadowMap = -1, shadows = -1, shadowStrength = -1, shadowTexel = -1;
  GLint shadowCascades = -1, shadowNormalOffset = -1, shadowDepthBias = -1;  // the last two: arrays
  GLint pointCount = -1, pointPos = -1, pointColor = -1, pointRange = -1;
  GLint boneCount = -1;  // skinned variants: the palette's fallback slot
};

// The uniform-block binding point of the bone palette, and its size in matrices.
inline constexpr GLuint kBonePaletteBinding = 0;
inline constexpr int kBonePaletteSlots = 128;
// The sun's shadow maps: a near one and a far one, for sharp shadows close by.
inline constexpr int kShadowCascades = 2;

class GlShaderCache {
 public:
  // Compiles the keyword-free variant of every program in the current context.
  static Result<GlShaderCache> Create();
  GlShaderCache() = default;
  GlShaderCache(GlShaderCache&& other) noexcept { *this = std::move(other); }
  GlShaderCache& operator=(GlShaderCache&& other) noexcept;
  ~GlShaderCache();

  const GlProgram& Get(const ShaderVariant& variant);
  int compiledCount() const { return static_cast<int>(_programs.size()); }

 private:
  void DeleteAll();
  std::unordered_map<uint32_t, GlProgram> _programs;  // by ShaderVariant::key()
};

}  // namespace engine
