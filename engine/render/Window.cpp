/*
 * Opens an SDL window with an OpenGL context, passes its events to listeners and presents frames.
 * Creation follows the order SDL needs: attributes, window, context, and then the work that needs
 * a current context. The vertical sync count is shared through QualitySettings, and the window
 * keeps the last applied value to notice changes at the next swap. The drawable size flows the
 * other way, from SDL through the window to Screen.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/FramesInFlight.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"

namespace engine {

Result<std::unique_ptr<Window>> Window::Create(std::string_view title, int width, int height, int vsync) {
  // SDL counts subsystem starts, and the destructor's quit balances this one. A failure here
  // returns before a Window exists, so no quit is issued for it.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return Error{std::string("the video system could not start: ") + SDL_GetError()};
  }
  // SDL reads these attributes while it creates the window and context, so setting them later
  // would not affect either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const int msaa = QualitySettings::antiAliasing();
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa);

  // From here on, an early return destroys the window object, and its destructor releases whatever
  // was made so far. The constructor is private, which rules out make_unique.
  std::unique_ptr<Window> window(new Window());
  // A string_view need not end in a zero byte, but SDL expects a C string.
  const std::string name(title);
  window->_window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(width, 1),
                                     std::max(height, 1), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window->_window && msaa > 0) {
    // Some drivers have no multisampled configurations; a plain one is better than none.
    log::Warningf("No window with {}x multisampling ({}); trying without", msaa, SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window->_window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(width, 1),
                                       std::max(height, 1), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  }
  if (!window->_window) {
    // The SDL message is copied while the window object still lives, since the SDL calls in its
    // destructor could replace it.
    std::string error = std::string("the window could not be made: ") + SDL_GetError();
    return Error{std::move(error)};
  }
  window->_context = SDL_GL_CreateContext(window->_window);
  if (!window->_context) {
    std::string error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return Error{std::move(error)};
  }
  SDL_GL_MakeCurrent(window->_window, window->_context);
  window->_framesInFlight = std::make_unique<FramesInFlight>();
  window->SetVSync(vsync);
  window->RefreshSize();
  return window;
}

Window::~Window() {
  _framesInFlight.reset();  // its fences belong to the context
  // The context goes before the window it was created for, the reverse of creation.
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetVSync(int count) {
  // Stored first and read back by ApplyVSync, so the value the quality settings hold is the one
  // applied.
  QualitySettings::SetVSyncCount(count);
  ApplyVSync();
}

void Window::ApplyVSync() {
  // Remembered even when refused, so that a refusal is reported once, not every frame.
  _vSyncCount = QualitySettings::vSyncCount();
  // Any positive count becomes a swap interval of 1, so a count of 2 also waits for one refresh.
  // Only a failure to switch it on is logged.
  if (SDL_GL_SetSwapInterval(_vSyncCount > 0 ? 1 : 0) != 0 && _vSyncCount > 0) {
    log::Warningf("Vertical sync was refused ({}); running without it", SDL_GetError());
  }
}

void Window::RefreshSize() {
  SDL_GL_GetDrawableSize(_window, &_width, &_height);
  Screen::SetSize(_width, _height);
}

void Window::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) _shouldClose = true;
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) _shouldClose = true;
      // Runs before the listeners get this event, so they already read the new size.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize();
    }
    // Indexed: a listener may add another.
    for (size_t i = 0; i < _listeners.size(); ++i) {
      // Called through a copy: a listener that adds another may reallocate the vector, and one
      // that removes itself would destroy the function being run.
      auto fn = _listeners[i].fn;
      fn(event);
    }
  }
}

uint64_t Window::AddEventListener(std::function<void(const SDL_Event&)> listener) {
  _listeners.push_back({_nextListener, std::move(listener)});
  // Ids count up from 1 and are not reused, so removing with an old id cannot hit a newer
  // listener.
  return _nextListener++;
}

void Window::RemoveEventListener(uint64_t id) {
  std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

void Window::SwapBuffers() {
  // The settings switch vertical sync through the quality settings, which know no window.
  if (QualitySettings::vSyncCount() != _vSyncCount) ApplyVSync();
  SDL_GL_SwapWindow(_window);
  _framesInFlight->AfterSwap();
}

}  // namespace engine
