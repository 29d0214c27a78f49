/*
 * Binds the factories and the roots provider of a scene. The factories share one helper that takes
 * the asset provider and the catalogue from the container, so both must be resolvable when a
 * factory is built: during installation for FactoriesInstaller, at the first request for the other
 * two.
 */
#include "game/core/installers/SceneInstallers.h"

#include <memory>
#include <utility>

#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IAssetProvider.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/factories/EffectsFactory.h"
#include "game/core/factories/EntitiesFactory.h"

namespace bonebox {

namespace {

// The factories' constructors take references, so each is built from the container's asset
// provider and catalogue.
template <class F>
F* MakeFactory(engine::DiContainer& container, const char* requester) {
  return new F(container, *container.Resolve<IAssetProvider>(requester),
               *container.Resolve<IStaticDataService>(requester));
}

}  // namespace

void FactoriesInstaller::InstallBindings(engine::DiContainer& container) {
  // Built right here, so a missing dependency shows up during installation. The unique_ptr owns
  // the factory until the binding takes it over.
  std::unique_ptr<EntitiesFactory> factory(MakeFactory<EntitiesFactory>(container, "bonebox::FactoriesInstaller"));
  container.Bind<EntitiesFactory>().FromInstanceOwned(std::move(factory)).AsSingle();
}

void EntitiesFactoryInstaller::InstallBindings(engine::DiContainer& container) {
  // Built when the factory is first asked for.
  container.Bind<EntitiesFactory>()
      .FromMethod([](engine::DiContainer& c) { return MakeFactory<EntitiesFactory>(c, "bonebox::EntitiesFactory"); })
      .AsSingle();
}

void EffectsFactoryInstaller::InstallBindings(engine::DiContainer& container) { BindEntitiesFactory(container); }

void EffectsFactoryInstaller::BindEntitiesFactory(engine::DiContainer& container) {
  // One single binding under two types, so a request for the class and one for the interface reach
  // the same factory.
  container.Bind<EffectsFactory, IEffectsFactory>()
      .FromMethod([](engine::DiContainer& c) { return MakeFactory<EffectsFactory>(c, "bonebox::EffectsFactory"); })
      .AsSingle();
}

void SceneRootsInstaller::InstallBindings(engine::DiContainer& container) {
  SceneRootsProvider* provider = _sceneRootsProvider.Get();
  // A missing provider does not stop the scene's installation; it leaves SceneRootsProvider
  // unbound in this container.
  if (!provider) {
    engine::log::Warning("[SCENE] SceneRootsInstaller has no \"_sceneRootsProvider\": nothing is bound");
    return;
  }
  // FromInstance and not FromInstanceOwned: the provider is a component of the scene, so the
  // container must not take ownership.
  container.Bind<SceneRootsProvider>().FromInstance(provider).AsSingle();
}

ENGINE_REGISTER_COMPONENT(SceneRootsProvider, "bonebox.SceneRootsProvider")
ENGINE_REGISTER_COMPONENT(FactoriesInstaller, "bonebox.FactoriesInstaller")
ENGINE_REGISTER_COMPONENT(SceneRootsInstaller, "bonebox.SceneRootsInstaller")
ENGINE_REGISTER_COMPONENT(EntitiesFactoryInstaller, "bonebox.EntitiesFactoryInstaller")
ENGINE_REGISTER_COMPONENT(EffectsFactoryInstaller, "bonebox.EffectsFactoryInstaller")

}  // namespace bonebox
