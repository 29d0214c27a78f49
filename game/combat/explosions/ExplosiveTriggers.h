#pragma once
// What sets an explosive prop off: a contact (mines, impact charges), the end of its health
// (barrels and cylinders that are shot or caught in another blast) or a fuse (grenades,
// dynamite).
#include "engine/core/Handle.h"
#include "engine/physics/CollisionHandlers.h"
#include "game/characters/HealthContainer.h"
#include "game/combat/explosions/ExplosiveTrigger.h"

namespace bonebox {

// Goes off at the first contact that begins on its object, whatever it touches; the other
// contacts of the same step find it spent.
class ExplodeWhenCollide : public ExplosiveTrigger, public engine::ICollisionHandler {
 public:
  void OnCollisionEnter(const engine::Collision&) override { SetOff(); }
  template <class L>
  static void DeclareFields(L& f) {
    ExplosiveTrigger::DeclareFields(f);
  }
};

// Goes off when its health container's health ends.
class ExplodeWhenHealthEnds : public ExplosiveTrigger {
 public:
  void SetHealthContainer(HealthContainer* container) { _healthContainer = container; }
  void OnEnable() override;
  void OnDisable() override;
  template <class L>
  static void DeclareFields(L& f) {
    ExplosiveTrigger::DeclareFields(f);
    f.Field("_healthContainer", &ExplodeWhenHealthEnds::_healthContainer);
  }

 private:
  engine::Handle<HealthContainer> _healthContainer;
  engine::Handle<HealthContainer> _subscribed;
  engine::SubscriptionToken _token;
};

// Goes off a fixed time (scaled game time) after it is first enabled: the fuse is lit when the
// prop appears and keeps burning while it is carried.
class ExplodeAfterFuse : public ExplosiveTrigger {
 public:
  float FuseSeconds() const { return _fuseSeconds; }
  float Burnt() const { return _burnt; }
  void SetFuseSeconds(float seconds) { _fuseSeconds = seconds; }
  void Update() override;
  template <class L>
  static void DeclareFields(L& f) {
    ExplosiveTrigger::DeclareFields(f);
    f.Field("_fuseSeconds", &ExplodeAfterFuse::_fuseSeconds);
  }

 private:
  float _fuseSeconds = 4;
  float _burnt = 0;
};

}  // namespace bonebox
