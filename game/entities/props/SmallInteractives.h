#pragma once
// Capability pieces that let the player's controllers and weapons treat a plain prop like a
// controllable thing: its own pair of camera presets, a rolling movement pushed by forces (ground and air pushes differ, and it
// jumps only from the ground), a look that turns a transform towards a point, a movement that
// does nothing, and a target piercing weapons can stick into.
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/piercing/PiercingContracts.h"
#include "game/core/util/ForceParameters.h"
#include "game/entities/interactive/CollisionEventContracts.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/entities/interactive/ObserveSetup.h"
#include "game/entities/interactive/PlainInteractive.h"
#include "game/entities/props/ComponentInteractive.h"

namespace bonebox {

// The first- and third-person camera presets the player's camera takes when it follows this prop,
// set on the template. A third preset can be stored for a caller to keep its own choice.
class CustomViewPoint : public PlainInteractive, public IObserveable {
 public:
  std::string_view Name() const override { return "CUSTOM VIEW POINT"; }
  const ObserveSetup& FPPSetup() const override { return _fppSetup; }
  const ObserveSetup& TPPSetup() const override { return _tppSetup; }
  const ObserveSetup& CurentSetup() const { return _curentSetup; }
  void SetCurentObserveSetup(const ObserveSetup& observeSetup) { _curentSetup = observeSetup; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("FPPSetup", &CustomViewPoint::_fppSetup);
    f.Field("TPPSetup", &CustomViewPoint::_tppSetup);
  }

 private:
  ObserveSetup _fppSetup;
  ObserveSetup _tppSetup;
  ObserveSetup _curentSetup;
};

class PhysicalRollMovement : public PlainInteractive, public IMoveable, public IJumpable {
 public:
  std::string_view Name() const override { return "ROLL MOVEMENT"; }
  // The force grows with the direction's length; `local` is not used.
  void Move(const engine::Vector3& direction, bool local) override;
  // The stick's x and y read as world x and z, like a direction.
  void Move(const engine::Vector2& input) override { Move(engine::Vector3(input.x, 0, input.y), false); }
  // Stops the travel, not the spin.
  void StopMoving() override;
  void Jump() override;
  void MoveToPoint(const engine::Vector3&) {}

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_moveableRigidbody", &PhysicalRollMovement::_moveableRigidbody);
    f.Field("_moveForceParameters", &PhysicalRollMovement::_moveForceParameters);
    f.Field("_moveInAirForceParameters", &PhysicalRollMovement::_moveInAirForceParameters);
    f.Field("_jumpParameters", &PhysicalRollMovement::_jumpParameters);
    f.Field("_collisionSender", &PhysicalRollMovement::_collisionSender);
  }

 private:
  bool Grounded() const;

  engine::Handle<engine::Rigidbody> _moveableRigidbody;
  engine::AssetRef<ForceParameters> _moveForceParameters;
  engine::AssetRef<ForceParameters> _moveInAirForceParameters;
  engine::AssetRef<ForceParameters> _jumpParameters;
  engine::Handle<ICollisionEventsProvider> _collisionSender;
};

class SimpleLook : public PlainInteractive, public ILookable {
 public:
  std::string_view Name() const override { return "SIMPLE LOOK"; }
  void LookInput(const engine::Vector3&) override {}
  void LookAt(const engine::Vector3& point) override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_root", &SimpleLook::_root);
  }

 private:
  engine::Handle<engine::Transform> _root;
};

// Answers the movement lookups without moving: an entity that carries it stays put.
class Sandbox2DController : public ComponentInteractive, public IMoveable {
 public:
  std::string_view Name() const override { return "SANDBOX CONTROLLER"; }
  void Init(IInteractable*) override {}
  void Move(const engine::Vector3&, bool) override {}
  void Move(const engine::Vector2&) override {}
  void StopMoving() override {}

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_moveTransform", &Sandbox2DController::_moveTransform);
    f.Field("_speed", &Sandbox2DController::_speed);
  }

 private:
  engine::Handle<engine::Transform> _moveTransform;
  float _speed = 0;
};

class SimplePirceable : public engine::Component, public IPirceable {
 public:
  void Awake() override;
  engine::Transform* PierceParent() const override { return _pierceParent.Get(); }
  std::span<IPiercer* const> AttachedPiercers() const override { return _attachedPiercers; }
  void AddPiercer(IPiercer* piercer) override { _attachedPiercers.push_back(piercer); }
  // Piercers let go by themselves; the list is left as it is.
  void UnpierceAll() override {}

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_pierceParent", &SimplePirceable::_pierceParent);
  }

 private:
  engine::Handle<engine::Transform> _pierceParent;
  std::vector<IPiercer*> _attachedPiercers;
};

}  // namespace bonebox
