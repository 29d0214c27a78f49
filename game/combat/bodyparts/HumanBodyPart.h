#pragma once
// The component on each physical bone of a humanoid ragdoll: the body's touch point for weapons.
// It holds no health and decides nothing: paint, damage, blows, contacts and the first detach become
// events for the character's damage system, hit reactions, dismemberment and wounds. While its
// inertia clamp is on, each physics step it stiffens the body's inertia while the bone flies faster
// than 8 m/s, so a ragdoll thrown hard does not spin wildly, and puts back the inertia it had when
// enabled otherwise; with the clamp off it is off the physics step altogether.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/hits/HitContracts.h"
#include "game/combat/damage/DamageContracts.h"
#include "game/combat/piercing/PiercingContracts.h"
#include "game/entities/interactive/CollisionEventContracts.h"
#include "game/entities/interactive/PaintContracts.h"

namespace bonebox {

// The numbers key the skins' body-part lists in data files.
enum class BodyPart : int32_t {
  Head = 0,
  Chest = 1,
  Pelvis = 2,
  RightUpperArm = 3,
  RightForearm = 4,
  RightHand = 5,
  LeftUpperArm = 6,
  LeftForearm = 7,
  LeftHand = 8,
  RightUpperLeg = 9,
  RightLowerLeg = 10,
  RightFoot = 11,
  LeftUpperLeg = 12,
  LeftLowerLeg = 13,
  LeftFoot = 14
};

class HumanBodyPart : public engine::Component,
                      public engine::ICollisionHandler,
                      public IPaintable,
                      public IDamageable,
                      public ICollisionEnter,
                      public IDetachable,
                      public IPirceable,
                      public hits::IHittable {
 public:
  static constexpr float kInertiaClampSpeed = 8;
  static constexpr float kClampedInertia = 4.2f;

  engine::Transform* VisualBone() const { return _visualBone.Get(); }
  void SetVisualBone(engine::Transform* bone) { _visualBone = bone; }
  engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
  bonebox::BodyPart BodyPartType() const { return _bodyPartType; }
  void SetBodyPartType(bonebox::BodyPart type) { _bodyPartType = type; }
  bool ReduceInertia() const { return _reduceInertia; }
  // The part leaves the fixed step while the clamp is off and rejoins it when it comes on.
  void SetReduceInertia(bool reduce);

  // Relays the request to the listeners (the painter of the skins that cover this part).
  void Paint(const PaintData& data) override;
  // Relays an unchanged copy to the listeners.
  void TakeDamage(const Damage& damage) override;
  // Relays the blow to the listeners (the character's hit reactions).
  void Hit(const hits::HitData& data) override { Hitted.Raise(this, data); }

  bool Detached() const override { return _detached; }
  // Once only: the signal goes out while Detached still reads false.
  void Detach(DetachType type) override;
  // A body part only comes off through Detach.
  void ReduceAttach(int, DetachType) override {}

  engine::Transform* PierceParent() const override { return &transform(); }
  std::span<IPiercer* const> AttachedPiercers() const override { return _piercers; }
  void AddPiercer(IPiercer* piercer) override { _piercers.push_back(piercer); }
  // Forgets them without telling them.
  void UnpierceAll() override { _piercers.clear(); }

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("VisualBone", &HumanBodyPart::_visualBone);
    f.Field("Rigidbody", &HumanBodyPart::_rigidbody);
    f.Field("BodyPartType", &HumanBodyPart::_bodyPartType);
    f.Field("ReduceInertia", &HumanBodyPart::_reduceInertia);
  }

 private:
  engine::Handle<engine::Transform> _visualBone;
  engine::Handle<engine::Rigidbody> _rigidbody;
  bonebox::BodyPart _bodyPartType = bonebox::BodyPart::Chest;
  bool _reduceInertia = true;
  bool _detached = false;
  std::vector<IPiercer*> _piercers;
  engine::Vector3 _initialTensor{1};
};

}  // namespace bonebox
