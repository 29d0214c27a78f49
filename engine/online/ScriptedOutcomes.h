#pragma once
// How the scriptable fakes answer: the outcomes a test scripts for the next requests, one per
// request in order (once the script is used up every request succeeds), answered inside the call
// or, while held, when the test completes the held requests. Every request is logged.
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "engine/online/AnswerLater.h"

namespace engine {

enum class ScriptedOutcome { Succeed, Fail, Cancel };

class ScriptedAnswers {
 public:
  // Makes the exception a scripted failure fails the task with.
  using Failure = std::function<std::exception_ptr(const std::string& message)>;

  ScriptedAnswers(std::string defaultMessage, Failure failure)
      : _defaultMessage(std::move(defaultMessage)), _failure(std::move(failure)) {}

  // The next request fails with `message` (the default message without one), or is cancelled.
  void ScriptNext(ScriptedOutcome outcome, std::optional<std::string> message) {
    _script.push_back({outcome, message ? std::move(*message) : _defaultMessage});
  }
  void SetHold(bool hold) { _hold = hold; }
  // Completes the held answers in the order they were asked for; requests made meanwhile stay
  // held for the next call. Returns how many were completed.
  std::size_t CompleteHeld() {
    std::vector<std::function<void()>> now = std::move(_held);
    _held.clear();
    for (auto& complete : now) complete();
    return now.size();
  }
  const std::vector<std::string>& Requests() const { return _requests; }

  // Logs `request` and answers with the next scripted outcome: cancelled, failed, or completed by
  // what `work` returns (whatever it throws fails the task).
  template <class T, class Work>
  Task<T> Answer(std::string request, Work work) {
    _requests.push_back(std::move(request));
    TaskCompletionSource<T> source;
    auto complete = [source, work = std::move(work), failure = _failure, next = Pop()]() mutable {
      switch (next.outcome) {
        case ScriptedOutcome::Cancel:
          source.SetCanceled();
          return;
        case ScriptedOutcome::Fail:
          source.SetException(failure(next.message));
          return;
        case ScriptedOutcome::Succeed:
          detail::CompleteWithWork(source, work);
          return;
      }
    };
    if (_hold) _held.push_back(std::move(complete));
    else complete();
    return source.GetTask();
  }

 private:
  struct Next {
    ScriptedOutcome outcome = ScriptedOutcome::Succeed;
    std::string message;
  };

  Next Pop() {
    if (_script.empty()) return {};
    Next next = std::move(_script.front());
    _script.pop_front();
    return next;
  }

  std::string _defaultMessage;
  Failure _failure;
  std::deque<Next> _script;
  bool _hold = false;
  std::vector<std::function<void()>> _held;
  std::vector<std::string> _requests;
};

}  // namespace engine
