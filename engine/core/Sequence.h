#pragma once
// Timed sequences: C++20 coroutines hosted by a component.
//
//   Sequence Blink(Light* light) {
//     for (;;) { light->SetEnabled(!light->enabled()); co_await WaitForSeconds(0.5f); }
//   }
//   host->StartSequence(Blink(light));
//
// A sequence runs synchronously up to its first await. Waits are checked once per frame (after
// Update), once per fixed step, or at the end of the frame. A sequence may await another
// sequence, which then runs inside it, or a Task. Stopping a sequence destroys its frames, so
// nothing after the await runs.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

enum class WaitKind : uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, NextFixedStep, EndOfFrame, Until, External };

// Book-keeping of one running sequence; owned by the scheduler.
struct SequenceState {
  uint64_t id = 0;
  Handle<Component> host;
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;  // the innermost frame, resumed on wake
  WaitKind wait = WaitKind::None;
  double wakeTime = 0;
  uint64_t wakeFrame = 0;
  std::function<bool()> until;
  bool finished = false;
  bool resuming = false;
};

class Sequence {
 public:
  struct promise_type {
    SequenceState* state = nullptr;
    std::coroutine_handle<> continuation;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Sequence() = default;
  explicit Sequence(std::coroutine_handle<promise_type> h) : _handle(h) {}
  Sequence(Sequence&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  ~Sequence() { Destroy(); }

  std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }
  bool valid() const { return static_cast<bool>(_handle); }

  // Awaiting a sequence runs it inside the awaiting one, to its end.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    _handle.promise().state = parent.promise().state;
    _handle.promise().continuation = parent;
    if (_handle.promise().state) _handle.promise().state->leaf = _handle;
    return _handle;
  }
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  std::coroutine_handle<promise_type> _handle;
};

namespace detail {
template <class P>
SequenceState* StateOf(std::coroutine_handle<P> h) {
  return h.promise().state;
}
}  // namespace detail

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const noexcept;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h);
  void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
  explicit WaitWhile(std::function<bool()> c) : WaitUntil([c = std::move(c)] { return !c(); }) {}
};

// Runs the wake-ups of sequences; one per engine.
class SequenceScheduler {
 public:
  SequenceScheduler() = default;
  ~SequenceScheduler();

  SequenceHandle Start(Component& host, Sequence sequence);
  void Stop(SequenceHandle handle);
  void StopAllOf(const Component& host);
  bool IsRunning(SequenceHandle handle) const;
  size_t RunningCount() const;

  // Called by the engine at its fixed points of the frame.
  void RunFrameWaits(double scaledTime, double realTime, uint64_t frame);
  void RunFixedStepWaits();
  void RunEndOfFrameWaits();

  // Used by awaitables.
  void Suspend(SequenceState* state, WaitKind kind, double wakeTime = 0);
  // Marks a sequence waiting on something outside the scheduler (a task) and resumes it later.
  void ResumeExternal(uint64_t id);
  SequenceState* Find(uint64_t id) const;

  static SequenceScheduler& Current();

 private:
  void Resume(SequenceState& state);
  void ResumeDue();
  void Finish(SequenceState& state);
  void Collect();

  std::vector<std::unique_ptr<SequenceState>> _states;
  std::vector<SequenceState*> _due;
  uint64_t _nextId = 0;
  bool _needsCollect = false;
};

template <class P>
void WaitForSeconds::await_suspend(std::coroutine_handle<P> h) const noexcept {
  SequenceState* s = detail::StateOf(h);
  s->leaf = h;
  SequenceScheduler::Current().Suspend(s, WaitKind::ScaledSeconds, seconds > 0 ? seconds : 0);
}
template <class P>
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<P> h) const noexcept {
  SequenceState* s = detail::StateOf(h);
  s->leaf = h;
  SequenceScheduler::Current().Suspend(s, WaitKind::RealSeconds, seconds > 0 ? seconds : 0);
}
template <class P>
void NextFrame::await_suspend(std::coroutine_handle<P> h) const noexcept {
  SequenceState* s = detail::StateOf(h);
  s->leaf = h;
  SequenceScheduler::Current().Suspend(s, WaitKind::NextFrame);
}
template <class P>
void NextFixedStep::await_suspend(std::coroutine_handle<P> h) const noexcept {
  SequenceState* s = detail::StateOf(h);
  s->leaf = h;
  SequenceScheduler::Current().Suspend(s, WaitKind::NextFixedStep);
}
template <class P>
void EndOfFrame::await_suspend(std::coroutine_handle<P> h) const noexcept {
  SequenceState* s = detail::StateOf(h);
  s->leaf = h;
  SequenceScheduler::Current().Suspend(s, WaitKind::EndOfFrame);
}
template <class P>
void WaitUntil::await_suspend(std::coroutine_handle<P> h) {
  SequenceState* s = detail::StateOf(h);
  s->leaf = h;
  s->until = std::move(condition);
  SequenceScheduler::Current().Suspend(s, WaitKind::Until);
}

// Calls `action` after `seconds` of scaled time, unless the host goes first.
SequenceHandle DelayedCall(Component& host, float seconds, std::function<void()> action);

}  // namespace engine
