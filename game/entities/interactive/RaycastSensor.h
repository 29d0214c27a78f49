#pragma once
// Reports the entity part under the player's view: ten times a second of real time (so slow
// motion does not slow it down) it casts a ray along the main camera's forward axis and announces
// the first component interactive found on the hit collider's object or its ancestors, whenever
// that changes.
//
// - The ray starts at the camera's position projected onto this sensor's local XY plane, so a
//   sensor placed in front of the character's body keeps the ray from starting behind it.
// - Trigger colliders are never hit; an interactive reachable only through a trigger is not seen.
// - Only interactives that are components can be found (plain ones have no object to hit).
// - Every enable and every disable announces none first, even when none was the last report.
// - Without a main camera there is nothing to look along: a check finds none.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/entities/interactive/IInteractable.h"

namespace bonebox {

class RaycastSensor : public engine::Component {
 public:
  using Interactive = IInteractive<IInteractable>;

  engine::Event<Interactive*> FoundedInteractiveChanged;

  Interactive* LastCatchedInteractive() const { return _lastCatchedInteractive.Get(); }
  float CheckPeriod() const { return _checkPeriod; }
  // Negative periods read as 0: a check every frame.
  void SetCheckPeriod(float seconds) { _checkPeriod = seconds < 0 ? 0 : seconds; }
  float CheckDistance() const { return _checkDistance; }
  void SetCheckDistance(float metres) { _checkDistance = metres < 0 ? 0 : metres; }
  int CheckMask() const { return _checkMask; }
  void SetCheckMask(int mask) { _checkMask = mask; }

  // Runs the check loop: one check at once, then one every check period of real time. A loop
  // already running is replaced, so at most one runs.
  void StartChecking();
  // Stops the loop, forgets the last report and announces none.
  void StopChecking();
  // One check now; public for callers that cannot wait for the next period.
  void Check();

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Property("_checkPeriod", &RaycastSensor::CheckPeriod, &RaycastSensor::SetCheckPeriod);
    f.Property("_checkDistance", &RaycastSensor::CheckDistance, &RaycastSensor::SetCheckDistance);
    f.Field("_checkMask", &RaycastSensor::_checkMask);
  }

 private:
  engine::Sequence Checking();
  Interactive* FindUnderView() const;

  float _checkPeriod = 0.1f;
  float _checkDistance = 4.0f;
  int _checkMask = -1;  // every layer
  engine::SequenceHandle _checking;
  engine::Handle<Interactive> _lastCatchedInteractive;
};

}  // namespace bonebox
