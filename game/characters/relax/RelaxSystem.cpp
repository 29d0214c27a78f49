/*
 * Turns two kinds of event, health loss and blows from body parts, into calls on the character's
 * ragdoll. Subscriptions are made on enabling and each is kept with its source, so disabling
 * undoes exactly those. The ragdoll holds the resulting weakness; this system keeps no running
 * total.
 */
#include "game/characters/relax/RelaxSystem.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void RelaxSystem::Configure(const Setup& setup) {
  _healthContainer = setup.health;
  _characterActiveRagdoll = setup.ragdoll;
  _muscleRelaxByHealths = setup.thresholds;
  // Assigning replaces earlier senders and turns the raw pointers into handles, so nothing here
  // owns them.
  _upperBodyRelaxSenders.assign(setup.upperBody.begin(), setup.upperBody.end());
  _lowerBodyRelaxSenders.assign(setup.lowerBody.begin(), setup.lowerBody.end());
}

void RelaxSystem::Subscribe(const std::vector<engine::Handle<RelaxSender>>& senders) {
  for (const auto& handle : senders) {
    RelaxSender* sender = handle.Get();
    if (!sender) continue;
    // The handle is stored beside its token, so unsubscribing does not depend on the sender lists
    // staying the same.
    _subscriptions.push_back(
        {handle, sender->Relaxed.Subscribe([this](IRelaxable* from, RelaxInfo info) { OnRelaxed(from, info); })});
  }
}

void RelaxSystem::OnEnable() {
  if (HealthContainer* health = _healthContainer.Get()) {
    _subscribedHealth = health;
    _healthToken = health->OnHealthDecreased.Subscribe([this](HealthContainer*, float) { OnHealthDecreased(); });
  }
  Subscribe(_upperBodyRelaxSenders);
  Subscribe(_lowerBodyRelaxSenders);
}

void RelaxSystem::OnDisable() {
  if (HealthContainer* health = _subscribedHealth.Get()) health->OnHealthDecreased.Unsubscribe(_healthToken);
  _subscribedHealth = nullptr;
  _healthToken = {};
  for (const Subscription& s : _subscriptions)
    if (RelaxSender* sender = s.sender.Get()) sender->Relaxed.Unsubscribe(s.token);
  // Emptied so that the next enable does not add to spent tokens.
  _subscriptions.clear();
}

void RelaxSystem::OnHealthDecreased() {
  HealthContainer* health = _healthContainer.Get();
  CharacterActiveRagdoll* ragdoll = _characterActiveRagdoll.Get();
  if (!health || !ragdoll) return;
  const float current = static_cast<float>(health->CurentHealth());
  for (const MuscleRelaxByHealth& entry : _muscleRelaxByHealths) {
    // The first match wins, so smaller thresholds must come first. With 30 before 60, health 20
    // uses the entry for 30; in the reverse order it would use the one for 60.
    if (entry.healthCount > current) {
      ragdoll->RelaxUpperBodyMuscle(entry.muscleStrength);
      return;
    }
  }
}

bool RelaxSystem::IsLowerBodySender(const IRelaxable* sender) const {
  // The sender is cast to IRelaxable before comparing because, with two base classes, that part of
  // the object can have a different address.
  for (const auto& handle : _lowerBodyRelaxSenders)
    if (handle.Get() && static_cast<const IRelaxable*>(handle.Get()) == sender) return true;
  return false;
}

void RelaxSystem::OnRelaxed(IRelaxable* sender, const RelaxInfo& info) {
  CharacterActiveRagdoll* ragdoll = _characterActiveRagdoll.Get();
  if (!ragdoll) return;
  // A knock-over returns early, so a negative value never reaches the relax calls, where it would
  // count as a drop.
  if (info.RelaxValue < 0) {
    ragdoll->LoseBalanceImmediately();
    return;
  }
  ragdoll->RelaxUpperBodyMuscle(info.RelaxValue);
  // A leg blow of 0.3 is therefore sent to both halves, an upper-body one only to the upper.
  if (IsLowerBodySender(sender)) ragdoll->RelaxLowerBodyMuscle(info.RelaxValue);
}

ENGINE_REGISTER_COMPONENT(RelaxSystem, "bonebox.RelaxSystem")

}  // namespace bonebox
