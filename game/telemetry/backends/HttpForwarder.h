#pragma once
// Posts report lines to an HTTP endpoint on a worker thread, so the main thread never waits for
// the network. Failures are handed back to the main thread and logged there, once per run of
// failures. Lines waiting when the forwarder is destroyed are dropped: reports are best effort,
// and the local files keep every one.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace engine {
class MainThreadQueue;
}

namespace bonebox {

class HttpForwarder {
 public:
  static constexpr std::size_t kMaxQueuedLines = 1000;

  // `mainThread` receives the failure reports; it must outlive the forwarder.
  HttpForwarder(std::string endpoint, long timeoutSeconds, engine::MainThreadQueue& mainThread);
  ~HttpForwarder();
  HttpForwarder(const HttpForwarder&) = delete;
  HttpForwarder& operator=(const HttpForwarder&) = delete;

  // Queues the line; when the queue is full (the endpoint is down), the oldest line goes.
  void Post(std::string line);
  const std::string& endpoint() const { return _endpoint; }

 private:
  void Run();
  bool Send(const std::string& line, std::string& error) const;

  std::string _endpoint;
  long _timeoutSeconds;
  engine::MainThreadQueue& _mainThread;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::string> _queue;
  bool _stopping = false;
  bool _failing = false;  // worker thread only
  std::thread _worker;
};

}  // namespace bonebox
