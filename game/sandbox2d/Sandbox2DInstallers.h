#pragma once
// The installers of the flat sandbox scene. The player installer makes the player from the
// "PlayerSandbox2D" template and binds it as the scene's IPlayer; the controller installer then
// makes the 2D controller from its template (it is built with that player, so it must come
// second), binds it by class and initialises it: drag mode, the player on the sandbox camera.
// A template that cannot be made stops the scene's set-up with an error naming it.
#include "engine/assets/SceneInstaller.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class SandboxController2D;

class Sandbox2DBoxPlayerInstaller : public engine::SceneInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_spawnPoint", &Sandbox2DBoxPlayerInstaller::_spawnPoint);
  }

 private:
  engine::Handle<engine::Transform> _spawnPoint;
};

class SandboxController2DInstaller : public engine::SceneInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  SandboxController2D* Controller() const { return _sandboxController.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_spawnPoint", &SandboxController2DInstaller::_spawnPoint);
    f.Field("_controllerTemplate", &SandboxController2DInstaller::_controllerTemplate);
  }

 private:
  engine::Handle<engine::Transform> _spawnPoint;
  std::string _controllerTemplate = "SandboxController2D";
  engine::Handle<SandboxController2D> _sandboxController;
};

}  // namespace bonebox
