/*
 * Registers a method that makes the single registry, starts it and notes it in a handle, then
 * resolves it on the spot if the entities factory is already bound. Teardown reaches the registry
 * only through that handle.
 */
#include "game/core/installers/LocationDataInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/locations/LocationsService.h"
#include "game/saves/registry/RuntimeLocationData.h"

namespace bonebox {

void LocationDataInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<RuntimeLocationData>()
      .FromMethod([this](engine::DiContainer& c) {
        // The factory is required, so it is resolved; the locations service is optional and goes
        // through TryResolve.
        auto* registry = new RuntimeLocationData(c.Resolve<EntitiesFactory>("bonebox::RuntimeLocationData"),
                                                 c.TryResolve<LocationsService>());
        registry->Init();
        _runtimeLocationData = registry;
        return registry;
      })
      .AsSingle()
      .NonLazy();
  if (!container.HasBinding<EntitiesFactory>()) {
    engine::log::Warning(
        "[LOCATION DATA] No EntitiesFactory is bound before LocationDataInstaller: the registry starts after the "
        "scene's installers, and entities made while they run are not recorded");
    return;
  }
  // The result is dropped on purpose: resolving runs the method above now, and AsSingle keeps
  // later requests on that same registry.
  container.Resolve<RuntimeLocationData>("bonebox::LocationDataInstaller");
}

void LocationDataInstaller::OnDestroy() {
  if (RuntimeLocationData* registry = _runtimeLocationData.Get()) registry->Dispose();
  _runtimeLocationData = nullptr;
}

ENGINE_REGISTER_COMPONENT(LocationDataInstaller, "bonebox.LocationDataInstaller")

}  // namespace bonebox
