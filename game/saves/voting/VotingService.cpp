/*
 * Reads and raises vote counters in the cloud document store, with VoteFromDocument as the one
 * judge of what a document holds. GetVote turns a failed request or an invalid counter into a
 * failed Vote. SendVote applies the same judgement inside a transaction and logs the outcome. The
 * snapshot kept by Init is separate: neither of them reads it.
 */
#include "game/saves/voting/VotingService.h"

#include <exception>
#include <limits>
#include <utility>

#include "engine/platform/Log.h"
#include "game/saves/RequestFailure.h"

namespace bonebox {

namespace {

Vote Failure(std::string reason) {
  Vote vote;
  vote.Failed = true;
  vote.FailedReason = std::move(reason);
  return vote;
}

}  // namespace

// A missing document fails, one without the field gives 0, a count of 7 gives 7, and a count of -3
// fails.
Vote VoteFromDocument(const engine::DocumentSnapshot& document) {
  if (!document.Exists()) return Failure("There is no vote counter for \"" + document.Id() + "\"");
  // An absent count is a counter nobody has voted on yet.
  if (!document.HasField(VotingService::kCountField)) return Vote{};
  std::optional<std::int32_t> count = document.GetInt32(VotingService::kCountField);
  if (!count || *count < 0) return Failure("The vote counter for \"" + document.Id() + "\" does not hold a valid count");
  return Vote{.Count = *count};
}

VotingService::VotingService(engine::ICloudDocumentStore& store) : _store(store) {}

void VotingService::Init() {
  _store.GetCollection(kCollection).Then([counters = _counters](const engine::Task<engine::CollectionSnapshot>& read) {
    if (!read.IsCompletedSuccessfully()) {
      engine::log::Warning("[VOTING] Cannot read the vote counters: " + FailureOf(read));
      return;
    }
    *counters = read.Result();
    engine::log::Infof("[VOTING] Vote counters read: {}", (*counters)->documents.size());
  });
}

engine::Task<Vote> VotingService::GetVote(std::string entity) {
  engine::Task<engine::DocumentSnapshot> request = _store.GetDocument(kCollection, entity);
  Vote vote;
  try {
    // Awaiting a failed request throws; the task stays in a named local so that the handler can
    // still get the reason from it.
    vote = VoteFromDocument(co_await request);
  } catch (const std::exception&) {
    vote = Failure(FailureOf(request));
  }
  if (vote.Failed) engine::log::Warning("FAILED LOG: " + vote.FailedReason);
  engine::log::Infof("GetResult {} !", vote.Failed ? 0 : vote.Count);
  co_return vote;
}

void VotingService::SendVote(std::string entity) {
  auto update = [](const engine::DocumentSnapshot& current) -> engine::Result<engine::CloudFields> {
    Vote vote = VoteFromDocument(current);
    // Refusing here also means that a vote never creates a counter: a missing document is an
    // error, not a zero.
    if (vote.Failed) return engine::Error{vote.FailedReason};
    // 2147483646 can still become 2147483647, but the next vote is refused, so the stored count
    // keeps fitting the 32-bit read.
    if (vote.Count == std::numeric_limits<std::int32_t>::max())
      return engine::Error{"The vote counter for \"" + current.Id() + "\" is full"};
    return engine::CloudFields{{kCountField, std::int64_t{vote.Count} + 1}};
  };
  _store.RunTransaction(kCollection, entity, update).Then([](const engine::Task<engine::CloudFields>& written) {
    if (!written.IsCompletedSuccessfully()) {
      engine::log::Warning("FAILED LOG: " + FailureOf(written));
      return;
    }
    // The written fields are wrapped in a snapshot with no name just to reuse GetInt32 for the log
    // line.
    const engine::DocumentSnapshot document("", written.Result());
    engine::log::Infof("Vote sended {} !", document.GetInt32(kCountField).value_or(0));
  });
}

}  // namespace bonebox
