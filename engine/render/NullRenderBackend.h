#pragma once
// A back end that draws nothing and records what it was asked to draw, for headless runs and
// tests. Read-back gives the target's size filled with the colour it was last cleared to.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/RenderBackend.h"

namespace engine {

struct RecordedDraw {
  const Camera* camera = nullptr;
  const Mesh* mesh = nullptr;
  int submesh = 0;
  const Material* material = nullptr;
  std::string shader;  // the material's, or "lit" for the default look
  bool overlay = false;
  bool transparent = false;
  ShaderVariant variant;
  glm::mat4 model{1};
  std::vector<glm::mat4> bonePalette;  // a copy of the palette for skinned draws, empty otherwise
};

struct RecordedPass {
  const Camera* camera = nullptr;
  RenderTexture* target = nullptr;
  PixelRect viewport;
  Color clearColor;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  LightingState lighting;
  uint32_t globalKeywords = 0;
  int antiAliasing = 1;  // samples of the target drawn into (the screen counts as 1)
  int lineCount = 0;
  int particleCount = 0;
  int decalCount = 0;
};

class NullRenderBackend : public IRenderBackend {
 public:
  const char* name() const override { return "null"; }
  void BeginFrame() override;
  void DrawCamera(const CameraPass& pass, const LightingState& lighting, const FrameLists& lists) override;
  void BeginOverlay() override { ++overlayCount; }
  void EndFrame() override { ++frameCount; }
  Result<PixelImage> ReadPixels(const RenderTexture* target, int channels) override;
  uint64_t TextureHandle(const Texture2D& texture) override;

  // This frame's record; cleared by BeginFrame.
  std::vector<RecordedPass> passes;
  std::vector<RecordedDraw> draws;
  int frameCount = 0;
  int overlayCount = 0;

 private:
  struct Cleared {
    const RenderTexture* target;
    Color color;
  };
  std::vector<Cleared> _lastClear;
};

}  // namespace engine
