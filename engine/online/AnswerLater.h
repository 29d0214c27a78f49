#pragma once
// How the local stand-ins answer: the request's work runs at the next drain of the main-thread
// queue and its outcome completes the task there, so callers see the same "answer comes later,
// on the main thread" order a remote service gives. Whatever the work throws fails the task.
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Task.h"

namespace engine::detail {

template <class T, class Work>
Task<T> AnswerLater(MainThreadQueue& queue, Work work) {
  TaskCompletionSource<T> source;
  queue.Post([source, work = std::move(work)]() mutable {
    try {
      if constexpr (std::is_void_v<T>) {
        work();
        source.SetResult();
      } else {
        source.SetResult(work());
      }
    } catch (...) {
      source.SetException(std::current_exception());
    }
  });
  return source.GetTask();
}

}  // namespace engine::detail
