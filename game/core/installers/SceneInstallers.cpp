#include "game/core/installers/SceneInstallers.h"

#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IAssetProvider.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/factories/EntitiesFactory.h"

namespace bonebox {

void FactoriesInstaller::InstallBindings(engine::DiContainer& container) {
  auto* assetProvider = container.Resolve<IAssetProvider>("bonebox::FactoriesInstaller");
  auto* staticDataService = container.Resolve<IStaticDataService>("bonebox::FactoriesInstaller");
  container.Bind<EntitiesFactory>()
      .FromInstanceOwned(std::make_unique<EntitiesFactory>(container, *assetProvider, *staticDataService))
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

}  // namespace bonebox
