#pragma once
// The player's progress as the state-machine flow would hand it between states. The progress of
// this game lives in the preferences (PersistanceDataService): this record carries nothing, and
// the level it is started with is not kept.
#include <string>

namespace bonebox {

struct PlayerProgress {
  explicit PlayerProgress(const std::string& initialLevel) { (void)initialLevel; }
};

}  // namespace bonebox
