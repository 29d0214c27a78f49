#pragma once
// The light-puppet character as the rest of the game sees it: its health (ended once, when its
// health container's health ends) and what NPC senses and target collectors read to find, chase
// and strike it. It points to the character's balance state machine, through which other parts
// act on the body. Detectable from Init until its health ends or the entity stops it; only another
// Init makes it detectable again.
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterContracts.h"
#include "game/characters/HealthContainer.h"
#include "game/characters/lightpuppet/CharacterActiveRagdoll.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/PlainInteractive.h"

namespace bonebox {

class Character : public PlainInteractive, public IHealth, public ITarget {
 public:
  std::string_view Name() const override { return "CHARACTER"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override;
  void StopInteract() override { _detectable = false; }

  bool IsHealthEnded() const override;
  // Takes the container's whole current health, so the health-ended path runs.
  void EndHealth() override;

  engine::Transform* TargetAimRoot() const override { return _targetAimRoot.Get(); }
  engine::Transform* TargetRoot() const override { return _root.Get(); }
  bool Detectable() const override { return _detectable; }
  const std::vector<TargetTag>& TargetTags() const override { return _targetTags; }
  void SetTargetTags(std::vector<TargetTag> tags) override { _targetTags = std::move(tags); }

  bonebox::CharacterActiveRagdoll* CharacterActiveRagdoll() const { return _characterActiveRagdoll.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_healthContainer", &Character::_healthContainer);
    f.Field("CharacterActiveRagdoll", &Character::_characterActiveRagdoll);
    f.Field("_root", &Character::_root);
    f.Field("TargetTags", &Character::_targetTags);
    f.Field("TargetAimRoot", &Character::_targetAimRoot);
  }

 private:
  void HealthContainerEnded();

  engine::Handle<HealthContainer> _healthContainer;
  engine::Handle<bonebox::CharacterActiveRagdoll> _characterActiveRagdoll;
  engine::Handle<engine::Transform> _root;
  bool _detectable = false;
  std::vector<TargetTag> _targetTags;
  engine::Handle<engine::Transform> _targetAimRoot;
  engine::ScopedSubscription<HealthContainer*, float> _healthEnded;
};

}  // namespace bonebox
