#pragma once
// Fits the humanoid gore kit on the character it sits on, when the character starts: every
// humanoid spawned anywhere (a location, the sandbox spawner, an NPC) loses limbs, bleeds, bruises
// and shows its wounds. The stumps are copied from the character only when a limb comes off, in
// the look it wears then. Fitting happens once; a scene that wants the kit earlier calls Fit, and
// a character that was given a kit of its own before it started keeps that one.
#include "engine/core/Component.h"
#include "engine/di/Dependencies.h"
#include "game/combat/gore/HumanoidGoreKit.h"
#include "game/core/services/GameSettingsService.h"

namespace bonebox {

class HumanoidGore : public engine::Component {
 public:
  void Construct(engine::Optional<GameSettingsService> settings) { _settings = settings.Get(); }
  void Start() override { Fit(); }

  // The kit, fitted now when it was not yet; its members are null where the character lacks
  // what they need (logged once).
  const GoreKit& Fit();
  bool IsFitted() const { return _fitted; }
  const GoreKit& Kit() const { return _kit; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_minImpulse", &HumanoidGore::_minImpulse);
    f.Field("_impulseMultiplier", &HumanoidGore::_impulseMultiplier);
  }

 private:
  // How hard contacts must be to hurt, and how much of the impulse becomes damage.
  float _minImpulse = GoreKitTuning{}.minImpulse;
  float _impulseMultiplier = GoreKitTuning{}.impulseMultiplier;
  GameSettingsService* _settings = nullptr;
  GoreKit _kit;
  bool _fitted = false;
};

}  // namespace bonebox
