#pragma once
// The two kinds of explosive: a sphere that reaches every body around its centre, and a cone
// whose reach has no shape yet, so only the reactors that ignore contacts (sound, fireball) act.
#include "game/combat/explosions/Explodeable.h"

namespace bonebox {

class SphericalExplosion : public Explodeable {
 public:
  std::string_view Name() const override { return "SPHERICAL EXPLOSION"; }
  template <class L>
  static void DeclareFields(L& f) {
    Explodeable::DeclareFields(f);
  }

 protected:
  // One contact per collider with a body that overlaps the sphere (triggers never), in the
  // physics engine's order.
  std::vector<ExplosionContact> GetExplosionContactsWhenExplode() override;
};

class ConeExplosion : public Explodeable {
 public:
  std::string_view Name() const override { return "CONE EXPLOSION"; }
  template <class L>
  static void DeclareFields(L& f) {
    Explodeable::DeclareFields(f);
  }

 protected:
  std::vector<ExplosionContact> GetExplosionContactsWhenExplode() override { return {}; }
};

}  // namespace bonebox
