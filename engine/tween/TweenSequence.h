#pragma once
// A timeline of tweens, intervals and callbacks played as one tween: it loops, yoyos, delays,
// completes and dies with its target like any other. Tweens put into a sequence stop being
// played on their own. Callbacks fire as the play head crosses them, in either direction.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

namespace detail {

class SequenceCore final : public TweenCore {
 public:
  struct Item {
    float start = 0;
    std::shared_ptr<TweenCore> tween;    // or
    std::function<void()> callback;
  };

  SequenceCore() { ease = Ease::Linear; }

  void Insert(float at, std::shared_ptr<TweenCore> tween);
  void InsertCallback(float at, std::function<void()> callback);

  std::vector<Item> items;
  float lastAppendStart = 0;

 protected:
  void Startup() override {}
  void Apply(int loop, float position, bool callbacks) override;

 private:
  void FireCallbacks(float from, float to);
  void Seek(float head, bool callbacks);

  int _lastLoop = -1;
  float _lastHead = -1;
};

}  // namespace detail

class TweenSequence : public Tween {
 public:
  // A new, empty sequence, played by the current engine's tween manager.
  static TweenSequence Create();

  // After everything already in the sequence.
  TweenSequence& Append(const Tween& tween);
  // At the same start as the last appended or joined tween.
  TweenSequence& Join(const Tween& tween);
  TweenSequence& Insert(float at, const Tween& tween);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> callback);
  TweenSequence& InsertCallback(float at, std::function<void()> callback);

 private:
  explicit TweenSequence(std::shared_ptr<detail::SequenceCore> core);
  detail::SequenceCore* sequence() const;
  bool Adopt(const Tween& tween) const;
};

}  // namespace engine
