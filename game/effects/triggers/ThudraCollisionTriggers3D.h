#pragma once
// The contact-trigger components a template carries to make its physical contacts seen and
// heard: a hit when a collision begins, slides and rolls while it lasts, a speculative variant
// that plays only new contacts, a velocity-change variant, trigger-volume variants, a cooldown
// variant and a simple one that ignores the contact. All pass the same gate first (switch,
// cooldown, per-step limit).
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionHandlers.h"
#include "game/effects/triggers/ThudraCollisionTriggerBases.h"
#include "game/effects/triggers/ThudraCooldownTrigger.h"
#include "game/effects/triggers/ThudraSimpleCollisionTriggerBase.h"
#include "game/effects/triggers/ThudraTriggerVolumeContact.h"
#include "game/effects/triggers/ThudraVelocityCollisionTriggerBase.h"

namespace bonebox {

using ThudraCollisionTriggerBase3D = ThudraCollisionTriggerBase<ThudraCollisionWrapper, ThudraContactPoint>;

// A contact whose step impulse (the momentum the two really exchanged, in N·s) stays under
// `minimumImpulse` is a light one: it plays on `lightContactTarget` (whose material can answer with
// a mere bump) or, without one, not at all; 0 plays every contact as a hit. A limb the animation
// swings or presses into a wall can move fast, yet it weighs little and is held back by its joints,
// so it barely pushes; a body that is thrown, falls or is run over lands with many times that.
class ThudraCollisionTrigger3D : public ThudraCollisionTriggerBase3D, public engine::ICollisionHandler {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;

  float MinimumImpulse() const { return _minimumImpulse; }
  void SetMinimumImpulse(float impulse) { _minimumImpulse = impulse; }
  ThudraObjectBase* LightContactTarget() const { return _lightContactTarget.Get(); }
  void SetLightContactTarget(ThudraObjectBase* target) { _lightContactTarget = target; }

  template <class L>
  static void DeclareFields(L& f) {
    ThudraCollisionTriggerBase3D::DeclareFields(f);
    f.Field("minimumImpulse", &ThudraCollisionTrigger3D::_minimumImpulse);
    f.Field("lightContactTarget", &ThudraCollisionTrigger3D::_lightContactTarget);
  }

 private:
  float _minimumImpulse = 0;
  engine::Handle<ThudraObjectBase> _lightContactTarget;
};

class ThudraCollisionTriggerWithCooldown3D : public ThudraWithCooldown<ThudraCollisionTriggerBase3D>,
                                             public engine::ICollisionHandler {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

class ThudraOnTriggerEnter3D : public ThudraCollisionTriggerBase<ThudraCollisionSingleContactWrapper, ThudraContactPoint>,
                               public engine::ITriggerHandler {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

// Plays slides only, whatever its roll setting.
class ThudraOnTriggerStay3D : public ThudraSlideAndRollTriggerBase<ThudraCollisionSingleContactWrapper, ThudraContactPoint>,
                              public engine::ITriggerHandler {
 public:
  void OnTriggerStay(engine::Collider& other) override;
};

// Plays at its own position with its main target's velocity; the report is not read.
class ThudraSimpleCollisionTrigger3D : public ThudraSimpleCollisionTriggerBase, public engine::ICollisionHandler {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

class ThudraSlideAndRollTrigger3D : public ThudraSlideAndRollTriggerBase<ThudraCollisionWrapper, ThudraContactPoint>,
                                    public engine::ICollisionHandler {
 public:
  void OnCollisionStay(const engine::Collision& collision) override;
};

class ThudraSpeculativeCollisionTrigger3D
    : public ThudraSpeculativeCollisionTriggerBase<ThudraCollisionWrapper, ThudraContactPoint>,
      public engine::ICollisionHandler {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
};

class ThudraVelocityCollisionTrigger3D : public ThudraVelocityCollisionTriggerBase, public engine::ICollisionHandler {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace bonebox
