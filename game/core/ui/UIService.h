#pragma once
// The window manager. A window type is absent, being created (`_windowsInProcess`, with the
// creation under way so that GetWindow can share it), or registered (`_windows`).
//
// A creation that fails leaves its type absent again and faults the returned task, so the window
// can be opened again later; two windows of one type are never registered. A registered window
// destroyed from outside (say, with its root) counts as absent.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/core/ui/IUIService.h"

namespace bonebox {

class UIService final : public IUIService {
 public:
  UIService(UIFactory& uiFactory, engine::Transform* windowsParent);

  void CloseAllWindows() override;
  bool HandleBackKey() override;
  engine::Task<void> OpenWindowOfType(WindowType type, WindowParameters parameters) override;
  void CloseWindowOfType(std::type_index type) override;
  engine::Task<UIWindow*> GetWindowOfType(WindowType type) override;

  // For diagnostics and tests.
  bool IsRegistered(std::type_index type) const;
  bool IsInProcess(std::type_index type) const { return _state->windowsInProcess.count(type) != 0; }

 private:
  struct Registered {
    engine::Handle<UIWindow> window;
    std::string name;
    // A copy of the window's binding undo, for a window that is gone before it was closed.
    std::function<void()> unbind;
  };
  // Shared with creations under way, which may complete after the service is gone.
  struct State {
    std::map<std::type_index, Registered> windows;
    std::map<std::type_index, engine::Task<UIWindow*>> windowsInProcess;
  };

  engine::Task<UIWindow*> RegisterWindow(const WindowType& type);
  UIWindow* FindRegistered(std::type_index type);
  void CloseRegistered(std::type_index type);

  UIFactory& _uiFactory;
  engine::Handle<engine::Transform> _windowsParent;
  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace bonebox
