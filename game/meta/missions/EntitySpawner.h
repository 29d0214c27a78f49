#pragma once
// Creates one catalogue thing of a mission when it starts (if asked to): a prop placed at the
// spawner's pose one physics step after creation, or a character holding its catalogue item.
// EntitySpawned follows each creation; a record the factory cannot make spawns nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Sequence.h"
#include "engine/core/Task.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class EntitiesFactory;
class InteractableObject;

class EntitySpawner : public engine::Component {
 public:
  engine::Event<InteractableObject*> EntitySpawned;

  void Construct(EntitiesFactory* entitiesFactory) { _entitiesFactory = entitiesFactory; }
  void Start() override;
  // Not awaited by its caller; ends quietly when the factory fails.
  void Spawn();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_resourceEntityID", &EntitySpawner::_resourceEntityID);
    f.Field("_spawnOnEnable", &EntitySpawner::_spawnOnEnable);
    f.Field("_setKinematicOnSpawn", &EntitySpawner::_setKinematicOnSpawn);
    f.Field("_isProp", &EntitySpawner::_isProp);
  }

 private:
  engine::Task<void> SpawnEntity();
  engine::Sequence PlaceAfterStep(engine::Handle<InteractableObject> entity);

  std::string _resourceEntityID;
  bool _spawnOnEnable = true;
  bool _setKinematicOnSpawn = false;
  bool _isProp = false;
  EntitiesFactory* _entitiesFactory = nullptr;
};

}  // namespace bonebox
