#pragma once
// How long a puppet has lain still. A settling chain twitches now and then (a foot against its
// joint limit), so a moving step takes back twice its length instead of starting over.
#include <algorithm>

namespace engine {

struct RestTimer {
  float seconds = 0;

  float Update(bool atRest, float dt) {
    seconds = atRest ? seconds + dt : std::max(0.0f, seconds - 2 * dt);
    return seconds;
  }
  void Reset() { seconds = 0; }
};

}  // namespace engine
