#pragma once
// The player object of the flat sandbox (template "PlayerSandbox2D"). In this mode the player
// stays on the sandbox camera: the camera rig is panned by the 2D controller and things are
// moved by its tools, so the player drives no entity itself. It keeps the binding, the entity
// bound before it, and tells its listeners after every binding.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/IInteractable.h"

namespace bonebox {

class Sandbox2DPlayer final : public engine::Component, public IPlayer {
 public:
  engine::Transform* Root() override { return &transform(); }
  // Binding none forgets the bound entity and keeps the one before it.
  void BindInteractable(IInteractable* entity) override;
  IInteractable* BindedInteractable() const override { return _binded.Get(); }
  IInteractable* LastInteractable() const { return _last.Get(); }
  // Forgets the bound entity silently.
  void ReleaseInteractable() { _binded = nullptr; }

  void OnDisable() override { _binded = nullptr; }

 private:
  engine::Handle<IInteractable> _binded;
  engine::Handle<IInteractable> _last;
};

}  // namespace bonebox
