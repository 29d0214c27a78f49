#pragma once
// The 2D twins of the contact-trigger components: the same behaviour on the 2D physics engine's
// reports (contacts in the plane z = 0, materials from the 2D colliders' shared physics material).
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/CollisionHandlers2D.h"
#include "game/effects/triggers/ThudraCollisionTriggerBases.h"
#include "game/effects/triggers/ThudraCooldownTrigger.h"
#include "game/effects/triggers/ThudraSimpleCollisionTriggerBase.h"
#include "game/effects/triggers/ThudraTriggerVolumeContact.h"
#include "game/effects/triggers/ThudraVelocityCollisionTriggerBase.h"

namespace bonebox {

using ThudraCollisionTriggerBase2D = ThudraCollisionTriggerBase<ThudraCollisionWrapper, ThudraContactPoint>;

class ThudraCollisionTrigger2D : public ThudraCollisionTriggerBase2D, public engine::ICollisionHandler2D {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

class ThudraCollisionTriggerWithCooldown2D : public ThudraWithCooldown<ThudraCollisionTriggerBase2D>,
                                             public engine::ICollisionHandler2D {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

class ThudraOnTriggerEnter2D : public ThudraCollisionTriggerBase<ThudraCollisionSingleContactWrapper, ThudraContactPoint>,
                               public engine::ITriggerHandler2D {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// Plays slides only, whatever its roll setting.
class ThudraOnTriggerStay2D : public ThudraSlideAndRollTriggerBase<ThudraCollisionSingleContactWrapper, ThudraContactPoint>,
                              public engine::ITriggerHandler2D {
 public:
  void OnTriggerStay2D(engine::Collider2D& other) override;
};

// Plays at its own position with its main target's velocity; the report is not read.
class ThudraSimpleCollisionTrigger2D : public ThudraSimpleCollisionTriggerBase, public engine::ICollisionHandler2D {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

class ThudraSlideAndRollTrigger2D : public ThudraSlideAndRollTriggerBase<ThudraCollisionWrapper, ThudraContactPoint>,
                                    public engine::ICollisionHandler2D {
 public:
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
};

class ThudraSpeculativeCollisionTrigger2D
    : public ThudraSpeculativeCollisionTriggerBase<ThudraCollisionWrapper, ThudraContactPoint>,
      public engine::ICollisionHandler2D {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
};

class ThudraVelocityCollisionTrigger2D : public ThudraVelocityCollisionTriggerBase, public engine::ICollisionHandler2D {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace bonebox
