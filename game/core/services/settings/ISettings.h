#pragma once
#include "engine/core/Event.h"

namespace bonebox {

// A group of the player's settings that announces its changes.
class ISettings {
 public:
  virtual ~ISettings() = default;
  engine::Event<> Changed;
};

}  // namespace bonebox
