#pragma once
// Builds the UI that no scene places by hand: windows for the window manager and the items that
// windows fill their lists with. Each is a template loaded through the asset provider from the
// address equal to its component class's name ("UILoadingWindow"), instantiated through the
// container so that its components receive their Construct(...) injection: the active scene's
// container when the scene loader knows one, so a location's windows get its bindings too.
//
// A window is bound in the container under its class while it exists (DestroyWindow unbinds it).
// List items are owned by their caller and bound nowhere. The factory keeps no other state.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/di/TypeName.h"
#include "game/core/catalogue/IAssetProvider.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IStaticDataService;
class ResourceEntity;
class LocationEntity;
class MissionLocationEntity;
class GameplayTask;
class CharacterSkin;
enum class UIShotButtonViewType : int32_t;

class UIEntityItemButton;
class UIMissionButton;
class UITaskButton;
class UIFileManagerFolderButton;
class UIWardrobeCharacterSkinButton;
class UIModesButton;

// The class name without its namespaces: the template address of a window or list item.
std::string ClassAddress(const std::string& qualifiedName);
template <class T>
const std::string& ClassAddressOf() {
  static const std::string address = ClassAddress(engine::TypeName<T>());
  return address;
}

class UIFactory {
 public:
  UIFactory(engine::DiContainer& diContainer, IAssetProvider& assetProvider, IStaticDataService* staticDataService);

  // Faults when the template is missing, cannot be instantiated, carries no T on its root, or a
  // T is already bound; nothing is left behind then.
  template <class T>
  engine::Task<T*> CreateWindow(engine::Transform* parent);
  // Unbinds the window's class from the container, then destroys the window's object.
  void DestroyWindow(UIWindow* obj);

  // The list items: each is the template at its class name, instantiated under `parent`, then
  // handed its data. Where an item takes its data in two steps, they run in this order. Items that
  // show a subsystem's own data (saves, shared maps, locations, interactive actions, shop cards) are made by
  // that subsystem through CreateListItem, so that this framework depends on nothing above the
  // services.
  engine::Task<UIEntityItemButton*> CreateEntityItem(ResourceEntity* resourceEntity, engine::Transform* parent);
  engine::Task<UIMissionButton*> CreateMissionLocationButton(MissionLocationEntity* missionLocationEntity,
                                                             engine::Transform* parent);
  engine::Task<UITaskButton*> CreateTaskButton(GameplayTask* gameplayTask, engine::Transform* parent);
  engine::Task<UIFileManagerFolderButton*> CreateFileManagerFolderButton(LocationEntity* locationEntity, int savesCount,
                                                                         engine::Transform* parent);
  engine::Task<UIWardrobeCharacterSkinButton*> CreateWardroveCharacterSkinButton(CharacterSkin* characterSkin,
                                                                                 engine::Transform* parent);
  engine::Task<UIModesButton*> CreateModesButton(UIShotButtonViewType uIShotButtonViewType, engine::Transform* parent);

  // What every item operation is made of: the template at T's class name under `parent`, then
  // `setUp` on the new item. Items are bound nowhere: the caller owns them.
  template <class T>
  engine::Task<T*> CreateListItem(engine::Transform* parent, std::function<void(T&)> setUp = {});

 private:
  // The template at `address` instantiated under `parent`; faults with why it could not be.
  engine::Task<engine::GameObject*> InstantiateTemplate(std::string address, engine::Transform* parent);
  // Where the UI is instantiated and injected (see the top of this file).
  engine::DiContainer& InjectionContainer() const;
  template <class T>
  T* RootComponent(engine::GameObject* object, const std::string& address);

  engine::DiContainer& _diContainer;
  IAssetProvider& _assetProvider;
  // Handed in by the installer; the factory itself does not consult it.
  IStaticDataService* _staticDataService;
};

template <class T>
T* UIFactory::RootComponent(engine::GameObject* object, const std::string& address) {
  // Looked up on the root only: a template carrying T on a child is an authoring error.
  if (T* component = object->GetComponent<T>()) return component;
  engine::Engine::Current().Destroy(object);
  throw std::runtime_error("The template \"" + address + "\" has no " + address + " component on its root");
}

template <class T>
engine::Task<T*> UIFactory::CreateWindow(engine::Transform* parent) {
  static_assert(std::is_base_of_v<UIWindow, T>, "CreateWindow<T>: T is a UIWindow");
  const std::string address = ClassAddressOf<T>();
  engine::GameObject* object = co_await InstantiateTemplate(address, parent);
  T* window = RootComponent<T>(object, address);
  try {
    _diContainer.Bind<T>().FromInstance(window);
  } catch (...) {
    engine::Engine::Current().Destroy(object);
    throw;
  }
  engine::DiContainer* container = &_diContainer;
  static_cast<UIWindow*>(window)->_unbind = [container] { container->Unbind<T>(); };
  co_return window;
}

template <class T>
engine::Task<T*> UIFactory::CreateListItem(engine::Transform* parent, std::function<void(T&)> setUp) {
  const std::string address = ClassAddressOf<T>();
  engine::GameObject* object = co_await InstantiateTemplate(address, parent);
  T* item = RootComponent<T>(object, address);
  if (setUp) setUp(*item);
  co_return item;
}

}  // namespace bonebox
