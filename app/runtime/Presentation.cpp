/*
 * Builds and owns the output side of a session, windowed or headless, and takes it down in a fixed
 * order. Callers bracket each frame with BeginFrame and EndFrame; the absence of a window is what
 * marks a headless session, and those calls then do nothing.
 */
#include "app/runtime/Presentation.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"

namespace bonebox::app {

using namespace engine;

Result<std::unique_ptr<Presentation>> Presentation::Create(Engine& engine, bool headless, int width, int height) {
  // The constructor is private, which rules out make_unique here.
  std::unique_ptr<Presentation> p(new Presentation());
  if (headless) {
    p->_renderer = std::make_unique<Renderer>(engine, std::make_unique<NullRenderBackend>());
    p->_audio = std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
    return p;
  }
  auto window = Window::Create("Bonebox", width, height);
  if (!window) return Error{"Cannot open a window: " + window.error()};
  p->_window = std::move(window).value();
  // The window is opened first because OpenGL calls need a context to work on.
  auto backend = GlRenderBackend::Create();
  if (!backend) return Error{"Cannot start OpenGL: " + backend.error()};
  p->_renderer = std::make_unique<Renderer>(engine, std::move(backend).value());
  p->_audio = std::make_unique<AudioSystem>();  // falls back to silence when there is no device
  p->_imgui = std::make_unique<ImGuiLayer>(engine, *p->_window, *p->_renderer);
  p->_physicsView = std::make_unique<PhysicsDebugView>(engine, *p->_window, *p->_renderer);
  return p;
}

void Presentation::UseAssets(engine::AssetStore& assets) {
  if (_imgui) _imgui->UseSprites(assets);
}

// The physics view's destructor removes its listener from the window, so the view has to go while
// the window still exists; the window is therefore released last.
Presentation::~Presentation() {
  _physicsView.reset();
  _imgui.reset();
  _renderer.reset();
  _audio.reset();
  _window.reset();
}

bool Presentation::BeginFrame() {
  // Without a window this is always true, so a headless loop needs some other reason to end.
  if (!_window) return true;
  _window->PollEvents();
  return !_window->shouldClose();
}

void Presentation::EndFrame() {
  if (_window) _window->SwapBuffers();
}

Status Presentation::Screenshot(const std::filesystem::path& file) {
  Camera* camera = Camera::main();
  if (!camera) return Error{"there is no main camera to take a screenshot of"};
  auto image = engine::Screenshot::CaptureCamera(*camera, Screen::width(), Screen::height());
  if (!image) return Error{image.error()};
  return engine::Screenshot::WritePng(*image, file);
}

}  // namespace bonebox::app
