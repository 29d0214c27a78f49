#pragma once
// The camera presets a humanoid character carries on its template for whoever steers it: behind
// it, from its eyes, the closer combat view and the farther view that keeps a fall in sight.
#include <string_view>

#include "engine/core/Component.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/ObserveSetup.h"

namespace bonebox {

class CharacterCameraPresets final : public engine::Component, public IInteractive<IInteractable>, public IObserveable {
 public:
  std::string_view Name() const override { return "CAMERA PRESETS"; }
  IInteractable* Interactable() const override { return _interactable; }
  void Init(IInteractable* interactable) override { _interactable = interactable; }
  void Dispose() override {}
  void StopInteract() override {}

  const ObserveSetup& FPPSetup() const override { return _fppSetup; }
  const ObserveSetup& TPPSetup() const override { return _tppSetup; }
  const ObserveSetup& TPPCombatCameraSetup() const { return _tppCombatCameraSetup; }
  const ObserveSetup& TPPLoseBalanceCameraSetup() const { return _tppLoseBalanceCameraSetup; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("TPPSetup", &CharacterCameraPresets::_tppSetup);
    f.Field("FPPSetup", &CharacterCameraPresets::_fppSetup);
    f.Field("TPPCombatCameraSetup", &CharacterCameraPresets::_tppCombatCameraSetup);
    f.Field("TPPLoseBalanceCameraSetup", &CharacterCameraPresets::_tppLoseBalanceCameraSetup);
  }

 private:
  ObserveSetup _tppSetup;
  ObserveSetup _fppSetup;
  ObserveSetup _tppCombatCameraSetup;
  ObserveSetup _tppLoseBalanceCameraSetup;
  IInteractable* _interactable = nullptr;
};

}  // namespace bonebox
