#include "game/core/installers/SceneInstallers.h"

#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IAssetProvider.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/factories/EffectsFactory.h"
#include "game/core/factories/EntitiesFactory.h"

namespace bonebox {

void FactoriesInstaller::InstallBindings(engine::DiContainer& container) {
  auto* assetProvider = container.Resolve<IAssetProvider>("bonebox::FactoriesInstaller");
  auto* staticDataService = container.Resolve<IStaticDataService>("bonebox::FactoriesInstaller");
  container.Bind<EntitiesFactory>()
      .FromInstanceOwned(std::make_unique<EntitiesFactory>(container, *assetProvider, *staticDataService))
      .AsSingle();
}

void EntitiesFactoryInstaller::InstallBindings(engine::DiContainer& container) {
  // The factory's constructor takes references, so the container builds it through this method,
  // resolving the asset provider and the catalogue when the factory is first asked for.
  container.Bind<EntitiesFactory>()
      .FromMethod([](engine::DiContainer& c) {
        return new EntitiesFactory(c, *c.Resolve<IAssetProvider>("bonebox::EntitiesFactory"),
                                   *c.Resolve<IStaticDataService>("bonebox::EntitiesFactory"));
      })
      .AsSingle();
}

void EffectsFactoryInstaller::InstallBindings(engine::DiContainer& container) { BindEntitiesFactory(container); }

void EffectsFactoryInstaller::BindEntitiesFactory(engine::DiContainer& container) {
  container.Bind<EffectsFactory, IEffectsFactory>()
      .FromMethod([](engine::DiContainer& c) {
        return new EffectsFactory(c, *c.Resolve<IAssetProvider>("bonebox::EffectsFactory"),
                                  *c.Resolve<IStaticDataService>("bonebox::EffectsFactory"));
      })
      .AsSingle();
}

void SceneRootsInstaller::InstallBindings(engine::DiContainer& container) {
  SceneRootsProvider* provider = _sceneRootsProvider.Get();
  if (!provider) {
    engine::log::Warning("[SCENE] SceneRootsInstaller has no \"_sceneRootsProvider\": nothing is bound");
    return;
  }
  container.Bind<SceneRootsProvider>().FromInstance(provider).AsSingle();
}

ENGINE_REGISTER_COMPONENT(SceneRootsProvider, "bonebox.SceneRootsProvider")
ENGINE_REGISTER_COMPONENT(FactoriesInstaller, "bonebox.FactoriesInstaller")
ENGINE_REGISTER_COMPONENT(SceneRootsInstaller, "bonebox.SceneRootsInstaller")
ENGINE_REGISTER_COMPONENT(EntitiesFactoryInstaller, "bonebox.EntitiesFactoryInstaller")
ENGINE_REGISTER_COMPONENT(EffectsFactoryInstaller, "bonebox.EffectsFactoryInstaller")

}  // namespace bonebox
