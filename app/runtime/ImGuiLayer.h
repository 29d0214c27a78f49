#pragma once
// Dear ImGui in the window: the context and its SDL2 and OpenGL 3 back ends, an overlay pass that
// draws the game's widget trees after the scene, and the routing of window events to ImGui, the
// input actions and the UI event system.
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {
class AssetStore;
}

namespace bonebox::app {

class UiSprites;

class ImGuiLayer {
 public:
  ImGuiLayer(engine::Engine& engine, engine::Window& window, engine::Renderer& renderer);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // From then on, images naming a sprite are drawn with it.
  void UseSprites(engine::AssetStore& assets);

 private:
  void DrawOverlay();

  engine::Engine& _engine;
  engine::Window& _window;
  engine::Renderer& _renderer;
  uint64_t _overlay = 0;
  uint64_t _listener = 0;
  std::unique_ptr<UiSprites> _sprites;
};

}  // namespace bonebox::app
