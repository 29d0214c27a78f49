#pragma once
// The flat sandbox scene's start: opens the sandbox HUD when the scene begins and closes the
// loading window, if one was left from the way in.
#include "engine/core/Component.h"

namespace bonebox {

class IUIService;

class Sandbox2D : public engine::Component {
 public:
  void Construct(IUIService* uiService) { _uiService = uiService; }
  void Start() override;

 private:
  IUIService* _uiService = nullptr;
};

}  // namespace bonebox
