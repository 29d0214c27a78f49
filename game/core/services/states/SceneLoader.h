#pragma once
// The scene loader the state machine is built with. Scenes are loaded by the locations service;
// loading by a numeric ID is not a way this game loads anything, so the request does nothing.
#include "engine/core/Component.h"

namespace bonebox {

class SceneLoader : public engine::Component {
 public:
  void LoadSceneByID(int ID) { (void)ID; }
};

}  // namespace bonebox
