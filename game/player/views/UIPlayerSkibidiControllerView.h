#pragma once
// The buttons for the creature the player took over: the view's own set, without the view-mode
// button.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/player/views/UIControllerView.h"

namespace bonebox {

class UIPlayerSkibidiControllerView : public UIControllerView {
 public:
  void Init() override;

  template <class L>
  static void DeclareFields(L& f) {
    UIControllerView::DeclareFields(f);
    f.Field("_viewModeButton", &UIPlayerSkibidiControllerView::_viewModeButton);
  }

 private:
  engine::Handle<engine::GameObject> _viewModeButton;
};

}  // namespace bonebox
