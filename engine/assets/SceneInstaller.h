#pragma once
// A scene object that binds the scene's own services into the scene's container before any of
// the scene's components is injected or woken.
#include "engine/core/Component.h"

namespace engine {

class DiContainer;

class SceneInstaller : public Component {
 public:
  virtual void InstallBindings(DiContainer& container) = 0;
};

}  // namespace engine
