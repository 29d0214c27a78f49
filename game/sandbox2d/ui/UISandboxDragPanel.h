#pragma once
// The flat sandbox's drag tab: showing it puts the 2D controller in drag mode.
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "game/core/ui/UIPanel.h"

namespace bonebox {

class SandboxController2D;

class UISandboxDragPanel : public UIPanel {
 public:
  void Construct(engine::Optional<SandboxController2D> sandboxController2D);
  void Show() override;

 private:
  engine::Handle<SandboxController2D> _sandboxController2D;
};

}  // namespace bonebox
