#include "game/core/services/PlayerInputData.h"

namespace bonebox {

PlayerInputData::PlayerInputData()
    : _touchPress(&_player.AddAction("TouchPress", engine::InputActionType::Button, "Button")),
      _touchPosition(&_player.AddAction("TouchPosition", engine::InputActionType::PassThrough, "Vector2")),
      _drag(&_player.AddAction("Drag", engine::InputActionType::Value, "Vector2")) {
  _touchPress->AddBinding("<Touchscreen>/primaryTouch/press");
  _touchPress->AddBinding("<Mouse>/leftButton");
  _touchPosition->AddBinding("<Touchscreen>/position");
  _touchPosition->AddBinding("<Mouse>/position");
  _drag->AddBinding("<Touchscreen>/primaryTouch/delta");
  _drag->AddBinding("<Mouse>/delta");
}

engine::Vector2 PlayerInputData::TouchPosition() const { return _touchPosition->ReadValue<engine::Vector2>(); }

engine::Vector2 PlayerInputData::Drag() const { return _drag->ReadValue<engine::Vector2>(); }

}  // namespace bonebox
