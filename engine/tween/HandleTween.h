#pragma once
// A value tween on an engine object reached through a handle: a sequence may outlive the object it
// moves, so every read and write checks the handle first. The tween dies with the object.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"

namespace engine::detail {

template <class T, class Target, class Get, class Set>
Tween HandleTween(Target& target, Get get, Set set, const T& to, float seconds) {
  Handle<Target> h(&target);
  Tween tween = TweenManager::Current().Add(std::make_shared<ValueTweener<T>>(
      [h, get, to]() { return h ? get(*h) : to; }, [h, set](T v) { if (h) set(*h, v); }, to, seconds));
  tween.SetTarget(&target);
  return tween;
}

}  // namespace engine::detail
