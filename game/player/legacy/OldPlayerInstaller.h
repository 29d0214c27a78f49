#pragma once
// The installer of the older rig's yard: creates the older player object (template "OldPlayer")
// through the scene's container at the spawn point, then sets the yard up: the loading window,
// the player's character at the spawn point with the stored skin, tagged "Player" and without a
// mind of its own, the older player object initialised with it (which puts the follow camera's
// targets on it), and the loading window closed last. Escape goes back to the main menu, as in every location.
//
// A failure in the set-up is logged, closes the loading window and returns to the main menu.
#include "engine/assets/SceneInstaller.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"

namespace bonebox {
class InteractableObject;
class LocationsService;
}  // namespace bonebox

namespace bonebox::legacy {

class OldPlayer;

class OldPlayerInstaller : public engine::SceneInstaller {
 public:
  static constexpr const char* kTemplate = "OldPlayer";

  void InstallBindings(engine::DiContainer& container) override;
  void Start() override;
  void Update() override;

  OldPlayer* Player() const { return _player.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_spawnPoint", &OldPlayerInstaller::_spawnPoint);
  }

 private:
  engine::Task<void> Init();
  engine::Task<void> RunInit();

  engine::Handle<engine::Transform> _spawnPoint;
  engine::Handle<OldPlayer> _player;
  engine::DiContainer* _container = nullptr;
  LocationsService* _locations = nullptr;
  engine::Task<void> _initialized;
};

}  // namespace bonebox::legacy
