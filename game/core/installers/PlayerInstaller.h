#pragma once
// The installer of every playable location: creates the player object (template "Player") and
// the sandbox controller (template "SandboxController") through the scene's container, binds the
// player, then sets the location up: the loading window, the player's character at the spawn
// point with the stored skin, the binding of that character to the player, the location's
// windows in turn, and the loading window closed last.
//
// The set-up starts when the installer starts, that is once every installer of the scene has
// bound its services (the entities factory among them). A failure in it is logged, closes the
// loading window and returns to the main menu, so the game is never left behind a loading screen.
//
// The location's first windows belong to the player and sandbox modules, which build on this one,
// so the set-up cannot name their classes: it opens them by class name. Each such window
// registers its type for that with BONEBOX_REGISTER_WINDOW_BY_NAME(UIPlayerWindow) in its .cpp
// (game/core/ui/WindowsByName.h).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/SceneInstaller.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/WindowsByName.h"

namespace bonebox {

class IPlayer;
class InteractableObject;

class PlayerInstaller : public engine::SceneInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  void Start() override;

  IPlayer* Player() const { return _player; }
  // Completes when the set-up is over (with the player's character, or faulted).
  engine::Task<InteractableObject*> Initialized() const { return _initialized; }
  void SetSpawnPoint(engine::Transform* spawnPoint) { _spawnPoint = spawnPoint; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_spawnPoint", &PlayerInstaller::_spawnPoint);
    f.Field("_prop", &PlayerInstaller::_prop);
    f.Field("_openLocationWindows", &PlayerInstaller::_openLocationWindows);
  }

 private:
  void BindInstantiate(engine::DiContainer& container);
  engine::Task<InteractableObject*> Init();
  engine::Task<InteractableObject*> RunInit();

  engine::Handle<engine::Transform> _spawnPoint;
  bool _prop = false;
  // Off in mission scenes: their mission controller opens the mission's own windows (no sandbox).
  bool _openLocationWindows = true;
  IPlayer* _player = nullptr;
  engine::Handle<engine::Component> _playerComponent;
  engine::DiContainer* _container = nullptr;
  engine::Task<InteractableObject*> _initialized;
};

}  // namespace bonebox
