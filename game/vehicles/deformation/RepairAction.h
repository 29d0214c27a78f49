#pragma once
// The context action "REPAIR" of a car built from the car package's parts: it puts the car back
// together through its damage controller. Blocked while a repair is under way, hidden without a
// controller.
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/entities/interactive/LifecycleContracts.h"
#include "game/vehicles/deformation/VehicleDamageController.h"

namespace bonebox::Korvel {

class RepairAction : public engine::Object, public IInteractiveAction {
 public:
  void Init() override {}
  void Dispose() override {}
  ActionState CurrentState() const override;
  std::string_view ActionName() const override { return "REPAIR"; }
  void DoAction() override;
  void SetController(VehicleDamageController* controller) { _controller = controller; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_controller", &RepairAction::_controller);
  }

 private:
  engine::Handle<VehicleDamageController> _controller;
};

}  // namespace bonebox::Korvel
