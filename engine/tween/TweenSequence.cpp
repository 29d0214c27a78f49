/*
 * Plays tweens and callbacks on one timeline by moving a play head over them. The sequence is
 * itself a tween: Goto calls Apply, which turns the loop position into a head, fires the callbacks
 * crossed since the last head, and then has Seek put the child tweens at their own local times.
 * The builder methods place items by the current duration and by lastAppendStart, so the order in
 * which they are called shapes the timeline. The manager drives only the sequence, as children are
 * marked nested.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace detail {

void SequenceCore::Insert(float at, std::shared_ptr<TweenCore> tween) {
  at = std::max(0.0f, at);
  tween->nested = true;
  // The child's length is read now, so later changes to its delay or loops do not stretch the
  // sequence. With a duration of 2, a one-second tween at 1.5 extends it to 2.5, while one at 0.5
  // leaves it at 2.
  duration = std::max(duration, at + tween->FullDuration());
  items.push_back({at, std::move(tween), {}});
}

void SequenceCore::InsertCallback(float at, std::function<void()> callback) {
  at = std::max(0.0f, at);
  duration = std::max(duration, at);
  items.push_back({at, nullptr, std::move(callback)});
}

// One end of the range is open so that consecutive steps do not fire a callback twice: going from
// 1 to 2 and then from 2 to 3, a callback at 2 fires in the first step only.
void SequenceCore::FireCallbacks(float from, float to) {
  // Forwards: callbacks in (from, to]; backwards: in [to, from), latest first.
  if (from < to) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].callback && items[i].start > from && items[i].start <= to && !killed) items[i].callback();
  } else if (from > to) {
    for (size_t i = items.size(); i-- > 0;)
      if (items[i].callback && items[i].start >= to && items[i].start < from && !killed) items[i].callback();
  }
}

void SequenceCore::Seek(float head, bool callbacks) {
  // Tweens not reached yet are rewound first, latest first, so that an earlier tween of the
  // same property has the last word; then the reached ones play in order.
  for (size_t i = items.size(); i-- > 0;) {
    Item& item = items[i];
    if (!item.tween || item.start <= head || !item.tween->started || item.tween->TargetGone()) continue;
    // Time 0 shows the start value again and clears completed, so the child can complete anew on
    // the next pass.
    item.tween->Goto(0, false);
  }
  for (Item& item : items) {
    if (!item.tween || item.start > head || item.tween->TargetGone()) continue;
    // A child already passed is held at its end: with start 1, length 2 and head 5 it gets 2, not
    // 4.
    item.tween->Goto(std::min(head - item.start, item.tween->FullDuration()), callbacks);
  }
}

void SequenceCore::Apply(int loop, float position, bool callbacks) {
  const float progress = EvaluateEase(ease, LoopProgress(loop, position));
  const float head = progress * duration;
  const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
  if (callbacks) {
    if (loop == _lastLoop) {
      FireCallbacks(_lastHead, head);
    } else if (loop > _lastLoop) {
      // Finish the loop left behind, play any skipped whole, then enter this one.
      for (int l = std::max(_lastLoop, 0); l < loop && !killed; ++l) {
        // For a restarting sequence of length 2 that goes from head 1.5 in loop 0 to head 0.5 in
        // loop 2, the ranges are 1.5 to 2, then -1 to 2, then -1 to 0.5.
        const bool back = loopType == LoopType::Yoyo && l % 2 == 1;
        // The values -1 and duration + 1 lie outside the timeline, so callbacks at exactly 0 or at
        // the very end count as crossed.
        const float from = l == _lastLoop ? _lastHead : (back ? duration + 1 : -1);
        FireCallbacks(from, back ? 0 : duration);
      }
      FireCallbacks(backwards ? duration + 1 : -1, head);
    }
  }
  // Updated even when callbacks are off, so those skipped by a silent jump do not fire on the next
  // step.
  _lastLoop = loop;
  _lastHead = head;
  Seek(head, callbacks);
}

}  // namespace detail

TweenSequence::TweenSequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

TweenSequence TweenSequence::Create() {
  auto core = std::make_shared<detail::SequenceCore>();
  TweenManager::Current().Add(core);
  return TweenSequence(std::move(core));
}

detail::SequenceCore* TweenSequence::sequence() const {
  // The cast holds because the only constructor that sets the core takes a SequenceCore.
  return static_cast<detail::SequenceCore*>(_core.get());
}

bool TweenSequence::Adopt(const Tween& tween) const {
  if (!IsActive() || !tween.IsActive()) return false;
  // A started tween has already captured its start value, an endless one would make the sequence
  // infinitely long, and a sequence inside itself would recurse.
  if (tween.core()->nested || tween.core()->started || tween.core()->loops < 0 || tween.core() == _core) {
    log::Warning("A tween that already plays, loops forever or belongs to a sequence cannot join one; it was left out");
    return false;
  }
  return true;
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
  if (!Adopt(tween)) return *this;
  // Must come before Insert, which moves the end. Appending one second to a two-second sequence
  // stores 2 and makes the duration 3, so a following Join starts at 2.
  sequence()->lastAppendStart = sequence()->duration;
  sequence()->Insert(sequence()->duration, tween.core());
  return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
  if (!Adopt(tween)) return *this;
  sequence()->Insert(sequence()->lastAppendStart, tween.core());
  return *this;
}

TweenSequence& TweenSequence::Insert(float at, const Tween& tween) {
  if (!Adopt(tween)) return *this;
  sequence()->lastAppendStart = at;
  sequence()->Insert(at, tween.core());
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  // Only the end moves; a Join after the interval still lines up with the tween before it.
  if (IsActive()) sequence()->duration += std::max(0.0f, seconds);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
  if (IsActive()) sequence()->InsertCallback(sequence()->duration, std::move(callback));
  return *this;
}

TweenSequence& TweenSequence::InsertCallback(float at, std::function<void()> callback) {
  if (IsActive()) sequence()->InsertCallback(at, std::move(callback));
  return *this;
}

}  // namespace engine
