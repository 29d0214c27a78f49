#pragma once
// The cooldown of the cooldown components, 3D and 2D alike: a collision is refused for `cooldown`
// seconds of game time after the last one played. The clock starts at 0, so the first `cooldown`
// seconds of a session play nothing. A collision refused by the per-step limit does not restart it.
#include "engine/core/Time.h"

namespace bonebox {

template <class TBase>
class ThudraWithCooldown : public TBase {
 public:
  float cooldown = 0;
  float lastCollisionTime = 0;

  template <class L>
  static void DeclareFields(L& f) {
    TBase::DeclareFields(f);
    f.Field("cooldown", &ThudraWithCooldown::cooldown);
  }

 protected:
  bool CooldownBlocks() const override { return engine::Time::time() - lastCollisionTime < cooldown; }
  void GatePassed() override { lastCollisionTime = engine::Time::time(); }
};

}  // namespace bonebox
