/*
 * Ties a collector's nearest-target event to a looping burst-and-pause sequence through one shared
 * target handle. The event rebinds or empties that handle, and both the per-frame test and the end
 * of each cycle read it to decide whether to finish.
 */
#include "game/characters/npc/FireCycleTask.h"

namespace bonebox::npc {

void FireCycleTask::ListenTo(TargetCollector* collector) {
  if (!collector) return;
  _subscribedCollector = collector;
  _nearestChanged = collector->NearestObjectChanged.Subscribe([this](ITarget* target) { BindTarget(target); });
}

// Also forgets the target, so a later run starts unbound.
void FireCycleTask::StopListening() {
  if (TargetCollector* collector = _subscribedCollector.Get()) collector->NearestObjectChanged.Unsubscribe(_nearestChanged);
  _subscribedCollector = {};
  _nearestChanged = {};
  _catchedTarget = {};
}

void FireCycleTask::BindTarget(ITarget* target) {
  if (!target) {
    _catchedTarget = {};
    return;
  }
  _catchedTarget = target;
  LookAt(*target);
}

void FireCycleTask::StartFireCycle() { firing = StartSequence(FireCycle()); }

void FireCycleTask::StopFireCycle() {
  // Halting mid-burst skips the cycle's own SetShooting(false), so subclasses cease fire
  // themselves when they stop.
  if (firing) StopSequence(firing);
  firing = {};
}

engine::Sequence FireCycleTask::FireCycle() {
  for (;;) {
    SetShooting(true);
    co_await engine::WaitForSeconds(kFireSeconds);
    SetShooting(false);
    co_await engine::WaitForSeconds(kPauseSeconds);
    if (!_catchedTarget) {
      firing = {};  // ending stops the cycle: it must not stop itself
      EndAction(true);
      co_return;
    }
  }
}

void FireCycleTask::OnUpdate() {
  if (!_catchedTarget) EndAction(true);
}

}  // namespace bonebox::npc
