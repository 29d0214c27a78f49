#pragma once
// What the simple components (3D and 2D) play when their collision begins: a hit at their own
// position with their main target's velocity. The report is not read.
#include "game/effects/triggers/ThudraTriggerBase.h"

namespace bonebox {

class ThudraSimpleCollisionTriggerBase : public ThudraTriggerBase<ThudraCollisionWrapper, ThudraContactPoint> {
 protected:
  // Passes the gate, then plays on the main target; without one nothing is played.
  void TriggerSimpleCollision();
};

}  // namespace bonebox
