#pragma once
// The installers of a location scene's own container: the entities factory and the scene roots.
// Which scene carries which is scene configuration.
#include "engine/assets/SceneInstaller.h"
#include "engine/core/Handle.h"
#include "game/core/installers/SceneRootsProvider.h"

namespace bonebox {

// Builds EntitiesFactory(container, asset provider, catalogue) and binds it by class.
class FactoriesInstaller : public engine::SceneInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// Binds the scene's SceneRootsProvider by class.
class SceneRootsInstaller : public engine::SceneInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  void SetProvider(SceneRootsProvider* provider) { _sceneRootsProvider = provider; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_sceneRootsProvider", &SceneRootsInstaller::_sceneRootsProvider);
  }

 private:
  engine::Handle<SceneRootsProvider> _sceneRootsProvider;
};

}  // namespace bonebox
