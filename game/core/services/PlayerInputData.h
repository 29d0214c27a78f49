#pragma once
// The player's action map "Player", built in code with the actions that exist so far:
// TouchPosition, the pointer's screen position (touch or mouse). Player control's actions
// document takes its place once it exists.
#include "engine/input/InputActionAsset.h"
#include "game/core/services/IPlayerInputData.h"

namespace bonebox {

class PlayerInputData final : public IPlayerInputData {
 public:
  PlayerInputData();

  void Enable() override { _player.Enable(); }
  void Disable() override { _player.Disable(); }
  engine::Vector2 TouchPosition() const override;

  engine::InputActionMap& Player() { return _player; }

 private:
  engine::InputActionMap _player{"Player", "player"};
  engine::InputAction* _touchPosition;
};

}  // namespace bonebox
