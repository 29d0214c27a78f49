/*
 * Turns the components registered for an engine into draw lists and hands them to the back end,
 * one camera at a time. RenderFrame prepares the active renderers once, sorts the cameras by
 * depth, calls DrawOne for each and then runs the overlay passes. DrawOne collects lights, culls
 * and builds items in member vectors that the next camera refills, so the lists are good for that
 * one back-end call. PrepareRenderers has to run before DrawOne, which reads _drawable;
 * RenderCamera does the same pair for a single camera.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <typeinfo>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CoarsePrimitives.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderVariant.h"

namespace engine {
namespace {

Renderer* g_current = nullptr;

// The six planes of a view-projection's frustum as (normal, distance), normals pointing in.
// Clip space runs -w..w on every axis.
// Round parts whose bounding sphere is at most this many pixels across are drawn coarse, per
// quality level: the lower levels trade roundness for vertices, which a software rasteriser
// shades on the main thread.
constexpr std::array<float, QualitySettings::kLevelCount> kCoarseBelowPixels{48, 32, 24, 16};

// Whether `bounds`, `distance` away from a perspective camera, spans few pixels on its screen.
bool IsSmallOnScreen(const Bounds& bounds, float distance, const CameraPass& pass) {
  // A perspective matrix copies view depth into w through this element; an orthographic one has 0
  // here, and there size does not shrink with distance.
  const bool perspective = pass.projection[2][3] != 0;
  if (!perspective || distance <= 0) return false;
  // projection[1][1] is 1 / tan(half the vertical field of view).
  const float diameter = 2.0f * glm::length(bounds.extents) * pass.projection[1][1] / distance;
  const float limit = kCoarseBelowPixels[static_cast<size_t>(QualitySettings::GetQualityLevel())];
  // Clip space is 2 units high, hence half the viewport height. A sphere of radius 0.5 has a box
  // half-diagonal of 0.866; at distance 100 with a 60 degree field of view and 1080 pixels that
  // gives 0.03 * 540 = 16.2 pixels: coarse at Medium (24), full at High (16).
  return diameter * 0.5f * static_cast<float>(pass.viewport.height) <= limit;
}

// glm indexes [column][row], so r0 to r3 are the matrix rows. A point is inside the left plane
// when x >= -w, which is dot(r3 + r0, point) >= 0; the other five follow the same way. The planes
// are not normalised, so only the sign of a distance means anything.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

// Errs towards drawing: a box is rejected only when it lies wholly behind one plane, so a box
// outside near a frustum corner can still pass.
bool Visible(const std::array<glm::vec4, 6>& planes, const Bounds& b) {
  for (const glm::vec4& p : planes) {
    // The box corner furthest along the plane normal.
    const Vector3 n(p);
    const Vector3 far = b.center + Vector3(n.x >= 0 ? b.extents.x : -b.extents.x, n.y >= 0 ? b.extents.y : -b.extents.y,
                                           n.z >= 0 ? b.extents.z : -b.extents.z);
    if (glm::dot(n, far) + p.w < 0) return false;
  }
  return true;
}

}  // namespace

Renderer::Renderer(Engine& engine, std::unique_ptr<IRenderBackend> backend)
    : _engine(engine), _backend(std::move(backend)) {
  // The callback captures this, so the renderer must stay at one address and the destructor must
  // remove the callback.
  _phaseId = _engine.AddPhaseCallback(FramePhase::Render, [this] { RenderFrame(); });
  if (g_current) log::Warning("A second renderer was made; the newest one is current");
  g_current = this;
}

Renderer::~Renderer() {
  _engine.RemovePhaseCallback(_phaseId);
  // Destroying an older renderer leaves the newer one current.
  if (g_current == this) g_current = nullptr;
}

Renderer* Renderer::Current() { return g_current; }

uint64_t Renderer::AddOverlayPass(std::function<void()> pass) {
  // While passes run, the list must not move under the one running: new passes wait.
  (_runningOverlays ? _pendingOverlays : _overlays).push_back({_nextOverlayId, std::move(pass), false});
  // The same value was stored in the entry above. Ids start at 1 and are not reused.
  return _nextOverlayId++;
}

// Marks the entry first, so a pass may remove itself or another while passes run: erasing then
// would shift the list under the loop and could destroy the function being called. RenderFrame
// erases marked entries afterwards. An unknown id changes nothing.
void Renderer::RemoveOverlayPass(uint64_t id) {
  for (auto* list : {&_overlays, &_pendingOverlays})
    for (Overlay& o : *list)
      if (o.id == id) o.removed = true;
  if (!_runningOverlays) std::erase_if(_overlays, [](const Overlay& o) { return o.removed; });
}

// Walks the live registry list, so PrepareForDraw must not enable or disable renderers. The
// pointers gathered here are used until the next call.
void Renderer::PrepareRenderers() {
  _drawable.clear();
  for (RendererComponent* r : RenderRegistry::For(_engine).renderers)
    if (r->isActiveAndEnabled()) {
      r->PrepareForDraw();
      _drawable.push_back(r);
    }
}

void Renderer::RenderFrame() {
  // Draws made through RenderCamera after this frame add to the same counts until the next reset.
  _stats = RenderStats{};
  _backend->BeginFrame();
  PrepareRenderers();
  _cameras.clear();
  for (Camera* c : RenderRegistry::For(_engine).cameras)
    if (c->isActiveAndEnabled()) _cameras.push_back(c);
  // Insertion sort: stable (enable order breaks depth ties), allocation-free, and cameras are few.
  for (size_t i = 1; i < _cameras.size(); ++i)
    for (size_t j = i; j > 0 && _cameras[j]->depth < _cameras[j - 1]->depth; --j) std::swap(_cameras[j], _cameras[j - 1]);
  for (Camera* c : _cameras) DrawOne(*c);
  // Passes can only be pending if some pass was running, so an empty list here means there is
  // nothing to merge either.
  if (!_overlays.empty()) {
    _backend->BeginOverlay();
    _runningOverlays = true;
    for (const Overlay& o : _overlays)
      if (!o.removed) o.pass();
    _runningOverlays = false;
    std::erase_if(_overlays, [](const Overlay& o) { return o.removed; });
    // Passes added during the loop join now and first run next frame, unless they were removed
    // while still waiting.
    for (Overlay& o : _pendingOverlays)
      if (!o.removed) _overlays.push_back(std::move(o));
    _pendingOverlays.clear();
  }
  _backend->EndFrame();
  // Cleared only after the cameras have drawn, so each of them shows the same debug lines.
  _debugPoints.clear();
  _debugColors.clear();
}

void Renderer::DrawDebugLine(const Vector3& from, const Vector3& to, const Color& color) {
  _debugPoints.push_back(from);
  _debugPoints.push_back(to);
  _debugColors.push_back(color);
}

// Refreshes _drawable first, as renderers may have changed since the last frame. Back-end frame
// calls, overlays and the clearing of debug lines are left to RenderFrame.
void Renderer::RenderCamera(Camera& camera) {
  PrepareRenderers();
  DrawOne(camera);
}

// The first active directional light in enable order becomes the sun and later ones are ignored;
// lights of any other type compete for the point slots.
void Renderer::CollectLighting(const Camera& camera) {
  _lighting = LightingState{};
  _lighting.ambient = RenderSettings::ambientLight();
  const Vector3 eye = camera.transform().position();
  // Point lights nearest the camera win the few slots.
  std::array<std::pair<float, const Light*>, LightingState::kMaxPointLights> nearest{};
  int points = 0;
  for (const Light* light : RenderRegistry::For(_engine).lights) {
    if (!light->isActiveAndEnabled()) continue;
    if (light->type == LightType::Directional) {
      if (_lighting.hasSun) continue;
      _lighting.hasSun = true;
      _lighting.sunDirection = light->transform().forward();
      _lighting.sunColor = light->color * light->intensity;
      _lighting.sunShadows = light->shadows != LightShadows::None && QualitySettings::shadows() != ShadowQuality::Disable;
      // Below the top shadow quality soft lights cast hard shadows.
      _lighting.softShadows = _lighting.sunShadows && light->shadows == LightShadows::Soft &&
                              QualitySettings::shadows() == ShadowQuality::All;
      _lighting.shadowStrength = light->shadowStrength;
      _lighting.shadowResolution = QualitySettings::shadowResolution();
      continue;
    }
    const float d = glm::distance(light->transform().position(), eye);
    if (points < LightingState::kMaxPointLights) {
      nearest[static_cast<size_t>(points++)] = {d, light};
    } else {
      // All slots are filled here, so the search sees real entries only. With distances 3, 8, 5, 6
      // held, a light at 4 replaces the 8 and one at 9 is dropped; on a tie the earlier light
      // stays.
      auto worst = std::max_element(nearest.begin(), nearest.end(), [](auto& a, auto& b) { return a.first < b.first; });
      if (d < worst->first) *worst = {d, light};
    }
  }
  _lighting.pointCount = points;
  for (int i = 0; i < points; ++i) {
    const Light* l = nearest[static_cast<size_t>(i)].second;
    _lighting.points[static_cast<size_t>(i)] = {l->transform().position(), l->color * l->intensity, l->range};
  }
}

// Builds and submits everything for one camera, reading the renderers from _drawable as
// PrepareRenderers left them.
void Renderer::DrawOne(Camera& camera) {
  CameraPass pass;
  pass.camera = &camera;
  pass.view = camera.worldToCameraMatrix();
  pass.projection = camera.projectionMatrix();
  pass.position = camera.transform().position();
  pass.viewport = camera.pixelRect();
  pass.clearFlags = camera.clearFlags;
  pass.clearColor = camera.clearColor;
  pass.target = camera.targetTexture;
  pass.targetWidth = camera.targetWidth();
  pass.targetHeight = camera.targetHeight();
  pass.globalKeywords = KeywordBits(QualitySettings::globalShaderKeywords());
  CollectLighting(camera);
  // Keywords the renderer itself asks for on top of the material's and the global ones.
  const uint32_t passKeywords = pass.globalKeywords | (_lighting.softShadows ? KeywordBit(ShaderKeyword::SoftShadows) : 0);
  const uint32_t skinnedBit = KeywordBit(ShaderKeyword::Skinned);

  // The product takes world space to clip space, so the planes come out in world space and can be
  // tested against world bounds.
  const auto planes = FrustumPlanes(pass.projection * pass.view);
  _opaque.clear();
  _transparent.clear();
  int sequence = 0;
  const RenderRegistry& registry = RenderRegistry::For(_engine);
  for (RendererComponent* r : _drawable) {
    // Bit n of the mask admits layer n: a mask of 5 draws layers 0 and 2.
    if ((camera.cullingMask & (1 << r->gameObject().layer())) == 0) continue;
    const RendererComponent::RenderSource source = r->renderSource();
    const Mesh* mesh = source.mesh;
    if (!mesh || mesh->subMeshCount() == 0) continue;
    // A plain mesh renderer's bounds are its mesh's moved by its matrix, both just read; other
    // kinds (skinned meshes) say their own.
    const Bounds bounds =
        typeid(*r) == typeid(MeshRenderer) ? TransformedBounds(source.model, mesh->bounds()) : r->bounds();
    if (!Visible(planes, bounds)) {
      ++_stats.culled;
      continue;
    }
    const float distance = glm::distance(bounds.center, pass.position);
    // Swapped after culling, so the bounds stay those of the full mesh, while the submesh counts
    // below come from the coarse one.
    if (const Mesh* coarse = CoarseVersionOf(*mesh); coarse && IsSmallOnScreen(bounds, distance, pass)) mesh = coarse;
    const auto& materials = r->sharedMaterials();
    // Items follow the materials, not the submeshes. With no materials there is still one item,
    // for submesh 0 with a null material.
    const size_t count = std::max<size_t>(materials.size(), 1);
    for (size_t i = 0; i < count; ++i) {
      DrawItem item;
      item.mesh = mesh;
      // Materials past the submesh count redraw the last submesh on top.
      item.submesh = std::min(static_cast<int>(i), mesh->subMeshCount() - 1);
      // Two submeshes and three materials give submeshes 0, 1 and 1, the last as overlay.
      item.overlay = static_cast<int>(i) >= mesh->subMeshCount();
      item.material = i < materials.size() ? materials[i] : nullptr;
      item.model = source.model;
      item.bounds = bounds;
      item.bones = source.bones;
      const uint32_t materialKeywords = item.material ? KeywordBits(item.material->keywords()) : 0;
      item.variant = SelectVariant(ProgramFor(item.material),
                                   passKeywords | materialKeywords | (source.bones ? skinnedBit : 0));
      item.castShadows = r->shadowCastingMode != ShadowCastingMode::Off;
      item.receiveShadows = r->receiveShadows;
      item.queue = item.material ? item.material->renderQueue() : RenderQueue::Geometry;
      item.distance = distance;
      // Unique within a camera, which makes the sorted order repeatable although std::sort is not
      // stable.
      item.sequence = sequence++;
      (item.queue >= RenderQueue::Transparent ? _transparent : _opaque).push_back(item);
    }
  }
  std::sort(_opaque.begin(), _opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.queue != b.queue ? a.queue < b.queue : a.sequence < b.sequence;
  });
  std::sort(_transparent.begin(), _transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    // Farther items go first so that nearer ones blend over them.
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.sequence < b.sequence;
  });

  _lines.clear();
  for (const LineRenderer* line : registry.lines) {
    if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
    if ((camera.cullingMask & (1 << line->gameObject().layer())) == 0) continue;
    LineItem item;
    item.positions = line->positions();
    item.toWorld = line->useWorldSpace ? glm::mat4(1) : line->transform().localToWorldMatrix();
    item.startWidth = line->startWidth;
    item.endWidth = line->endWidth;
    item.startColor = line->startColor;
    item.endColor = line->endColor;
    item.material = line->material;
    _lines.push_back(item);
  }

  for (size_t i = 0; i < _debugColors.size(); ++i) {
    LineItem item;
    // Line i owns points 2i and 2i + 1. The span points into _debugPoints, which must not grow
    // until the back end returns.
    item.positions = std::span<const Vector3>(&_debugPoints[2 * i], 2);
    item.startWidth = item.endWidth = 0.02f;
    item.startColor = item.endColor = _debugColors[i];
    _lines.push_back(item);
  }

  _particles.clear();
  for (const ParticleSystem* system : registry.particleSystems) {
    if (!system->isActiveAndEnabled() || system->particleCount() == 0) continue;
    if ((camera.cullingMask & (1 << system->gameObject().layer())) == 0) continue;
    ParticleItem item;
    item.particles = system->particles();
    // Particles simulated locally need the system's transform; the others are passed with the
    // identity.
    item.toWorld = system->simulationSpace == ParticleSimulationSpace::Local ? system->transform().localToWorldMatrix()
                                                                              : glm::mat4(1);
    item.material = system->material;
    _particles.push_back(item);
  }

  // These are views of the member vectors, not copies.
  FrameLists lists{_opaque, _transparent, _lines, _particles, _decals.decals()};
  _backend->DrawCamera(pass, _lighting, lists);
  ++_stats.cameras;
  _stats.drawn += static_cast<int>(_opaque.size() + _transparent.size());
}

}  // namespace engine
