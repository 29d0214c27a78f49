#pragma once
// Spins a minigun's barrel while its firearm fires: the first shot starts an endless turn about
// the barrel's local z axis (one full turn every `duration` seconds, at constant speed), further
// shots leave it turning, and a stop of shooting (or switching this off) halts it where it is.
// The firearm is the first one among the entity's interactives, found when enabled; an entity
// without one never spins.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/combat/firearms/Firearm.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

class MinigunBarrel : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  bool IsRotating() const { return rotating; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("interactableObject", &MinigunBarrel::interactableObject);
    f.Field("barrel", &MinigunBarrel::barrel);
    f.Field("duration", &MinigunBarrel::duration);
  }

 private:
  void OnShoted();
  void Halt();
  void Unsubscribe();

  engine::Handle<InteractableObject> interactableObject;
  engine::Handle<engine::Transform> barrel;
  float duration = 0.3f;
  engine::Handle<Firearm> firearm;
  bool rotating = false;
  engine::SubscriptionToken _shoted{}, _stopped{};
};

}  // namespace bonebox
