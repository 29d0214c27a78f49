#pragma once
// The base of the components that set off their entity's explosive: on a contact, when its
// health ends, or when a fuse burns down. Whatever sets it off, the entity goes off once: its
// first explosive explodes, then the entity is destroyed. A blast that sets off a neighbour
// which blasts back (a chain of barrels) therefore never explodes the first one again.
#include "engine/core/Component.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

class ExplosiveTrigger : public engine::Component {
 public:
  // Whether one of the entity's triggers has already set it off.
  bool Spent() const;

  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_interactable", &ExplosiveTrigger::_interactable);
  }

 protected:
  // Explodes and destroys the entity, unless it has gone off or carries no explosive.
  void SetOff();

 private:
  engine::Handle<InteractableObject> _interactable;
  bool _spent = false;
};

}  // namespace bonebox
