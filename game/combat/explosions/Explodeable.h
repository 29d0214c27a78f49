#pragma once
// The base of the explosive interactives an entity's template lists. Explode finds what is in
// reach (each kind its own way), decides land or air by a ray straight down from the centre and
// hands one ExplosionData to the reactors, which subscribed in list order at Init. It can go off
// any number of times: each call is a new explosion from the current centre.
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/explosions/ExplosionContracts.h"
#include "game/combat/explosions/ExplosionParameters.h"
#include "game/entities/interactive/PlainInteractive.h"

namespace bonebox {

class Explodeable : public PlainInteractive, public IExplodeable {
 public:
  // An entity is optional: a wheel's explosive has none.
  void Init(IInteractable* interactable) override;
  void Dispose() override;
  void Explode() override;
  // Raises Exploded with a record made elsewhere, unchanged.
  void NotifyAboutExplosion(const ExplosionData& data);

  engine::Vector3 Center() const;
  const ExplosionParameters* Parameters() const { return _explosionParameters.get(); }

  // For explosives assembled in code.
  void SetExplodePosition(engine::Transform* centre) { _explodePosition = centre; }
  void SetParameters(const ExplosionParameters* parameters) {
    _explosionParameters = engine::AssetRef<ExplosionParameters>(const_cast<ExplosionParameters*>(parameters), "");
  }
  void AddReactor(std::unique_ptr<IReactor<IExplodeable>> reactor) { _reactors.push_back(std::move(reactor)); }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_explodePosition", &Explodeable::_explodePosition);
    f.Field("_explosionParameters", &Explodeable::_explosionParameters);
    f.Field("Reactors", &Explodeable::_reactors);
  }

 protected:
  virtual std::vector<ExplosionContact> GetExplosionContactsWhenExplode() = 0;

 private:
  ExplodePositionType LandOrAir(const engine::Vector3& centre) const;

  engine::Handle<engine::Transform> _explodePosition;
  engine::AssetRef<ExplosionParameters> _explosionParameters;
  std::vector<std::unique_ptr<IReactor<IExplodeable>>> _reactors;
};

}  // namespace bonebox
