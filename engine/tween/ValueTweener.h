#pragma once
// A tween of any value read by a getter and written by a setter: floats, vectors and colours.
// The start value is read when the tween leaves its delay, so a delayed or sequenced tween starts
// from wherever the value is by then.
#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/math/VectorMath.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace detail {

// Unclamped, so overshooting eases (Back, Elastic) overshoot the value too.
template <class T>
T TweenLerp(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}
template <>
inline Color TweenLerp(const Color& a, const Color& b, float t) {
  return Color::FromVector4(TweenLerp(a.ToVector4(), b.ToVector4(), t));
}
template <class T>
T TweenAdd(const T& a, const T& b, int times) {
  return a + b * static_cast<float>(times);
}
template <>
inline Color TweenAdd(const Color& a, const Color& b, int times) {
  return Color::FromVector4(TweenAdd(a.ToVector4(), b.ToVector4(), times));
}
template <class T>
T TweenSub(const T& a, const T& b) {
  return a - b;
}
template <>
inline Color TweenSub(const Color& a, const Color& b) {
  return Color::FromVector4(a.ToVector4() - b.ToVector4());
}

// Orientations turn along the arc between them; an incremental loop turns by the same rotation
// again each time.
template <>
inline Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float t) {
  return math::SlerpUnclamped(a, b, t);
}
template <>
inline Quaternion TweenSub(const Quaternion& a, const Quaternion& b) {
  return a * math::Inverse(b);
}
template <>
inline Quaternion TweenAdd(const Quaternion& a, const Quaternion& step, int times) {
  Quaternion q = a;
  for (int i = 0; i < times; ++i) q = step * q;
  return q;
}

template <class T>
class ValueTweener final : public TweenCore {
 public:
  ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T to, float seconds)
      : _getter(std::move(getter)), _setter(std::move(setter)), _to(to) {
    duration = seconds < 0 ? 0 : seconds;
  }

 protected:
  void Startup() override { _from = _getter(); }
  void Apply(int loop, float position, bool) override {
    const float eased = EvaluateEase(ease, LoopProgress(loop, position));
    T value = TweenLerp(_from, _to, eased);
    if (loopType == LoopType::Incremental) value = TweenAdd(value, TweenSub(_to, _from), loop);
    _setter(value);
  }

 private:
  std::function<T()> _getter;
  std::function<void(T)> _setter;
  T _from{};
  T _to;
};

}  // namespace detail

// Tweens a value from whatever `getter` reads at the start to `to` over `seconds`.
template <class T>
Tween To(std::function<T()> getter, std::function<void(T)> setter, T to, float seconds) {
  return TweenManager::Current().Add(
      std::make_shared<detail::ValueTweener<T>>(std::move(getter), std::move(setter), to, seconds));
}

}  // namespace engine
