#pragma once
// The rendering system of one engine. Created by the app (or a test) with a back end, it hooks
// the engine's Render phase; each frame it fills bone palettes, culls by bounds, picks each
// draw's shader variant, sorts and hands every enabled camera (in increasing depth) to the back
// end, then runs the overlay passes (the UI) on the screen. Cameras can also be drawn on demand
// (`RenderCamera`), e.g. for screenshots.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/DecalPool.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Engine;
class Camera;
class RendererComponent;
class RendererComponent;

struct RenderStats {
  int cameras = 0;
  int drawn = 0;   // draw items handed to the back end, summed over cameras
  int culled = 0;  // renderers outside a camera's frustum, summed over cameras
};

class Renderer {
 public:
  Renderer(Engine& engine, std::unique_ptr<IRenderBackend> backend);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer of the running engine, if one was made.
  static Renderer* Current();

  IRenderBackend& backend() { return *_backend; }
  DecalPool& decals() { return _decals; }
  const RenderStats& lastFrameStats() const { return _stats; }

  // What the Render phase runs.
  void RenderFrame();
  // Draws one camera into its target now, outside the frame.
  void RenderCamera(Camera& camera);

  // A line drawn by every camera this frame only (debug views); thin and unlit.
  void DrawDebugLine(const Vector3& from, const Vector3& to, const Color& color);

  // Drawn on the screen after every camera, in the order added.
  uint64_t AddOverlayPass(std::function<void()> pass);
  void RemoveOverlayPass(uint64_t id);

 private:
  void PrepareRenderers();
  void CollectLighting(const Camera& camera);
  void DrawOne(Camera& camera);

  Engine& _engine;
  std::unique_ptr<IRenderBackend> _backend;
  uint64_t _phaseId = 0;
  DecalPool _decals;
  RenderStats _stats;

  struct Overlay {
    uint64_t id;
    std::function<void()> pass;
    bool removed;
  };
  std::vector<Overlay> _overlays;
  std::vector<Overlay> _pendingOverlays;
  uint64_t _nextOverlayId = 1;
  bool _runningOverlays = false;

  // Reused every frame, so drawing does not allocate once warmed up.
  std::vector<Camera*> _cameras;
  // The renderers found active by PrepareRenderers, which every camera of the frame then culls:
  // an object's activity walks its parents, too slow to ask again per camera for a crowd.
  std::vector<RendererComponent*> _drawable;
  std::vector<DrawItem> _opaque;
  std::vector<DrawItem> _transparent;
  std::vector<LineItem> _lines;
  std::vector<Vector3> _debugPoints;  // two per debug line
  std::vector<Color> _debugColors;
  std::vector<ParticleItem> _particles;
  LightingState _lighting;
};

}  // namespace engine
