#pragma once
// What the player's detector offers beside the nearest entity: the nearest interactive (a door, a
// seat, a gun) under the player's line of sight.
#include "engine/core/Event.h"

namespace bonebox {

template <class T>
class IPlayerDetector {
 public:
  virtual ~IPlayerDetector() = default;
  engine::Event<T> NearestInteractiveObjectChanged;
  virtual T NearestInteractiveObject() const = 0;
};

}  // namespace bonebox
