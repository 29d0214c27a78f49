#pragma once
// The earlier, counter-based form of a detachable limb: every reduce-attach request wears its
// attachment down and the limb comes off when the counter runs out. Coming off hides its visual
// root, shows the stump and loose-limb objects, stops listed bodies from colliding and, one
// physics step later, spawns the listed templates where the limb was.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/serialization/Template.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/combat/damage/DamageContracts.h"
#include "game/combat/damage/DeformContracts.h"
#include "game/combat/piercing/PiercingContracts.h"
#include "game/entities/interactive/CollisionEventContracts.h"
#include "game/entities/interactive/PaintContracts.h"

namespace bonebox {

class OldLimb : public engine::Component,
                public engine::ICollisionHandler,
                public IDeformable,
                public IDetachable,
                public IPirceable,
                public IPaintable,
                public ICollisionEnter,
                public ICollisionExit,
                public IDamageable {
 public:
  // Run on every detach, after the visual root was hidden.
  engine::Event<> _doWhenDetach;

  bonebox::BodyPart BodyPart() const { return _bodyPart; }
  engine::Transform* VisualRoot() const { return _visualRoot.Get(); }
  engine::Transform* PhysicsRoot() const { return _physicsRoot.Get(); }
  engine::Rigidbody* PhysicalBone() const { return _physicalBone.Get(); }
  int CurentAttachAmount() const { return _curentAttachAmount; }

  bool Detached() const override { return _detached; }
  // Not guarded by Detached: only a blocked limb ignores it, so a second call repeats every step.
  void Detach(DetachType type) override;
  void ReduceAttach(int amount, DetachType type) override;
  void SpawnObjectsWhenDetach();
  void TakeDamage(const Damage& damage) override;
  // Dents and paint are only announced: whoever draws the limb listens.
  void Deform(const DeformingData& data) override { DeformSignal.Raise(this, data); }
  void Paint(const PaintData& data) override { PaintSignal.Raise(data, this); }

  engine::Transform* PierceParent() const override { return _pierceParent.Get(); }
  std::span<IPiercer* const> AttachedPiercers() const override { return _attachedPiercers; }
  void AddPiercer(IPiercer* piercer) override { _attachedPiercers.push_back(piercer); }
  void UnpierceAll() override {}

  void Awake() override;
  void OnEnable() override { _curentAttachAmount = _attachAmount; }
  void OnCollisionEnter(const engine::Collision& collision) override;

  struct Setup {
    engine::Transform* visualRoot = nullptr;
    std::vector<engine::GameObject*> detachedVisuals;
    std::vector<engine::Rigidbody*> deactivateWhenDetach;
    std::vector<const engine::Template*> spawned;
    bool blocked = false;
    int attachAmount = 1;
    bonebox::BodyPart bodyPart = bonebox::BodyPart::Chest;
  };
  void Configure(const Setup& setup);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_visualRoot", &OldLimb::_visualRoot);
    f.Field("_physicsRoot", &OldLimb::_physicsRoot);
    f.Field("_physicalBone", &OldLimb::_physicalBone);
    f.Field("_pierceParent", &OldLimb::_pierceParent);
    f.Field("_detachedLimbVisualObjects", &OldLimb::_detachedLimbVisualObjects);
    f.Field("_deactivateRigidbodyWhenDetach", &OldLimb::_deactivateRigidbodyWhenDetach);
    f.Field("_interactiveObjects", &OldLimb::_interactiveObjects);
    f.Field("_detachBlocked", &OldLimb::_detachBlocked);
    f.Field("_attachAmount", &OldLimb::_attachAmount);
    f.Field("_bodyPart", &OldLimb::_bodyPart);
  }

 private:
  engine::Sequence SpawnAfterStep();

  engine::Handle<engine::Transform> _visualRoot;
  engine::Handle<engine::Transform> _physicsRoot;
  engine::Handle<engine::Rigidbody> _physicalBone;
  engine::Handle<engine::Transform> _pierceParent;
  std::vector<engine::Handle<engine::GameObject>> _detachedLimbVisualObjects;
  std::vector<engine::Handle<engine::Rigidbody>> _deactivateRigidbodyWhenDetach;
  std::vector<engine::AssetRef<engine::Template>> _interactiveObjects;
  bool _detachBlocked = false;
  int32_t _attachAmount = 1;
  bonebox::BodyPart _bodyPart = bonebox::BodyPart::Chest;
  int32_t _curentAttachAmount = 0;
  bool _detached = false;
  std::vector<IPiercer*> _attachedPiercers;
};

}  // namespace bonebox
