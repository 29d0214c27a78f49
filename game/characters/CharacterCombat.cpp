/*
 * Turns requests to shoot, swing, punch and kick into calls on the object in hand, the limbs and
 * the character animator. The inventory is asked for the hand's content at each use, so no weapon
 * is cached between calls. Two sequences carry work across frames: _firing repeats an automatic
 * gun's shots, and _combating tests a blow for contact. Init subscribes to hand changes, Dispose
 * ends that, and OnDisable stops both sequences. LateUpdate turns the held gun toward the aim
 * point.
 */
#include "game/characters/CharacterCombat.h"

#include <array>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterInventory.h"
#include "game/characters/CharacterLimb.h"
#include "game/characters/CharacterPuppet.h"
#include "game/characters/UserControlThirdPerson.h"
#include "game/entities/interactive/ShootingContracts.h"
#include "game/entities/interactive/MeleeContracts.h"

namespace bonebox {

using engine::Vector3;

namespace {

constexpr float kPlayerAimReach = 100;
constexpr float kSamePoint = 1e-5f;

// Points closer than kSamePoint give a zero vector, because normalizing a near-zero length has no
// meaningful result. LateUpdate relies on that zero to tell that there is no aim.
Vector3 DirectionTo(const Vector3& from, const Vector3& to) {
  const Vector3 d = to - from;
  return glm::length(d) > kSamePoint ? glm::normalize(d) : Vector3(0);
}

}  // namespace

void CharacterCombat::Init(IInteractable* interactable) {
  _interactable = interactable;
  // A repeated Init updates the interactable but does not subscribe twice. If the inventory handle
  // is empty the flag stays false, so a later Init can still subscribe.
  if (_subscribed) return;
  if (CharacterInventory* inventory = _characterInventory.Get()) {
    // An empty hand cannot aim.
    _handChanged = inventory->HandedObjectChanged.Subscribe([this] { OnHandChanged(); });
    _subscribed = true;
  }
}

void CharacterCombat::Dispose() {
  // The flag makes repeated calls harmless, which matters because StopInteract ends here as well.
  if (!_subscribed) return;
  if (CharacterInventory* inventory = _characterInventory.Get()) inventory->HandedObjectChanged.Unsubscribe(_handChanged);
  _subscribed = false;
}

void CharacterCombat::StopInteract() { Dispose(); }

void CharacterCombat::OnDisable() {
  StopHitWindow();
  StopAutomaticFire();
}

void CharacterCombat::OnHandChanged() {
  // Whatever the hand now holds, the burst was for the gun it held before.
  StopAutomaticFire();
  const CharacterInventory* hand = _characterInventory.Get();
  if (hand && !hand->GrabbableInHand()) Aim(false);
}

// Null both for a hand without a gun and for a gun that does not implement IAimable.
IAimable* CharacterCombat::CurentAimable() const { return dynamic_cast<IAimable*>(CurentShootable()); }

IShootable* CharacterCombat::CurentShootable() const {
  const CharacterInventory* inventory = _characterInventory.Get();
  return inventory ? inventory->ShootableInHand() : nullptr;
}

IHittable* CharacterCombat::CurentHittable() const {
  const CharacterInventory* inventory = _characterInventory.Get();
  return inventory ? inventory->HittableInHand() : nullptr;
}

void CharacterCombat::Aim(bool aim) {
  // Only raising the aim needs a gun. Lowering it must work with an empty hand, since
  // OnHandChanged calls it after the object has gone.
  if (aim && !CurentShootable()) return;
  // Raised only on a change and before _isAiming is updated, so a listener must take the new state
  // from the argument. The aimable can be null when the aim is lowered.
  if (aim != _isAiming) Aimed.Raise(this, CurentAimable(), aim);
  _isAiming = aim;
  if (CharacterAnimator* animator = _animator.Get()) animator->Aim(aim);
}

bool CharacterCombat::MayUseLimbs() const {
  const CharacterPuppet* locomotion = _locomotion.Get();
  // Only a gun or a melee weapon keeps the limbs from being used; another held object does not.
  // Without a locomotion the answer is no.
  return locomotion && locomotion->onGround() && !CurentShootable() && !CurentHittable();
}

void CharacterCombat::Punch() {
  if (!MayUseLimbs()) return;
  if (engine::BehaviourPuppet* puppet = _puppet.Get()) puppet->BoostImmunity(kMeleeImmunity);
  OpenHitWindow(_characterArmLimb.Get());
  if (CharacterAnimator* animator = _animator.Get()) animator->Punch();
}

void CharacterCombat::Kick() {
  if (!MayUseLimbs()) return;
  OpenHitWindow(_characterLegLimb.Get());
  if (engine::BehaviourPuppet* puppet = _puppet.Get()) puppet->BoostImmunity(kMeleeImmunity);
  if (CharacterAnimator* animator = _animator.Get()) animator->Kick();
}

void CharacterCombat::Shot() {
  IShootable* shootable = CurentShootable();
  // A running burst keeps its own schedule, so further requests are ignored until it ends.
  if (!shootable || Firing()) return;
  // A disabled component starts no sequence, so there an automatic gun fires a single shot.
  if (shootable->FirearmParameters().ShotingType == ShotingType::Auto && isActiveAndEnabled()) {
    _firing = StartSequence(AutomaticFire());
    return;
  }
  FireOnce(*shootable);
}

void CharacterCombat::FireOnce(IShootable& shootable) {
  engine::Transform* muzzle = shootable.ShotPosition();
  // The player's shot starts at the muzzle but heads for what the camera sees. For other
  // characters, or without a muzzle, the gun picks its own line.
  if (_shotFromPlayer && muzzle) shootable.Shot(muzzle->position(), PlayerAimDirection(muzzle->position()));
  else shootable.Shot();
  if (CharacterAnimator* animator = _animator.Get()) animator->Shot();
  Shoted.Raise(this, &shootable);
}

engine::Sequence CharacterCombat::AutomaticFire() {
  // Shots fall due on a fixed schedule from the first one, so the cadence does not drift by
  // rounding each wait up to a frame; a gun faster than the frame rate fires what fell due, a
  // few shots a frame at most. The hand is asked again before every shot: a gun let go or
  // destroyed is never fired.
  float due = engine::Time::time();
  for (;;) {
    // With 0.1 s between shots and the first at 10.0, a frame at 10.25 fires the shots due at 10.1
    // and 10.2 and leaves 10.3 as the next. Shots beyond the cap stay due for the following
    // frames.
    for (int fired = 0; fired < kMostShotsPerFrame && engine::Time::time() >= due - kDueTolerance; ++fired) {
      IShootable* shootable = CurentShootable();
      if (!shootable) co_return;
      // Read before FireOnce, whose Shoted listeners may change the hand; the gun is not touched
      // again after it.
      const float period = shootable->FirearmParameters().SecondsBetweenShots();
      FireOnce(*shootable);
      // A period of zero or less would never move the due time forward, so the burst ends after
      // one shot.
      if (period <= 0) co_return;
      due += period;
    }
    co_await engine::NextFrame{};
  }
}

void CharacterCombat::StopAutomaticFire() {
  StopSequence(_firing);
  _firing = {};
}

// Fires one shot per call whatever the gun's firing type, and does not look at a running burst.
void CharacterCombat::Shot(const Vector3& point) {
  IShootable* shootable = CurentShootable();
  if (!shootable) return;
  engine::Transform* muzzle = shootable->ShotPosition();
  if (!muzzle) return;  // a gun without a muzzle has nowhere to shoot from
  shootable->Shot(muzzle->position(), DirectionTo(muzzle->position(), point));
  if (CharacterAnimator* animator = _animator.Get()) animator->Shot();
  Shoted.Raise(this, shootable);
}

void CharacterCombat::Shot(const Vector3& position, const Vector3& direction) {
  if (IShootable* shootable = CurentShootable()) shootable->Shot(position, direction);
}

void CharacterCombat::StopShooting() {
  IShootable* shootable = CurentShootable();
  if (!shootable) return;
  StopAutomaticFire();
  shootable->StopShooting();
  if (CharacterAnimator* animator = _animator.Get()) animator->StopShooting();
}

Vector3 CharacterCombat::PlayerAimDirection(const Vector3& from) const {
  engine::Camera* camera = engine::Camera::main();
  // With a zero direction AimPoint returns its own starting point, so LateUpdate leaves the gun as
  // it is.
  if (!camera) return Vector3(0);
  const engine::Transform& view = camera->transform();
  std::array<engine::RaycastHit, 16> hits;
  // Several hits are collected because the character's own colliders may lie on the ray and have
  // to be skipped; they take up places among the 16 too.
  const int count = engine::Physics::RaycastNonAlloc(view.position(), view.forward(), hits, kPlayerAimReach, _rayCamera,
                                                     engine::QueryTriggerInteraction::Ignore);
  const CollidersContainer* own = _characterBodyColliders.Get();
  for (int i = 0; i < count; ++i) {
    if (own && own->ContainsCollider(hits[i].collider)) continue;
    return DirectionTo(from, hits[i].point);
  }
  return view.forward();
}

engine::Vector3 CharacterCombat::AimPoint(const Vector3& from) const {
  // This point lies 100 units along the aim, not at the surface the view meets, so only its
  // direction from the gun is meaningful.
  if (_shotFromPlayer) return from + PlayerAimDirection(from) * kPlayerAimReach;
  const UserControlThirdPerson* controls = _controls.Get();
  return controls ? controls->state.lookPos : from;
}

void CharacterCombat::LateUpdate() {
  // The held gun points where the character aims, pivoting about the handle in its hand; its
  // visual part turns with it.
  IShootable* shootable = CurentShootable();
  const CharacterInventory* inventory = _characterInventory.Get();
  IGrabbable* held = inventory ? inventory->GrabbableInHand() : nullptr;
  engine::Rigidbody* body = held ? held->GrabbableRigidbody() : nullptr;
  if (!shootable || !body) return;
  engine::Transform& gun = body->transform();
  const engine::Transform* handle = held->RightHandHandle();
  const Vector3 pivot = handle ? handle->position() : gun.position();
  const Vector3 direction = DirectionTo(pivot, AimPoint(pivot));
  if (direction == Vector3(0)) return;
  const engine::Quaternion aim = engine::math::LookRotation(direction);
  gun.SetRotation(aim);
  // Turning the gun about its origin carries the handle along, so its position is read again and
  // the gun shifted by the difference. If the pivot was at x = 1 and the handle lands at x = 3,
  // the gun moves by -2.
  if (handle) gun.SetPosition(gun.position() + (pivot - handle->position()));
  // The visual part stays on the animated hand and turns about the same handle point.
  if (engine::Transform* visual = held->VisualRoot(); visual && visual != &gun) {
    const Vector3 grip = handle ? handle->localPosition() : Vector3(0);
    // The grip point is taken in the old pose, and the new position is that point minus the newly
    // turned offset, which keeps it fixed. If the offset turns from (0, 0, 1) to (1, 0, 0), the
    // visual's origin moves from gripAt - (0, 0, 1) to gripAt - (1, 0, 0).
    const Vector3 gripAt = visual->position() + visual->rotation() * grip;
    visual->SetPositionAndRotation(gripAt - aim * grip, aim);
  }
}

void CharacterCombat::Hit() {
  IHittable* weapon = CurentHittable();
  if (!weapon || CurentShootable()) return;
  OpenWeaponWindow(weapon);
  // No callbacks are needed, since contact is found by the window and not by the clip's events.
  if (CharacterAnimator* animator = _animator.Get()) animator->Hit(nullptr, nullptr);
  Hitted.Raise(this, weapon);
}

void CharacterCombat::StopHitWindow() {
  StopSequence(_combating);
  _combating = {};
}

void CharacterCombat::OpenWeaponWindow(IHittable* weapon) {
  // Weapon and limb blows share _combating, so a swing also ends the window of an earlier punch or
  // kick.
  StopHitWindow();
  if (!isActiveAndEnabled()) return;
  _combating = StartSequence(WeaponWindow(engine::Handle<IHittable>(weapon), kHitWindow));
}

engine::Sequence CharacterCombat::WeaponWindow(engine::Handle<IHittable> weapon, float time) {
  float timer = time;
  while (timer > 0) {
    co_await engine::EndOfFrame{};
    // Time is taken off before the test, so the frame that uses up the timer is still tested: with
    // 0.5 s frames a 2 s window gives four tests.
    timer -= engine::Time::deltaTime();
    IHittable* w = weapon.Get();
    if (!w || w->Hit(_characterBodyColliders.Get())) break;
  }
  // Clears the handle when the window ends by itself, so HitWindowOpen turns false; StopHitWindow
  // does this when it is cut short.
  _combating = {};
}

void CharacterCombat::OpenHitWindow(CharacterLimb* limb) {
  StopHitWindow();
  if (!limb || !isActiveAndEnabled()) return;
  // The limb is passed as a handle and looked up again each frame, so one destroyed during the
  // blow ends the window.
  _combating = StartSequence(HitWindow(engine::Handle<CharacterLimb>(limb), kHitWindow));
}

engine::Sequence CharacterCombat::HitWindow(engine::Handle<CharacterLimb> limb, float time) {
  float timer = time;
  while (timer > 0) {
    co_await engine::EndOfFrame{};
    timer -= engine::Time::deltaTime();
    CharacterLimb* l = limb.Get();
    if (!l || l->Hit(_characterBodyColliders.Get())) break;
  }
  _combating = {};
}

ENGINE_REGISTER_TYPE(CharacterCombat, "bonebox.CharacterCombat", ::engine::Component, IInteractive<IInteractable>)

}  // namespace bonebox
