/*
 * Runs the HTTP document store against a workshop server in the same process, covering reads,
 * refused writes, a stopped server and colliding votes. Documents are published before the server
 * starts, since starting is what seeds them. Store calls return tasks, and Await drains the
 * main-thread queue until a task ends, so a test has to wait before it reads a result. The last
 * suite runs one scenario per storage backend, with its own server and two clients in place of the
 * fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/net/HttpCloudDocumentStore.h"
#include "tests/engine/net/LoopbackWorkshop.h"

namespace engine::net {
namespace {

using engine::testing::Await;
using engine::testing::LoopbackWorkshop;

// A vote as the game sends it: the stored count plus one.
Result<CloudFields> AddOne(const DocumentSnapshot& current) {
  // A counter without a stored count starts from 0, so its first vote writes 1. The sum is built
  // from the snapshot passed in, which keeps it right when a collision makes the transaction run
  // again on newer data.
  return CloudFields{{"Count", current.GetInt64("Count").value_or(0) + 1}};
}

class HttpDocumentStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // BallPit is published before Arena, against id order, so the listing test cannot pass on
    // insertion order.
    _server.Document("MapSavesManifest", "BallPit", R"({"reward": true})");
    _server.Document("MapSavesManifest", "Arena", R"({"reward": false, "note": "text", "width": 1.5})");
    _server.Document("Counters", "Camaro", R"({"Count": 3})");
    _server.Start();
  }

  // Waits for a task that should succeed. If it did not, the test is marked failed and goes on
  // with an empty T, since the result of a faulted task cannot be read.
  template <class T>
  T Ok(const Task<T>& task) {
    EXPECT_TRUE(Await(_queue, task));
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << task.ErrorMessage();
    return task.IsCompletedSuccessfully() ? task.Result() : T{};
  }
  // The counterpart for tasks that should fault: returns the error message for the caller to
  // search.
  template <class T>
  std::string Failure(const Task<T>& task) {
    EXPECT_TRUE(Await(_queue, task));
    EXPECT_TRUE(task.IsFaulted());
    return task.ErrorMessage();
  }

  // Declaration order matters: the store's initializer reads the server's address and takes the
  // queue, so both have to be constructed before it, and they are destroyed after it.
  MainThreadQueue _queue;
  LoopbackWorkshop _server;
  HttpCloudDocumentStore _store{_server.address(), _queue};
};

TEST_F(HttpDocumentStoreTest, ListsACollectionInIdOrderWithItsTypedFields) {
  const CollectionSnapshot snapshot = Ok(_store.GetCollection("MapSavesManifest"));
  // Fatal on purpose, as the lines below index into the list.
  ASSERT_EQ(snapshot.documents.size(), 2u);
  EXPECT_EQ(snapshot.documents[0].Id(), "Arena");
  EXPECT_EQ(snapshot.documents[0].GetString("note"), "text");
  EXPECT_EQ(snapshot.documents[0].GetDouble("width"), 1.5);
  EXPECT_EQ(snapshot.documents[1].Id(), "BallPit");
  EXPECT_EQ(snapshot.documents[1].GetBool("reward"), true);
}

TEST_F(HttpDocumentStoreTest, AnUnknownCollectionIsEmptyAndAnUnknownDocumentMissing) {
  // An unknown collection is a successful, empty answer and not a fault; Ok would fail the test
  // otherwise.
  EXPECT_TRUE(Ok(_store.GetCollection("Nothing")).documents.empty());
  const DocumentSnapshot missing = Ok(_store.GetDocument("Counters", "Nobody"));
  EXPECT_FALSE(missing.Exists());
  EXPECT_EQ(missing.Id(), "Nobody");
  EXPECT_EQ(Ok(_store.GetDocument("Counters", "Camaro")).GetInt32("Count"), 3);
}

TEST_F(HttpDocumentStoreTest, TheServerTakesOnlyVotesOfOne) {
  struct Case {
    const char* what;
    std::string collection;
    ICloudDocumentStore::TransactionUpdate update;
    const char* refusal;
  };
  // The stored count is 3, so the one accepted write is the integer 4 with nothing beside it. The
  // fraction row sends 4.0, the right value in the wrong type, and is refused for that alone.
  const std::vector<Case> cases{
      {"two at once", "Counters", [](const DocumentSnapshot& d) -> Result<CloudFields> {
         return CloudFields{{"Count", *d.GetInt64("Count") + 2}};
       }, "one more"},
      {"a count taken back", "Counters", [](const DocumentSnapshot& d) -> Result<CloudFields> {
         return CloudFields{{"Count", *d.GetInt64("Count") - 1}};
       }, "one more"},
      {"another field beside", "Counters", [](const DocumentSnapshot& d) -> Result<CloudFields> {
         return CloudFields{{"Count", *d.GetInt64("Count") + 1}, {"Extra", true}};
       }, "one more"},
      {"a count as a fraction", "Counters", [](const DocumentSnapshot& d) -> Result<CloudFields> {
         return CloudFields{{"Count", 4.0}};
       }, "one more"},
      {"a manifest entry", "MapSavesManifest", [](const DocumentSnapshot&) -> Result<CloudFields> {
         return CloudFields{{"reward", true}};
       }, "read-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both ids exist, so no refusal can come from a missing document.
    const std::string id = c.collection == "Counters" ? "Camaro" : "BallPit";
    EXPECT_NE(Failure(_store.RunTransaction(c.collection, id, c.update)).find(c.refusal), std::string::npos);
  }
  // None of the refused transactions may have left a trace in the count.
  EXPECT_EQ(Ok(_store.GetDocument("Counters", "Camaro")).GetInt32("Count"), 3);
  EXPECT_NE(Failure(_store.SetDocument("MapSavesManifest", "New", {{"reward", true}})).find("read-only"),
            std::string::npos);
}

TEST_F(HttpDocumentStoreTest, AServerThatIsDownFailsTheRequestAtOnce) {
  // The store keeps the address it was given, but nothing listens there any more. The fixture's
  // destructor stops the server again, which returns early.
  _server.Stop();
  const std::string failure = Failure(_store.GetCollection("MapSavesManifest"));
  EXPECT_NE(failure.find("cannot be reached"), std::string::npos) << failure;
}

// Each press is one transaction; presses from two players at the same moment collide on the
// version and the loser reads again, so every press counts once.
class SimultaneousVotesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SimultaneousVotesTest, VotesFromTwoClientsAtOnceCountOncePerPress) {
  std::string postgres;
  // The parameter is both the test's name suffix and the switch for the backend.
  if (std::string(GetParam()) == "PostgreSQL") {
    const char* connection = std::getenv(engine::testing::kPostgresVariable);
    // A variable that is set but empty counts as not set, and the test is skipped before a server
    // is created.
    if (!connection || !*connection)
      GTEST_SKIP() << engine::testing::kPostgresVariable << " is not set: no PostgreSQL cluster to run the server on";
    postgres = connection;
  }
  // A database of its own per run is not given on PostgreSQL: the counter gets a fresh name.
  const std::string id = "Camaro" + std::to_string(std::random_device{}());
  LoopbackWorkshop server(postgres);
  server.Document("Counters", id, R"({"Count": 3})");
  server.Start();
  MainThreadQueue queue;
  // Both clients share one queue, so a single Await loop serves the requests of either.
  HttpCloudDocumentStore first(server.address(), queue);
  HttpCloudDocumentStore second(server.address(), queue);

  constexpr int kPressesEach = 3;
  // All six votes are sent before the first is awaited; waiting after each press would leave
  // nothing to collide.
  std::vector<Task<CloudFields>> votes;
  for (int press = 0; press < kPressesEach; ++press) {
    votes.push_back(first.RunTransaction("Counters", id, AddOne));
    votes.push_back(second.RunTransaction("Counters", id, AddOne));
  }
  for (const Task<CloudFields>& vote : votes) {
    ASSERT_TRUE(Await(queue, vote));
    EXPECT_TRUE(vote.IsCompletedSuccessfully()) << vote.ErrorMessage();
  }
  const Task<DocumentSnapshot> read = first.GetDocument("Counters", id);
  ASSERT_TRUE(Await(queue, read));
  // 3 + 2 * 3 = 9; a lost update would leave less, a vote applied twice more.
  EXPECT_EQ(read.Result().GetInt32("Count"), 3 + 2 * kPressesEach);
}

// GoogleTest accepts just letters, digits and underscores in these names, so a new backend's
// string has to keep to them.
INSTANTIATE_TEST_SUITE_P(Storages, SimultaneousVotesTest, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace engine::net
