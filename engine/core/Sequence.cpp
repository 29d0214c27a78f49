/*
 * Drives coroutines by keeping a heap-allocated state for a started sequence and resuming its
 * innermost frame when its wait is over. An awaitable records that frame as the leaf and calls
 * Suspend; a later Run call gathers the due states and ResumeDue resumes them. A sequence that
 * ends, fails, is stopped or loses its host goes through Finish, which destroys the frames, while
 * the state stays listed until Collect. State pointers therefore hold for a whole pass.
 */
#include "engine/core/Sequence.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // A nested sequence hands control back to the one that awaited it, unless the whole
  // sequence failed or was stopped meanwhile.
  if (p.continuation && !(p.state && p.state->finished)) {
    if (p.state) p.state->leaf = p.continuation;
    return p.continuation;
  }
  // Control returns to Resume, which sees the flag and destroys the frames. A failed nested
  // sequence ends here too, so its parent does not continue.
  if (p.state) p.state->finished = true;
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::Error(std::string("Sequence failed: ") + e.what());
  } catch (...) {
    log::Error("Sequence failed with an unknown error");
  }
  if (state) state->finished = true;
}

SequenceScheduler::~SequenceScheduler() {
  for (auto& s : _states)
    if (s->root) s->root.destroy();
}

SequenceScheduler& SequenceScheduler::Current() { return Engine::Current().sequences(); }

SequenceHandle SequenceScheduler::Start(Component& host, Sequence sequence) {
  if (!sequence.valid()) return {};
  auto handle = sequence.Release();
  auto state = std::make_unique<SequenceState>();
  state->id = ++_nextId;
  state->host = Handle<Component>(&host);
  state->root = handle;
  state->leaf = handle;
  handle.promise().state = state.get();
  SequenceState* raw = state.get();
  // Listed before the first run, which may already suspend, finish or start other sequences; the
  // returned handle can thus name one that has ended.
  _states.push_back(std::move(state));
  const SequenceHandle result(raw->id);
  Resume(*raw);
  return result;
}

void SequenceScheduler::Resume(SequenceState& state) {
  state.wait = WaitKind::None;
  state.until = nullptr;
  // While this is set, a sequence that stops itself is only marked finished and runs on to its
  // next suspension, since destroying an executing coroutine is undefined.
  state.resuming = true;
  state.leaf.resume();
  state.resuming = false;
  if (state.finished) Finish(state);
}

void SequenceScheduler::Finish(SequenceState& state) {
  state.finished = true;
  if (state.resuming) return;  // destroyed once control is back here
  if (state.root) {
    auto root = std::exchange(state.root, {});
    root.destroy();
  }
  _needsCollect = true;
}

void SequenceScheduler::Suspend(SequenceState* state, WaitKind kind, double seconds) {
  const TimeState& t = Engine::Current().time();
  state->wait = kind;
  // Keeps a timed wait from ending in the frame that began it: zero seconds awaited at frame 10
  // needs frame 11.
  state->wakeFrame = t.frameCount + 1;
  switch (kind) {
    case WaitKind::ScaledSeconds: state->wakeTime = t.frameTime + seconds; break;
    case WaitKind::RealSeconds: state->wakeTime = t.realtimeSinceStartup + seconds; break;
    // Holds a step count here, not a frame: a wait begun at step 7 ends once the count reaches 8.
    case WaitKind::NextFixedStep: state->wakeFrame = t.fixedStepCount; break;
    default: break;
  }
}

SequenceState* SequenceScheduler::Find(uint64_t id) const {
  for (const auto& s : _states)
    if (s->id == id && !s->finished) return s.get();
  return nullptr;
}

void SequenceScheduler::ResumeExternal(uint64_t id) {
  SequenceState* s = Find(id);
  // A completion that arrives after the sequence was stopped finds no state, and a sequence that
  // is no longer waiting externally is left alone.
  if (!s || s->wait != WaitKind::External) return;
  if (!s->host) {
    Finish(*s);
    return;
  }
  Resume(*s);
}

void SequenceScheduler::Stop(SequenceHandle handle) {
  if (SequenceState* s = Find(handle.id())) Finish(*s);
}

void SequenceScheduler::StopAllOf(const Component& host) {
  const Handle<Component> h(const_cast<Component*>(&host));
  for (auto& s : _states)
    if (!s->finished && s->host == h) Finish(*s);
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const { return Find(handle.id()) != nullptr; }

size_t SequenceScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(_states.begin(), _states.end(), [](const auto& s) { return !s->finished; }));
}

void SequenceScheduler::RunFrameWaits(double scaledTime, double realTime, uint64_t frame) {
  _due.clear();
  for (auto& s : _states) {
    if (s->finished || s->resuming) continue;
    bool due = false;
    switch (s->wait) {
      case WaitKind::NextFrame: due = frame >= s->wakeFrame; break;
      case WaitKind::ScaledSeconds: due = frame >= s->wakeFrame && scaledTime >= s->wakeTime; break;
      case WaitKind::RealSeconds: due = frame >= s->wakeFrame && realTime >= s->wakeTime; break;
      // Only the frame is tested here. ResumeDue calls the condition after checking the host, so
      // it does not run for a removed host and sees what earlier resumes changed.
      case WaitKind::Until: due = frame >= s->wakeFrame; break;
      default: break;
    }
    if (due) _due.push_back(s.get());
  }
  ResumeDue();
}

void SequenceScheduler::RunFixedStepWaits() {
  const uint64_t step = Engine::Current().time().fixedStepCount;
  _due.clear();
  for (auto& s : _states)
    if (!s->finished && !s->resuming && s->wait == WaitKind::NextFixedStep && step > s->wakeFrame)
      _due.push_back(s.get());
  ResumeDue();
}

void SequenceScheduler::RunEndOfFrameWaits() {
  _due.clear();
  for (auto& s : _states)
    if (!s->finished && !s->resuming && s->wait == WaitKind::EndOfFrame) _due.push_back(s.get());
  ResumeDue();
}

void SequenceScheduler::ResumeDue() {
  // Resuming may start or stop sequences; `_due` holds stable pointers (states are heap nodes
  // collected only at the end).
  for (size_t i = 0; i < _due.size(); ++i) {
    SequenceState* s = _due[i];
    // An earlier resume in this pass may have stopped this one.
    if (s->finished) continue;
    if (!s->host) {
      Finish(*s);
      continue;
    }
    if (s->wait == WaitKind::Until && !s->until()) continue;
    Resume(*s);
  }
  Collect();
}

void SequenceScheduler::Collect() {
  if (!_needsCollect) return;
  for (auto& s : _states)
    if (s->finished && s->root && !s->resuming) s->root.destroy(), s->root = {};
  std::erase_if(_states, [](const auto& s) { return s->finished && !s->resuming && !s->root; });
  _needsCollect = false;
}

namespace {
// The action is a by-value parameter, so it lives in the coroutine frame and is dropped uncalled
// if the sequence is stopped first.
Sequence DelayedCallSequence(float seconds, std::function<void()> action) {
  co_await WaitForSeconds(seconds);
  action();
}
}  // namespace

SequenceHandle DelayedCall(Component& host, float seconds, std::function<void()> action) {
  return host.StartSequence(DelayedCallSequence(seconds, std::move(action)));
}

}  // namespace engine
