#pragma once
// ISandboxPlayer over the location's IPlayer until the player object offers it itself: binds
// through the player and remembers the entity bound before, aims along the transform set on
// the template (the sandbox camera's root), and knows no camera presets.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/di/Dependencies.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/sandbox/mode/ISandboxPlayer.h"

namespace bonebox {

class IPlayer;

class SandboxPlayerStandIn : public engine::Component, public ISandboxPlayer {
 public:
  void Construct(engine::Optional<IPlayer> player) { _player = player; }
  void SetCameraRoot(engine::Transform* cameraRoot) { _cameraRoot = cameraRoot; }

  engine::Transform* CameraRoot() const override { return _cameraRoot.Get(); }
  IInteractable* BindedInteractable() const override;
  IInteractable* LastInteractable() const override { return _last.Get(); }
  void BindInteractable(IInteractable* entity) override;
  engine::Transform* ThirdPersonRootOf(IInteractable*) const override { return nullptr; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_cameraRoot", &SandboxPlayerStandIn::_cameraRoot);
  }

 private:
  IPlayer* _player = nullptr;
  engine::Handle<engine::Transform> _cameraRoot;
  engine::Handle<IInteractable> _last;
};

}  // namespace bonebox
