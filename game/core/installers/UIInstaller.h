#pragma once
// Binds the UI factory (by class) and the window manager (IUIService) in the application
// container. Windows are created under `_windowsRoot`; with none set, under the engine's
// application-wide windows canvas.
#include "engine/assets/SceneInstaller.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace bonebox {

class UIInstaller : public engine::SceneInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;

  void SetWindowsRoot(engine::Transform* root) { _windowsRoot = root; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_windowsRoot", &UIInstaller::_windowsRoot);
  }

 private:
  engine::Handle<engine::Transform> _windowsRoot;
};

}  // namespace bonebox
