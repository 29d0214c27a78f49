#pragma once
// The hit reactors of melee weapons, fists and saws (C: the collider touched, R: its body). They
// differ from their shot twins on purpose: the push is not filtered by layer, damage names no
// sender, and the ragdoll is pushed against the surface and knocked down at once, writhing.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/damage/DamageContracts.h"
#include "game/combat/damage/DamageParameters.h"
#include "game/combat/melee/HitReactor.h"
#include "game/core/util/ForceParameters.h"
#include "game/effects/core/ThudraTags.h"

namespace bonebox::weapons {

// Pushes R with −normal × force.
class ApplyForce : public HitReactor {
 public:
  std::string_view Name() const override { return "APPLY FORCE"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_forceParameters", &ApplyForce::_forceParameters);
  }

 protected:
  void ReactOnHit(const HitData& hit) override;

 private:
  engine::AssetRef<ForceParameters> _forceParameters;
};

// Hands an IDamageable on C's own object a Damage of the preset, without a sender.
class DealDamage : public HitReactor {
 public:
  std::string_view Name() const override { return "DEAL DAMAGE"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_damageParameters", &DealDamage::_damageParameters);
  }

 protected:
  void ReactOnHit(const HitData& hit) override;

 private:
  engine::AssetRef<DamageParameters> _damageParameters;
};

// Detaches the body part on R, unless it is the pelvis.
class Detach : public HitReactor {
 public:
  std::string_view Name() const override { return "DETACH"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_detachCount", &Detach::_detachCount);
    f.Field("_detachType", &Detach::_detachType);
  }

 protected:
  void ReactOnHit(const HitData& hit) override;

 private:
  int _detachCount = 1;  // kept for templates; one hit detaches one part
  DetachType _detachType = DetachType::Cut;
};

// Plays the touched thing's material effects through the effects library, when it has an
// effects object on it or above it.
class PlayEffect : public HitReactor {
 public:
  static constexpr float kVelocity = 100;
  static constexpr int32_t kPriorityOverride = 100;
  std::string_view Name() const override { return "PLAY EFFECT"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_effectSender", &PlayEffect::_effectSender);
    f.Field("_thudraTagMask", &PlayEffect::_thudraTagMask);
  }

 protected:
  void ReactOnHit(const HitData& hit) override;

 private:
  engine::Handle<engine::GameObject> _effectSender;
  ThudraTag _thudraTagMask;
};

// Unpins the muscle touched and pushes it against the surface; with knock-out the character
// falls at once, writhing. A puppet with no character controller above it is only pushed.
class RelaxRagdoll : public HitReactor {
 public:
  std::string_view Name() const override { return "RELAX RAGDOLL"; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_unpin", &RelaxRagdoll::_unpin);
    f.Field("_force", &RelaxRagdoll::_force);
    f.Field("_knockOut", &RelaxRagdoll::_knockOut);
  }

 protected:
  void ReactOnHit(const HitData& hit) override;

 private:
  float _unpin = 0;
  float _force = 0;
  bool _knockOut = false;
};

}  // namespace bonebox::weapons
