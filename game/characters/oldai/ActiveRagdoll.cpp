/*
 * Scales the pin, muscle and damper strength of a puppet's muscles by one shared value. While
 * active, each physics step writes that value to the grouped muscles and then moves it towards
 * full strength, and a hit lowers it and restarts the climb. Deactivation sets a flag that shuts
 * off both, and hands the value to a sequence that fades all muscles, grouped or not.
 */
#include "game/characters/oldai/ActiveRagdoll.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox::ai::physics {

void ActiveRagdoll::OnEnable() {
  curentUnpin = 1;
  const engine::LightPuppet* puppet = lightPuppet.Get();
  const int count = puppet ? puppet->muscleCount() : 0;
  for (const MuscleGroup& group : muscleGroups)
    for (int32_t id : group.MuscleIds)
      if (id < 0 || id >= count)
        engine::log::Warning("[ACTIVE RAGDOLL] " + gameObject().name() + ": group \"" + group.GroupName +
                             "\" names muscle " + std::to_string(id) + ", which the puppet (" + std::to_string(count) +
                             " muscles) does not have: it is skipped");
}

void ActiveRagdoll::Hit() {
  if (deactivated) return;
  // A hit during recovery does not add up with the last one; it starts the full recovery again.
  curentUnpin = _unpinWhenHit;
  timer = _retriveUnpinTime;
}

void ActiveRagdoll::FixedUpdate() {
  if (deactivated) return;
  if (engine::LightPuppet* puppet = lightPuppet.Get()) {
    // The weights are written before the recovery below, so the first step after a hit applies the
    // full drop. A muscle named in two groups keeps the values of the later one.
    for (const MuscleGroup& group : muscleGroups) {
      for (int32_t id : group.MuscleIds) {
        engine::Muscle* muscle = puppet->GetMuscle(id);  // null for an index the puppet lacks
        if (!muscle) continue;
        muscle->pinWeightMultiplier = curentUnpin * group.PinMultiplier;
        muscle->muscleWeightMultiplier = curentUnpin * group.MuscleWeightMultiplier;
        muscle->damperMultiplier = curentUnpin * group.MuscleDumperMultiplier;
      }
    }
  }
  if (timer >= 0) {
    timer -= engine::Time::fixedDeltaTime();
    // With the defaults of 0.1 and 2 seconds, a timer at 1 gives a recovered share of 0.5 and a
    // strength of 0.1 + 0.9 * 0.5 = 0.55. A recovery time of zero restores full strength in one
    // step.
    const float recovered = _retriveUnpinTime > 0 ? 1 - timer / _retriveUnpinTime : 1;
    curentUnpin = std::clamp(_unpinWhenHit + (1 - _unpinWhenHit) * recovered, _unpinWhenHit, 1.0f);
  }
  timer = std::clamp(timer, 0.0f, std::max(_retriveUnpinTime, 0.0f));
}

void ActiveRagdoll::DeactivateRagdoll() {
  if (deactivated) return;
  // Set before the fade starts, so that FixedUpdate no longer overwrites the fading weights.
  deactivated = true;
  StartSequence(PinFade());
}

engine::Sequence ActiveRagdoll::PinFade() {
  curentUnpin = kDeactivatedUnpin;
  decreasePinForceTimer = _decreasePinForceAfterDeactivatedTime;
  while (decreasePinForceTimer >= 0) {
    co_await engine::EndOfFrame();
    SetAllMuscles(curentUnpin);
    decreasePinForceTimer -= engine::Time::deltaTime();
    const float share = _decreasePinForceAfterDeactivatedTime > 0
                            ? decreasePinForceTimer / _decreasePinForceAfterDeactivatedTime
                            : 0;
    // Halfway through a one-second fade the share is 0.5 and the strength 0.05. The clamp catches
    // the last pass, where the timer falls below zero.
    curentUnpin = std::clamp(share * kDeactivatedUnpin, 0.0f, kDeactivatedUnpin);
  }
  // The loop ends after computing its last value but before writing it, so the muscles are set
  // limp here.
  SetAllMuscles(0);
}

void ActiveRagdoll::SetAllMuscles(float value) {
  engine::LightPuppet* puppet = lightPuppet.Get();
  if (!puppet) return;
  for (int i = 0; i < puppet->muscleCount(); ++i) {
    engine::Muscle* muscle = puppet->GetMuscle(i);
    muscle->pinWeightMultiplier = value;
    muscle->muscleWeightMultiplier = value;
    muscle->damperMultiplier = value;
  }
}

ENGINE_REGISTER_COMPONENT(ActiveRagdoll, "bonebox.ai.ActiveRagdoll")

}  // namespace bonebox::ai::physics
