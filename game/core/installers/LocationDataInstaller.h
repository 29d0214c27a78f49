#pragma once
// Binds the location's registry of spawned entities, RuntimeLocationData, in the scene's
// container, creates it at once and starts it listening to the entities factory, so that every
// entity made from then on (the player's character included) is recorded; disposes it when the
// installer goes with its scene.
//
// The registry needs the factory: a scene lists a factories installer before this one. When the
// factory is not bound yet, the registry is made (and starts listening) right after all of the
// scene's installers have run instead, and a warning names the misplaced installer.
#include "engine/assets/SceneInstaller.h"
#include "engine/core/Handle.h"
#include "game/saves/registry/RuntimeLocationData.h"

namespace bonebox {

class LocationDataInstaller : public engine::SceneInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  void OnDestroy() override;


 private:
  // Weak: the scene's container owns the registry and may be gone first (it then disposed it).
  engine::Handle<RuntimeLocationData> _runtimeLocationData;
};

}  // namespace bonebox
