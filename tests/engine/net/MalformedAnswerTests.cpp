/*
 * Gives the HTTP document store and file storage answers that break the protocol, and checks that
 * the caller gets a faulted task and no partial data. Each test starts a real loopback server on
 * its own thread, points a client at its address, sends a request and waits for the task with
 * Await on the queue the client was given. A test that needs a body sets it before the request
 * goes out, because the handler reads it without a lock. Server and queue are declared ahead of
 * the client, so they outlive it.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpCloudDocumentStore.h"
#include "engine/net/HttpCloudFileStorage.h"
#include "tests/engine/net/LoopbackWorkshop.h"

namespace engine::net {
namespace {

using engine::testing::Await;

// A server that answers every request with the body the test sets: what a broken or hostile
// server could send.
class CannedServer {
 public:
  CannedServer() {
    _http.Get(".*", [this](const httplib::Request&, httplib::Response& response) {
      std::this_thread::sleep_for(_delay);
      response.set_content(_body, "application/json");
    });
    // The system picks a free port, so tests running side by side do not collide; address() passes
    // it on to the client.
    _port = _http.bind_to_any_port("127.0.0.1");
    // listen_after_bind() blocks until stop(), hence the thread. The constructor then waits until
    // the server runs, so a test cannot send its request too early.
    _thread = std::thread([this] { _http.listen_after_bind(); });
    while (!_http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~CannedServer() {
    // stop() makes the listening call return, and only then can join() finish. Destroying a
    // std::thread that is still joinable would end the program.
    _http.stop();
    _thread.join();
  }
  void Answer(std::string body) { _body = std::move(body); }
  // Before the first request: how long every answer takes.
  void Delay(std::chrono::milliseconds delay) { _delay = delay; }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(_port); }

 private:
  httplib::Server _http;
  std::string _body;
  std::chrono::milliseconds _delay{0};
  int _port = 0;
  std::thread _thread;
};

TEST(MalformedAnswerTest, AListingOffTheProtocolIsRefusedWhole) {
  CannedServer server;
  MainThreadQueue queue;
  HttpCloudDocumentStore store(server.address(), queue);
  const std::string good = R"({"id": "A", "version": 1, "fields": {"reward": {"boolean": true}}})";
  // The count past 64 bits is 2^64 - 1, which fits an unsigned 64-bit integer but exceeds the
  // signed maximum of 9223372036854775807. The padded body is valid JSON with an empty list; its
  // run of x alone fills kMaxCollectionBytes, so the text around it takes the answer over the
  // limit.
  const std::vector<std::pair<const char*, std::string>> cases{
      {"not JSON", "<html>oops</html>"},
      {"no list", R"({"documents": 3})"},
      {"an untyped field", R"({"documents": [{"id": "A", "version": 1, "fields": {"Count": 3}}]})"},
      {"a count as text", R"({"documents": [{"id": "A", "version": 1, "fields": {"Count": {"integer": "3"}}}]})"},
      {"a count past 64 bits", R"({"documents": [{"id": "A", "version": 1, "fields": {"Count": {"integer": 18446744073709551615}}}]})"},
      {"no ID", R"({"documents": [{"version": 1, "fields": {}}]})"},
      {"an ID too long", R"({"documents": [{"id": ")" + std::string(200, 'a') + R"(", "version": 1, "fields": {}}]})"},
      {"no version", R"({"documents": [{"id": "A", "fields": {}}]})"},
      {"a field name with a path", R"({"documents": [{"id": "A", "version": 1, "fields": {"../x": {"boolean": true}}}]})"},
      {"one bad among good", R"({"documents": [)" + good + R"(, {"id": 5, "version": 1, "fields": {}}]})"},
      {"larger than a listing may be", R"({"documents": [], "pad": ")" +
                                           std::string(HttpCloudDocumentStore::kMaxCollectionBytes, 'x') + R"("})"},
  };
  for (const auto& [what, body] : cases) {
    SCOPED_TRACE(what);
    server.Answer(body);
    const Task<CollectionSnapshot> listing = store.GetCollection("MapSavesManifest");
    ASSERT_TRUE(Await(queue, listing));
    EXPECT_TRUE(listing.IsFaulted());
  }
  // The same store accepts the good document on its own, so the mixed case above was refused for
  // its numeric ID and not for its neighbour.
  server.Answer(R"({"documents": [)" + good + "]}");
  const Task<CollectionSnapshot> listing = store.GetCollection("MapSavesManifest");
  ASSERT_TRUE(Await(queue, listing));
  ASSERT_TRUE(listing.IsCompletedSuccessfully()) << listing.ErrorMessage();
  EXPECT_EQ(listing.Result().documents.at(0).GetBool("reward"), true);
}

TEST(MalformedAnswerTest, ADocumentAnsweredUnderAnotherIdIsRefused) {
  CannedServer server;
  MainThreadQueue queue;
  HttpCloudDocumentStore store(server.address(), queue);
  // This answer is well formed, so only the mismatch with the requested ID can make the read fail.
  server.Answer(R"({"id": "Aventador", "version": 1, "fields": {"Count": {"integer": 9}}})");
  const Task<DocumentSnapshot> read = store.GetDocument("Counters", "Camaro");
  ASSERT_TRUE(Await(queue, read));
  EXPECT_TRUE(read.IsFaulted());
}

TEST(MalformedAnswerTest, AnObjectLargerThanAskedIsCutOff) {
  CannedServer server;
  MainThreadQueue queue;
  HttpCloudFileStorage storage(server.address(), queue);
  server.Answer(std::string(100000, 'z'));
  const Task<std::vector<std::uint8_t>> bytes =
      storage.GetReference(HttpCloudFileStorage::BucketLocation(server.address(), "main"), "a.zip").GetBytes(1000);
  ASSERT_TRUE(Await(queue, bytes));
  ASSERT_TRUE(bytes.IsFaulted());
  // Result() on a faulted task throws the stored failure, which is how the typed error code is
  // reached.
  try {
    bytes.Result();
  } catch (const StorageError& error) {
    EXPECT_EQ(error.code(), StorageErrorCode::SizeLimitExceeded);
  }
}

TEST(MalformedAnswerTest, AStoreGoingAwayAbandonsARequestTheServerSitsOn) {
  CannedServer server;
  server.Delay(std::chrono::milliseconds(1500));
  MainThreadQueue queue;
  // Held by pointer so that the store can be destroyed in mid-request while the queue and the task
  // live on.
  auto store = std::make_unique<HttpCloudDocumentStore>(server.address(), queue);
  const Task<CollectionSnapshot> listing = store->GetCollection("MapSavesManifest");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the request is under way
  store.reset();  // the game quitting: no wait for the answer
  ASSERT_TRUE(Await(queue, listing, 1));
  EXPECT_TRUE(listing.IsFaulted());
  EXPECT_NE(listing.ErrorMessage().find("abandoned"), std::string::npos) << listing.ErrorMessage();
}

}  // namespace
}  // namespace engine::net
