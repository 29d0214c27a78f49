#pragma once
// Dear ImGui in the window: the context and its SDL2 and OpenGL 3 back ends, an overlay pass that
// draws the game's widget trees after the scene, and the routing of window events to ImGui, the
// input actions and the UI event system.
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace bonebox::app {

class ImGuiLayer {
 public:
  ImGuiLayer(engine::Engine& engine, engine::Window& window, engine::Renderer& renderer);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

 private:
  void DrawOverlay();

  engine::Engine& _engine;
  engine::Window& _window;
  engine::Renderer& _renderer;
  uint64_t _overlay = 0;
  uint64_t _listener = 0;
};

}  // namespace bonebox::app
