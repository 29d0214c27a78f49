#pragma once
// Where the game is heard from (one, on the main camera). The first enabled listener moves the
// device's listener after each frame's updates.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  static AudioListener* active();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace engine
