/*
 * Runs the forwarding of analytics records against a real HTTP server on the loopback interface,
 * and checks how the settings file is read. The collector's server thread stores each body under a
 * mutex and wakes the test, which blocks in WaitFor. One test goes through the whole service from
 * settings to posted lines, another drives the forwarder alone to see when failures are logged,
 * and the last needs no server.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/platform/Log.h"
#include "game/telemetry/backends/HttpForwarder.h"
#include "tests/engine/platform/ScratchFolder.h"
#include "tests/game/telemetry/AnalyticsFixture.h"

namespace bonebox {
namespace {

// A collector on the loopback interface that keeps every body it receives.
class LocalCollector {
 public:
  explicit LocalCollector(int status = 200) {
    _server.Post("/events", [this, status](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard lock(_mutex);
        _bodies.push_back(request.body);
        _contentType = request.get_header_value("Content-Type");
      }
      _received.notify_all();
      response.status = status;
    });
    // Binding comes before the thread starts, so the port is known and endpoint() is usable once
    // the constructor returns. The listening call blocks, hence the thread.
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
  }
  ~LocalCollector() {
    // Ends the blocking listen so that the join can return; destroying a thread that is still
    // joinable would call std::terminate.
    _server.stop();
    _thread.join();
  }

  std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(_port) + "/events"; }
  // Waits until `count` bodies arrived (or gives up after a generous while, failing the test).
  std::vector<std::string> WaitFor(size_t count) {
    std::unique_lock lock(_mutex);
    // A timeout returns whatever has arrived, so a caller that depends on the number checks the
    // size itself.
    _received.wait_for(lock, std::chrono::seconds(10), [&] { return _bodies.size() >= count; });
    return _bodies;
  }
  std::string contentType() {
    std::lock_guard lock(_mutex);
    return _contentType;
  }

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  std::mutex _mutex;
  std::condition_variable _received;
  std::vector<std::string> _bodies;
  std::string _contentType;
};

class HttpForwarderTest : public testing::AnalyticsFixture {};

TEST_F(HttpForwarderTest, ForwardsEveryLineOfEverySinkOnceStarted) {
  LocalCollector collector;
  _service->SetSettings(AnalyticsSettings{collector.endpoint(), 5});
  _service->Init();
  _service->ItemPurchased("id1", "Crate", 3);
  // start (C), start + subscribe (A), check (D), then the purchase (B).
  auto bodies = collector.WaitFor(5);
  ASSERT_EQ(bodies.size(), 5u);
  EXPECT_EQ(engine::Json::parse(bodies.back()), Records('b').back());
  EXPECT_EQ(collector.contentType(), "application/json");
}

TEST_F(HttpForwarderTest, FailuresAreLoggedOnTheMainThreadOnce) {
  LocalCollector collector(500);
  engine::log::LogCapture log;
  {
    HttpForwarder forwarder(collector.endpoint(), 5, _engine.mainThread());
    forwarder.Post("{}");
    forwarder.Post("{}");
    collector.WaitFor(2);
  }
  // The forwarder is already destroyed here, so the queued report has to run without it.
  EXPECT_FALSE(log.Contains("Forwarding"));  // not before the main thread runs its queue
  _engine.Step(0.02f);
  // Two posts were answered with 500, yet one line is expected.
  EXPECT_EQ(log.Count("[ANALYTICS] Forwarding to \"" + collector.endpoint() + "\" failed: the endpoint answered 500"), 1u);
}

TEST(AnalyticsSettingsTest, RejectsSettingsThatAreNotWebAddresses) {
  const engine::testing::ScratchFolder scratch;
  const auto file = scratch / "analytics.json";
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // reads it.
  std::ofstream(file) << R"({"forwardEndpoint": "file:///etc/passwd"})";
  EXPECT_TRUE(AnalyticsSettings::Load(file).forwardEndpoint.empty());
  std::ofstream(file) << R"({"forwardEndpoint": "http://127.0.0.1:1/x", "timeoutSeconds": 3})";
  EXPECT_EQ(AnalyticsSettings::Load(file).timeoutSeconds, 3);
  std::ofstream(file) << R"([1, 2])";
  EXPECT_TRUE(AnalyticsSettings::Load(file).forwardEndpoint.empty());
  // Nesting past the parser's limit is refused before anything is built, whatever else is there.
  engine::log::LogCapture log;
  std::ofstream(file) << R"({"forwardEndpoint": "http://127.0.0.1:1/x", "deep": )" << std::string(100, '[')
                      << std::string(100, ']') << "}";
  EXPECT_TRUE(AnalyticsSettings::Load(file).forwardEndpoint.empty());
  EXPECT_TRUE(log.Contains("nesting is deeper than"));
}

}  // namespace
}  // namespace bonebox
