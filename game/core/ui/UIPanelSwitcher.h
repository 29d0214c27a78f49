#pragma once
// Shows one panel of a list and hides the others, when something calls it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/ui/UIPanel.h"

namespace bonebox {

class UIPanelSwitcher : public engine::Component {
 public:
  void SwitchActivePanel(UIPanel* pressedPanel);

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_panels", &UIPanelSwitcher::_panels);
  }

 private:
  std::vector<engine::Handle<UIPanel>> _panels;
};

}  // namespace bonebox
