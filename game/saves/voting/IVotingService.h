#pragma once
// The community vote's counters: one per vote key, kept online.
#include <string>

#include "engine/core/Task.h"
#include "game/saves/voting/Vote.h"

namespace bonebox {

class IVotingService {
 public:
  virtual ~IVotingService() = default;

  // The counter of `entity`; a read that fails gives a Vote with `Failed` set and the reason.
  virtual engine::Task<Vote> GetVote(std::string entity) = 0;
  // Adds one vote for `entity` and returns at once; the outcome is only logged.
  virtual void SendVote(std::string entity) = 0;
};

}  // namespace bonebox
