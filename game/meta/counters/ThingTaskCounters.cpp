/*
 * Each counter subscribes to one event of the thing it watches in OnEnable and leaves it in
 * OnDisable, so progress moves only in between. The callbacks capture the counter itself, so a
 * subscription must not outlive it. All of them end in Count, which passes a task fixed per class
 * to the tasks service.
 */
#include "game/meta/counters/ThingTaskCounters.h"

#include "engine/serialization/Registration.h"
#include "game/combat/explosions/ExplosionContracts.h"
#include "game/combat/ranged/special/BaloonGun.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/vehicles/parts/DamageableCore.h"
#include "game/vehicles/parts/Siren.h"

namespace bonebox {
void ThingTaskCounter::Count(TaskID task) const {
  if (_tasks) _tasks->IncreaseGameplayTaskProgressByID(task);
}

// The gun is looked up anew on each enable and kept, so that OnDisable leaves the same gun it
// joined.
void BalloonAttachTaskCounter::OnEnable() {
  InteractableObject* entity = _interactable.Get();
  _ballonGun = entity ? entity->GetInteractive<BaloonGun>() : nullptr;
  if (_ballonGun) _token = _ballonGun->Atached.Subscribe([this] { Count(TaskID::FestiveMood); });
}

void BalloonAttachTaskCounter::OnDisable() {
  // The gun lives among its entity's interactives: with the entity gone there is nothing to leave.
  if (_ballonGun && _interactable.Get()) _ballonGun->Atached.Unsubscribe(_token);
  _ballonGun = nullptr;
  _token = {};
}

void CarExplodeTaskCounter::OnEnable() {
  if (DamageableCore* core = _damageable.Get()) _token = core->Destroyed.Subscribe([this] { Count(TaskID::CrashTester); });
}

// The handle is resolved again here: if the core is already gone, only the token is cleared.
void CarExplodeTaskCounter::OnDisable() {
  if (DamageableCore* core = _damageable.Get()) core->Destroyed.Unsubscribe(_token);
  _token = {};
}

// Hides the base Construct, so it has to call it for the service to be stored. The explosive is
// looked up only here, so enabling before Construct subscribes to nothing.
void ExplodeMineTaskCounter::Construct(engine::Optional<IGameplayTasksService> tasks) {
  ThingTaskCounter::Construct(tasks);
  InteractableObject* entity = _interactable.Get();
  _explodeable = entity ? entity->GetInteractive<IExplodeable>() : nullptr;
}

void ExplodeMineTaskCounter::OnEnable() {
  // The raw pointer is used only while the entity's handle still resolves.
  if (_explodeable && _interactable.Get())
    _token = _explodeable->Exploded.Subscribe([this](const ExplosionData&) { Count(TaskID::Sapper); });
}

void ExplodeMineTaskCounter::OnDisable() {
  if (_explodeable && _interactable.Get()) _explodeable->Exploded.Unsubscribe(_token);
  _token = {};
}

void PoliceCarSirenCounter::OnEnable() {
  if (Siren* siren = _siren.Get()) _token = siren->SirenActive.Subscribe([this] { Count(TaskID::AttentionPolice); });
}

void PoliceCarSirenCounter::OnDisable() {
  if (Siren* siren = _siren.Get()) siren->SirenActive.Unsubscribe(_token);
  _token = {};
}

ENGINE_REGISTER_COMPONENT(BalloonAttachTaskCounter, "bonebox.BalloonAttachTaskCounter")
ENGINE_REGISTER_COMPONENT(CarExplodeTaskCounter, "bonebox.CarExplodeTaskCounter")
ENGINE_REGISTER_COMPONENT(ExplodeMineTaskCounter, "bonebox.ExplodeMineTaskCounter")
ENGINE_REGISTER_COMPONENT(PoliceCarSirenCounter, "bonebox.PoliceCarSirenCounter")

}  // namespace bonebox
