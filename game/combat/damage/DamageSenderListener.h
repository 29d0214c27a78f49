#pragma once
// Subscribes one handler to OnDamageTaked of a list of senders and takes it off again; the
// applyer, the damage system and the observer each listen from enable to disable through one.
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "game/combat/damage/DamageSender.h"

namespace bonebox {

class DamageSenderListener {
 public:
  using Handler = std::function<void(const Damage&, DamageSender*)>;

  void Listen(const std::vector<engine::Handle<DamageSender>>& senders, const Handler& handler);
  void Stop();

 private:
  struct Subscription {
    engine::Handle<DamageSender> sender;
    engine::SubscriptionToken token;
  };
  std::vector<Subscription> _subscriptions;
};

}  // namespace bonebox
