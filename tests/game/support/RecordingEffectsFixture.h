#pragma once
// The effects fixture with stand-in interactions that record what a material asks them for, for
// the tests that check which interactions a hit, a contact or a terrain point plays.
#include <memory>
#include <vector>

#include "game/effects/core/InteractionData.h"
#include "game/effects/core/ThudraInteraction.h"
#include "tests/game/effects/EffectsFixture.h"

namespace bonebox::test {

// Records every interaction a material is asked for, and answers nothing.
class RecordingInteraction : public ThudraInteractionBase {
 public:
  std::vector<InteractionData> seen;
  IInteractionResult* GetInteractionResult(const IInteractionData& d) override {
    seen.push_back(InteractionDataUtilities::ToInteractionData(d));
    return nullptr;
  }
  void Preload() override {}
};

class RecordingEffectsFixture : public EffectsFixture {
 protected:
  // A recorder the fixture owns for the whole test.
  RecordingInteraction* Recorder() { return Own(std::make_unique<RecordingInteraction>()); }
};

}  // namespace bonebox::test
