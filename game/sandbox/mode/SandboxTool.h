#pragma once
// The base of the sandbox tools: one switch. A tool does its per-frame work only while active;
// the sandbox and the panels switch it through Activate and Deactivate.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/entities/interactive/LifecycleContracts.h"
#include "game/sandbox/mode/ISandboxPlayer.h"

namespace bonebox {

class SandboxTool : public engine::Component, public IActivatiable {
 public:
  // How far the tools look along the view.
  static constexpr float kReach = 100.0f;

  bool IsActive() const override { return _isActive; }
  void Activate() override { _isActive = true; }
  void Deactivate() override { _isActive = false; }

  // The player the tool aims for (set on the template; see ISandboxPlayer).
  ISandboxPlayer* Player() const { return _sandboxPlayer.Get(); }
  void SetPlayer(ISandboxPlayer* player) { _sandboxPlayer = player; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_sandboxPlayer", &SandboxTool::_sandboxPlayer);
  }

 private:
  bool _isActive = false;
  engine::Handle<ISandboxPlayer> _sandboxPlayer;
};

}  // namespace bonebox
