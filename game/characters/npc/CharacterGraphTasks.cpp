/*
 * Carries out the graph tasks that need more than a one-line body: setting off an explosive, and
 * two conditions that latch an event. Each condition finds its source on enabling, subscribes a
 * callback that sets a flag, and unsubscribes on disabling. The handle and token kept between the
 * two calls tie them together.
 */
#include "game/characters/npc/CharacterGraphTasks.h"

#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/EntityCapabilities.h"

namespace bonebox::npc {
namespace {

// The owner's first component of contract T, on its object or below it.
template <class T>
T* FindOnOwner(const engine::TaskBase& task, engine::Handle<engine::Component>& component) {
  // The component is stored by handle and cast to the contract again later, as the contract
  // pointer itself is not kept. With no owner or no match both the handle and the result are null.
  engine::BehaviourGraphOwner* owner = task.owner();
  engine::Component* found = owner ? engine::AgentOf<T>(owner->gameObject()) : nullptr;
  component = found;
  return dynamic_cast<T*>(found);
}

// Gives null when the handle is empty, so disabling without a source skips the unsubscribe.
template <class T>
T* StillThere(const engine::Handle<engine::Component>& component) {
  return dynamic_cast<T*>(component.Get());
}

}  // namespace

// An entity that cannot detonate is left alone, and the action still succeeds so the graph moves
// on.
void ExplodeAction::OnExecute() {
  IDetonatable* explosive = nullptr;
  if (agent()->TryGetInteractive(explosive)) explosive->Explode();
  EndAction(true);
}

// The flag is cleared before subscribing, so damage from an earlier enabling cannot satisfy the
// condition.
void DamageTaked::OnEnable() {
  damageTaked = false;
  if (IDamageTakedSource* source = FindOnOwner<IDamageTakedSource>(*this, _source))
    _token = source->SubscribeDamageTaked([this] { damageTaked = true; });
}

// The callback captures this task, so it must be removed while the source exists. Clearing the
// handle and token lets the next enabling start afresh.
void DamageTaked::OnDisable() {
  if (IDamageTakedSource* source = StillThere<IDamageTakedSource>(_source)) source->UnsubscribeDamageTaked(_token);
  _source = nullptr;
  _token = {};
}

void LowerBodyLimbDetached::OnEnable() {
  _limbDetachReceived = false;
  if (ILimbLossSource* source = FindOnOwner<ILimbLossSource>(*this, _source)) {
    // Losing an arm, for example, leaves the flag as it was; a later upper-body loss does not
    // clear it either.
    _token = source->SubscribeLimbDetached([this](LimbType limb) {
      if (IsLowerBodyLimb(limb)) _limbDetachReceived = true;
    });
  }
  engine::log::Info("AddListener");
}

void LowerBodyLimbDetached::OnDisable() {
  if (ILimbLossSource* source = StillThere<ILimbLossSource>(_source)) source->UnsubscribeLimbDetached(_token);
  _source = nullptr;
  _token = {};
  engine::log::Info("RemoveListener");
}

ENGINE_REGISTER_TYPE(Dead, "bonebox.Dead", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(KnockOut, "bonebox.KnockOut", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(ExplodeAction, "bonebox.ExplodeAction", ::engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(StandingUp, "bonebox.StandingUp", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(DamageTaked, "bonebox.DamageTaked", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(LowerBodyLimbDetached, "bonebox.LowerBodyLimbDetached", ::engine::ConditionTaskBase)
ENGINE_REGISTER_TYPE(Hitted, "bonebox.Hitted", ::engine::ConditionTaskBase)

}  // namespace bonebox::npc
