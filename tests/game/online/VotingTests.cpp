/*
 * Runs the voting service against an in-memory document store and checks the votes it reads, the
 * counts it writes and the lines it logs. Fixture tests seed counter documents straight into the
 * store, then script or hold its next answers where a failure or a delay is needed. Without a hold
 * an answer is in by the time the call returns, so results are read with no waiting. The last test
 * covers the dummy service, which needs no store.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/online/FakeCloudDocumentStore.h"
#include "engine/platform/Log.h"
#include "game/saves/voting/DummyVotingService.h"
#include "game/saves/voting/VotingService.h"

namespace bonebox {
namespace {

using engine::CloudFields;
using engine::ScriptedOutcome;

class VotingTest : public ::testing::Test {
 protected:
  // Put leaves no entry in the store's request list, so that list can be compared with exactly
  // what the service asked for.
  void Counter(const std::string& key, CloudFields fields) { _store.Put(VotingService::kCollection, key, std::move(fields)); }
  std::optional<CloudFields> Stored(const std::string& key) const { return _store.Find(VotingService::kCollection, key); }
  // Needs a store that is not held. A failed vote is still a completed task, with the failure
  // inside the Vote.
  Vote Read(const std::string& key) {
    auto vote = _service.GetVote(key);
    EXPECT_TRUE(vote.IsCompletedSuccessfully());
    return vote.IsCompletedSuccessfully() ? vote.Result() : Vote{};
  }

  // The service is built over the store, so the store has to be declared first.
  engine::FakeCloudDocumentStore _store;
  VotingService _service{_store};
};

TEST_F(VotingTest, InitReadsTheCountersOnceAndKeepsThem) {
  Counter("Camaro", {{"Count", std::int64_t{3}}});
  Counter("Aventador", {{"Count", std::int64_t{1}}});
  _store.SetHold(true);
  _service.Init();
  EXPECT_FALSE(_service.counters());  // nothing waits for the read
  _store.CompleteHeld();
  EXPECT_EQ(_store.Requests(), std::vector<std::string>{"GetCollection Counters"});
  ASSERT_TRUE(_service.counters());
  EXPECT_EQ(_service.counters()->documents.size(), 2u);
}

TEST_F(VotingTest, AFailedInitIsOnlyLogged) {
  _store.ScriptNext(ScriptedOutcome::Fail, "store offline");
  engine::log::LogCapture log;
  _service.Init();
  EXPECT_FALSE(_service.counters());
  EXPECT_TRUE(log.Contains("store offline"));
}

TEST_F(VotingTest, ReadsCountOnlyWhatIsAValidCounter) {
  // An empty `stored` puts no document at all, while empty fields put a document without a Count,
  // which reads as 0 votes and no failure.
  struct Case {
    const char* key;
    std::optional<CloudFields> stored;
    Vote expected;
  };
  // The overflow case stores 2147483648, one more than a signed 32-bit integer holds.
  const std::vector<Case> cases{
      {"Camaro", CloudFields{{"Count", std::int64_t{3}}}, {3, false, ""}},
      {"Fresh", CloudFields{}, {0, false, ""}},  // nobody has voted yet
      {"Missing", std::nullopt, {0, true, "There is no vote counter for \"Missing\""}},
      {"Text", CloudFields{{"Count", std::string("3")}}, {0, true, "The vote counter for \"Text\" does not hold a valid count"}},
      {"Negative", CloudFields{{"Count", std::int64_t{-5}}}, {0, true, "The vote counter for \"Negative\" does not hold a valid count"}},
      {"Overflow", CloudFields{{"Count", std::int64_t{1} << 31}}, {0, true, "The vote counter for \"Overflow\" does not hold a valid count"}},
  };
  for (const Case& c : cases) {
    if (c.stored) Counter(c.key, *c.stored);
    // A capture per case keeps an earlier "GetResult 0 !" from satisfying a later check.
    engine::log::LogCapture log;
    const Vote vote = Read(c.key);
    EXPECT_EQ(vote.Count, c.expected.Count) << c.key;
    EXPECT_EQ(vote.Failed, c.expected.Failed) << c.key;
    EXPECT_EQ(vote.FailedReason, c.expected.FailedReason) << c.key;
    EXPECT_TRUE(log.Contains("GetResult " + std::to_string(c.expected.Count) + " !")) << c.key;
    // For a good read the reason is empty, so this looks for the bare prefix and proves that no
    // failure was logged.
    EXPECT_EQ(log.Contains("FAILED LOG: " + c.expected.FailedReason), c.expected.Failed) << c.key;
  }
}

TEST_F(VotingTest, AFailedOrCancelledRequestFailsTheReadWithItsReason) {
  Counter("Camaro", {{"Count", std::int64_t{3}}});
  // Scripted outcomes are used up in order: the first read fails and the second is cancelled, so
  // neither returns the stored 3.
  _store.ScriptNext(ScriptedOutcome::Fail, "permission denied");
  _store.ScriptNext(ScriptedOutcome::Cancel);
  engine::log::LogCapture log;
  const Vote failed = Read("Camaro");
  EXPECT_TRUE(failed.Failed);
  EXPECT_EQ(failed.FailedReason, "permission denied");
  EXPECT_TRUE(log.Contains("FAILED LOG: permission denied"));
  EXPECT_TRUE(log.Contains("GetResult 0 !"));
  EXPECT_TRUE(Read("Camaro").Failed);
}

TEST_F(VotingTest, AVoteWritesOnlyTheIncrementedCount) {
  Counter("Camaro", {{"Count", std::int64_t{3}}, {"note", std::string("dropped by the write")}});
  engine::log::LogCapture log;
  _service.SendVote("Camaro");
  // The write replaces the whole document: 3 becomes 4 and the note is gone.
  EXPECT_EQ(Stored("Camaro"), (CloudFields{{"Count", std::int64_t{4}}}));
  EXPECT_TRUE(log.Contains("Vote sended 4 !"));
}

TEST_F(VotingTest, VotesSentAtTheSameMomentAreAllCounted) {
  Counter("Aventador", {{"Count", std::int64_t{1}}});
  _store.SetHold(true);
  _service.SendVote("Aventador");
  _service.SendVote("Aventador");  // another device's vote, in flight at the same time
  EXPECT_EQ(_store.CompleteHeld(), 2u);
  // 1 + 2 votes = 3. Had both votes read 1 and written 2, one would be lost.
  EXPECT_EQ(Stored("Aventador"), (CloudFields{{"Count", std::int64_t{3}}}));
}

TEST_F(VotingTest, AVoteWhoseReadFailsWritesNothing) {
  Counter("Broken", {{"Count", std::string("many")}});
  // One more vote would make 2147483648, which does not fit, so the stored count has to stay.
  Counter("Full", {{"Count", std::int64_t{2147483647}}});
  // The script covers one request, so it hits the first vote; the second reaches the store and
  // finds no document.
  _store.ScriptNext(ScriptedOutcome::Fail, "network down");
  engine::log::LogCapture log;
  _service.SendVote("Camaro");  // the request fails
  _service.SendVote("Camaro");  // no such counter
  _service.SendVote("Broken");
  _service.SendVote("Full");
  EXPECT_FALSE(Stored("Camaro"));
  EXPECT_EQ(Stored("Broken"), (CloudFields{{"Count", std::string("many")}}));
  EXPECT_EQ(Stored("Full"), (CloudFields{{"Count", std::int64_t{2147483647}}}));
  EXPECT_EQ(log.Count("FAILED LOG: "), 4u);
  EXPECT_FALSE(log.Contains("Vote sended"));
}

TEST(DummyVotingService, ReadsMinusOneAtOnce) {
  DummyVotingService dummy;
  auto vote = dummy.GetVote("Camaro");
  ASSERT_TRUE(vote.IsCompletedSuccessfully());
  EXPECT_EQ(vote.Result().Count, -1);
  EXPECT_FALSE(vote.Result().Failed);
  EXPECT_TRUE(vote.Result().FailedReason.empty());
}

}  // namespace
}  // namespace bonebox
