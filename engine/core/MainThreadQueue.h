#pragma once
// The one way background work (file, network, encoding) hands results back: workers post a
// callback, and the engine runs the queued callbacks on the main thread after Update.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void Post(std::function<void()> callback);
  // Runs what was queued before the call; callbacks posted while draining wait for the next one.
  size_t Drain();
  size_t Pending() const;
  // Drops what was queued without running it (the engine going away). Returns how many went.
  size_t DropPending();

 private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _queue;
  std::vector<std::function<void()>> _running;
};

}  // namespace engine
