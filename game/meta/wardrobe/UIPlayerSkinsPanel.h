#pragma once
// The body-skins panel of the appearance window: it shows what its template holds and has no
// behaviour beyond a panel's showing and hiding.
#include "game/core/ui/UIPanel.h"

namespace bonebox {

class UIPlayerSkinsPanel : public UIPanel {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
  }
};

}  // namespace bonebox
