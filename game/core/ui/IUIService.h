#pragma once
// Opens, fetches and closes windows by type; at most one window of each type exists.
//
//   uiService->OpenWindow<UIFailedToLoadAdsWindow>();
//   uiService->OpenWindow<UIDisableAdsWindow>(true);   // parameters go unchanged to the window's Open
//
// Opening a registered window opens it again; a request for a window that is still being created
// completes at once and opens nothing; closing unregisters, closes, unbinds and destroys it, so
// the next opening builds it anew from its template.
#include <any>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/core/Task.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/UIWindow.h"
#include "game/core/ui/WindowParameters.h"

namespace bonebox {

// A window class as the service handles it without templates: its type, its name, and how the
// factory creates one.
struct WindowType {
  std::type_index type;
  std::string name;
  engine::Task<UIWindow*> (*create)(UIFactory& factory, engine::Transform* parent);

  template <class T>
  static WindowType Of() {
    static_assert(std::is_base_of_v<UIWindow, T>, "windows derive from UIWindow");
    return WindowType{typeid(T), ClassAddressOf<T>(), &CreateAs<T>};
  }

 private:
  template <class T>
  static engine::Task<UIWindow*> CreateAs(UIFactory& factory, engine::Transform* parent) {
    T* window = co_await factory.CreateWindow<T>(parent);
    co_return window;
  }
};

class IUIService {
 public:
  virtual ~IUIService() = default;

  // Completes when the window's Open has completed; faults when the window could not be created.
  template <class T, class... Parameters>
  engine::Task<void> OpenWindow(Parameters&&... parameters) {
    return OpenWindowOfType(WindowType::Of<T>(), WindowParameters{std::any(std::forward<Parameters>(parameters))...});
  }
  template <class T>
  void CloseWindow() {
    CloseWindowOfType(typeid(T));
  }
  virtual void CloseAllWindows() = 0;
  // The back key (Escape): the topmost open window that answers it closes as its close button
  // would, or refuses (consent, loading). False when no window answered, so the caller's own back
  // action (leaving a location) may run.
  virtual bool HandleBackKey() = 0;
  // The window of T, created (not opened) when there is none; shares a creation under way.
  template <class T>
  engine::Task<UIWindow*> GetWindow() {
    return GetWindowOfType(WindowType::Of<T>());
  }

  virtual engine::Task<void> OpenWindowOfType(WindowType type, WindowParameters parameters) = 0;
  virtual void CloseWindowOfType(std::type_index type) = 0;
  virtual engine::Task<UIWindow*> GetWindowOfType(WindowType type) = 0;
};

}  // namespace bonebox
