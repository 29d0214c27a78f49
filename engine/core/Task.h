#pragma once
// Asynchronous operations awaited on the main thread: `Task<T>` completes with a value, an error
// or a cancellation. Task coroutines start at once and run to their first await; awaiting a task
// that is already complete continues inline. Background workers never touch a task: they post
// to the main-thread queue, which completes it. A fault nobody awaited is logged when the task
// is dropped, never fatal.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

enum class TaskStatus { Running, Completed, Faulted, Cancelled };

class TaskCanceled : public std::runtime_error {
 public:
  TaskCanceled() : std::runtime_error("Task was cancelled") {}
};

namespace detail {
struct Unit {};
void LogUnobservedTaskFault(const std::exception_ptr& error);
// A component or game object counts as gone from the moment its destroy is asked for.
bool IsOwnerGone(const Handle<Object>& owner);
// How many teardown scopes are open on this thread (see `TaskTeardown`).
inline thread_local int t_taskTeardownDepth = 0;
inline bool TasksTearingDown() { return t_taskTeardownDepth > 0; }

template <class T>
struct TaskState {
  using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;
  TaskStatus status = TaskStatus::Running;
  std::optional<Stored> value;
  std::exception_ptr error;
  bool observed = false;
  uint64_t nextContinuation = 0;
  std::vector<std::pair<uint64_t, std::function<void()>>> continuations;

  ~TaskState() {
    if (status == TaskStatus::Faulted && !observed) LogUnobservedTaskFault(error);
  }

  uint64_t AddContinuation(std::function<void()> fn) {
    continuations.emplace_back(++nextContinuation, std::move(fn));
    return nextContinuation;
  }
  void RemoveContinuation(uint64_t id) {
    if (status == TaskStatus::Running) {
      std::erase_if(continuations, [id](const auto& c) { return c.first == id; });
      return;
    }
    // `Finish` is running the list: a continuation it ran cancelled one still waiting its turn (a
    // sequence that stops another awaiting the same task). Cleared in place, so it is skipped.
    for (auto& [cid, fn] : continuations)
      if (cid == id) fn = nullptr;
  }
  void Finish(TaskStatus s) {
    if (status != TaskStatus::Running) return;
    status = s;
    // Run in place, not from a moved-out copy, so that a continuation removed meanwhile is seen
    // as cleared. Nothing is added from here on: a finished task continues its awaiters inline.
    for (size_t i = 0; i < continuations.size(); ++i)
      if (auto fn = std::exchange(continuations[i].second, nullptr)) fn();
    continuations.clear();
  }
};
}  // namespace detail

template <class T>
class Task;

// While one is open (an engine or asset store going away with work still pending), a task that
// ends drops the coroutines awaiting it where they wait instead of resuming them: their locals
// are destroyed, nothing after their awaits runs into a world that is going, and their own tasks
// end cancelled, which drops their awaiters in turn. A suspended frame is reachable only through
// the task it awaits, so without this it would never be freed. Sequences awaiting a task are
// left to their scheduler, which destroys them; plain `Then` callbacks still run with the ended
// task.
class TaskTeardown {
 public:
  TaskTeardown() { ++detail::t_taskTeardownDepth; }
  ~TaskTeardown() { --detail::t_taskTeardownDepth; }
  TaskTeardown(const TaskTeardown&) = delete;
  TaskTeardown& operator=(const TaskTeardown&) = delete;
};

namespace detail {
template <class T>
struct TaskPromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  Handle<Object> owner;  // set by `co_await OwnedBy(...)`
  bool owned = false;
  bool OwnerGone() const { return owned && IsOwnerGone(owner); }
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() {
    state->error = std::current_exception();
    state->Finish(TaskStatus::Faulted);
  }
};
template <class T>
struct TaskPromise : TaskPromiseBase<T> {
  Task<T> get_return_object();
  template <class V>
  void return_value(V&& v) {
    this->state->value.emplace(std::forward<V>(v));
    this->state->Finish(TaskStatus::Completed);
  }
};
template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
  Task<void> get_return_object();
  void return_void() {
    state->value.emplace();
    state->Finish(TaskStatus::Completed);
  }
};
}  // namespace detail

template <class T = void>
class Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using State = detail::TaskState<T>;

  Task() = default;
  explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

  static Task FromResult(typename State::Stored value)
    requires(!std::is_void_v<T>)
  {
    auto s = std::make_shared<State>();
    s->value.emplace(std::move(value));
    s->status = TaskStatus::Completed;
    return Task(s);
  }
  static Task Completed()
    requires std::is_void_v<T>
  {
    auto s = std::make_shared<State>();
    s->value.emplace();
    s->status = TaskStatus::Completed;
    return Task(s);
  }
  static Task FromError(std::exception_ptr error) {
    auto s = std::make_shared<State>();
    s->error = error;
    s->status = TaskStatus::Faulted;
    return Task(s);
  }

  bool valid() const { return static_cast<bool>(_state); }
  TaskStatus status() const { return _state ? _state->status : TaskStatus::Cancelled; }
  bool IsCompleted() const { return status() != TaskStatus::Running; }
  bool IsCompletedSuccessfully() const { return status() == TaskStatus::Completed; }
  bool IsFaulted() const {
    if (_state && _state->status == TaskStatus::Faulted) _state->observed = true;
    return status() == TaskStatus::Faulted;
  }
  bool IsCanceled() const { return status() == TaskStatus::Cancelled; }
  std::string ErrorMessage() const {
    if (!_state || !_state->error) return {};
    _state->observed = true;
    try {
      std::rethrow_exception(_state->error);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "unknown error";
    }
  }

  // The value of a completed task; rethrows the error of a faulted one.
  decltype(auto) Result() const {
    Check();
    if constexpr (!std::is_void_v<T>) return (*_state->value);
  }

  // Calls `fn(task)` once the task ends (at once when it already has).
  void Then(std::function<void(const Task&)> fn) const {
    if (!_state) return;
    if (_state->status != TaskStatus::Running) {
      fn(*this);
      return;
    }
    // The continuation holds its task weakly: the state owns it, and a task that never ends must
    // not keep itself alive through it. Whoever finishes the task holds the state meanwhile.
    std::weak_ptr<State> weak = _state;
    _state->AddContinuation([weak, fn = std::move(fn)] {
      if (std::shared_ptr<State> state = weak.lock()) fn(Task(std::move(state)));
    });
  }

  struct Awaiter {
    std::shared_ptr<State> state;
    uint64_t continuation = 0;

    Awaiter(std::shared_ptr<State> s) : state(std::move(s)) {}
    Awaiter(Awaiter&& other) noexcept : state(std::move(other.state)), continuation(std::exchange(other.continuation, 0)) {}
    ~Awaiter() {
      // The awaiting frame is being destroyed before the task ended: drop the continuation.
      if (continuation && state) state->RemoveContinuation(continuation);
    }
    bool await_ready() const noexcept { return !state || state->status != TaskStatus::Running; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      if constexpr (std::is_same_v<P, Sequence::promise_type>) {
        // A sequence resumes through its scheduler, which checks its host is still alive.
        SequenceState* s = h.promise().state;
        s->leaf = h;
        s->wait = WaitKind::External;
        const uint64_t id = s->id;
        continuation = state->AddContinuation([this, id] {
          continuation = 0;
          if (!detail::TasksTearingDown()) SequenceScheduler::Current().ResumeExternal(id);
        });
      } else {
        continuation = state->AddContinuation([this, h] {
          continuation = 0;
          if (!Dropped(h)) h.resume();
        });
      }
    }
    // A task coroutine whose owner is gone, or that waits while its world is torn down, is
    // destroyed where it waits (its locals go, nothing after the await runs) and its own task
    // ends cancelled.
    template <class P>
    static bool Dropped(std::coroutine_handle<P> h) {
      if constexpr (requires { h.promise().OwnerGone(); }) {
        if (!detail::TasksTearingDown() && !h.promise().OwnerGone()) return false;
        const auto dropped = h.promise().state;  // outlives the frame
        h.destroy();
        dropped->Finish(TaskStatus::Cancelled);
        return true;
      } else {
        return false;
      }
    }
    decltype(auto) await_resume() {
      continuation = 0;
      if (!state) throw TaskCanceled();
      state->observed = true;
      if (state->status == TaskStatus::Faulted) std::rethrow_exception(state->error);
      if (state->status == TaskStatus::Cancelled) throw TaskCanceled();
      if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }
  };
  Awaiter operator co_await() const { return Awaiter(_state); }

  const std::shared_ptr<State>& state() const { return _state; }

 private:
  void Check() const {
    if (!_state) throw TaskCanceled();
    _state->observed = true;
    if (_state->status == TaskStatus::Faulted) std::rethrow_exception(_state->error);
    if (_state->status == TaskStatus::Cancelled) throw TaskCanceled();
    if (_state->status == TaskStatus::Running) throw std::logic_error("Task is not complete");
  }
  std::shared_ptr<State> _state;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() { return Task<void>(state); }
}  // namespace detail

// Ties the task coroutine that awaits it to `owner` (a component or game object), as its first
// statement: `co_await OwnedBy(this);`. A member coroutine keeps `this` across its awaits; once
// the owner is destroyed, the coroutine is dropped when next it would resume instead of running
// on into a dead object, and its task ends cancelled. Awaiting it does not suspend.
class OwnedBy {
 public:
  explicit OwnedBy(Object* owner) : _owner(owner) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> h) noexcept {
    static_assert(requires { h.promise().OwnerGone(); }, "OwnedBy is awaited inside a Task coroutine");
    h.promise().owner = _owner;
    h.promise().owned = _owner.GetUnchecked() != nullptr;
    return false;
  }
  void await_resume() const noexcept {}

 private:
  Handle<Object> _owner;
};

// The producer side of a task completed by hand (from a callback or the main-thread queue).
// Copies share one task. When the last copy goes without completing it (a queued callback
// dropped with its engine, a store torn down mid-load), nobody can complete it any more: it ends
// cancelled under a `TaskTeardown`, so the coroutines awaiting it are freed instead of waiting
// for ever.
template <class T = void>
class TaskCompletionSource {
 public:
  using State = detail::TaskState<T>;
  TaskCompletionSource() : _state(std::make_shared<State>()), _producer(std::make_shared<Producer>(_state)) {}

  Task<T> GetTask() const { return Task<T>(_state); }
  bool IsCompleted() const { return _state->status != TaskStatus::Running; }

  template <class V = typename State::Stored>
  bool SetResult(V&& v = {}) {
    if (IsCompleted()) return false;
    _state->value.emplace(std::forward<V>(v));
    _state->Finish(TaskStatus::Completed);
    return true;
  }
  bool SetException(std::exception_ptr e) {
    if (IsCompleted()) return false;
    _state->error = e;
    _state->Finish(TaskStatus::Faulted);
    return true;
  }
  bool SetError(const std::string& message) { return SetException(std::make_exception_ptr(std::runtime_error(message))); }
  bool SetCanceled() {
    if (IsCompleted()) return false;
    _state->Finish(TaskStatus::Cancelled);
    return true;
  }

 private:
  struct Producer {
    std::shared_ptr<State> state;
    explicit Producer(std::shared_ptr<State> s) : state(std::move(s)) {}
    Producer(const Producer&) = delete;
    Producer& operator=(const Producer&) = delete;
    ~Producer() {
      if (state->status != TaskStatus::Running) return;
      const TaskTeardown teardown;
      state->Finish(TaskStatus::Cancelled);
    }
  };
  std::shared_ptr<State> _state;
  std::shared_ptr<Producer> _producer;
};

}  // namespace engine
