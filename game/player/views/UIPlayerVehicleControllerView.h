#pragma once
// The buttons for a car the player drives: shot buttons when it carries guns, the fire-mode row
// (one button per gun, pressing one selects that gun), the siren when it has one, the view-mode
// button unless its first-person view is blocked, and aim or relax while a gun is selected.
#include "game/player/controllers/VehicleController.h"
#include "game/player/views/UIGunnedControllerView.h"

namespace bonebox {

class UIPlayerVehicleControllerView : public UIGunnedControllerView<VehicleController> {
 public:
  void Init() override;
  void Dispose() override;

  template <class L>
  static void DeclareFields(L& f) {
    UIGunnedControllerView<VehicleController>::DeclareFields(f);
    f.Field("_sirenButton", &UIPlayerVehicleControllerView::_sirenButton);
    f.Field("_viewModeButton", &UIPlayerVehicleControllerView::_viewModeButton);
  }

 private:
  void ApplySirenView();
  // Shown unless the car's first-person view is blocked.
  void ApplyViewModeView();

  engine::Handle<engine::GameObject> _sirenButton, _viewModeButton;
};

}  // namespace bonebox
