#pragma once
// A worker thread that runs blocking HTTP exchanges one after another and hands each answer to
// the main thread, where the task it completes continues. Destroying the worker abandons the
// exchange under way (its task fails) and cancels the ones still waiting, so shutting down never
// waits on the network for longer than libcurl takes to notice.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Task.h"

namespace engine::net {

class HttpWorker {
 public:
  // `queue` must outlive the worker.
  explicit HttpWorker(MainThreadQueue& queue);
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  // Runs `work(abort)` on the worker; the task completes on the main thread with what it returns,
  // or fails with what it throws.
  template <class T, class Work>
  Task<T> Run(Work work) {
    TaskCompletionSource<T> source;
    Enqueue([source, work = std::move(work), &queue = _queue](const std::atomic<bool>& abort) mutable {
      // The source moves into the answer: once it is posted the worker holds no part of the task,
      // so the task never ends on this thread.
      std::function<void()> complete;
      try {
        T value = work(abort);
        complete = [source = std::move(source), value = std::move(value)]() mutable {
          source.SetResult(std::move(value));
        };
      } catch (...) {
        complete = [source = std::move(source), error = std::current_exception()]() mutable {
          source.SetException(error);
        };
      }
      queue.Post(std::move(complete));
    });
    return source.GetTask();
  }

 private:
  using Job = std::function<void(const std::atomic<bool>& abort)>;
  void Enqueue(Job job);
  void Loop();

  MainThreadQueue& _queue;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<Job> _jobs;
  std::atomic<bool> _stopping{false};
  std::thread _thread;
};

}  // namespace engine::net
