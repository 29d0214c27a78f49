#pragma once
// The older gun that launches a projectile: a copy of its projectile template appears at the
// muzzle, turns towards what the main camera's view reaches (or the point 100 units ahead) and is
// pushed along its own forward axis. The copy is made straight from the template, so it is
// nobody's entity and is never saved. A projectile without a body is left where it appeared, and
// that shot is not reported.
#include "engine/core/Handle.h"
#include "engine/serialization/Template.h"
#include "game/combat/ranged/older/OlderFirearm.h"
#include "game/core/util/ForceParameters.h"

namespace bonebox::older {

class ProjectileFirearm : public Firearm {
 public:
  static constexpr float kReach = 100;

  // Launches from `shotPosition`, or from the gun's own muzzle when none is given.
  void TryShot(engine::Transform* shotPosition) override;
  void Reload() override {}

  // For guns assembled in code.
  void SetProjectile(engine::Template* projectile, ForceParameters* force) {
    _projectile = engine::AssetRef<engine::Template>(projectile, "");
    _projectileForce = engine::AssetRef<ForceParameters>(force, "");
  }

  template <class L>
  static void DeclareFields(L& f) {
    Firearm::DeclareFields(f);
    f.Field("_projectile", &ProjectileFirearm::_projectile);
    f.Field("_projectileForce", &ProjectileFirearm::_projectileForce);
    f.Field("_layerMask", &ProjectileFirearm::_layerMask);
  }

 private:
  engine::AssetRef<engine::Template> _projectile;
  engine::AssetRef<ForceParameters> _projectileForce;
  int _layerMask = ~0;
};

// A box of projectiles kept on some older templates: it removes itself as soon as it is enabled,
// so its object carries nothing of it in play.
class ProjectilesCapsule : public engine::Component {
 public:
  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_projectile", &ProjectilesCapsule::_projectile);
    f.Field("_count", &ProjectilesCapsule::_count);
    f.Field("_horizontalSpreadAngle", &ProjectilesCapsule::_horizontalSpreadAngle);
    f.Field("_verticalSpreadAngle", &ProjectilesCapsule::_verticalSpreadAngle);
  }

 private:
  engine::AssetRef<engine::Template> _projectile;
  int32_t _count = 0;
  int32_t _horizontalSpreadAngle = 0;
  int32_t _verticalSpreadAngle = 0;
};

}  // namespace bonebox::older
