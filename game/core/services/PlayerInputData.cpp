#include "game/core/services/PlayerInputData.h"

namespace bonebox {

PlayerInputData::PlayerInputData()
    : _touchPosition(&_player.AddAction("TouchPosition", engine::InputActionType::PassThrough, "Vector2")) {
  _touchPosition->AddBinding("<Touchscreen>/position");
  _touchPosition->AddBinding("<Mouse>/position");
}

engine::Vector2 PlayerInputData::TouchPosition() const { return _touchPosition->ReadValue<engine::Vector2>(); }

}  // namespace bonebox
