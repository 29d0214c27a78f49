#pragma once
// Owns the player's input actions (enabled from composition on) and turns the current touch into
// a ray from the main camera for the sandbox tools.
#include <memory>
#include <optional>

#include "engine/math/Ray.h"
#include "game/core/services/IPlayerInputData.h"

namespace bonebox {

class InputService {
 public:
  // Enables every action. Without actions (null) the service answers no touch ray.
  explicit InputService(std::unique_ptr<IPlayerInputData> inputActions);

  IPlayerInputData* InputPlayerData() const { return _inputPlayerData.get(); }
  // The main camera's ray through the touch point (depth 0); none without a main camera or actions.
  std::optional<engine::Ray> GetCurrentTouchRay3D() const;
  void EnableInput();
  void DisableInput();

 private:
  std::unique_ptr<IPlayerInputData> _inputPlayerData;
};

}  // namespace bonebox
