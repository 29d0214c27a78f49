#pragma once
// The seam between the renderer (which decides what is drawn, per camera, in what order) and a
// back end (which draws it, or records it). Items point into data that lives until the call
// returns; back ends keep nothing from them but their GPU copies.
#include <array>
#include <span>

#include <glm/mat4x4.hpp>

#include "engine/core/Result.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderVariant.h"

namespace engine {

class Mesh;
class Material;
class RenderTexture;
class LineRenderer;
class BonePalette;
class Texture2D;
struct Particle;
struct Decal;

struct PointLightState {
  Vector3 position{0};
  Color color;  // colour times intensity
  float range = 10;
};

struct LightingState {
  static constexpr int kMaxPointLights = 4;
  Color ambient;
  bool hasSun = false;
  Vector3 sunDirection{0, -1, 0};  // the way the light travels
  Color sunColor;                  // colour times intensity
  bool sunShadows = false;
  bool softShadows = false;  // filtered over several texels (a soft light at a quality that allows it)
  float shadowStrength = 1;
  int shadowResolution = 0;
  int pointCount = 0;
  std::array<PointLightState, kMaxPointLights> points{};
};

struct DrawItem {
  const Mesh* mesh = nullptr;
  int submesh = 0;
  const Material* material = nullptr;  // null: the back end's default look
  glm::mat4 model{1};
  Bounds bounds;                       // the renderer's, in world space (fits the shadow map)
  const BonePalette* bones = nullptr;  // set: the mesh is in bind pose, skinned to world by these
  ShaderVariant variant;               // the program and keywords to draw with
  bool castShadows = true;
  bool receiveShadows = true;
  bool overlay = false;  // a material past the submesh count, redrawing the last submesh
  int queue = 0;
  float distance = 0;    // from the camera, for sorting transparent items
  int sequence = 0;      // emission order, which breaks ties
};

struct LineItem {
  std::span<const Vector3> positions;
  glm::mat4 toWorld{1};
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;
  const Material* material = nullptr;
};

struct ParticleItem {
  std::span<const Particle> particles;
  glm::mat4 toWorld{1};
  const Material* material = nullptr;
};

struct CameraPass {
  const Camera* camera = nullptr;
  glm::mat4 view{1};
  glm::mat4 projection{1};
  Vector3 position{0};
  PixelRect viewport;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color clearColor;
  RenderTexture* target = nullptr;  // null: the screen
  int targetWidth = 1;
  int targetHeight = 1;
  uint32_t globalKeywords = 0;  // bits of the enabled global keywords (see ShaderVariant.h)
};

struct FrameLists {
  std::span<const DrawItem> opaque;       // sorted: queue, then emission order
  std::span<const DrawItem> transparent;  // sorted: queue, then far to near
  std::span<const LineItem> lines;
  std::span<const ParticleItem> particles;
  std::span<const Decal> decals;          // inactive entries are skipped
};

class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;
  virtual const char* name() const = 0;
  virtual void BeginFrame() = 0;
  virtual void DrawCamera(const CameraPass& pass, const LightingState& lighting, const FrameLists& lists) = 0;
  // Binds the whole screen for overlay drawing (the UI), after every camera.
  virtual void BeginOverlay() = 0;
  virtual void EndFrame() = 0;
  // The target's pixels (the screen's when null) as `channels` (3 or 4) per pixel, rows from top
  // to bottom, exactly the target's size.
  virtual Result<PixelImage> ReadPixels(const RenderTexture* target, int channels) = 0;
  // A name for the texture that overlay drawing (the UI) can hand to the GPU: uploaded first
  // when it changed. The null back end gives the texture's instance id.
  virtual uint64_t TextureHandle(const Texture2D& texture) = 0;
};

}  // namespace engine
