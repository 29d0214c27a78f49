#pragma once
// A plain struck thing: every hit is passed on to its listeners as it came.
#include "engine/core/Component.h"
#include "game/characters/hits/HitContracts.h"

namespace bonebox::hits {

class HitSender : public engine::Component, public IHittable {
 public:
  void Hit(const HitData& data) override { Hitted.Raise(this, data); }
};

}  // namespace bonebox::hits
