#pragma once
// How the local stand-ins answer a request: they run the request's work at the next drain of the
// main-thread queue and complete the task there, so callers see the same "answer comes later, on
// the main thread" order a remote service gives. Whatever the work throws fails the task.
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Task.h"

namespace engine::detail {

// Completes `source` with what `work` returns.
template <class T, class Work>
void CompleteWithWork(TaskCompletionSource<T>& source, Work& work) {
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
}

template <class T, class Work>
Task<T> AnswerLater(MainThreadQueue& queue, Work work) {
  TaskCompletionSource<T> source;
  queue.Post([source, work = std::move(work)]() mutable { CompleteWithWork(source, work); });
  return source.GetTask();
}

}  // namespace engine::detail
