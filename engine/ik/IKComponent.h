#pragma once
// Base of the IK components: while enabled, each solves once per frame in the PostAnimation
// phase, after the animator's own IK pass (so it works on the final animated pose) and before
// the puppet reads the skeleton. `Solve()` also runs on demand, enabled or not, for callers that
// solve at a moment of their own (after the puppet wrote its pose, say).
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class IKComponent : public Component {
 public:
  // Later than the animators' IK pass (order 0) in the same phase.
  static constexpr int kSolvePhaseOrder = 100;

  virtual void Solve() = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unhook();
  uint64_t _phaseCallback = 0;
};

}  // namespace engine
