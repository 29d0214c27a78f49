#pragma once
// The row of fire-mode buttons of a vehicle or helicopter: one button per gun, each showing the
// icon of the kind of shot that gun fires. The controller views fill it and react to its presses.
//
// Buttons are made one after another, in the order asked for, under `_buttonsParent`. Hiding the
// panel destroys every button it made. A build still loading when the panel is hidden (the view
// was disposed, the player got out) is over: the buttons that arrive late are destroyed at once
// and never handed out, so no button outlives the vehicle it was made for.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "game/core/ui/UIPanel.h"
#include "game/core/ui/items/UIModesButton.h"
#include "game/core/catalogue/UIShotButtonViewType.h"

namespace bonebox {

class UIFactory;

class UIModesPanel : public UIPanel {
 public:
  void Construct(UIFactory* uiFactory) { _uiFactory = uiFactory; }

  // Completes with the buttons of this call only, one per type in the same order; empty when the
  // panel was hidden (or another build started) before they were all made.
  engine::Task<std::vector<UIModesButton*>> CreateModesButtons(std::vector<UIShotButtonViewType> types);
  // Hides the panel, then destroys every button it made.
  void Hide() override;
  void Clear();

  const std::vector<engine::Handle<UIModesButton>>& CreatedButtons() const { return _createdButtonsList; }

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_buttonsParent", &UIModesPanel::_buttonsParent);
  }

 private:
  engine::Handle<engine::Transform> _buttonsParent;
  std::vector<engine::Handle<UIModesButton>> _createdButtonsList;
  UIFactory* _uiFactory = nullptr;
  // Bumped by every Clear and every new build: a build that finds it changed is stale.
  uint64_t _buildToken = 0;
};

}  // namespace bonebox
