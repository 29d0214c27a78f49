#pragma once
// How a session is seen and heard: a window with OpenGL and the audio device, or, headless, the
// null renderer and the silent audio back end with the same components and state.
#include <filesystem>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "app/runtime/ImGuiLayer.h"
#include "app/runtime/PhysicsDebugView.h"

namespace bonebox::app {

class Presentation {
 public:
  // Headless: no window, null renderer and audio; otherwise a window of `width` x `height` pixels.
  static engine::Result<std::unique_ptr<Presentation>> Create(engine::Engine& engine, bool headless, int width = 1280,
                                                              int height = 720);
  ~Presentation();

  bool headless() const { return !_window; }
  // Handles window events; false once the player closed the window.
  bool BeginFrame();
  void EndFrame();
  // A PNG of the main camera at the screen's size.
  engine::Status Screenshot(const std::filesystem::path& file);

  engine::Renderer& renderer() { return *_renderer; }
  // The widgets' sprites load through `assets` (windowed only; headless draws no widgets).
  void UseAssets(engine::AssetStore& assets);
  engine::Window* window() { return _window.get(); }

 private:
  Presentation() = default;
  std::unique_ptr<engine::Window> _window;
  std::unique_ptr<engine::Renderer> _renderer;
  std::unique_ptr<engine::AudioSystem> _audio;
  std::unique_ptr<ImGuiLayer> _imgui;
  std::unique_ptr<PhysicsDebugView> _physicsView;
};

}  // namespace bonebox::app
