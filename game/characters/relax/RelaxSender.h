#pragma once
// A body part's receiver of blows: it passes each one on as Relaxed, for the character's relax
// system to weigh by which half the part belongs to.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/characters/relax/RelaxContracts.h"

namespace bonebox {

class RelaxSender : public engine::Component, public IRelaxable {
 public:
  engine::Event<IRelaxable*, RelaxInfo> Relaxed;

  void Relax(RelaxInfo info) override { Relaxed.Raise(this, info); }
};

}  // namespace bonebox
