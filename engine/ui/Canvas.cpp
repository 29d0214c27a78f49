/*
 * Turns the event system's screen size into canvas units and into the rectangle a UI tree is laid
 * out in. scaleFactor underlies the rest: canvasSize and rootRect divide pixels by it. A
 * world-space canvas takes its place from the point UpdateProjection last stored, so that has to
 * run before rootRect is read. Enabling registers the canvas with the current event system, and
 * disabling takes it out again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Windows stay above every scene canvas.
constexpr int kWindowsSortingOrder = 1000;
// The size the application's windows are laid out for.
constexpr Vector2 kWindowsReferenceResolution{1280, 720};

}  // namespace

Canvas& Canvas::WindowsRoot(Engine& engine) {
  static Engine* s_engine = nullptr;
  static Handle<Canvas> s_root;
  // The handle is empty once the canvas is destroyed, so the next call builds a new one, as does a
  // call for another engine.
  if (s_engine == &engine && s_root) return *s_root;
  GameObject* host = engine.CreateGameObject("[Windows]");
  engine.DontDestroyOnLoad(host);
  s_engine = &engine;
  s_root = host->AddComponent<Canvas>();
  s_root->SetSortingOrder(kWindowsSortingOrder);
  s_root->SetReferenceResolution(kWindowsReferenceResolution);
  return *s_root;
}

void Canvas::Awake() { gameObject().GetOrAddComponent<RectTransform>(); }

void Canvas::OnEnable() {
  EventSystem& system = EventSystem::Current();
  _system = &system;
  system.RegisterCanvas(*this);
}

void Canvas::OnDisable() {
  if (EventSystem* system = _system.Get()) system->UnregisterCanvas(*this);
}

EventSystem* Canvas::system() const {
  if (EventSystem* s = _system.Get()) return s;
  Engine* engine = Engine::TryCurrent();
  // Current may create a system, which a mere size query must not do for a template or during
  // shutdown; callers then fall back to the reference resolution.
  return engine && !engine->isQuitting() && !gameObject().isPrototype() ? &EventSystem::Current() : nullptr;
}

float Canvas::scaleFactor() const {
  if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1;
  const EventSystem* events = system();
  const Vector2 screen = events ? events->screenSize() : _referenceResolution;
  if (screen.x <= 0 || screen.y <= 0) return 1;
  // Blended in log space, so 2x wider and 2x shorter cancel out at 0.5.
  const float logWidth = std::log2(screen.x / _referenceResolution.x);
  const float logHeight = std::log2(screen.y / _referenceResolution.y);
  // For a 1280x720 reference on a 2560x720 screen the logs are 1 and 0: match 0 gives 2, match 1
  // gives 1, and 0.5 gives about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * _match);
}

Vector2 Canvas::canvasSize() const {
  const EventSystem* events = system();
  const Vector2 screen = events ? events->screenSize() : _referenceResolution;
  return screen / scaleFactor();
}

void Canvas::UpdateProjection() {
  if (_renderMode != RenderMode::WorldSpace) return;
  const Camera* camera = Camera::main();
  if (!camera) {
    _inFront = false;
    return;
  }
  _projected = camera->WorldToScreenPoint(transform().position());
  _inFront = _projected.z > 0;
}

Rect Canvas::rootRect() const {
  if (_renderMode != RenderMode::WorldSpace) {
    const Vector2 screen = canvasSize();
    const EventSystem* events = system();
    if (!events || events->reservingCanvas() == this) return {0, 0, screen.x, screen.y};
    const float scale = scaleFactor();
    // Strips taller than the screen leave an empty rectangle, not a negative one.
    const float bottom = std::min(events->reservedBottomPixels() / scale, screen.y);
    const float top = std::min(events->reservedTopPixels() / scale, screen.y - bottom);
    return {0, bottom, screen.x, screen.y - bottom - top};
  }
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  const Vector2 size = rt ? rt->sizeDelta() : Vector2(0);
  const Vector2 pivot = rt ? rt->pivot() : Vector2(0.5f);
  // At scale 2, a point at pixel (800, 600) with size 200x50 and a centred pivot puts the corner
  // at (400 - 100, 300 - 25) = (300, 275).
  const Vector2 at = Vector2(_projected) / scaleFactor() - size * pivot;
  return {at.x, at.y, size.x, size.y};
}

}  // namespace engine
