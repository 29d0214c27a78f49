#pragma once
// Paints bruises where a hard contact hits the body. After each bruise a short period of
// unscaled time passes in which nothing else bruises, and a body collider that already had a
// contact in the period (even a soft one) waits for the next period to end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/painting/PaintDecal.h"
#include "engine/painting/Paintable.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/entities/interactive/CollidersContainer.h"

namespace bonebox {

class BruisesDrawer : public engine::Component {
 public:
  bool IsBussy() const { return waitingForReady; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Unsubscribe(); }

  struct Setup {
    engine::Paintable* target = nullptr;
    CollidersContainer* ignored = nullptr;
    std::vector<engine::PaintDecal*> decals;
    std::vector<HumanBodyPart*> senders;
    float minMagnitude = 0;
    float period = 0.1f;
    int layerMask = -1;
  };
  void Configure(const Setup& setup);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_targetBodyPaintable", &BruisesDrawer::_targetBodyPaintable);
    f.Field("_ignoredCollidersContainer", &BruisesDrawer::_ignoredCollidersContainer);
    f.Field("_bruiseDecals", &BruisesDrawer::_bruiseDecals);
    f.Field("_collisionSenders", &BruisesDrawer::_collisionSenders);
    f.Field("_minMagnitude", &BruisesDrawer::_minMagnitude);
    f.Field("_period", &BruisesDrawer::_period);
    f.Field("_layerMask", &BruisesDrawer::_layerMask);
  }

 private:
  void OnContact(const engine::Collision& collision);
  engine::Sequence Period();
  void Unsubscribe();

  engine::Handle<engine::Paintable> _targetBodyPaintable;
  engine::Handle<CollidersContainer> _ignoredCollidersContainer;
  std::vector<engine::AssetRef<engine::PaintDecal>> _bruiseDecals;
  std::vector<engine::Handle<HumanBodyPart>> _collisionSenders;
  float _minMagnitude = 0;
  float _period = 0.1f;
  int _layerMask = -1;
  std::vector<const engine::Collider*> _catchedColliders;
  bool waitingForReady = false;
  struct Subscription {
    engine::Handle<HumanBodyPart> part;
    engine::SubscriptionToken token;
  };
  std::vector<Subscription> _tokens;
};

}  // namespace bonebox
