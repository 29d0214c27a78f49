#pragma once
// The physics debug view of the windowed game: F3 shows and hides collider wireframes and
// contact points, drawn over the scene by every camera.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace bonebox::app {

class PhysicsDebugView {
 public:
  PhysicsDebugView(engine::Engine& engine, engine::Window& window, engine::Renderer& renderer);
  ~PhysicsDebugView();
  PhysicsDebugView(const PhysicsDebugView&) = delete;
  PhysicsDebugView& operator=(const PhysicsDebugView&) = delete;

  bool visible() const { return _visible; }

 private:
  void Collect();

  engine::Engine& _engine;
  engine::Window& _window;
  engine::Renderer& _renderer;
  uint64_t _listener = 0;
  uint64_t _phase = 0;
  bool _visible = false;
  std::vector<engine::DebugLine> _lines;
};

}  // namespace bonebox::app
