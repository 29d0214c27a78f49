#pragma once
// The master group of the game's audio mixer, as far as the time service needs it: one exposed
// float parameter ("Pitch") that slows every game sound with the time scale.
#include <string_view>

namespace bonebox {

class IMasterAudioGroup {
 public:
  virtual ~IMasterAudioGroup() = default;
  // False when the mixer exposes no parameter of that name.
  virtual bool SetExposedFloat(std::string_view parameter, float value) = 0;
};

}  // namespace bonebox
