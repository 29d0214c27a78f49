#pragma once
// Runs its callbacks each time the damage sender on its object takes damage, from enable to
// disable: how an object reacts to being hurt without keeping health (a sign that swings, a
// light that goes out). The sender defaults to the one on the same object.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/combat/damage/DamageSenderListener.h"

namespace bonebox {

class DamageSenderReactor : public engine::Component {
 public:
  // Run on every damage, in the order they were added.
  engine::Event<> DoWhenDamageTaked;

  void SetDamageSender(DamageSender* sender) { _damageSender = sender; }

  void OnEnable() override;
  void OnDisable() override { _listener.Stop(); }
  void OnDestroy() override { _listener.Stop(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_damageSender", &DamageSenderReactor::_damageSender);
  }

 private:
  engine::Handle<DamageSender> _damageSender;
  DamageSenderListener _listener;
};

}  // namespace bonebox
