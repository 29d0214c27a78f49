#pragma once
// The installers of a location scene's own container: the factories and the scene roots (the
// location registry has its own file). Which scene carries which is scene configuration; a scene
// uses either FactoriesInstaller or EntitiesFactoryInstaller, never both.
#include "engine/assets/SceneInstaller.h"
#include "engine/core/Handle.h"
#include "game/core/installers/SceneRootsProvider.h"

namespace bonebox {

// Builds EntitiesFactory(container, asset provider, catalogue) and binds it by class.
class FactoriesInstaller : public engine::SceneInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// Binds EntitiesFactory by class, built by the container on first request.
class EntitiesFactoryInstaller : public engine::SceneInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// Binds EffectsFactory by class (and as IEffectsFactory), built by the container on first
// request. Its one binding operation carries the entities factory's name, as it always has.
class EffectsFactoryInstaller : public engine::SceneInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;

 private:
  void BindEntitiesFactory(engine::DiContainer& container);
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
