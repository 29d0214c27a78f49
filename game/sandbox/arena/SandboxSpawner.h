#pragma once
// The arena's training dummies, two kinds: standing ones (their walking behaviour is switched
// off, so they stand where they land) and walking ones (their behaviour runs: they come for the
// player). Each is made from the dummy's catalogue record by the entities factory and dropped at
// (0, 5, 0); removing takes the newest of its kind, and removing from none changes nothing. The
// two labels show how many of each kind are in the arena after every change; a dummy removed by
// other means (the sandbox's destroyer) is no longer counted.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/ui/Graphic.h"

namespace bonebox {

class EntitiesFactory;
class InteractableObject;

class SandboxSpawner : public engine::Component {
 public:
  using Dummies = std::vector<engine::Handle<InteractableObject>>;

  void Construct(engine::Optional<EntitiesFactory> entitiesFactory);

  void SpawnStandingDummy();
  void SpawnWalkingDummy();
  void DestroyStandingDummy();
  void DestroyWalkingDummy();

  // The dummies of each kind still in the arena, oldest first.
  const Dummies& StandingDummies();
  const Dummies& WalkingDummies();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_standingDummiesText", &SandboxSpawner::_standingDummiesText);
    f.Field("_walkingDummiesText", &SandboxSpawner::_walkingDummiesText);
    f.Field("_dummy", &SandboxSpawner::_dummy);
  }

 private:
  void Spawn(bool walking);
  void Added(InteractableObject* dummy, bool walking);
  void DestroyNewest(bool walking);
  Dummies& ListOf(bool walking);
  void ShowCount(bool walking);

  engine::Handle<engine::Text> _standingDummiesText;
  engine::Handle<engine::Text> _walkingDummiesText;
  std::string _dummy;  // the catalogue record of the dummy character
  Dummies _standingDummies;
  Dummies _walkingDummies;
  EntitiesFactory* _entitiesFactory = nullptr;
};

}  // namespace bonebox
