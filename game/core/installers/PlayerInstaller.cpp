/*
 * Works in two phases. While bindings are installed it creates the player object, binds it and
 * moves it to the spawn point; at Start it launches a coroutine that creates the character and
 * opens the windows. The coroutine uses the container and player stored in the first phase, so
 * InstallBindings must have run before Start. RunInit does the work, and Init wraps it to turn an
 * exception into a log entry, a clean-up and a faulted task.
 */
#include "game/core/installers/PlayerInstaller.h"

#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/services/IPlayer.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/core/ui/UILoadingWindow.h"
#include "game/meta/menus/UIUnfadeWindow.h"

namespace bonebox {

namespace {

constexpr const char* kPlayerTemplate = "Player";
constexpr const char* kSandboxTemplate = "SandboxController";

// Throws on a failed load as well as on a failed instantiation, so callers may use the result
// without a null check.
engine::GameObject* InstantiateResource(engine::DiContainer& container, const std::string& address) {
  auto* store = container.Resolve<engine::AssetStore>("bonebox::PlayerInstaller");
  std::string error;
  engine::Template* source = store->Load<engine::Template>(address, &error);
  if (!source) throw std::runtime_error("PlayerInstaller: the template \"" + address + "\" could not be loaded: " + error);
  engine::InstantiateOptions options;
  options.container = &container;
  engine::GameObject* object = engine::Instantiate(*source, options);
  if (!object) throw std::runtime_error("PlayerInstaller: the template \"" + address + "\" could not be instantiated");
  return object;
}

// Opens the window registered under `className` (the UI factory builds it in the location's
// container, so it receives the location's bindings).
engine::Task<void> OpenLocationWindow(IUIService& ui, const std::string& className) {
  const WindowType type = LocationWindowNamed(className);
  co_await ui.OpenWindowOfType(type, {});
}

}  // namespace

void PlayerInstaller::InstallBindings(engine::DiContainer& container) {
  // Kept because Init and RunInit resolve their services later, after this call has returned.
  _container = &container;
  BindInstantiate(container);
}

void PlayerInstaller::BindInstantiate(engine::DiContainer& container) {
  engine::GameObject* playerObject = InstantiateResource(container, kPlayerTemplate);
  IPlayer* player = playerObject->GetComponent<IPlayer>();
  if (!player) throw std::runtime_error("PlayerInstaller: the template \"Player\" has no player component");
  _player = player;
  // The raw IPlayer pointer cannot tell when its object is destroyed. The same object is therefore
  // also held through a handle, which RunInit tests before it uses _player.
  _playerComponent = dynamic_cast<engine::Component*>(player);
  container.Bind<IPlayer>().FromInstance(player).AsSingle().NonLazy();
  // Without a spawn point the player keeps the pose its template gave it.
  if (engine::Transform* spawn = _spawnPoint.Get()) {
    player->Root()->SetPosition(spawn->position());
    player->Root()->SetRotation(spawn->rotation());
  }
  // The sandbox tools live on this template; the sandbox binds itself once it exists.
  InstantiateResource(container, kSandboxTemplate);
}

// The task is stored so that Initialized can hand it to whoever waits for the set-up.
void PlayerInstaller::Start() { _initialized = Init(); }

engine::Task<InteractableObject*> PlayerInstaller::Init() {
  try {
    InteractableObject* character = co_await RunInit();
    co_return character;
  } catch (const std::exception& e) {
    engine::log::Error(std::string("[PLAYER INSTALLER] The location could not be set up: ") + e.what());
  }
  // Back to a working state: no loading screen left open, the main menu again.
  if (auto* ui = _container->TryResolve<IUIService>()) ui->CloseWindow<UILoadingWindow>();
  if (auto* locations = _container->TryResolve<LocationsService>()) locations->LoadMainMenu();
  // Faults the task, so a waiter gets an exception and not a null character. The original message
  // is found only in the log.
  throw std::runtime_error("the location set-up failed");
}

engine::Task<InteractableObject*> PlayerInstaller::RunInit() {
  auto* ui = _container->Resolve<IUIService>("bonebox::PlayerInstaller");
  // Opened before the character is created, so the loading screen is up during that wait.
  co_await ui->OpenWindow<UILoadingWindow>();
  auto* factory = _container->Resolve<EntitiesFactory>("bonebox::PlayerInstaller");
  auto* persistance = _container->Resolve<IPersistanceDataService>("bonebox::PlayerInstaller");
  engine::Transform* spawn = _spawnPoint.Get();
  const engine::Vector3 position = spawn ? spawn->position() : engine::Vector3(0.0f);
  const engine::Quaternion rotation = spawn ? spawn->rotation() : engine::Quaternion(1, 0, 0, 0);
  InteractableObject* character = co_await factory->CreatePlayer(position, rotation, persistance->GetSelectedPlayerSkin());
  // The scene may have changed during the awaits above. The test comes after the last of them and
  // right before _player is used, with no suspension in between.
  if (!_playerComponent.Get()) throw std::runtime_error("the player object is gone");
  _player->BindInteractable(character);
  // Each window is awaited before the next is opened, which fixes their order. With the switch
  // off, only the loading window is closed.
  if (_openLocationWindows) {
    co_await OpenLocationWindow(*ui, "UISandboxMainButtonsWindow");
    co_await OpenLocationWindow(*ui, "UIPlayerWindow");
    co_await ui->OpenWindow<UIUnfadeWindow>();
  }
  ui->CloseWindow<UILoadingWindow>();
  co_return character;
}

ENGINE_REGISTER_COMPONENT(PlayerInstaller, "bonebox.PlayerInstaller")

}  // namespace bonebox
