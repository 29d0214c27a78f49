/*
 * Creates the flat scene's player and controller while the scene's bindings are being set up. Both
 * installers use one helper that loads a template and instantiates it through the container. Each
 * then finds the component it needs on the new object, binds that very instance and moves it to
 * the spawn point if one is set.
 */
#include "game/sandbox2d/Sandbox2DInstallers.h"

#include <stdexcept>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"
#include "game/core/services/IPlayer.h"
#include "game/sandbox2d/SandboxController2D.h"

namespace bonebox {
namespace {

constexpr const char* kPlayerTemplate = "PlayerSandbox2D";

// Returns a new object, never null: a failed load or instantiation throws, with `who` naming the
// installer in the message.
engine::GameObject* InstantiateTemplate(engine::DiContainer& container, const std::string& address, const char* who) {
  auto* store = container.Resolve<engine::AssetStore>(who);
  std::string error;
  engine::Template* source = store->Load<engine::Template>(address, &error);
  if (!source) throw std::runtime_error(std::string(who) + ": the template \"" + address + "\" could not be loaded: " + error);
  engine::InstantiateOptions options;
  // With the container in the options the new object's components can get their dependencies from
  // it, so whatever they need has to be bound before this call.
  options.container = &container;
  engine::GameObject* object = engine::Instantiate(*source, options);
  if (!object) throw std::runtime_error(std::string(who) + ": the template \"" + address + "\" could not be instantiated");
  return object;
}

}  // namespace

void Sandbox2DBoxPlayerInstaller::InstallBindings(engine::DiContainer& container) {
  constexpr const char* kWho = "bonebox::Sandbox2DBoxPlayerInstaller";
  engine::GameObject* object = InstantiateTemplate(container, kPlayerTemplate, kWho);
  IPlayer* player = object->GetComponent<IPlayer>();
  if (!player) throw std::runtime_error(std::string(kWho) + ": the template \"PlayerSandbox2D\" has no player component");
  container.Bind<IPlayer>().FromInstance(player).AsSingle().NonLazy();
  // Without a spawn point the player keeps the position and rotation it was instantiated with.
  if (engine::Transform* spawn = _spawnPoint.Get()) {
    player->Root()->SetPosition(spawn->position());
    player->Root()->SetRotation(spawn->rotation());
  }
}

void SandboxController2DInstaller::InstallBindings(engine::DiContainer& container) {
  constexpr const char* kWho = "bonebox::SandboxController2DInstaller";
  engine::GameObject* object = InstantiateTemplate(container, _controllerTemplate, kWho);
  auto* controller = object->GetComponent<SandboxController2D>();
  if (!controller)
    throw std::runtime_error(std::string(kWho) + ": the template \"" + _controllerTemplate + "\" has no 2D controller");
  _sandboxController = controller;
  container.Bind<SandboxController2D>().FromInstance(controller).AsSingle().NonLazy();
  // Init hands the sandbox camera to the player the controller was constructed with, so it can run
  // only after the template has been instantiated with that player bound.
  controller->Init();
  // Only the position is taken from the spawn point; the rotation stays as instantiated.
  if (engine::Transform* spawn = _spawnPoint.Get()) controller->transform().SetPosition(spawn->position());
}

ENGINE_REGISTER_COMPONENT(Sandbox2DBoxPlayerInstaller, "bonebox.Sandbox2DBoxPlayerInstaller")
ENGINE_REGISTER_COMPONENT(SandboxController2DInstaller, "bonebox.SandboxController2DInstaller")

}  // namespace bonebox
