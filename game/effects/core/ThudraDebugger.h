#pragma once
// Diagnosis helpers: readable names of interaction types and a log line per interaction.
#include <cstdint>
#include <string_view>

#include "game/effects/core/InteractionData.h"

namespace bonebox {

struct ThudraDebugger {
  static std::string_view InteractionTypeToString(int32_t interactionType);
  // "[THUDRA] <data>"; nothing in the game calls it, it is there for chasing a missing effect.
  static void LogInteraction(const IInteractionData& data);
};

}  // namespace bonebox
