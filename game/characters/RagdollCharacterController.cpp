/*
 * Passes requests on to the character's parts and turns the parts' events into changes of the
 * whole character. OnEnable subscribes to health, handling, combat and balance, and Start applies
 * the first stand and move modes. A part is looked up at the moment it is needed and skipped when
 * missing. Losing balance empties the hands, resets the modes and lays the capsule down; regaining
 * it moves the capsule back under the body before it collides again. The end of health is handled
 * once and switches the character off as a target.
 */
#include "game/characters/RagdollCharacterController.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterInteraction.h"
#include "game/characters/CharacterPuppet.h"
#include "game/characters/HealthContainer.h"
#include "game/characters/UserControlThirdPerson.h"
#include "game/entities/interactive/GrabbableParameters.h"

namespace bonebox {

namespace m = engine::math;
using engine::Vector3;

namespace {

// EndHealth deals this as ordinary damage first, so listeners on the health get a decrease before
// the end.
constexpr int kEndHealthAmount = 10000;

// Waits out the steps in which the pushed body is still kinematic, then pushes it once.
engine::Sequence PushWhenDynamic(engine::Handle<engine::PuppetMaster> puppet, Vector3 impulse) {
  // The sequence lives on after KnockOut has returned, so it holds a handle and looks the rig up
  // again on each physics step. A rig or first muscle that has gone ends the wait instead of
  // leaving a stale pointer.
  for (;;) {
    engine::PuppetMaster* rig = puppet.Get();
    engine::Muscle* first = rig ? rig->GetMuscle(0) : nullptr;
    if (!first || !first->body()) co_return;
    // A kinematic body does not respond to forces, so an impulse given too early would be lost.
    if (!first->body()->isKinematic()) {
      first->body()->AddForce(impulse, engine::ForceMode::Impulse);
      co_return;
    }
    co_await engine::NextFixedStep{};
  }
}

}  // namespace

// Only the Puppet state counts as balanced. A missing behaviour also reads as unbalanced, which
// makes each gated action do nothing on such a character.
bool RagdollCharacterController::IsBalanced() const {
  const engine::BehaviourPuppet* behaviour = _puppetBehaviour.Get();
  return behaviour && behaviour->state() == engine::BehaviourPuppet::State::Puppet;
}

// The fields already start with these two modes, but the animator's layer weights and the
// locomotion's flags still have to be brought in line with them.
void RagdollCharacterController::Start() { ApplyCharacterSetup(CharacterStandMode::FullRelax, CharacterMoveMode::Directional); }

void RagdollCharacterController::OnEnable() { Subscribe(); }
void RagdollCharacterController::OnDisable() { Unsubscribe(); }

void RagdollCharacterController::Subscribe() {
  // Drops tokens from an earlier call first, so that subscribing twice does not double the
  // reactions.
  Unsubscribe();
  // The order of the pushes is a contract with Unsubscribe: health, handling, combat, balance. A
  // new subscription has to go into the same place in both methods.
  if (auto* health = _characterHealth.Get())
    _tokens.push_back(health->OnHealthEnded.Subscribe([this](HealthContainer*, float) { ReactOnHealthEnded(); }));
  if (auto* handling = _characterHandling.Get()) {
    _tokens.push_back(handling->Grabbed.Subscribe([this](GrabData data) { Grabbed.Raise(data); }));
    _tokens.push_back(handling->Ungrabbed.Subscribe([this](GrabData data) { Ungrabbed.Raise(data); }));
  }
  if (auto* combat = _characterCombat.Get()) {
    // The combat part's own shooter is dropped and this controller is sent in its place, so
    // listeners see the character as the one who fired. Aimed does the same with the aimer.
    _tokens.push_back(combat->Shoted.Subscribe([this](IShooter*, IShootable* shootable) { Shoted.Raise(this, shootable); }));
    _tokens.push_back(
        combat->Aimed.Subscribe([this](IAimer*, IAimable* aimable, bool aim) { Aimed.Raise(this, aimable, aim); }));
  }
  if (auto* behaviour = _puppetBehaviour.Get()) {
    _tokens.push_back(behaviour->onLoseBalance.Subscribe([this] { ReactOnLoseBalance(); }));
    _tokens.push_back(behaviour->onRegainBalance.Subscribe([this] { ReactOnRegainBalance(); }));
  }
}

void RagdollCharacterController::Unsubscribe() {
  // The tokens were taken in this order; each is only valid on its own event, so they are
  // handed back the same way.
  size_t i = 0;
  // Hands the tokens out one by one. On a character with no handling part, token 0 goes to health,
  // 1 and 2 to combat, 3 and 4 to balance. Past the end it gives an empty token rather than
  // reading outside the list.
  auto next = [&]() { return i < _tokens.size() ? _tokens[i++] : engine::SubscriptionToken{}; };
  if (_tokens.empty()) return;
  if (auto* health = _characterHealth.Get()) health->OnHealthEnded.Unsubscribe(next());
  if (auto* handling = _characterHandling.Get()) {
    handling->Grabbed.Unsubscribe(next());
    handling->Ungrabbed.Unsubscribe(next());
  }
  if (auto* combat = _characterCombat.Get()) {
    combat->Shoted.Unsubscribe(next());
    combat->Aimed.Unsubscribe(next());
  }
  if (auto* behaviour = _puppetBehaviour.Get()) {
    behaviour->onLoseBalance.Unsubscribe(next());
    behaviour->onRegainBalance.Unsubscribe(next());
  }
  _tokens.clear();
}

// Goes straight to the handling part, because the controller's own Ungrab would be ignored while
// the character is off balance.
void RagdollCharacterController::StopInteract() {
  if (auto* handling = _characterHandling.Get()) handling->Ungrab();
}

void RagdollCharacterController::Dispose() {
  if (auto* handling = _characterHandling.Get()) handling->Ungrab();
}

// ---------------------------------------------------------------- modes

void RagdollCharacterController::ApplyCharacterSetup(CharacterStandMode stand, CharacterMoveMode move) {
  // Both calm modes lower the aim before their mode event goes out; Combat leaves the aim as it
  // is.
  switch (stand) {
    case CharacterStandMode::Concentrated:
      Aim(false);
      SetConcentratedMode();
      break;
    case CharacterStandMode::FullRelax:
      Aim(false);
      SetRelaxMode();
      break;
    case CharacterStandMode::Combat:
      SetCombatMode();
      break;
  }
  // Independent of the stand mode: this part touches the locomotion only, while the stand mode
  // touches the animator's layers and the aim.
  switch (move) {
    case CharacterMoveMode::Strafe:
      SetStrafeMode();
      break;
    case CharacterMoveMode::Directional:
      SetDirectionalMode();
      break;
  }
}

// Layer weights first, then the stored mode, then the event, so a listener that asks for the mode
// gets the new one. The event is raised even when the mode was already set.
void RagdollCharacterController::SetStandMode(CharacterStandMode mode, float hands, float rightHand, float upperBody) {
  if (auto* animator = _characterAnimator.Get()) {
    animator->SetHandsLayerWeight(hands);
    animator->SetRightHandLayerWeigth(rightHand);
    animator->SetUpperBodyLayerWeight(upperBody);
  }
  _standMode = mode;
  StandModeChanged.Raise(mode);
}

// Both hands and the upper body at full weight, whatever is held; the right-hand layer is off so
// that it does not compete with them.
void RagdollCharacterController::SetCombatMode() { SetStandMode(CharacterStandMode::Combat, 1, 0, 1); }

void RagdollCharacterController::SetRelaxMode() {
  // Chooses the hand weights from what is held. They are then read back and handed to
  // SetStandMode, which writes all three layers and would otherwise overwrite the choice. With a
  // right-hand item ApplyHandsLayer asks for hands 0 and right hand 1, and the upper body gets 0.
  ApplyHandsLayer();
  auto* animator = _characterAnimator.Get();
  SetStandMode(CharacterStandMode::FullRelax, animator ? animator->LayerWeight(CharacterAnimator::kHandsLayer) : 0,
               animator ? animator->LayerWeight(CharacterAnimator::kRightHandLayer) : 0, 0);
}

// Takes its weights the same way as the relaxed mode; the difference lies in the mode that is
// stored and sent.
void RagdollCharacterController::SetConcentratedMode() {
  ApplyHandsLayer();
  auto* animator = _characterAnimator.Get();
  SetStandMode(CharacterStandMode::Concentrated, animator ? animator->LayerWeight(CharacterAnimator::kHandsLayer) : 0,
               animator ? animator->LayerWeight(CharacterAnimator::kRightHandLayer) : 0, 0);
}

void RagdollCharacterController::ApplyHandsLayer() {
  auto* animator = _characterAnimator.Get();
  if (!animator) return;
  auto* handling = _characterHandling.Get();
  IGrabbable* held = handling ? handling->CurentGrabbable() : nullptr;
  if (held) {
    // An object without parameters is treated as held in both hands: hands 1, right hand 0.
    const GrabbableParameters* parameters = held->GrabbableParameters();
    const bool rightOnly = parameters && parameters->OnlyRightHand();
    animator->SetHandsLayerWeight(rightOnly ? 0 : 1);
    animator->SetRightHandLayerWeigth(rightOnly ? 1 : 0);
    return;
  }
  // Reached when there is no object to ask. If the handling still reports a hold, it is shown as
  // two-handed; otherwise both layers go to 0.
  animator->SetHandsLayerWeight(handling && handling->HasGrabbable() ? 1 : 0);
  animator->SetRightHandLayerWeigth(0);
}

// The move mode is stored even when there is no locomotion part, so the getter still answers with
// what was asked for.
void RagdollCharacterController::SetStrafeMode() {
  if (auto* locomotion = _characterController.Get()) {
    locomotion->moveMode = CharacterPuppet::MoveMode::Strafe;
    locomotion->ZeroMove();
    locomotion->lookInCameraDirection = true;
    locomotion->smoothRotation = false;
  }
  _moveMode = CharacterMoveMode::Strafe;
}

// Sets the same members as SetStrafeMode with both rotation flags reversed, so nothing of the
// other mode is left behind. A flag added to one of the two belongs in the other as well.
void RagdollCharacterController::SetDirectionalMode() {
  if (auto* locomotion = _characterController.Get()) {
    locomotion->moveMode = CharacterPuppet::MoveMode::Directional;
    locomotion->ZeroMove();
    locomotion->lookInCameraDirection = false;
    locomotion->smoothRotation = true;
  }
  _moveMode = CharacterMoveMode::Directional;
}

// ---------------------------------------------------------------- looking and moving

void RagdollCharacterController::Update() {
  engine::Transform* target = _lookTarget.Get();
  if (!target) return;
  // A character under mind control, or one able to control minds, looks exactly at the target; the
  // others get the shifted point below.
  if (_otherMindController || _canControllMind) {
    LookAt(target->position());
    return;
  }
  engine::Transform* eyes = _eyes.Get();
  if (!eyes) return;
  const Vector3 toTarget = target->position() - eyes->position();
  const float distance = glm::length(toTarget);
  // A target right at the eyes has no direction, and the zero vector avoids dividing by nothing.
  // Otherwise the distance drops out: with eyes at (0, 1.7, 0) and a target at (0, 1.7, 4), d is
  // (0, 0, 1) and the look point is (0, 0.2, 10).
  const Vector3 d = distance > 1e-5f ? toTarget / distance : Vector3(0);
  // NPCs aim 10 units along their line of sight and 1.5 units lower.
  LookAt(eyes->position() + 10.0f * d - 1.5f * Vector3(0, 1, 0));
}

// Serves two readers: the animator gets the vertical angle between the eyes' forward and the
// point, in degrees, and the control state gets the point itself. Without eyes only the point is
// passed on.
void RagdollCharacterController::LookAt(const Vector3& point) {
  if (engine::Transform* eyes = _eyes.Get()) {
    Vector3 v = point - eyes->position();
    const Vector3 right = eyes->right();
    // Takes out the sideways part, so that the angle measures only up and down. A right vector of
    // almost no length cannot serve as a plane normal, and the projection is skipped.
    if (glm::dot(right, right) >= std::numeric_limits<float>::min()) v = m::ProjectOnPlane(v, right);
    const float length = glm::length(v);
    v = length > 1e-5f ? v / length : Vector3(0);
    const Vector3 forward = eyes->forward();
    float angle = 0;
    const float lengths = glm::length(forward) * glm::length(v);
    if (lengths >= 1e-15f) {
      // Rounding can push the cosine slightly past 1, where acos returns NaN; the clamp keeps it
      // in range.
      angle = std::acos(std::clamp(glm::dot(forward, v) / lengths, -1.0f, 1.0f)) * m::Rad2Deg;
      // acos gives 0 to 180 degrees without a side, so the cross product supplies the sign. With
      // forward (0, 0, 1), right (1, 0, 0) and v (0, 0.707, 0.707), the cross product is (-0.707,
      // 0, 0) and the angle becomes -45: looking up is negative, looking down positive.
      if (glm::dot(glm::cross(forward, v), right) < 0) angle = -angle;
    }
    if (auto* animator = _characterAnimator.Get()) animator->SetAimInput(engine::Vector2(0, angle));
  }
  if (auto* input = _characterControlls.Get()) input->state.lookPos = point;
}

void RagdollCharacterController::Move(const engine::Vector2& input) {
  auto* control = _characterControlls.Get();
  if (!control) return;
  Vector3 move(input.x, 0, input.y);
  // Compares the squared length, so the dead zone has a radius of 0.00001. Zero is written rather
  // than skipped, or the character would keep its last move after the stick is released.
  if (glm::dot(move, move) < 1e-10f) {
    control->state.move = Vector3(0);
    return;
  }
  // The stick's magnitude is dropped: any input outside the dead zone moves at full speed.
  const Vector3 up = transform().up();
  // Removes whatever points along the character's own up before normalizing. Standing upright, an
  // input of (0.3, 0.4) becomes (0.6, 0, 0.8).
  move = m::Normalize(move - up * glm::dot(move, up));
  control->state.move = move;
}

void RagdollCharacterController::Move(const Vector3& direction, bool) {
  auto* control = _characterControlls.Get();
  if (!control) return;
  // Height is dropped and the rest brought to length 1, so (3, 5, 4) gives (0.6, 0, 0.8), or (0.3,
  // 0, 0.4) while walking. A direction straight up or down leaves zero, which stops the character.
  Vector3 d = m::ProjectOnPlane(direction, Vector3(0, 1, 0));
  const float length = glm::length(d);
  d = length > 1e-5f ? d / length : Vector3(0);
  if (_walking) d *= 0.5f;
  control->state.move = d;
}

void RagdollCharacterController::StopMoving() {
  if (auto* control = _characterControlls.Get()) control->state.move = Vector3(0);
}

// ---------------------------------------------------------------- gated actions

void RagdollCharacterController::Crouch(bool crouch) {
  auto* locomotion = _characterController.Get();
  // Ground contact is needed for standing up as well as for crouching. Nothing compares the
  // request with the current state, so asking for the same state again raises CrouchChanged again.
  if (!Gate() || !locomotion || !locomotion->onGround()) return;
  if (auto* capsule = _characterCollider.Get()) {
    // The centre is always half the height, 0.6 of 1.2 and 0.9 of 1.8, which keeps the bottom of
    // the capsule at 0. Changing only one of the two would push it into the ground or lift it off.
    capsule->SetCenter(crouch ? Vector3(0, 0.6f, 0) : Vector3(0, 0.9f, 0));
    capsule->SetHeight(crouch ? 1.2f : 1.8f);
  }
  if (auto* control = _characterControlls.Get()) control->state.crouch = crouch;
  if (auto* animator = _characterAnimator.Get()) animator->SetCrouchState(crouch);
  CrouchChanged.Raise(crouch);
}

void RagdollCharacterController::SwitchCrouch() {
  auto* control = _characterControlls.Get();
  // A missing control part reads as standing, so the switch then asks for a crouch.
  Crouch(!(control && control->state.crouch));
}

void RagdollCharacterController::Jump() {
  auto* control = _characterControlls.Get();
  // A jump still set in the control state refuses the next one, so Jumped is not raised twice for
  // the same jump.
  if (!Gate() || !control || control->state.jump) return;
  if (control->state.crouch) {
    // The jump press only stands a crouched character up.
    Crouch(false);
    return;
  }
  Aim(false);
  control->state.jump = true;
  Jumped.Raise();
}

IGrabbable* RagdollCharacterController::CurentGrabbable() const {
  auto* handling = _characterHandling.Get();
  return handling ? handling->CurentGrabbable() : nullptr;
}

bool RagdollCharacterController::HasGrabbable() const {
  auto* handling = _characterHandling.Get();
  return handling && handling->HasGrabbable();
}

void RagdollCharacterController::Grab() {
  if (!Gate()) return;
  if (auto* handling = _characterHandling.Get()) handling->Grab();
}

void RagdollCharacterController::Grab(IGrabbable* grabbable) {
  if (!Gate()) return;
  if (auto* handling = _characterHandling.Get()) handling->Grab(grabbable);
}

void RagdollCharacterController::Ungrab() {
  if (!Gate()) return;
  // Shooting ends first, while the object that may be firing is still held.
  StopShooting();
  if (auto* handling = _characterHandling.Get()) handling->Ungrab();
}

void RagdollCharacterController::Throw(std::function<void()> afterThrowAction) {
  // When the gate refuses or there is no handling part, afterThrowAction is dropped without being
  // called, so a caller must not depend on it to finish its own work.
  if (!Gate()) return;
  // Has to come before the throw: the concentrated mode takes its hand weights from the object
  // that is still held.
  ApplyCharacterSetup(CharacterStandMode::Concentrated, CharacterMoveMode::Strafe);
  Aim(false);
  StopShooting();
  if (auto* handling = _characterHandling.Get()) handling->Throw(std::move(afterThrowAction));
}

void RagdollCharacterController::Punch() {
  if (!Gate()) return;
  if (auto* combat = _characterCombat.Get()) combat->Punch();
}

void RagdollCharacterController::Kick() {
  if (!Gate()) return;
  if (auto* combat = _characterCombat.Get()) combat->Kick();
}

void RagdollCharacterController::Hit() {
  if (!Gate()) return;
  if (auto* combat = _characterCombat.Get()) combat->Hit();
}

void RagdollCharacterController::Shot() {
  if (!Gate()) return;
  if (auto* combat = _characterCombat.Get()) combat->Shot();
}

// Ungated, so that shooting begun on balanced feet can still be ended after they are lost.
void RagdollCharacterController::StopShooting() {
  if (auto* combat = _characterCombat.Get()) combat->StopShooting();
}

IShootable* RagdollCharacterController::CurentShootable() const {
  auto* combat = _characterCombat.Get();
  return combat ? combat->CurentShootable() : nullptr;
}

bool RagdollCharacterController::ShotFromPlayer() const {
  auto* combat = _characterCombat.Get();
  return combat && combat->ShotFromPlayer();
}

// The flag lives in the combat part. Without one the value is not kept, and ShotFromPlayer goes on
// answering false.
void RagdollCharacterController::SetShotFromPlayer(bool fromPlayer) {
  if (auto* combat = _characterCombat.Get()) combat->SetShotFromPlayer(fromPlayer);
}

IHittable* RagdollCharacterController::CurentHittable() const {
  auto* combat = _characterCombat.Get();
  return combat ? combat->CurentHittable() : nullptr;
}

IAimable* RagdollCharacterController::CurentAimable() const {
  auto* combat = _characterCombat.Get();
  return combat ? combat->CurentAimable() : nullptr;
}

bool RagdollCharacterController::IsAiming() const {
  auto* combat = _characterCombat.Get();
  return combat && combat->IsAiming();
}

// Ungated because the calm stand modes and the reaction to a fall have to lower the aim in
// whatever state the puppet is.
void RagdollCharacterController::Aim(bool aim) {
  if (auto* combat = _characterCombat.Get()) combat->Aim(aim);
}

// ---------------------------------------------------------------- driving

IVehicle* RagdollCharacterController::CurentVehicle() const {
  auto* interaction = _characterInteraction.Get();
  return interaction ? interaction->CurentVehicle() : nullptr;
}

void RagdollCharacterController::Drive(IVehicle* vehicle) {
  if (!Gate()) return;
  auto* interaction = _characterInteraction.Get();
  // Checked before anything is changed, so a null vehicle leaves the character's movement, crouch
  // and aim untouched.
  if (!interaction || !vehicle) return;
  // The character is tidied up while it still stands: Crouch(false) needs balance and ground
  // contact, which may both be gone once it sits.
  StopMoving();
  Crouch(false);
  ApplyCharacterSetup(CharacterStandMode::FullRelax, CharacterMoveMode::Directional);
  Aim(false);
  StopShooting();
  // The seat switches the animator off: a clip that would have run a callback never finishes.
  if (auto* animator = _characterAnimator.Get()) animator->ClearPendingCallbacks();
  interaction->Drive(vehicle);
}

void RagdollCharacterController::StopDrive(IVehicle*, const Vector3& position) {
  if (auto* interaction = _characterInteraction.Get()) interaction->StopDrive(interaction->CurentVehicle(), position);
}

void RagdollCharacterController::KnockOut(IVehicle*, const Vector3& direction) {
  // The puppet is let go first, so that the push acts on a body no longer held to its animation.
  if (auto* behaviour = _puppetBehaviour.Get()) behaviour->Unpin();
  // A new knock-out replaces one still waiting for its body, so that two pushes do not add up.
  StopSequence(_knockOut);
  _knockOut = StartSequence(PushWhenDynamic(_puppetRig, direction * kKnockOutImpulse));
}

// ---------------------------------------------------------------- balance and health

void RagdollCharacterController::LoseBalanceByRagdoll() {
  engine::BehaviourPuppet* behaviour = _puppetBehaviour.Get();
  engine::PuppetMaster* puppet = _puppetRig.Get();
  // Both are needed before anything happens. If only the first muscle or its body is missing, the
  // puppet is still unpinned and just the push is left out.
  if (!behaviour || !puppet) return;
  behaviour->Unpin();
  engine::Muscle* first = puppet->GetMuscle(0);
  if (!first || !first->body()) return;
  engine::Rigidbody* body = first->body();
  // The puppet's hit pushes with an impulse; the knock is a force acting for one physics step
  // (as an impulse it would throw the whole body metres into the air).
  const Vector3 impulse = body->transform().up() * (kLoseBalanceForce * engine::Time::fixedDeltaTime());
  // With a physics step of 0.02 seconds the impulse is 800 * 0.02 = 16 along the body's own up. It
  // is applied to muscle 0, the same muscle the body was taken from.
  puppet->Hit(0, kLoseBalanceUnpin, impulse, body->position());
}

void RagdollCharacterController::LoseBalanceImmediatly(bool agony) {
  engine::PuppetMaster* puppet = _puppetRig.Get();
  if (!puppet) return;
  // The template lists the behaviour that takes the character off its feet third, or second
  // when there are only two; a shorter list has none, and nothing happens.
  const int count = static_cast<int>(puppet->behaviours().size());
  // Three or more behaviours give index 2 and two give index 1. One or none also give 1, which the
  // next line turns away as out of range.
  const int index = count >= 3 ? 2 : 1;
  if (index >= count) return;
  // Comes after the index check, so a rig without such a behaviour is not left marked as in agony.
  if (agony) {
    if (auto* behaviour = _puppetBehaviour.Get()) behaviour->agony = true;
    if (auto* animator = _characterAnimator.Get()) animator->PlayState("Agony", 0.25f, CharacterAnimator::kRightHandLayer);
  }
  puppet->Activate(index);
}

void RagdollCharacterController::ChangeCanStandUp(bool canStandup) {
  if (auto* behaviour = _puppetBehaviour.Get()) behaviour->canGetUp = canStandup;
}

void RagdollCharacterController::ReactOnLoseBalance() {
  if (auto* puppet = _puppetRig.Get()) {
    // The rig changes made here, internal collisions on and the first muscle's damper at 0, are
    // reversed in ReactOnRegainBalance. A change added here needs its counterpart there.
    puppet->SetInternalCollisions(true);
    if (engine::Muscle* first = puppet->GetMuscle(0)) first->damperMultiplier = 0;
  }
  Aim(false);
  // Still balanced here, so this stops shooting and lets go of what is held.
  Ungrab();
  // A throw or hit clip cut short by the fall would leave its callbacks pending for good.
  if (auto* animator = _characterAnimator.Get()) animator->ClearPendingCallbacks();
  // Follows Ungrab, because the relaxed mode picks its hand weights from what is held at this
  // moment. LoseBalance goes out last, when the modes and the capsule have already been dealt
  // with.
  ApplyCharacterSetup(CharacterStandMode::FullRelax, CharacterMoveMode::Directional);
  LayCapsuleDown();
  LoseBalance.Raise();
}

// While the ragdoll lies, the capsule would stand where the character fell: an invisible pillar
// that thrown things bounce off and that hides the body from them. It stops colliding and stays
// put until the get-up (a seat that already holds it kinematic keeps it as it is).
void RagdollCharacterController::LayCapsuleDown() {
  engine::Rigidbody* body = _characterRigidbody.Get();
  // A body that something else made kinematic is not marked as laid down, so StandCapsuleUp will
  // not release it later.
  if (!body || body->isKinematic()) return;
  body->SetVelocity(Vector3(0));
  body->SetIsKinematic(true);
  body->SetDetectCollisions(false);
  _capsuleLaidDown = true;
}

void RagdollCharacterController::StandCapsuleUp() {
  engine::Rigidbody* body = _characterRigidbody.Get();
  if (!body || !_capsuleLaidDown) return;
  _capsuleLaidDown = false;
  body->SetIsKinematic(false);
  body->SetDetectCollisions(true);
}

void RagdollCharacterController::ReactOnRegainBalance() {
  // The capsule moves before it collides again; in the other order it would come back to life at
  // the place of the fall, away from the body.
  BringCapsuleUnderBody();
  StandCapsuleUp();
  if (auto* puppet = _puppetRig.Get()) {
    puppet->SetInternalCollisions(false);
    if (engine::Muscle* first = puppet->GetMuscle(0)) {
      // Falling only changed the damper, but both multipliers are set here, so the first muscle
      // ends at 1 whatever lowered it in between.
      first->muscleWeightMultiplier = 1;
      first->damperMultiplier = 1;
    }
  }
  RegainBalance.Raise();
}

// The get-up stands the animated body where the ragdoll lay, which moves it away from the capsule
// (its parent) that stayed where the character fell. The capsule walks, collides and probes the
// ground for the body, so it goes back under it; the body keeps its place in the world.
void RagdollCharacterController::BringCapsuleUnderBody() {
  engine::Rigidbody* body = _characterRigidbody.Get();
  engine::Transform* animated = _animatorRoot.Get();
  // Only the body that walks on the capsule: in a seat it hangs from the vehicle.
  if (!body || !animated || animated->parent() != &body->transform()) return;
  // The world pose is saved because moving a parent drags its child along. With the capsule at (0,
  // 0, 0) and the body at (2, 0, 1), the capsule goes to (2, 0, 1) and would carry the body to (4,
  // 0, 2) if the saved pose were not written back.
  const Vector3 at = animated->position();
  const engine::Quaternion facing = animated->rotation();
  body->SetVelocity(Vector3(0));
  // Set on the physics body and on its transform, so that the pose written back below is worked
  // out against the parent's new place.
  body->SetPosition(at);
  body->transform().SetPosition(at);
  animated->SetPositionAndRotation(at, facing);
}

// A character without a health part never counts as ended.
bool RagdollCharacterController::IsHealthEnded() const {
  auto* health = _characterHealth.Get();
  return health && health->IsHealthEnded();
}

void RagdollCharacterController::EndHealth() {
  if (auto* health = _characterHealth.Get()) {
    // At a maximum of 100 the clamp brings the health to 0 and the end event is raised inside this
    // call. A full health of 20000 would keep 10000, and the next step ends it. On a container
    // that has already ended, the decrease does nothing.
    health->DecreaseHealthCount(kEndHealthAmount);
    // A maximum above the fixed amount would leave the health standing while the puppet dies.
    if (!health->IsHealthEnded()) health->EndHealth();
  }
  // Also reached without a health part, so such a character's puppet can still be killed.
  if (auto* puppet = _puppetRig.Get()) puppet->Kill();
}

void RagdollCharacterController::ReactOnHealthEnded() {
  // EndHealth on an ended container raises its end again; the character dies only once.
  if (_healthEndHandled) return;
  _healthEndHandled = true;
  if (auto* body = _characterRigidbody.Get()) {
    // _capsuleLaidDown is left alone: a capsule that was upright at death stays unmarked, so a
    // later StandCapsuleUp does not make it solid again.
    body->SetDetectCollisions(false);
    body->SetIsKinematic(true);
  }
  if (auto* animator = _characterAnimator.Get()) animator->ClearPendingCallbacks();
  // The switches change before HealthEnded goes out, so a listener already finds the character
  // undetectable and its driving and kicking disabled.
  _detectable = false;
  _drivingDisabled = true;
  _kickDisabled = true;
  HealthEnded.Raise(this);
}

ENGINE_REGISTER_TYPE(RagdollCharacterController, "bonebox.RagdollCharacterController", ::engine::Component,
                     IInteractive<IInteractable>)

}  // namespace bonebox
