#pragma once
// The older kit's hold on a light puppet: every physics step each muscle group's muscles get the
// ragdoll's current strength times the group's pin, muscle-weight and damper multipliers. A hit
// drops the strength to `_unpinWhenHit`, from which it climbs back to full over
// `_retriveUnpinTime` seconds, so a shot character staggers and recovers. DeactivateRagdoll (on
// death) stops the group pass for good and fades every muscle from 0.1 to limp over
// `_decreasePinForceAfterDeactivatedTime` seconds.
//
// Muscle indices come from the template: one that the puppet does not have is reported once when
// the ragdoll is enabled and skipped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/puppet/LightPuppet.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/oldai/MuscleGroup.h"

namespace bonebox::ai::physics {

class ActiveRagdoll : public engine::Component {
 public:
  static constexpr float kDeactivatedUnpin = 0.1f;

  float CurentUnpin() const { return curentUnpin; }
  bool Deactivated() const { return deactivated; }
  const std::vector<MuscleGroup>& MuscleGroups() const { return muscleGroups; }

  // For ragdolls assembled in code; takes effect from the next enable.
  void SetLightPuppet(engine::LightPuppet* puppet) { lightPuppet = puppet; }
  // A blow: the muscles weaken to `_unpinWhenHit` and recover over `_retriveUnpinTime`.
  void Hit();
  void DeactivateRagdoll();

  void OnEnable() override;
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("lightPuppet", &ActiveRagdoll::lightPuppet);
    f.Field("_unpinWhenHit", &ActiveRagdoll::_unpinWhenHit);
    f.Field("_retriveUnpinTime", &ActiveRagdoll::_retriveUnpinTime);
    f.Field("_decreasePinForceAfterDeactivatedTime", &ActiveRagdoll::_decreasePinForceAfterDeactivatedTime);
    f.Field("muscleGroups", &ActiveRagdoll::muscleGroups);
  }

 private:
  engine::Sequence PinFade();
  void SetAllMuscles(float value);

  engine::Handle<engine::LightPuppet> lightPuppet;
  float _unpinWhenHit = 0.1f;
  float _retriveUnpinTime = 2;
  float _decreasePinForceAfterDeactivatedTime = 1;
  std::vector<MuscleGroup> muscleGroups;
  float curentUnpin = 1;
  float timer = 0;
  float decreasePinForceTimer = 0;
  bool deactivated = false;
};

}  // namespace bonebox::ai::physics
