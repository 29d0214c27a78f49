#pragma once
// A player camera as the detector sees it: the transform the player looks along. Both the current
// player camera and the older rig's follow camera implement it.
#include "engine/core/Transform.h"

namespace bonebox {

class IPlayerView {
 public:
  virtual ~IPlayerView() = default;
  // The detector casts from it along its forward axis; its local z is how far the view sits
  // behind the followed entity (negative behind it). None while there is no view.
  virtual engine::Transform* LookRoot() const = 0;
};

}  // namespace bonebox
