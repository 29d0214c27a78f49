#pragma once
// The character's hand: takes a grabbable, carries it and throws it toward where the character
// looks. Told nothing, it takes the nearest entity its collector caught that it can hold, never
// the character itself nor another character. A held gun or melee weapon fills the inventory's
// firing or melee role (a gun on a vehicle stays the vehicle's), and gets its muzzle back on release. Holding means the thing's body is parented under the physical hand root, kinematic and
// collision-free, its visual part follows the animated hand, and the inventory records it.
//
// Letting go gives the thing back to physics: dynamic, interpolated, its depenetration speed as it
// was, and its collisions with the holder restored once the two no longer overlap (or after
// `kIgnoreReleaseTimeout`, whichever comes first), so a dropped or thrown thing never passes
// through its former holder for good. A throw runs at the animator's "ID_THROW"; when the thing
// was already let go by then (a fall lets go at once), the after-throw action still runs and
// nothing is pushed.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/characters/CharacterContracts.h"
#include "game/entities/interactive/CollidersContainer.h"
#include "game/entities/interactive/LifecycleContracts.h"
#include "game/entities/interactive/InteractableObjectCollector.h"

namespace bonebox {

class CharacterAnimator;
class CharacterInventory;
class UserControlThirdPerson;

class CharacterHandling : public engine::Component, public IInteractive<IInteractable>, public ICharacterHandling {
 public:
  static constexpr float kIgnoreReleaseTimeout = 2.0f;

  std::string_view Name() const override { return "CHARACTER HANDLING"; }
  IInteractable* Interactable() const override { return _interactable; }
  void StopInteract() override { Ungrab(); }
  void Init(IInteractable* interactable) override { _interactable = interactable; }
  void Dispose() override { Ungrab(); }

  IGrabbable* CurentGrabbable() const override { return _current; }
  bool HasGrabbable() const override { return _current != nullptr; }
  bool GrabbingBlocked() const override { return _grabbingBlocked; }
  void SetGrabbingBlocked(bool blocked) override { _grabbingBlocked = blocked; }
  void Grab() override;
  void Grab(IGrabbable* grabbable) override;
  void Ungrab() override;
  void Throw(std::function<void()> afterThrowAction) override;
  bool ThrowPending() const;

  void SetInventory(CharacterInventory* inventory) { _characterInventory = inventory; }
  void SetAnimator(CharacterAnimator* animator) { _animator = animator; }
  void SetRoots(engine::Transform* visualRoot, engine::Transform* physicalRoot) {
    _visualRoot = visualRoot;
    _physicalRoot = physicalRoot;
  }
  void SetCollidersForIgnore(CollidersContainer* colliders) { _collidersForIgnore = colliders; }
  void SetControlls(UserControlThirdPerson* controlls) { _controlls = controlls; }
  void SetCollector(InteractableObjectCollector* collector) { _interactiveObjectCollector = collector; }
  void SetThrowForce(float force, engine::ForceMode mode) {
    _throwForce = force;
    _throwForceMode = mode;
  }

  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_interactiveObjectCollector", &CharacterHandling::_interactiveObjectCollector);
    f.Field("_controlls", &CharacterHandling::_controlls);
    f.Field("_characterInventory", &CharacterHandling::_characterInventory);
    f.Field("_characterAnimator", &CharacterHandling::_animator);
    f.Field("_visualRoot", &CharacterHandling::_visualRoot);
    f.Field("_physicalRoot", &CharacterHandling::_physicalRoot);
    f.Field("_throwForce", &CharacterHandling::_throwForce);
    f.Field("_throwForceMode", &CharacterHandling::_throwForceMode);
    f.Field("_throwTorqueForce", &CharacterHandling::_throwTorqueForce);
    f.Field("_throwTorqueForceMode", &CharacterHandling::_throwTorqueForceMode);
    f.Field("_collidersForIgnore", &CharacterHandling::_collidersForIgnore);
  }

 private:
  void Attach(IGrabbable& grabbable);
  // Gives the body back to physics and tells the grabbable; what it held goes on ignoring the
  // holder until it is clear of it.
  void Detach(IGrabbable& grabbable);
  IInteractable* NearestHoldable(const InteractableObjectCollector& collector) const;
  void FillInventory(IGrabbable* grabbable);
  void ClearInventory();
  void SetUpView(IGrabbable& grabbable);
  void RestoreView();
  void ThrowStep();
  void StopIgnoring(const engine::Handle<CollidersContainer>& container);
  bool Overlaps(const std::vector<engine::Handle<CollidersContainer>>& containers) const;
  engine::Sequence RestoreCollisionsWhenClear(std::vector<engine::Handle<CollidersContainer>> containers);

  engine::Handle<InteractableObjectCollector> _interactiveObjectCollector;
  engine::Handle<UserControlThirdPerson> _controlls;
  engine::Handle<CharacterInventory> _characterInventory;
  engine::Handle<CharacterAnimator> _animator;
  engine::Handle<engine::Transform> _visualRoot;
  engine::Handle<engine::Transform> _physicalRoot;
  float _throwForce = 12;
  engine::ForceMode _throwForceMode = engine::ForceMode::VelocityChange;
  float _throwTorqueForce = 4;
  engine::ForceMode _throwTorqueForceMode = engine::ForceMode::VelocityChange;
  engine::Handle<CollidersContainer> _collidersForIgnore;
  bool _grabbingBlocked = false;
  IGrabbable* _current = nullptr;
  IInteractable* _interactable = nullptr;
  std::function<void()> _cashedThrowAction;
  float _heldDepenetration = 0;
  bool _overridden = false;  // the held thing's animator override is on
  std::vector<engine::SequenceHandle> _restoring;
  // Containers of released things that still ignore the holder.
  std::vector<engine::Handle<CollidersContainer>> _stillIgnoring;
};

}  // namespace bonebox
