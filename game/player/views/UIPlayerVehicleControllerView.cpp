/*
 * Sets up the car's buttons from what the bound entity offers: guns first, then siren and view
 * mode, and last the modes and aim. The siren and view-mode buttons are decided once, in Init, and
 * do not follow later changes.
 */
#include "game/player/views/UIPlayerVehicleControllerView.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/VehicleContracts.h"

namespace bonebox {

void UIPlayerVehicleControllerView::Init() {
  ShowRoot();
  ApplyShotButtons(HasGuns());
  ApplySirenView();
  ApplyViewModeView();
  StartModesAndAim();
}

void UIPlayerVehicleControllerView::ApplySirenView() {
  IInteractable* entity = _entity.Get();
  items::SetShown(_sirenButton, entity && entity->HasInteractive<ISiren>());
}

void UIPlayerVehicleControllerView::ApplyViewModeView() {
  IInteractable* entity = _entity.Get();
  const IObserveable* observeable = entity ? entity->GetInteractive<IObserveable>() : nullptr;
  // Hidden as well when the entity is gone or has no IObserveable: the button needs a first-person
  // setup that exists and is not blocked.
  items::SetShown(_viewModeButton, observeable && !observeable->FPPSetup().Blocked);
}

void UIPlayerVehicleControllerView::Dispose() {
  UIGunnedControllerView<VehicleController>::Dispose();
  engine::log::Info("VehicleControllerView disposed!");
}

ENGINE_REGISTER_COMPONENT(UIPlayerVehicleControllerView, "bonebox.UIPlayerVehicleControllerView")

}  // namespace bonebox
