#pragma once
// Gathers the damage senders under one root and re-raises what any of them takes, so one listener
// hears a whole rig. The list is filled while authoring (FindDamageSenders) and kept with the
// template; nothing searches at run time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/combat/damage/DamageSenderListener.h"

namespace bonebox {

class DamageablesObserver : public engine::Component {
 public:
  engine::Event<Damage, DamageSender*> OnDamageTaked;

  const std::vector<engine::Handle<DamageSender>>& DamageSenders() const { return _damageSenders; }
  void SetDamageSendersRoot(engine::Transform* root) { _damageSendersRoot = root; }
  // Every sender under the root (the root included); the observer's own transform without one.
  void FindDamageSenders();

  void OnEnable() override;
  void OnDisable() override { _listener.Stop(); }
  void OnDestroy() override { _listener.Stop(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_damageSendersRoot", &DamageablesObserver::_damageSendersRoot);
    f.Field("_damageSenders", &DamageablesObserver::_damageSenders);
  }

 private:
  engine::Handle<engine::Transform> _damageSendersRoot;
  std::vector<engine::Handle<DamageSender>> _damageSenders;
  DamageSenderListener _listener;
};

}  // namespace bonebox
