#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context. Works without a display under
// SDL_VIDEODRIVER=offscreen (Mesa through EGL), which is how screenshots are taken in CI.
// Input lives elsewhere: it listens to the raw SDL events passed on by `PollEvents`.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/Result.h"

namespace engine {

class FramesInFlight;

class Window {
 public:
  // vsync: 0 off, 1 on (the swap interval); falls back to off with a warning if refused.
  static Result<std::unique_ptr<Window>> Create(std::string_view title, int width, int height, int vsync = 1);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands every pending event to the listeners, in the order they were added; notes quit and
  // resize requests.
  void PollEvents();
  uint64_t AddEventListener(std::function<void(const SDL_Event&)> listener);
  void RemoveEventListener(uint64_t id);

  // Shows the frame; returns once the frame before it has been drawn, so that a driver whose swap
  // does not wait (the offscreen one) cannot queue up frames without bound. A vertical sync count
  // changed in the quality settings since the last swap is applied first.
  void SwapBuffers();
  void SetVSync(int count);

  // The drawable size in pixels (also published as the Screen size).
  int width() const { return _width; }
  int height() const { return _height; }
  bool shouldClose() const { return _shouldClose; }
  void RequestClose() { _shouldClose = true; }

  SDL_Window* sdlWindow() const { return _window; }
  SDL_GLContext glContext() const { return _context; }

 private:
  Window() = default;
  void RefreshSize();
  void ApplyVSync();

  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  int _vSyncCount = -1;  // as last handed to the driver
  std::unique_ptr<FramesInFlight> _framesInFlight;
  int _width = 0;
  int _height = 0;
  bool _shouldClose = false;
  struct Listener {
    uint64_t id;
    std::function<void(const SDL_Event&)> fn;
  };
  std::vector<Listener> _listeners;
  uint64_t _nextListener = 1;
};

}  // namespace engine
