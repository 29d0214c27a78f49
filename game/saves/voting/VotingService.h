#pragma once
// The community vote over the cloud document store: collection "Counters", one document per vote
// key whose only field is "Count".
//
// Counts come from other devices and are checked: a counter that is not a whole number from 0 to
// 2^31-1 fails its read, and a vote that would overflow is refused. A vote is one transaction of
// the store, so votes sent at the same moment from several devices are all counted.
#include <memory>
#include <optional>
#include <string>

#include "engine/online/ICloudDocumentStore.h"
#include "game/saves/voting/IVotingService.h"

namespace bonebox {

class VotingService final : public IVotingService {
 public:
  static constexpr const char* kCollection = "Counters";
  static constexpr const char* kCountField = "Count";

  // The store must outlive the service.
  explicit VotingService(engine::ICloudDocumentStore& store);

  // Starts reading the whole "Counters" collection and keeps the snapshot; the caller does not
  // wait, and a failure is only logged.
  void Init();

  engine::Task<Vote> GetVote(std::string entity) override;
  void SendVote(std::string entity) override;

  // The snapshot Init read, once it has arrived.
  const std::optional<engine::CollectionSnapshot>& counters() const { return *_counters; }

 private:
  engine::ICloudDocumentStore& _store;
  // Shared with Init's pending read, so an answer arriving after the service has gone is dropped
  // safely.
  std::shared_ptr<std::optional<engine::CollectionSnapshot>> _counters =
      std::make_shared<std::optional<engine::CollectionSnapshot>>();
};

// The counter a document holds, as both the reads and the votes see it.
Vote VoteFromDocument(const engine::DocumentSnapshot& document);

}  // namespace bonebox
