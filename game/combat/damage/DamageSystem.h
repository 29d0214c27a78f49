#pragma once
// The damage system of a rig whose parts are plain damage senders: health loss on its container,
// then, at 0 or less, the puppet is told it died (on every such damage: the puppet ignores
// repeats), the last sender is remembered (empty ones too) and DamageTaked is raised.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/puppet/PuppetMaster.h"
#include "game/characters/CharacterContracts.h"
#include "game/characters/HealthContainer.h"
#include "game/combat/damage/DamageSenderListener.h"

namespace bonebox {

class DamageSystem : public engine::Component, public IDamageTakedSource {
 public:
  engine::Event<Damage> DamageTaked;

  engine::SubscriptionToken SubscribeDamageTaked(std::function<void()> handler) override {
    return DamageTaked.Subscribe([handler = std::move(handler)](const Damage&) { handler(); });
  }
  void UnsubscribeDamageTaked(engine::SubscriptionToken token) override { DamageTaked.Unsubscribe(token); }

  engine::Transform* LastDamageSender() const { return _lastDamageSender.Get(); }
  void SetHealthContainer(HealthContainer* container) { _healthContainer = container; }
  void SetActiveRagdoll(engine::PuppetMaster* puppet) { _characterActiveRagdoll = puppet; }
  void SetDamageSenders(std::vector<engine::Handle<DamageSender>> senders) { _damageSenders = std::move(senders); }

  void OnEnable() override;
  void OnDisable() override { _listener.Stop(); }
  void OnDestroy() override { _listener.Stop(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_healthContainer", &DamageSystem::_healthContainer);
    f.Field("_characterActiveRagdoll", &DamageSystem::_characterActiveRagdoll);
    f.Field("_damageSenders", &DamageSystem::_damageSenders);
  }

 private:
  void React(const Damage& damage);

  engine::Handle<HealthContainer> _healthContainer;
  engine::Handle<engine::PuppetMaster> _characterActiveRagdoll;
  std::vector<engine::Handle<DamageSender>> _damageSenders;
  engine::Handle<engine::Transform> _lastDamageSender;
  DamageSenderListener _listener;
};

}  // namespace bonebox
