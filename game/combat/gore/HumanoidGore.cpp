#include "game/combat/gore/HumanoidGore.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

const GoreKit& HumanoidGore::Fit() {
  if (_fitted || gameObject().isPrototype()) return _kit;
  _fitted = true;
  // A scene or a test that fitted a kit of its own keeps it: two kits would sever every limb twice.
  if (gameObject().GetComponentInChildren<Dismemberment>(true)) return _kit;
  auto* character = gameObject().GetComponent<RagdollCharacterController>();
  if (!character) {
    engine::log::Error("[GORE] " + gameObject().name() + " is no ragdoll character: no gore fitted");
    return _kit;
  }
  GoreKitTuning tuning;
  tuning.minImpulse = _minImpulse;
  tuning.impulseMultiplier = _impulseMultiplier;
  _kit = FitHumanoidGore(*character, GoreKitAssets::Load(), _settings, tuning);
  return _kit;
}

ENGINE_REGISTER_COMPONENT(HumanoidGore, "bonebox.HumanoidGore")

}  // namespace bonebox
