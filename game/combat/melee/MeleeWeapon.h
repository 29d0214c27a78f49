#pragma once
// The melee weapon interactive ("MELEE WEAPON"). Its holder asks it once per frame during a swing
// whether the blade touches something; the first touch is reported (Hitted, and a "HITTED! " log
// line) and the holder ends the swing. The consequences are the hit reactors of its template.
//
// Sweep mode (the normal one) sweeps the weapon body's solid colliders a centimetre along its
// down direction (what they already overlap counts as touched; like every query, it skips the
// ignore-raycast layer, where characters keep their locomotion capsules) and takes the first contact that is not one of the holder's own colliders,
// logging "WRONG COLLIDER! " for each one it skips. Box-test mode casts the blade collider's
// bounds along the body's up direction on the test layers, without consulting the ignore list.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/MeleeContracts.h"
#include "game/entities/interactive/PlainInteractive.h"

namespace bonebox {

class MeleeWeapon : public PlainInteractive, public IHittable {
 public:
  static constexpr float kSweepDistance = 0.01f;

  std::string_view Name() const override { return "MELEE WEAPON"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override;

  engine::Rigidbody* Rigidbody() const override { return _rigidbody.Get(); }
  bool Hit(const CollidersContainer* ignoreColliders) override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_rigidbody", &MeleeWeapon::_rigidbody);
    f.Field("_hitCollider", &MeleeWeapon::_hitCollider);
    f.Field("_test", &MeleeWeapon::_test);
    f.Field("_testLength", &MeleeWeapon::_testLength);
    f.Field("_testLayer", &MeleeWeapon::_testLayer);
    f.Field("Reactors", &MeleeWeapon::_reactors);
  }

 private:
  bool BoxTest();
  bool Sweep(const CollidersContainer* ignoreColliders);
  std::vector<engine::RaycastHit> SweepContacts(engine::Rigidbody& body) const;
  void Report(const HitData& hit);

  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Handle<engine::Collider> _hitCollider;
  bool _test = false;
  float _testLength = 0.1f;
  int _testLayer = -1;
  std::vector<std::unique_ptr<IReactor<IHittable>>> _reactors;
};

}  // namespace bonebox
