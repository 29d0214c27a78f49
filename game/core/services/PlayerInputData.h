#pragma once
// The player's action map "Player", built in code with the pointer actions the sandbox tools use:
// TouchPress (the primary touch or the left mouse button), TouchPosition (its screen position)
// and Drag (its movement since the previous frame). Player control's actions document takes its
// place once it exists.
#include "engine/input/InputActionAsset.h"
#include "game/core/services/IPlayerInputData.h"

namespace bonebox {

class PlayerInputData final : public IPlayerInputData {
 public:
  PlayerInputData();

  void Enable() override { _player.Enable(); }
  void Disable() override { _player.Disable(); }
  engine::InputAction& TouchPress() override { return *_touchPress; }
  engine::Vector2 TouchPosition() const override;
  engine::Vector2 Drag() const override;

  engine::InputActionMap& Player() { return _player; }

 private:
  engine::InputActionMap _player{"Player", "player"};
  engine::InputAction* _touchPress;
  engine::InputAction* _touchPosition;
  engine::InputAction* _drag;
};

}  // namespace bonebox
