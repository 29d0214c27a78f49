#pragma once
// Bound when voting is switched off: no store is touched, every count reads -1 and votes go
// nowhere.
#include "game/saves/voting/IVotingService.h"

namespace bonebox {

class DummyVotingService final : public IVotingService {
 public:
  engine::Task<Vote> GetVote(std::string) override { return engine::Task<Vote>::FromResult(Vote{.Count = -1}); }
  void SendVote(std::string) override {}
};

}  // namespace bonebox
