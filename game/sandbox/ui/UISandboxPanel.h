#pragma once
// The base of the sandbox window's tab panels: showing the panel also shows a list of objects set
// on its template (the panel's own buttons that sit elsewhere on screen), hiding it hides them.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/ui/UIPanel.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

class UISandboxPanel : public UIPanel, public IDisposable {
 public:
  void Show() override;
  void Hide() override;
  void Dispose() override {}

  const std::vector<engine::Handle<engine::GameObject>>& ActivateObjects() const { return _activateObjects; }

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("ActivateObjects", &UISandboxPanel::_activateObjects);
  }

 private:
  std::vector<engine::Handle<engine::GameObject>> _activateObjects;
};

}  // namespace bonebox
