/*
 * Collects callbacks under a mutex and runs them in posting order on the thread that calls Drain,
 * logging a std::exception from one so that those after it still run.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>

#include "engine/platform/Log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> callback) {
  std::lock_guard lock(_mutex);
  _queue.push_back(std::move(callback));
}

size_t MainThreadQueue::Drain() {
  {
    std::lock_guard lock(_mutex);
    if (_queue.empty()) return 0;
    // Callbacks run from the swapped-out vector with the mutex free, so one that calls Post does
    // not deadlock.
    _running.swap(_queue);
  }
  const size_t count = _running.size();
  for (auto& callback : _running) {
    try {
      callback();
    } catch (const std::exception& e) {
      log::Error(std::string("Main-thread callback failed: ") + e.what());
    }
  }
  _running.clear();
  return count;
}

size_t MainThreadQueue::DropPending() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(_mutex);
    dropped.swap(_queue);
  }
  return dropped.size();  // destroyed here, outside the lock: a callback may own a task's producer
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(_mutex);
  return _queue.size();
}

}  // namespace engine
