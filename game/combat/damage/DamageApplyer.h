#pragma once
// Turns what its senders take into health loss on one container, truncated toward zero. The
// container defaults to the one on the same object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/characters/HealthContainer.h"
#include "game/combat/damage/DamageSenderListener.h"

namespace bonebox {

class DamageApplyer : public engine::Component {
 public:
  void SetHealthContainer(HealthContainer* container) { _healthContainer = container; }
  void SetDamageSenders(std::vector<engine::Handle<DamageSender>> senders) { _damageSenders = std::move(senders); }

  void OnEnable() override;
  void OnDisable() override { _listener.Stop(); }
  void OnDestroy() override { _listener.Stop(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_healthContainer", &DamageApplyer::_healthContainer);
    f.Field("_damageSenders", &DamageApplyer::_damageSenders);
  }

 private:
  engine::Handle<HealthContainer> _healthContainer;
  std::vector<engine::Handle<DamageSender>> _damageSenders;
  DamageSenderListener _listener;
};

}  // namespace bonebox
