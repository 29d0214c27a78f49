/*
 * Holds the untemplated half of the factory: loading and instantiating a template, choosing the
 * container that injects it, and tearing windows down. The templates in the header build on these
 * steps.
 */
#include "game/core/ui/UIFactory.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/serialization/Template.h"

namespace bonebox {

// Cuts after the last "::", so "bonebox::UILoadingWindow" gives "UILoadingWindow"; a name without
// one is returned whole.
std::string ClassAddress(const std::string& qualifiedName) {
  const size_t colon = qualifiedName.rfind("::");
  return colon == std::string::npos ? qualifiedName : qualifiedName.substr(colon + 2);
}

UIFactory::UIFactory(engine::DiContainer& diContainer, IAssetProvider& assetProvider,
                     IStaticDataService* staticDataService)
    : _diContainer(diContainer), _assetProvider(assetProvider), _staticDataService(staticDataService) {}

// The address is taken by value because the coroutine still needs it after suspending.
engine::Task<engine::GameObject*> UIFactory::InstantiateTemplate(std::string address, engine::Transform* parent) {
  // The parent (a window's list, say) may be destroyed while the template loads.
  const engine::Handle<engine::Transform> parentHandle(parent);
  engine::Template* source = co_await _assetProvider.Load<engine::Template>(address);
  if (!source) throw std::runtime_error("No UI template could be loaded from \"" + address + "\"");
  // The raw pointer only tells whether a parent was asked for; after the wait, just the handle may
  // be followed. A null parent is allowed and instantiates without one.
  if (parent && (!parentHandle || parentHandle->gameObject().IsBeingDestroyed()))
    throw std::runtime_error("The UI template \"" + address + "\" was not instantiated: its parent was destroyed while it loaded");
  engine::InstantiateOptions options;
  options.parent = parentHandle.Get();
  options.container = &InjectionContainer();
  engine::GameObject* object = engine::Instantiate(*source, options);
  if (!object) throw std::runtime_error("The UI template \"" + address + "\" could not be instantiated");
  co_return object;
}

engine::DiContainer& UIFactory::InjectionContainer() const {
  // The active scene's container sees its own bindings (a location's player, factories and data)
  // and, through its parents, the application's.
  engine::Engine* engine = engine::Engine::TryCurrent();
  auto* scenes = _diContainer.TryResolve<engine::SceneLoader>();
  engine::DiContainer* scene = engine && scenes ? scenes->ContainerOf(engine->activeScene()) : nullptr;
  // Falls back to the factory's own container when there is no engine, scene loader or container
  // for the active scene.
  return scene ? *scene : _diContainer;
}

void UIFactory::DestroyWindow(UIWindow* obj) {
  if (!obj) return;
  // The callback is moved out and cleared before it runs, so it cannot run twice. Unbinding
  // precedes destruction, so the container stops offering the window first.
  if (auto unbind = std::move(obj->_unbind)) {
    obj->_unbind = nullptr;
    unbind();
  }
  engine::Engine::Current().Destroy(&obj->gameObject());
}

}  // namespace bonebox
