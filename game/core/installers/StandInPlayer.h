#pragma once
// The player object of the "Player" template until player control exists: it places itself,
// remembers the entity bound to it and logs each binding. It drives nothing; Escape takes the
// player back to the main menu, so a location is never a dead end.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/IInteractable.h"

namespace bonebox {

class LocationsService;

class StandInPlayer : public engine::Component, public IPlayer {
 public:
  engine::Transform* Root() override { return &transform(); }
  void BindInteractable(IInteractable* entity) override;
  IInteractable* BindedInteractable() const override { return _binded.Get(); }

  void Construct(engine::Optional<LocationsService> locations) { _locations = locations; }
  void Update() override;

 private:
  engine::Handle<IInteractable> _binded;
  LocationsService* _locations = nullptr;
};

}  // namespace bonebox
