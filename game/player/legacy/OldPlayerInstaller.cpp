/*
 * Builds the older player object while the scene binds its services, then has a coroutine create
 * the character and hand it over. InstallBindings has to come first, since it keeps the container
 * and the player handle that the later steps read. A failure while binding is thrown to the
 * caller; one in the coroutine is caught and ends in the main menu. Update runs beside the
 * coroutine and handles only Escape.
 */
#include "game/player/legacy/OldPlayerInstaller.h"

#include <stdexcept>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UILoadingWindow.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/player/legacy/OldPlayer.h"

namespace bonebox::legacy {

namespace {

// The character walks by the player's hand alone: its NPC graph is switched off.
void SilenceMind(InteractableObject& character) {
  // A character that names no root is searched from its own transform; RunInit makes the same
  // choice for the tag. One without a behaviour graph is left as it is.
  engine::Transform* root = character.Root() ? character.Root() : &character.transform();
  if (auto* behaviour = root->gameObject().GetComponentInChildren<engine::BehaviourGraphOwner>(true))
    behaviour->SetEnabled(false);
}

}  // namespace

void OldPlayerInstaller::InstallBindings(engine::DiContainer& container) {
  _container = &container;
  auto* store = container.Resolve<engine::AssetStore>("bonebox::legacy::OldPlayerInstaller");
  std::string error;
  engine::Template* source = store->Load<engine::Template>(kTemplate, &error);
  if (!source) throw std::runtime_error(std::string("OldPlayerInstaller: the template \"") + kTemplate + "\" could not be loaded: " + error);
  engine::InstantiateOptions options;
  options.container = &container;
  // Without a spawn point the options keep their default placement, while RunInit places the
  // character at the origin.
  if (engine::Transform* spawn = _spawnPoint.Get()) {
    options.position = spawn->position();
    options.rotation = spawn->rotation();
  }
  engine::GameObject* object = engine::Instantiate(*source, options);
  // A failed instantiation and a template lacking the component both end in the error below.
  OldPlayer* player = object ? object->GetComponent<OldPlayer>() : nullptr;
  if (!player) throw std::runtime_error(std::string("OldPlayerInstaller: the template \"") + kTemplate + "\" has no older player object");
  _player = player;
}

void OldPlayerInstaller::Start() {
  _locations = _container ? _container->TryResolve<LocationsService>() : nullptr;
  // The task is kept in a member because the set-up can outlast this call.
  _initialized = Init();
}

void OldPlayerInstaller::Update() {
  // Escape closes the window on top first; only with none to close does it leave the location.
  if (!_locations || _locations->IsLoading() || !engine::Input::GetKeyDown("escape")) return;
  // Without a UI service there is no window to close, so Escape leaves at once.
  auto* ui = _container ? _container->TryResolve<IUIService>() : nullptr;
  if (!(ui && ui->HandleBackKey())) _locations->LoadMainMenu();
}

engine::Task<void> OldPlayerInstaller::Init() {
  try {
    // Success returns from inside the try, so the lines after the catch run only after a failure.
    co_await RunInit();
    co_return;
  } catch (const std::exception& e) {
    engine::log::Error(std::string("[OLD PLAYER INSTALLER] The yard could not be set up: ") + e.what());
  }
  // Looked up as optional, so that a missing UI service, itself one cause of failure, does not
  // stop the return to the menu.
  if (auto* ui = _container->TryResolve<IUIService>()) ui->CloseWindow<UILoadingWindow>();
  if (_locations) _locations->LoadMainMenu();
}

engine::Task<void> OldPlayerInstaller::RunInit() {
  auto* ui = _container->Resolve<IUIService>("bonebox::legacy::OldPlayerInstaller");
  co_await ui->OpenWindow<UILoadingWindow>();
  auto* factory = _container->Resolve<EntitiesFactory>("bonebox::legacy::OldPlayerInstaller");
  auto* persistance = _container->Resolve<IPersistanceDataService>("bonebox::legacy::OldPlayerInstaller");
  engine::Transform* spawn = _spawnPoint.Get();
  const engine::Vector3 position = spawn ? spawn->position() : engine::Vector3(0.0f);
  const engine::Quaternion rotation = spawn ? spawn->rotation() : engine::Quaternion(1, 0, 0, 0);
  InteractableObject* character = co_await factory->CreatePlayer(position, rotation, persistance->GetSelectedPlayerSkin());
  // The handle is read only after the awaits, as the object may have been destroyed while the
  // character was being created.
  OldPlayer* player = _player.Get();
  if (!player) throw std::runtime_error("the older player object is gone");
  if (!character) throw std::runtime_error("the player's character could not be created");
  engine::Transform* root = character->Root() ? character->Root() : &character->transform();
  // The tag goes on before the player object is initialised, because BreakControll finds its way
  // back to the character by it.
  root->gameObject().SetTag("Player");
  SilenceMind(*character);
  player->Init(character);
  ui->CloseWindow<UILoadingWindow>();
}

ENGINE_REGISTER_COMPONENT(OldPlayerInstaller, "bonebox.legacy.OldPlayerInstaller")

}  // namespace bonebox::legacy
