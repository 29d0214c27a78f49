/*
 * Runs a creature's body from waking to death. Start prepares the rigid body and hands the
 * behaviour graph its parts, FixedUpdate turns the stored move direction into force and rotation,
 * and Shot starts a timed sequence that calls the derived class's FireVolley. Damage arrives
 * through a subscription held between OnEnable and OnDisable. Ended health is the shared gate:
 * movement, jumps, new volleys and the graph all check it, so Die has to follow the change in
 * health and never precede it.
 */
#include "game/characters/creatures/Creature.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <utility>
#include <stdexcept>

#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/sensors/RangeSensor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/entities/interactive/TargetCollector.h"

namespace bonebox {
namespace {

// Shorter vectors count as zero, because dividing by a length near zero would give huge or NaN
// components.
constexpr float kSmallestDirection = 0.00001f;
constexpr float kTurnThreshold = 0.1f;
const engine::Vector3 kUp(0, 1, 0);

engine::Vector3 NormalisedOrZero(const engine::Vector3& v) {
  const float length = glm::length(v);
  return length > kSmallestDirection ? v / length : engine::Vector3(0.0f);
}

// Removes the vertical part and keeps the rest unscaled: (3, 2, 4) becomes (3, 0, 4).
engine::Vector3 Planar(const engine::Vector3& v) { return v - kUp * glm::dot(v, kUp); }

}  // namespace

Creature::Creature() = default;

void Creature::SetCombatMode(bool combat) {
  combatMode = combat;
  CombatModeChanged.Raise(combat);
}

void Creature::SetLookTarget(engine::Transform* target) {
  if (engine::LookAtIK* solver = _lookAtSolver.Get()) solver->target = target;
}

void Creature::ResetTarget() { SetLookTarget(_target.Get()); }

// A creature without a health container never counts as dead.
bool Creature::IsHealthEnded() const {
  HealthContainer* health = _healthContainer.Get();
  return health && health->IsHealthEnded();
}

bool Creature::ShotFromPlayer() const {
  throw std::logic_error("A creature does not tell shots from the player: its mind controller does");
}

void Creature::SetShotFromPlayer(bool) {
  throw std::logic_error("A creature does not tell shots from the player: its mind controller does");
}

void Creature::Start() {
  rb = gameObject().GetComponent<engine::Rigidbody>();
  // Contacts cannot tip the walking body over; FixedUpdate turns it through SetRotation. Die lifts
  // the constraints so that the corpse can tumble.
  if (engine::Rigidbody* body = rb.Get()) body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  readyToJump = true;
  WakeBrain();
}

void Creature::WakeBrain() {
  auto* owner = gameObject().GetComponentInChildren<engine::BehaviourGraphOwner>(true);
  if (!owner || !owner->graph() || IsHealthEnded()) return;
  auto* collector = gameObject().GetComponentInChildren<TargetCollector>(true);
  if (engine::Blackboard* blackboard = owner->blackboard()) {
    const std::pair<const char*, engine::Object*> parts[] = {
        {"skibidi", this}, {"moveable", this}, {"targetCollector", collector}, {"moveableRoot", &transform()}};
    // Only variables the blackboard already declares with the Object type are filled; a graph that
    // lacks one of these names is left as it is.
    for (const auto& [name, value] : parts)
      if (const engine::BlackboardVariable* variable = blackboard->Get(name); variable && variable->type == engine::VariableType::Object)
        blackboard->SetObject(name, value);
  }
  // The senses are switched on before the graph, so its first state does not start with them off.
  if (collector) {
    if (auto* sensor = collector->gameObject().GetComponent<engine::RangeSensor>()) sensor->SetEnabled(true);
    collector->SetEnabled(true);
  }
  // A controller may have been set before Start ran; the graph then stays off until
  // RemoveMindController.
  owner->SetEnabled(!_otherMindController);
}

void Creature::SetBrainEnabled(bool enabled) {
  auto* owner = gameObject().GetComponentInChildren<engine::BehaviourGraphOwner>(true);
  // Giving the mind back to a dead creature must not wake its graph.
  if (owner && owner->graph()) owner->SetEnabled(enabled && !IsHealthEnded());
}

void Creature::SetMindController(IMindController* controller) {
  _otherMindController = controller;
  SetBrainEnabled(!controller);
}

void Creature::RemoveMindController() {
  _otherMindController = nullptr;
  SetBrainEnabled(true);
}

void Creature::OnEnable() {
  StartHeadShake();
  if (DamageSender* sender = _damageSender.Get()) {
    // The sender actually subscribed to is remembered, so OnDisable unsubscribes from that one
    // even if the field has changed since.
    _subscribedSender = sender;
    _damageToken = sender->OnDamageTaked.Subscribe([this](Damage damage, DamageSender*) { OnDamage(damage); });
  }
}

void Creature::OnDisable() {
  if (DamageSender* sender = _subscribedSender.Get()) sender->OnDamageTaked.Unsubscribe(_damageToken);
  _subscribedSender = {};
  _damageToken = {};
  // The shake loops forever, so without this each disable and enable would add another one to the
  // head.
  if (engine::Transform* head = _headBone.Get()) engine::TweenManager::Current().KillAll(*head);
}

// One looping tween for the creature's life, not a new one per frame.
void Creature::StartHeadShake() {
  engine::Transform* head = _headBone.Get();
  if (!head || IsHealthEnded()) return;
  engine::ShakePosition(*head, _shakeDuration, engine::Vector3(_strength), _vibrato, _randomless, false, false)
      .SetLoops(-1)
      .SetUpdate(engine::TweenUpdate::Late);
}

void Creature::FixedUpdate() {
  engine::Rigidbody* body = rb.Get();
  if (!body || IsHealthEnded()) return;
  const engine::Vector3 position = transform().position();
  // The ray starts 1 above the position and is 1.3 long, so ground down to 0.3 below the position
  // counts. Starting higher keeps the origin from lying inside the floor.
  grounded = engine::Physics::Raycast(position + kUp * kGroundRayLift, -kUp, kGroundRayLength, _whatIsGround,
                                       engine::QueryTriggerInteraction::Ignore);

  // Only the horizontal speed is capped: falling and jumping keep theirs.
  engine::Vector3 velocity = body->velocity();
  const engine::Vector3 flat(velocity.x, 0, velocity.z);
  // With a limit of 3, a velocity of (3, -2, 4) has a flat length of 5 and becomes (1.8, -2, 2.4).
  if (glm::length(flat) > _moveSpeed) {
    const engine::Vector3 capped = glm::normalize(flat) * _moveSpeed;
    body->SetVelocity(engine::Vector3(capped.x, velocity.y, capped.z));
  }
  body->SetDrag(grounded ? _groundDrag : 0.0f);

  const engine::Vector3 direction = NormalisedOrZero(Planar(moveDirection));
  engine::Vector3 facing(0.0f);
  bool turn = false;
  if (combatMode) {
    engine::LookAtIK* solver = _lookAtSolver.Get();
    engine::Transform* target = solver ? solver->target.Get() : nullptr;
    // Without a solver the look point is the creature's own position, so the facing is zero and
    // the creature keeps its rotation.
    const engine::Vector3 lookPoint = target ? target->position() : (solver ? solver->lookPosition() : position);
    facing = Planar(lookPoint - position);
    turn = glm::length(facing) > kSmallestDirection;
  } else if (glm::length(moveDirection) > kTurnThreshold) {
    facing = direction;
    turn = glm::length(facing) > kSmallestDirection;
  }
  // A zero facing never gets here, since normalising it would put NaN into the rotation.
  if (turn) {
    const engine::Quaternion look = glm::quatLookAtLH(glm::normalize(facing), kUp);
    // The step is a share of the remaining angle: a lerp of 5 and a fixed step of 0.02 turn it by
    // 10%. The clamp stops a long step from overshooting.
    body->SetRotation(glm::slerp(body->rotation(), look, glm::clamp(engine::Time::fixedDeltaTime() * _rotationLerp, 0.0f, 1.0f)));
  }

  // Any wish at all pushes with full force: the direction only steers.
  const float force = _moveSpeed * 10.0f * (grounded ? 1.0f : _airMultiplier);
  // At the default speed of 3 this is 30 on the ground and 12 in the air; a zero direction adds
  // nothing.
  body->AddForce(direction * force, engine::ForceMode::Force);
}

void Creature::Jump() {
  engine::Rigidbody* body = rb.Get();
  if (!body || !readyToJump || !grounded || IsHealthEnded()) return;
  readyToJump = false;
  const engine::Vector3 velocity = body->velocity();
  // Clearing the vertical speed first gives each jump the same lift, whether the body was sinking
  // or rising.
  body->SetVelocity(engine::Vector3(velocity.x, 0, velocity.z));
  body->AddForce(transform().up() * _jumpForce, engine::ForceMode::Impulse);
  StartSequence(JumpCooldown());
}

engine::Sequence Creature::JumpCooldown() {
  co_await engine::WaitForSeconds(_jumpCooldown);
  readyToJump = true;
}

// The handle stays set if the sequence ends by some other way than StopShooting, so it is checked
// against the running sequences too.
bool Creature::IsShooting() const { return shooting && IsSequenceRunning(shooting); }

void Creature::Shot() {
  // A second volley sequence would keep firing after StopShooting ended the first.
  if (IsHealthEnded() || IsShooting()) return;
  shooting = StartSequence(Volleys());
}

engine::Sequence Creature::Volleys() {
  for (;;) {
    // The wait comes first, so the first volley fires 0.1 s after Shot, and a shorter press fires
    // none.
    co_await engine::WaitForSeconds(kVolleySeconds);
    FireVolley();
  }
}

void Creature::StopShooting() {
  if (shooting) StopSequence(shooting);
  shooting = {};
  // The guns are told last, when no further volley can start them again, and even if no sequence
  // was running.
  StopGuns();
}

engine::Vector3 Creature::AimFrom(const engine::Vector3& origin) const {
  engine::LookAtIK* solver = _lookAtSolver.Get();
  if (!solver) return engine::Vector3(0.0f);
  engine::Transform* target = solver->target.Get();
  return NormalisedOrZero((target ? target->position() : solver->lookPosition()) - origin);
}

bool Creature::CameraAim(engine::Vector3& origin, engine::Vector3& direction) {
  engine::Camera* camera = engine::Camera::main();
  // Both outputs stay untouched on failure, so callers keep their own origin.
  if (!camera) return false;
  origin = camera->transform().position();
  direction = camera->transform().forward();
  return true;
}

void Creature::OnDamage(const Damage& damage) {
  HealthContainer* health = _healthContainer.Get();
  // Hits after death stop here, which keeps Die from running twice.
  if (!health || health->IsHealthEnded()) return;
  health->DecreaseHealthCount(static_cast<int>(damage.DamageCount));
  if (health->IsHealthEnded()) Die();
}

void Creature::EndHealth() {
  HealthContainer* health = _healthContainer.Get();
  if (!health || health->IsHealthEnded()) return;
  // Health ends before Die runs, so listeners to HealthEnded already find the creature dead.
  health->EndHealth();
  Die();
}

// Callers make sure this runs once, right after health ended. FixedUpdate returns early from then
// on, so it does not overwrite the drag set here.
void Creature::Die() {
  _detectable = false;
  StopShooting();
  if (engine::AudioSource* source = _deadSource.Get()) {
    source->loop = false;
    source->Stop();
    source->pitch = kDeadSoundPitch;
    // The clip is the template's asset: the source only borrows it.
    if (engine::AudioClip* clip = _deadClip.get()) source->PlayOneShot(std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}));
  }
  if (engine::Collider* head = _headCollider.Get()) head->SetEnabled(false);
  if (engine::LookAtIK* solver = _lookAtSolver.Get()) solver->SetEnabled(false);
  if (engine::Rigidbody* body = _rigidbody.Get()) {
    body->SetConstraints(engine::RigidbodyConstraints::None);
    body->ResetCenterOfMass();
    body->SetMass(kDeadMass);
    body->SetDrag(0.0f);
  }
  if (engine::Transform* head = _headBone.Get()) engine::TweenManager::Current().KillAll(*head);
  if (CollidersContainer* colliders = _colliders.Get())
    for (const auto& collider : colliders->CollidersInContainer())
      if (engine::Collider* c = collider.Get()) c->SetSharedMaterial(_deadBodyMaterial);
  // Raised last, so that listeners see the body already loosened and silent.
  HealthEnded.Raise(this);
}

}  // namespace bonebox
