#pragma once
// Interfaces that components on an animator's object implement to hear from it.
#include <string>

namespace engine {

class AnimationClip;
class Animator;

struct AnimationEvent {
  const std::string* stringParameter = nullptr;
  float time = 0;             // the event's time in its clip, seconds
  float weight = 0;           // the raising clip's blend weight in its layer, 0..1
  const AnimationClip* clip = nullptr;
  const std::string& text() const;
};

// Every animation event of every playing clip, loop wraps included.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

// When present, receives the frame's root motion (Animator::deltaPosition/deltaRotation) and the
// animator does not move its object itself; an empty implementation suppresses root motion.
class IAnimatorMoveReceiver {
 public:
  virtual ~IAnimatorMoveReceiver() = default;
  virtual void OnAnimatorMove(Animator& animator) = 0;
};

// Called once per frame for each layer with its IK pass on, after the pose is written; sets the
// animator's IK goals for that frame (goal weights start at 0 each frame).
class IAnimatorIKReceiver {
 public:
  virtual ~IAnimatorIKReceiver() = default;
  virtual void OnAnimatorIK(Animator& animator, int layerIndex) = 0;
};

}  // namespace engine
