#pragma once
// Knocks a ragdoll's muscle loose when the prop or weapon carrying this strikes it fast enough:
// a contact with a connected muscle's body at a relative speed above the parameters' minimum hits
// that muscle with their unpin amount and a push along this object's forward axis at the first
// contact point. Slower touches (resting a crate on a character, a gentle nudge) do nothing.
#include "engine/serialization/FieldCodec.h"
#include "game/characters/CollisionActor.h"
#include "game/characters/UnpinParameters.h"

namespace bonebox {

class UnpinPuppetWhenCollided : public CollisionActor {
 public:
  void SetParameters(engine::AssetRef<UnpinParameters> parameters) { _unpinParameters = std::move(parameters); }

  template <class L>
  static void DeclareFields(L& f) {
    CollisionActor::DeclareFields(f);
    f.Field("_unpinParameters", &UnpinPuppetWhenCollided::_unpinParameters);
  }

 protected:
  void CollisionAction(const engine::Collision& collision) override;

 private:
  engine::AssetRef<UnpinParameters> _unpinParameters;
};

}  // namespace bonebox
