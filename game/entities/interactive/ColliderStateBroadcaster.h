#pragma once
// Sits beside one collider and announces that the collider was switched off (through a
// container, or because this component was disabled with its object) or destroyed. Several
// broadcasters may share an object, one per collider there.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

namespace bonebox {

class ColliderStateBroadcaster : public engine::Component {
 public:
  engine::Event<engine::Collider*> OnDisabled;
  engine::Event<engine::Collider*> OnDestroyed;

  engine::Collider* SelfCollider() const { return _selfCollider.Get(); }
  void Init(engine::Collider* targetCollider) { _selfCollider = targetCollider; }
  // Announces only when the collider really is off.
  void TryNotifyAboutDisabled();

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_selfCollider", &ColliderStateBroadcaster::_selfCollider);
  }

 private:
  engine::Handle<engine::Collider> _selfCollider;
};

}  // namespace bonebox
