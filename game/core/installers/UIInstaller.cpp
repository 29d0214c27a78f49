/*
 * Resolves the catalogue services, builds the UI factory from them, then builds the window manager
 * on that factory. Both catalogue services must be bound before this runs, because they are
 * resolved here at once.
 */
#include "game/core/installers/UIInstaller.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/serialization/Registration.h"
#include "engine/ui/Canvas.h"
#include "game/core/catalogue/IAssetProvider.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/UIService.h"

namespace bonebox {

void UIInstaller::InstallBindings(engine::DiContainer& container) {
  auto* assetProvider = container.Resolve<IAssetProvider>("bonebox::UIInstaller");
  auto* staticDataService = container.Resolve<IStaticDataService>("bonebox::UIInstaller");
  auto factory = std::make_unique<UIFactory>(container, *assetProvider, staticDataService);
  // Taken before the move, which leaves `factory` empty; the object keeps its address, so the
  // reference still serves the window manager below.
  UIFactory& uiFactory = *factory;
  container.Bind<UIFactory>().FromInstanceOwned(std::move(factory)).AsSingle();

  engine::Transform* root = _windowsRoot.Get();
  if (!root) root = &engine::Canvas::WindowsRoot(engine::Engine::Current()).transform();
  container.Bind<IUIService>().FromInstanceOwned(std::make_unique<UIService>(uiFactory, root)).AsSingle().NonLazy();
}

ENGINE_REGISTER_COMPONENT(UIInstaller, "bonebox.UIInstaller")

}  // namespace bonebox
