/*
 * Toggles an overlay of physics lines with F3 and, while it is on, passes the current physics
 * world's lines to the renderer. The key event only flips a flag; the drawing happens in a frame
 * phase callback.
 */
#include "app/runtime/PhysicsDebugView.h"

#include <SDL.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace bonebox::app {

PhysicsDebugView::PhysicsDebugView(engine::Engine& engine, engine::Window& window, engine::Renderer& renderer)
    : _engine(engine), _window(window), _renderer(renderer) {
  _listener = window.AddEventListener([this](const SDL_Event& event) {
    // Repeats are ignored, so holding F3 down toggles the view once.
    if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F3) {
      _visible = !_visible;
      engine::log::Info(_visible ? "Physics debug view on" : "Physics debug view off");
    }
  });
  // After the frame's last transform changes, before the renderer draws.
  _phase = engine.AddPhaseCallback(engine::FramePhase::PostAnimation, [this] { Collect(); }, 1000);
}

PhysicsDebugView::~PhysicsDebugView() {
  // Both callbacks capture this object, so they must be gone before it is.
  _window.RemoveEventListener(_listener);
  if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->RemovePhaseCallback(_phase);
}

void PhysicsDebugView::Collect() {
  if (!_visible) return;
  engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
  if (!world) return;
  _lines.clear();
  world->DebugLines(_lines);
  for (const auto& line : _lines) _renderer.DrawDebugLine(line.from, line.to, line.color);
}

}  // namespace bonebox::app
