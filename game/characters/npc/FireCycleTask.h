#pragma once
// What the two fights of NPC graphs share (a character's and a creature's): the nearest target of
// a collector bound while the task runs, and a fire cycle of two seconds of fire and two of pause
// that ends the task, like the per-frame test, once no target is bound. Subclasses say how their
// fighter looks at a target and fires, and in which order they set up and tidy up around it.
#include "engine/behaviour/Tasks.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/TargetCollector.h"

namespace bonebox::npc {

class FireCycleTask : public engine::ActionTask<> {
 public:
  static constexpr float kFireSeconds = 2.0f;
  static constexpr float kPauseSeconds = 2.0f;

  ITarget* CatchedTarget() const { return _catchedTarget.Get(); }

 protected:
  // Hears the collector's nearest-target changes until StopListening (none: nothing to hear).
  void ListenTo(TargetCollector* collector);
  void StopListening();
  // A target becomes the one fought and is looked at; none forgets it and leaves the look alone.
  void BindTarget(ITarget* target);
  void StartFireCycle();
  void StopFireCycle();

  void OnUpdate() override;

  virtual void LookAt(ITarget& target) = 0;
  virtual void SetShooting(bool shooting) = 0;

 private:
  engine::Sequence FireCycle();

  engine::SequenceHandle firing;
  engine::Handle<ITarget> _catchedTarget;
  // The collector listened to, held weakly: it may go before the task stops.
  engine::Handle<TargetCollector> _subscribedCollector;
  engine::SubscriptionToken _nearestChanged;
};

}  // namespace bonebox::npc
