#pragma once
// The OpenGL 3.3 core back end (kept to what GLES 3.0 also has). Needs a current context (see
// Window). Meshes, textures and render targets are uploaded on first use and again after each
// change; their GPU copies go with them, or with this back end, whichever goes first.
#include <array>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/GlResources.h"
#include "engine/render/GlShaders.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Texture2D;
class BonePalette;

class GlRenderBackend : public IRenderBackend {
 public:
  // Compiles the shaders in the current context; an error says why it cannot draw.
  static Result<std::unique_ptr<GlRenderBackend>> Create();
  ~GlRenderBackend() override;

  const char* name() const override { return "opengl"; }
  void BeginFrame() override {}
  void DrawCamera(const CameraPass& pass, const LightingState& lighting, const FrameLists& lists) override;
  void BeginOverlay() override;
  void EndFrame() override;
  Result<PixelImage> ReadPixels(const RenderTexture* target, int channels) override;
  uint64_t TextureHandle(const Texture2D& texture) override;
  // Shader variants compiled so far (the keyword-free ones included).
  int compiledShaderVariants() const { return _shaders.compiledCount(); }

  using Vertex = GlVertex;

 private:
  GlRenderBackend() = default;

  void BindTarget(RenderTexture* target);
  void RenderShadowMap(const CameraPass& pass, const LightingState& lighting, const FrameLists& lists);
  void DrawMeshItem(const DrawItem& item, const CameraPass& pass, const LightingState& lighting, bool transparent);
  // The uniforms that are the same for every item of a camera pass: its view-projection and the
  // lights. Set once per program and pass rather than per item (a ragdoll is dozens of items).
  void SetPassUniforms(const GlProgram& program, const CameraPass& pass, const LightingState& lighting, bool lit);
  void SetMaterialExtras(const GlProgram& program, const Material* material);
  void BindPalette(const GlProgram& program, const BonePalette* palette);
  void BindTexture(const Texture2D* texture);
  void DrawDynamic(const glm::mat4& viewProj, const Material* material, bool decal);
  void BuildLines(const CameraPass& pass, const LineItem& line);
  void BuildParticles(const CameraPass& pass, const ParticleItem& item);

  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  GlShaderCache _shaders;
  int _maxSamples = 1;
  uint32_t _passKeywords = 0;  // the global keywords of the camera being drawn
  GLuint _white = 0;
  GLuint _dynamicVao = 0, _dynamicVbo = 0;
  std::vector<Vertex> _scratch;        // lines, particles and decals being built
  GlUploadScratch _uploadScratch;     // a mesh being interleaved for upload
  GLuint _shadowFbo = 0, _shadowTexture = 0;
  int _shadowSize = 0;
  int _shadowCascades = 0;  // bit c set: cascade c was drawn this pass
  std::array<glm::mat4, kShadowCascades> _lightViewProj{};
  std::array<float, kShadowCascades> _shadowNormalOffset{};  // metres
  std::array<float, kShadowCascades> _shadowDepthBias{};     // in the map's 0..1 depth
  bool _shadowsReady = false;
  std::vector<GLuint> _programsInPass;  // programs whose pass uniforms are set for this camera
};

}  // namespace engine
