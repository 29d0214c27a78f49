#pragma once
// The player object of the "Player" template until player control exists: it places itself,
// remembers the entity bound to it and logs each binding. It drives nothing.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/IInteractable.h"

namespace bonebox {

class StandInPlayer : public engine::Component, public IPlayer {
 public:
  engine::Transform* Root() override { return &transform(); }
  void BindInteractable(IInteractable* entity) override;
  IInteractable* BindedInteractable() const override { return _binded.Get(); }

 private:
  engine::Handle<IInteractable> _binded;
};

}  // namespace bonebox
