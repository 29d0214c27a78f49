#pragma once
// The player's input actions (the "Player" action map) as the input service and the sandbox tools
// use them: the primary touch's press (subscribe to its started and canceled phases), its screen
// position and its movement since the previous frame (read as values), and every other action of
// the map for the controllers and the player camera.
#include "engine/math/Types.h"
#include "game/core/services/PlayerActions.h"

namespace engine {
class InputAction;
}

namespace bonebox {

class IPlayerInputData {
 public:
  virtual ~IPlayerInputData() = default;
  // Switch every action of the map on and off.
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  // The Player map's TouchPress action: a button, "started" on press, "canceled" on release.
  virtual engine::InputAction& TouchPress() = 0;
  // The value of the Player map's TouchPosition action: a screen point in pixels.
  virtual engine::Vector2 TouchPosition() const = 0;
  // The value of the Player map's Drag action: pixels moved since the previous frame.
  virtual engine::Vector2 Drag() const = 0;
  // Every action of the map, by name.
  virtual const PlayerActions& Player() const = 0;
};

}  // namespace bonebox
