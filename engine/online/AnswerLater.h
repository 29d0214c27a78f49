#pragma once
// How the local and the scriptable stand-ins answer a request. The local ones run the request's
// work at the next drain of the main-thread queue and complete the task there, so callers see the
// same "answer comes later, on the main thread" order a remote service gives. The scriptable ones
// answer as the test scripted (succeed, fail or cancel), inside the call or, while held, when the
// test completes the held requests. Whatever the work throws fails the task.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Task.h"
#include "engine/online/ScriptedOutcomes.h"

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

// Answers with the scripted outcome `next`: cancelled, failed with the exception `failure` makes
// of the scripted message, or completed by `work`. With `held` given the answer waits there.
template <class T, class Work, class Failure>
Task<T> AnswerScripted(ScriptedOutcomes::Next next, std::vector<std::function<void()>>* held, Work work,
                       Failure failure) {
  TaskCompletionSource<T> source;
  auto complete = [source, work = std::move(work), failure = std::move(failure), next = std::move(next)]() mutable {
    switch (next.outcome) {
      case ScriptedOutcome::Cancel:
        source.SetCanceled();
        return;
      case ScriptedOutcome::Fail:
        source.SetException(failure(next.message));
        return;
      case ScriptedOutcome::Succeed:
        CompleteWithWork(source, work);
        return;
    }
  };
  if (held) held->push_back(std::move(complete));
  else complete();
  return source.GetTask();
}

// Completes the held answers in the order they were asked for; requests made meanwhile stay held
// for the next call. Returns how many were completed.
inline std::size_t CompleteHeldAnswers(std::vector<std::function<void()>>& held) {
  std::vector<std::function<void()>> now = std::move(held);
  held.clear();
  for (auto& complete : now) complete();
  return now.size();
}

}  // namespace engine::detail
