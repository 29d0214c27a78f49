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

class ThudraCollisionTrigger3D : public ThudraCollisionTriggerBase3D, public engine::ICollisionHandler {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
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
