/*
 * Runs queued jobs on one thread in the order they came, unlocked while a job runs, so Enqueue
 * never waits for an exchange.
 */
#include "engine/net/HttpWorker.h"

#include "engine/net/HttpTransfer.h"

namespace engine::net {

HttpWorker::HttpWorker(MainThreadQueue& queue) : _queue(queue) {
  PrepareHttp();
  _thread = std::thread([this] { Loop(); });
}

HttpWorker::~HttpWorker() {
  {
    std::lock_guard lock(_mutex);
    // Set under the mutex, so Loop cannot check the flag, miss the notify and then sleep for ever.
    _stopping = true;
  }
  _wake.notify_all();
  _thread.join();
  // Dropped here, on the owner's thread: their tasks end cancelled where their awaiters live.
  const TaskTeardown teardown;
  _jobs.clear();
}

void HttpWorker::Enqueue(Job job) {
  {
    std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
  }
  _wake.notify_one();
}

void HttpWorker::Loop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
      if (_stopping) return;
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    job(_stopping);
  }
}

}  // namespace engine::net
