#pragma once
// A handle on a playing tween. Setters chain (`Move(t, p, 1).SetEase(Ease::InQuad).SetLoops(2)`)
// and are meant for the moment of creation; every call on a killed tween does nothing.
#include <functional>
#include <memory>

#include "engine/tween/TweenCore.h"

namespace engine {

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // `count` -1 loops forever.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetUpdate(TweenUpdate mode);
  // The tween dies with `target` (a game object, a component, an asset); transform tweens
  // target their transform from the start.
  Tween& SetTarget(const Object* target);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // Stops the tween; with `complete` it first jumps to its end (raising on-complete).
  void Kill(bool complete = false);
  // Jumps to the end and stops. Does nothing to an endless loop.
  void Complete(bool withCallbacks = true);
  void Pause();
  void Play();

  bool IsActive() const { return _core && !_core->killed; }
  bool IsPlaying() const { return IsActive() && !_core->paused; }
  bool IsComplete() const { return _core && _core->completed; }
  float Elapsed() const { return _core ? _core->elapsed : 0; }
  float Duration() const { return _core ? _core->FullDuration() : 0; }

  const std::shared_ptr<detail::TweenCore>& core() const { return _core; }

 protected:
  std::shared_ptr<detail::TweenCore> _core;
};

}  // namespace engine
