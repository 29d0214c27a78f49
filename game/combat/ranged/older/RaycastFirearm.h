#pragma once
// The older gun that hits along the main camera's view at once: a thin sphere over 100 units,
// every layer, triggers ignored. It damages what it reached (always as a Hit), makes a character
// flinch, pushes the body (an older limb by the ragdoll amount, anything else by the physical
// amount, both in the physical mode), wears a detachable part down, plays the bullet's effects,
// then reports the shot, a miss included.
#include "engine/core/Handle.h"
#include "game/characters/hits/HitContracts.h"
#include "game/combat/damage/DamageParameters.h"
#include "game/combat/ranged/older/OlderFirearm.h"
#include "game/core/util/ForceParameters.h"
#include "game/effects/core/ThudraTags.h"

namespace bonebox::older {

class RaycastFirearm : public Firearm {
 public:
  static constexpr float kReach = 100;
  static constexpr int32_t kEffectPriority = 100;

  // The muzzle is not used: the shot follows the view.
  void TryShot(engine::Transform* shotPosition) override;
  void Reload() override {}

  // For guns assembled in code.
  void SetHit(DamageParameters* damage, ForceParameters* physical, ForceParameters* ragdoll, int detachCount) {
    _hitDamageParameters = engine::AssetRef<DamageParameters>(damage, "");
    _hitPhysicalObjectForceParameters = engine::AssetRef<ForceParameters>(physical, "");
    _hitRagdollObjectForceParameters = engine::AssetRef<ForceParameters>(ragdoll, "");
    _detachCount = detachCount;
  }

  template <class L>
  static void DeclareFields(L& f) {
    Firearm::DeclareFields(f);
    f.Field("_hitDamageParameters", &RaycastFirearm::_hitDamageParameters);
    f.Field("_hitPhysicalObjectForceParameters", &RaycastFirearm::_hitPhysicalObjectForceParameters);
    f.Field("_hitRagdollObjectForceParameters", &RaycastFirearm::_hitRagdollObjectForceParameters);
    f.Field("_detachCount", &RaycastFirearm::_detachCount);
    f.Field("_bulletTag", &RaycastFirearm::_bulletTag);
    f.Field("_hitForce", &RaycastFirearm::_hitForce);
    f.Field("_raycastRadius", &RaycastFirearm::_raycastRadius);
  }

 private:
  FirearmRaycastShot GetShot();
  void ApplyDamage(const FirearmRaycastShot& shot) const;
  void ApplyReaction(const FirearmRaycastShot& shot) const;
  void ApplyPhysicsForce(const FirearmRaycastShot& shot) const;
  void ApplyDetachParameters(const FirearmRaycastShot& shot) const;
  void TriggerEffects(const FirearmRaycastShot& shot);

  engine::AssetRef<DamageParameters> _hitDamageParameters;
  engine::AssetRef<ForceParameters> _hitPhysicalObjectForceParameters;
  engine::AssetRef<ForceParameters> _hitRagdollObjectForceParameters;
  int32_t _detachCount = 0;
  ThudraTag _bulletTag;
  hits::HitForce _hitForce = hits::HitForce::Medium;
  float _raycastRadius = 0.01f;
};

}  // namespace bonebox::older
