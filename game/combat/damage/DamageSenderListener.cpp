/*
 * Keeps a handle and a token for each subscription, so Stop undoes just what Listen did.
 */
#include "game/combat/damage/DamageSenderListener.h"

namespace bonebox {

void DamageSenderListener::Listen(const std::vector<engine::Handle<DamageSender>>& senders, const Handler& handler) {
  // Lets go of the previous list first, so Listen can be called again without a Stop. A sender
  // listed twice calls the handler twice.
  Stop();
  for (const engine::Handle<DamageSender>& handle : senders) {
    DamageSender* sender = handle.Get();
    if (!sender) continue;
    _subscriptions.push_back(
        {handle, sender->OnDamageTaked.Subscribe([handler](Damage damage, DamageSender* from) { handler(damage, from); })});
  }
}

void DamageSenderListener::Stop() {
  for (Subscription& s : _subscriptions)
    if (DamageSender* sender = s.sender.Get()) sender->OnDamageTaked.Unsubscribe(s.token);
  _subscriptions.clear();
}

}  // namespace bonebox
