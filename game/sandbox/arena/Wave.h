#pragma once
// One wave of the arena: the enemies to send, in order, as catalogue character records (the
// entities factory sets each up from its record: skin, behaviour, weapon, targets), and how many
// of them may be alive at once. The queue and the living list are the wave's state while it plays.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class InteractableObject;

struct Wave {
  std::vector<std::string> Enemies;
  int32_t MaxOnArena = 1;
  std::deque<std::string> QueuePoolEnemies;
  std::vector<engine::Handle<InteractableObject>> AliveEnemies;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("Enemies", &Wave::Enemies);
    f.Field("MaxOnArena", &Wave::MaxOnArena);
  }
};

}  // namespace bonebox
