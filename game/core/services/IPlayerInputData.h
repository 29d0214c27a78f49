#pragma once
// The player's input actions (the "Player" action map) as the input service uses them. Player
// control implements it over the engine's input-actions document; so far only the
// `TouchPosition` action is read here.
#include "engine/math/Types.h"

namespace bonebox {

class IPlayerInputData {
 public:
  virtual ~IPlayerInputData() = default;
  // Switch every action of the map on and off.
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  // The value of the Player map's TouchPosition action: a screen point in pixels.
  virtual engine::Vector2 TouchPosition() const = 0;
};

}  // namespace bonebox
