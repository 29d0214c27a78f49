#pragma once
// The community vote. Init starts reading the vote counters; its caller does not wait.
namespace bonebox {

class IVotingService {
 public:
  virtual ~IVotingService() = default;
  virtual void Init() = 0;
};

// Bound when voting is switched off: reads and sends nothing.
class DummyVotingService final : public IVotingService {
 public:
  void Init() override {}
};

}  // namespace bonebox
