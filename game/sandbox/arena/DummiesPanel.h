#pragma once
// The arena's dummy controls: four buttons that add and remove standing and walking training
// dummies through the arena's dummy spawner.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIButton.h"
#include "game/sandbox/arena/SandboxSpawner.h"

namespace bonebox {

class DummiesPanel : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override { _buttons.UnbindAll(); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_spawner", &DummiesPanel::_spawner);
    f.Field("_addStandingButton", &DummiesPanel::_addStandingButton);
    f.Field("_removeStandingButton", &DummiesPanel::_removeStandingButton);
    f.Field("_addWalkingButton", &DummiesPanel::_addWalkingButton);
    f.Field("_removeWalkingButton", &DummiesPanel::_removeWalkingButton);
  }

 private:
  engine::Handle<SandboxSpawner> _spawner;
  engine::Handle<UIButton> _addStandingButton;
  engine::Handle<UIButton> _removeStandingButton;
  engine::Handle<UIButton> _addWalkingButton;
  engine::Handle<UIButton> _removeWalkingButton;
  ButtonBindings _buttons;
};

}  // namespace bonebox
