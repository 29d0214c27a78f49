#pragma once
// Task counters placed on the templates of the things they watch; each advances its task once
// per event, while it is enabled:
// - BalloonAttachTaskCounter (FestiveMood): the balloon gun of its entity ties a balloon;
// - CarExplodeTaskCounter (CrashTester): the car's core is destroyed;
// - ExplodeMineTaskCounter (Sapper): the mine of its entity goes off;
// - PoliceCarSirenCounter (AttentionPolice): the siren is switched on.
// Without a tasks service (a scene of the tools, a test) they count nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

class BaloonGun;
class DamageableCore;
class IExplodeable;
class IGameplayTasksService;
class Siren;

// What every counter here shares: the tasks service (absent in tools and tests) and the one
// subscription it holds while enabled.
class ThingTaskCounter : public engine::Component {
 public:
  void Construct(engine::Optional<IGameplayTasksService> tasks) { _tasks = tasks; }

 protected:
  void Count(TaskID task) const;

  engine::SubscriptionToken _token;
  IGameplayTasksService* _tasks = nullptr;
};

class BalloonAttachTaskCounter : public ThingTaskCounter {
 public:
  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_interactable", &BalloonAttachTaskCounter::_interactable);
  }

 private:
  engine::Handle<InteractableObject> _interactable;
  BaloonGun* _ballonGun = nullptr;
};

class CarExplodeTaskCounter : public ThingTaskCounter {
 public:
  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_damageable", &CarExplodeTaskCounter::_damageable);
  }

 private:
  engine::Handle<DamageableCore> _damageable;
};

class ExplodeMineTaskCounter : public ThingTaskCounter {
 public:
  // The explosive is found here, among the entity's interactives.
  void Construct(engine::Optional<IGameplayTasksService> tasks);
  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_interactable", &ExplodeMineTaskCounter::_interactable);
  }

 private:
  engine::Handle<InteractableObject> _interactable;
  IExplodeable* _explodeable = nullptr;
};

class PoliceCarSirenCounter : public ThingTaskCounter {
 public:
  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_siren", &PoliceCarSirenCounter::_siren);
  }

 private:
  engine::Handle<Siren> _siren;
};

}  // namespace bonebox
