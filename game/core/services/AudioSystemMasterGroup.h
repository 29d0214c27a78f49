#pragma once
// The master group of the running audio system's mixer, for the time service. It looks the
// audio system up on every call rather than holding it, so it stays valid while the system is
// made and torn down (and is harmless when the game runs with none).
#include "game/core/services/IMasterAudioGroup.h"

namespace bonebox {

class AudioSystemMasterGroup : public IMasterAudioGroup {
 public:
  // False when no audio system exists or its mixer exposes no such parameter.
  bool SetExposedFloat(std::string_view parameter, float value) override;
};

}  // namespace bonebox
