#include "engine/puppet/PuppetCore.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/puppet/MuscleSurroundings.h"

namespace engine {

namespace {

// The pin is a velocity-level PD pull per step: a share of the position error per step and of
// the velocity error. At full weight the error decays to under half each step without overshoot
// (eigenvalues of the discrete loop about 0.45), and gravity sags a body by under a centimetre.
constexpr float kPinPositionGain = 0.5f;
constexpr float kPinVelocityGain = 0.8f;
// A target that jumps (a teleported animated root) must not fling the pinned bodies.
constexpr float kMaxTargetSpeed = 20.0f;
// Drive targets that moved less than this (cosine of half of 0.5°) are not handed to the joint:
// every new target wakes the bodies.
constexpr float kDriveTargetCos = 0.9999905f;

Vector3 RotationVector(Quaternion q) {
  if (q.w < 0) q = -q;
  const Vector3 v(q.x, q.y, q.z);
  const float s = glm::length(v);
  if (s < 1e-6f) return v * 2.0f;
  return v * (2 * std::atan2(s, q.w) / s);
}

bool Differs(float a, float b) { return std::abs(a - b) > 1e-4f * std::max(1.0f, std::abs(b)); }

bool BodyLive(const Rigidbody* b) { return b && b->isActiveAndEnabled(); }

// The nearest body above `target` that is none of the muscles' own (those follow the targets).
Rigidbody* CarrierOf(const Transform* target, const std::vector<Muscle>& muscles) {
  const Transform* parent = target ? target->parent() : nullptr;
  Rigidbody* body = parent ? parent->gameObject().GetComponentInParent<Rigidbody>(true) : nullptr;
  for (const Muscle& m : muscles)
    if (m.body() == body) return nullptr;
  return body;
}

// Moves a pose rigidly with a carrier that went from `fromPosition` to `toPosition`, turning by
// `turn`.
void Carry(Vector3& position, Quaternion& rotation, const Vector3& fromPosition, const Vector3& toPosition,
           const Quaternion& turn) {
  position = toPosition + turn * (position - fromPosition);
  rotation = glm::normalize(turn * rotation);
}

}  // namespace

PuppetCore::PuppetCore() = default;
PuppetCore::~PuppetCore() {
  // Bodies that outlive the puppet must not call back into it.
  for (Muscle& m : _muscles)
    if (Rigidbody* b = m.body(); b && b->standInHandler() == this) b->SetStandInHandler(nullptr);
}

Muscle* PuppetCore::GetMuscle(int index) {
  return index >= 0 && index < muscleCount() ? &_muscles[static_cast<size_t>(index)] : nullptr;
}

const Muscle* PuppetCore::GetMuscle(int index) const {
  return index >= 0 && index < muscleCount() ? &_muscles[static_cast<size_t>(index)] : nullptr;
}

void PuppetCore::SetMuscles(std::vector<Muscle> muscles) {
  EndUntouched();
  RestoreTargets();
  if (_setUp && _ignoringPairs) {
    const bool internal = _internalCollisions;
    _internalCollisions = true;  // drop the old ignored pairs
    RefreshInternalCollisions();
    _internalCollisions = internal;
  }
  _muscles = std::move(muscles);
  _setUp = false;
  if (isActiveAndEnabled()) {
    UnregisterCallbacks();
    SetUp();
    if (_valid) RegisterCallbacks();
  }
}

void PuppetCore::SetPinWeight(float w) { _pinWeight = std::clamp(std::isfinite(w) ? w : 0.0f, 0.0f, 1.0f); }
void PuppetCore::SetMuscleWeight(float w) { _muscleWeight = std::clamp(std::isfinite(w) ? w : 0.0f, 0.0f, 1.0f); }
void PuppetCore::SetMuscleSpring(float s) { _muscleSpring = std::isfinite(s) ? std::max(0.0f, s) : 0.0f; }
void PuppetCore::SetMuscleDamper(float d) { _muscleDamper = std::isfinite(d) ? std::max(0.0f, d) : 0.0f; }

void PuppetCore::SetInternalCollisions(bool on) {
  if (_internalCollisions == on) return;
  _internalCollisions = on;
  if (_valid) RefreshInternalCollisions();
}

// ---------------------------------------------------------------- set-up

void PuppetCore::OnEnable() {
  if (!_setUp) SetUp();
  if (_valid) RegisterCallbacks();
}

void PuppetCore::OnDisable() {
  EndUntouched();
  EndRest();
  RestoreTargets();
  UnregisterCallbacks();
}

void PuppetCore::RegisterCallbacks() {
  if (!_callbacks.empty()) return;
  Engine& engine = Engine::Current();
  _callbacks = {
      engine.AddPhaseCallback(FramePhase::PhysicsPreStep, [this] { PreStep(); }, kPreStepOrder),
      engine.AddPhaseCallback(FramePhase::Animation, [this] { if (!_resting) RestoreTargets(); }, kRestoreOrder),
      engine.AddPhaseCallback(FramePhase::PostAnimation, [this] { AfterAnimation(); }, kReadOrder),
  };
}

void PuppetCore::UnregisterCallbacks() {
  if (Engine* engine = Engine::TryCurrent())
    for (uint64_t id : _callbacks) engine->RemovePhaseCallback(id);
  _callbacks.clear();
}

bool PuppetCore::Validate() {
  const std::string& name = gameObject().name();
  auto fail = [&](int index, const char* what) {
    log::Errorf("Puppet '{}': muscle {} {}; the puppet stays disabled", name, index, what);
    return false;
  };
  if (_muscles.empty()) {
    log::Errorf("Puppet '{}' has no muscles; the puppet stays disabled", name);
    return false;
  }
  const int n = muscleCount();
  for (int i = 0; i < n; ++i) {
    const Muscle& m = _muscles[static_cast<size_t>(i)];
    if (!m.body()) return fail(i, "has no rigidbody");
    if (!m.target.Get()) return fail(i, "has no target");
    if (m.parentIndex < -1 || m.parentIndex >= n || m.parentIndex == i) return fail(i, "has a bad parent index");
    if (transform().IsChildOf(m.body()->transform()))
      return fail(i, "holds the puppet itself (the puppet must sit above its muscles)");
    for (int j = 0; j < i; ++j)
      if (_muscles[static_cast<size_t>(j)].body() == m.body()) return fail(i, "shares its rigidbody with another muscle");
  }
  for (int i = 0; i < n; ++i) {
    int steps = 0;
    for (int p = _muscles[static_cast<size_t>(i)].parentIndex; p >= 0; p = _muscles[static_cast<size_t>(p)].parentIndex)
      if (++steps > n) return fail(i, "is in a cycle of parents");
  }
  return true;
}

void PuppetCore::PrepareMuscle(Muscle& m) {
  Rigidbody& body = *m.body();
  Transform& bodyT = body.transform();
  Transform& target = *m.target.Get();
  m.joint = body.gameObject().GetComponent<ConfigurableJoint>();
  m.colliders.clear();
  for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>(true)) {
    // Only colliders whose nearest body is this one belong to the muscle.
    Rigidbody* owner = nullptr;
    for (Transform* t = &c->transform(); t && !owner; t = t->parent()) owner = t->gameObject().GetComponent<Rigidbody>();
    if (owner == &body) m.colliders.emplace_back(c);
  }
  const Quaternion targetInverse = glm::inverse(target.rotation());
  m.positionInTarget = targetInverse * (bodyT.position() - target.position());
  m.rotationInTarget = glm::normalize(targetInverse * bodyT.rotation());
  m.positionOffset = Vector3(0);
  m.behaviourPinWeight = m.behaviourMuscleWeight = 1;
  m.appliedDriveTarget = Quaternion(0, 0, 0, 0);
  m.appliedSpring = m.appliedDamper = -1;
  if (ConfigurableJoint* j = m.joint.Get()) {
    j->SetRotationDriveMode(RotationDriveMode::Slerp);
    const Rigidbody* parent = m.parentIndex >= 0 ? _muscles[static_cast<size_t>(m.parentIndex)].body() : nullptr;
    if (j->connectedBody() != parent)
      log::Warningf("Puppet '{}': the joint of muscle {} is not connected to its parent muscle", gameObject().name(), m.index);
  }
}

void PuppetCore::SetUp() {
  _setUp = true;
  _valid = Validate();
  if (!_valid) return;
  const int n = muscleCount();
  for (int i = 0; i < n; ++i) {
    Muscle& m = _muscles[static_cast<size_t>(i)];
    m.index = i;
    m.children.clear();
    m.isDisconnected = m.jointCut = false;
  }
  for (int i = 0; i < n; ++i)
    if (int p = _muscles[static_cast<size_t>(i)].parentIndex; p >= 0) _muscles[static_cast<size_t>(p)].children.push_back(i);
  for (Muscle& m : _muscles) PrepareMuscle(m);
  // Parents are written before their children.
  std::vector<int> depth(static_cast<size_t>(n), 0);
  for (int i = 0; i < n; ++i)
    for (int p = _muscles[static_cast<size_t>(i)].parentIndex; p >= 0; p = _muscles[static_cast<size_t>(p)].parentIndex)
      ++depth[static_cast<size_t>(i)];
  _writeOrder.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) _writeOrder[static_cast<size_t>(i)] = i;
  std::stable_sort(_writeOrder.begin(), _writeOrder.end(),
                   [&](int a, int b) { return depth[static_cast<size_t>(a)] < depth[static_cast<size_t>(b)]; });
  RecordRestRotations();
  ReadTargets(true);
  _ignoringPairs = false;
  RefreshInternalCollisions();
  OnMusclesSetUp();
  _modeApplied = false;
  ApplyMode(_mode);
}

void PuppetCore::RecordRestRotations() {
  for (Muscle& m : _muscles) {
    if (m.parentIndex < 0) continue;
    const Transform& parent = _muscles[static_cast<size_t>(m.parentIndex)].body()->transform();
    m.restRelativeRotation = glm::normalize(glm::inverse(parent.rotation()) * m.body()->transform().rotation());
    m.appliedDriveTarget = Quaternion(0, 0, 0, 0);
  }
}

void PuppetCore::RefreshInternalCollisions() {
  PhysicsWorld& world = PhysicsWorld::Of(gameObject());
  PhysicsWorld::RefilterBatch batch(world);
  bool any = false;
  for (size_t i = 0; i < _muscles.size(); ++i)
    for (size_t j = i + 1; j < _muscles.size(); ++j) {
      // A cut-off branch always collides with the rest of the body.
      const bool ignore = !_internalCollisions && _muscles[i].isDisconnected == _muscles[j].isDisconnected;
      for (const Handle<Collider>& a : _muscles[i].colliders)
        for (const Handle<Collider>& b : _muscles[j].colliders)
          if (a && b && world.GetIgnoreCollision(*a, *b) != ignore) world.IgnoreCollision(*a, *b, ignore);
      any = any || ignore;
    }
  _ignoringPairs = any;
}

void PuppetCore::CutJoint(Muscle& m) {
  m.jointCut = true;
  if (ConfigurableJoint* j = m.joint.Get()) j->SetEnabled(false);
}

// ---------------------------------------------------------------- modes

void PuppetCore::SwitchToMode(PuppetMode mode) {
  if (mode == PuppetMode::Disabled) {
    SwitchToDisabledMode(false);
    return;
  }
  _disabling = false;
  _mode = mode;
  if (_valid) ApplyMode(mode);
}

void PuppetCore::SwitchToDisabledMode(bool immediately) {
  _mode = PuppetMode::Disabled;
  if (!_valid) return;
  if (immediately || _blendTime <= 0 || _appliedMode != PuppetMode::Active) {
    _disabling = false;
    ApplyMode(PuppetMode::Disabled);
    return;
  }
  if (!_disabling) {
    _disabling = true;
    _disableFade = _blendTime;
  }
}

void PuppetCore::ApplyMode(PuppetMode to) {
  EndUntouched();
  EndRest();
  const bool wasDisabled = _modeApplied && _appliedMode == PuppetMode::Disabled;
  _appliedMode = to;
  _modeApplied = true;
  if (to == PuppetMode::Disabled) {
    RestoreTargets();
    for (Muscle& m : _muscles) m.body()->gameObject().SetActive(false);
    return;
  }
  if (wasDisabled) {
    for (Muscle& m : _muscles) m.body()->gameObject().SetActive(true);
    PlaceBodiesOnTargets();
    RecordRestRotations();
    if (_updateJointAnchors) UpdateJointAnchors();
  }
  for (Muscle& m : _muscles) {
    Rigidbody& body = *m.body();
    // A cut-off branch stays a loose dynamic body whatever the puppet does.
    body.SetIsKinematic(to == PuppetMode::Kinematic && !m.isDisconnected);
    m.appliedPinWeight = 0;
    m.positionOffset = Vector3(0);
  }
}

void PuppetCore::PlaceBodiesOnTargets() {
  ReadTargets(true);
  for (Muscle& m : _muscles) {
    if (m.isDisconnected) continue;
    Rigidbody& body = *m.body();
    body.transform().SetPositionAndRotation(m.targetBodyPosition, m.targetBodyRotation);
    body.SetVelocity(Vector3(0));
    body.SetAngularVelocity(Vector3(0));
  }
}

void PuppetCore::Teleport(const Vector3& position, const Quaternion& rotation, bool moveToTarget) {
  if (!_valid) return;
  EndUntouched();
  EndRest();
  Transform& root = transform();
  const Vector3 fromPosition = root.position();
  const Quaternion turn = glm::normalize(rotation * glm::inverse(root.rotation()));
  // Poses are taken before the root moves: the bodies may or may not be its children.
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };
  std::vector<Pose> poses;
  poses.reserve(_muscles.size());
  for (const Muscle& m : _muscles) {
    const Transform& t = m.body()->transform();
    poses.push_back({position + turn * (t.position() - fromPosition), glm::normalize(turn * t.rotation())});
  }
  root.SetPositionAndRotation(position, rotation);
  for (size_t i = 0; i < _muscles.size(); ++i) {
    Rigidbody& body = *_muscles[i].body();
    body.transform().SetPositionAndRotation(poses[i].position, poses[i].rotation);
    body.SetVelocity(Vector3(0));
    body.SetAngularVelocity(Vector3(0));
    _muscles[i].targetVelocity = Vector3(0);
  }
  if (moveToTarget) {
    PlaceBodiesOnTargets();
    if (_updateJointAnchors) UpdateJointAnchors();
  }
}

void PuppetCore::UpdateJointAnchors() {
  if (!_valid) return;
  for (Muscle& m : _muscles) {
    ConfigurableJoint* j = m.joint.Get();
    if (!j || m.jointCut || m.parentIndex < 0) continue;
    const Transform& parent = _muscles[static_cast<size_t>(m.parentIndex)].body()->transform();
    // The joint is rebuilt at the next step from the poses as they are now.
    j->SetConnectedAnchor(parent.InverseTransformPoint(j->worldAnchor()));
  }
  RecordRestRotations();
}

// ---------------------------------------------------------------- per frame

void PuppetCore::ReadTargets(bool first) {
  const float dt = Engine::Current().time().deltaTime;
  // Steps that stopped short of a read that covered more than a step (a long frame's read followed
  // by a short frame, or by one with no step at all) go on from where they got to, and half the
  // time they did not walk is added to the next interval: jumping to the new read would move the
  // targets by most of the long frame's motion in one step, faster than the muscles can follow,
  // and the half lets the pose catch up with the animation within a few frames. A read of a frame
  // shorter than a step (60 Hz frames on 50 Hz steps) is taken up by the next step as it comes.
  const TimeState& time = Engine::Current().time();
  const bool shortOfRead = !first && _sinceRead < _readInterval && _readInterval > time.fixedDeltaTime;
  const float reached = shortOfRead ? _sinceRead / _readInterval : 1.0f;
  const float unwalked = shortOfRead ? (_readInterval - _sinceRead) * 0.5f : 0.0f;
  bool anyJumped = false;
  for (Muscle& m : _muscles) {
    const Transform* t = m.target.Get();
    if (!t) continue;
    const Quaternion rotation = t->rotation();
    const Vector3 position = t->position() + rotation * m.positionInTarget;
    if (shortOfRead) {
      m.previousReadPosition = glm::mix(m.previousReadPosition, m.readBodyPosition, reached);
      m.previousReadRotation = glm::normalize(glm::slerp(m.previousReadRotation, m.readBodyRotation, reached));
    } else {
      m.previousReadPosition = m.readBodyPosition;
      m.previousReadRotation = m.readBodyRotation;
    }
    m.targetVelocity = Vector3(0);
    bool jumped = first || dt <= 0;
    if (!jumped) {
      const Vector3 v = (position - m.readBodyPosition) / dt;
      const float speed = glm::length(v);
      jumped = speed > kMaxTargetSpeed;
      m.targetVelocity = jumped ? v * (kMaxTargetSpeed / speed) : v;
    }
    m.readBodyPosition = position;
    m.readBodyRotation = glm::normalize(rotation * m.rotationInTarget);
    // A first read or a jump (a teleported root) has nothing to move through: the steps start at
    // the new pose.
    if (jumped) {
      m.previousReadPosition = m.readBodyPosition;
      m.previousReadRotation = m.readBodyRotation;
      anyJumped = true;
    }
    if (first) {
      m.targetBodyPosition = m.readBodyPosition;
      m.targetBodyRotation = m.readBodyRotation;
    }
    m.animatedLocalPosition = t->localPosition();
    m.animatedLocalRotation = t->localRotation();
  }
  _readInterval = first ? 0.0f : dt + unwalked;
  _sinceRead = 0;
  // The carrier's pose for this read is taken at the next step: it only moves in steps, and a
  // step finds it where it really starts from (not where the frame shows it between two steps).
  // No step since the previous read: it has not moved between the two, unless the way goes on
  // from an older read, which the carrier has left behind since.
  Rigidbody* carrier = CarrierOf(rootTargetTransform(), _muscles);
  _carryPrevious = !first && !anyJumped && (!_carrierPending || shortOfRead) && carrier && carrier == _carrier.Get();
  _carrier = carrier;
  _carrierPending = carrier != nullptr;
}

void PuppetCore::AdvanceTargets(float dt) {
  // The steps after a read cover the same span of time as the frame before it did, so the target
  // goes from the previous read to the last one over them (a one-frame lag, which at one step a
  // frame is none: the first step is already at the last read).
  //
  // The skeleton's carrier moves on through the steps while the reads stand still, by as much as
  // the frame is long: so the reads are taken in the carrier's frame. The previous read goes
  // along with the carrier's motion between the two reads (only the animation's own motion is
  // spread over the steps), and every step's target along with its motion since the last read.
  // At one step a frame the carrier has not moved since the read and the targets are the read.
  _sinceRead += dt;
  const float f = _readInterval > 0 ? std::min(1.0f, _sinceRead / _readInterval) : 1.0f;
  const Rigidbody* carrier = _carrier.Get();
  const Vector3 carrierPosition = carrier ? carrier->transform().position() : Vector3(0);
  const Quaternion carrierRotation = carrier ? carrier->transform().rotation() : Quaternion(1, 0, 0, 0);
  if (carrier && _carrierPending) {
    // A first step already at the read leaves the previous one unused (and untouched, so that
    // one step a frame stays exactly as it was).
    if (_carryPrevious && f < 1) {
      const Quaternion turn = glm::normalize(carrierRotation * glm::inverse(_carrierRotation));
      for (Muscle& m : _muscles)
        Carry(m.previousReadPosition, m.previousReadRotation, _carrierPosition, carrierPosition, turn);
    }
    _carrierPosition = carrierPosition;
    _carrierRotation = carrierRotation;
    _carrierPending = false;
  }
  for (Muscle& m : _muscles) {
    m.targetBodyPosition = glm::mix(m.previousReadPosition, m.readBodyPosition, f);
    m.targetBodyRotation = glm::normalize(glm::slerp(m.previousReadRotation, m.readBodyRotation, f));
  }
  if (!carrier || (carrierPosition == _carrierPosition && carrierRotation == _carrierRotation)) return;
  const Quaternion turn = glm::normalize(carrierRotation * glm::inverse(_carrierRotation));
  for (Muscle& m : _muscles) Carry(m.targetBodyPosition, m.targetBodyRotation, _carrierPosition, carrierPosition, turn);
}

void PuppetCore::RestoreTargets() {
  for (Muscle& m : _muscles) {
    if (!m.targetWritten) continue;
    m.targetWritten = false;
    if (Transform* t = m.target.Get()) t->SetLocalPositionAndRotation(m.animatedLocalPosition, m.animatedLocalRotation);
  }
}

void PuppetCore::WriteBack() {
  float goal = _appliedMode == PuppetMode::Active ? std::clamp(MappingGoal(), 0.0f, 1.0f) : 0.0f;
  if (_disabling) {
    _disableFade -= Engine::Current().time().unscaledDeltaTime;
    goal *= std::max(0.0f, _disableFade / _blendTime);
  }
  if (_appliedMode == PuppetMode::Disabled) return;
  for (int index : _writeOrder) {
    Muscle& m = _muscles[static_cast<size_t>(index)];
    const float w = m.isDisconnected ? 1.0f : goal;
    Transform* t = m.target.Get();
    if (w <= 0 || !t || !BodyLive(m.body())) continue;
    const Transform& body = m.body()->transform();
    Quaternion rotation = glm::normalize(body.rotation() * glm::inverse(m.rotationInTarget));
    Vector3 position = body.position() - rotation * m.positionInTarget;
    if (w < 1) {
      const Quaternion animated = glm::normalize(m.readBodyRotation * glm::inverse(m.rotationInTarget));
      position = glm::mix(m.readBodyPosition - animated * m.positionInTarget, position, w);
      rotation = glm::normalize(glm::slerp(animated, rotation, w));
    }
    t->SetPositionAndRotation(position, rotation);
    m.targetWritten = true;
  }
}

void PuppetCore::AfterAnimation() {
  if (_resting && AnyBodyAwake()) EndRest();
  if (!_resting) {
    ReadTargets(_freshRead);
    _freshRead = false;
    WriteBack();
  }
  if (_disabling && _disableFade <= 0) {
    _disabling = false;
    ApplyMode(PuppetMode::Disabled);
  }
  RaisePostWrite();
}

// ---------------------------------------------------------------- per step

void PuppetCore::PreStep() {
  const float dt = Engine::Current().time().fixedDeltaTime;
  if (dt <= 0 || _appliedMode == PuppetMode::Disabled) return;
  // A resting puppet's behaviours still step (one may end the rest to get up); its muscles do not.
  const bool restedThisStep = _resting;
  if (restedThisStep) {
    BeforePins(dt);
    if (_resting) return;
  }
  AdvanceTargets(dt);
  if (_appliedMode == PuppetMode::Kinematic) {
    for (Muscle& m : _muscles) {
      m.positionOffset = Vector3(0);
      m.appliedPinWeight = 0;
      if (m.isDisconnected || !BodyLive(m.body())) continue;
      m.body()->MovePosition(m.targetBodyPosition);
      m.body()->MoveRotation(m.targetBodyRotation);
    }
    return;
  }
  if (!restedThisStep) BeforePins(dt);
  UpdateUntouched(dt);
  if (_untouched) {
    for (Muscle& m : _muscles) {
      m.positionOffset = Vector3(0);
      m.appliedPinWeight = std::clamp(_pinWeight * m.pinWeightMultiplier * m.behaviourPinWeight, 0.0f, 1.0f);
      if (!BodyLive(m.body())) continue;
      m.body()->MovePosition(m.targetBodyPosition);
      m.body()->MoveRotation(m.targetBodyRotation);
    }
    return;
  }
  for (Muscle& m : _muscles) Pin(m, dt);
  for (Muscle& m : _muscles) Drive(m);
}

// ---------------------------------------------------------------- untouched

void PuppetCore::SetKinematicWhenUntouched(bool on) {
  _kinematicWhenUntouched = on;
  if (!on) EndUntouched();
}

void PuppetCore::Touched() {
  _settledFor = 0;
  EndUntouched();
}

void PuppetCore::OnStandInPushed(Rigidbody&) { Touched(); }

bool PuppetCore::FullyPinned() const {
  // Anything less than full pins and muscles shows in how the bodies move: only a puppet held
  // fully to its animation can skip them.
  constexpr float kFull = 0.999f;
  for (const Muscle& m : _muscles) {
    if (m.isDisconnected) return false;
    if (_pinWeight * m.pinWeightMultiplier * m.behaviourPinWeight < kFull) return false;
    if (_muscleWeight * m.muscleWeightMultiplier * m.behaviourMuscleWeight < kFull) return false;
  }
  return true;
}

bool PuppetCore::Settled() const {
  for (const Muscle& m : _muscles) {
    const Rigidbody* b = m.body();
    if (!BodyLive(b) || b->isKinematic() || PinDrift(m) > kUntouchedDrift) return false;
  }
  return true;
}

void PuppetCore::UpdateUntouched(float dt) {
  if (!_kinematicWhenUntouched) return;
  const bool may = _appliedMode == PuppetMode::Active && !_disabling && !_resting && FullyPinned() && MayFollowUntouched();
  if (_untouched) {
    if (!may || MuscleSurroundings::AnythingNear(_muscles, transform().root(), dt)) Touched();
    return;
  }
  if (!may || !Settled()) {
    _settledFor = 0;
    return;
  }
  _settledFor += dt;
  if (_settledFor < _untouchedSettleTime) return;
  // Something resting against the puppet raises no new contact: it is looked for once the
  // settle time is up, and keeps the puppet physical for another one.
  if (MuscleSurroundings::AnythingNear(_muscles, transform().root(), dt)) {
    _settledFor = 0;
    return;
  }
  BeginUntouched();
}

void PuppetCore::BeginUntouched() {
  _untouched = true;
  for (Muscle& m : _muscles) {
    Rigidbody* b = m.body();
    if (!BodyLive(b)) continue;
    b->SetIsKinematic(true);
    b->SetStandInHandler(this);
  }
}

void PuppetCore::EndUntouched() {
  if (!_untouched) return;
  _untouched = false;
  _settledFor = 0;
  for (Muscle& m : _muscles) {
    Rigidbody* b = m.body();
    if (!b || b->standInHandler() != this) continue;
    b->SetStandInHandler(nullptr);
    // The body keeps the velocity of its last kinematic move: it carries on as the pinned body would.
    b->SetIsKinematic(false);
  }
}

float PuppetCore::PinDrift(const Muscle& m) const {
  const Rigidbody* b = m.body();
  if (!b) return 0;
  const Vector3 targetCom = m.targetBodyPosition + m.targetBodyRotation * b->centerOfMass();
  return glm::length(targetCom - b->worldCenterOfMass());
}

void PuppetCore::Pin(Muscle& m, float dt) {
  Rigidbody* b = m.body();
  const float w = m.isDisconnected ? 0.0f
                                   : std::clamp(_pinWeight * m.pinWeightMultiplier * m.behaviourPinWeight, 0.0f, 1.0f);
  m.appliedPinWeight = w;
  if (w <= 0 || !BodyLive(b) || b->isKinematic()) {
    m.positionOffset = Vector3(0);
    return;
  }
  const Vector3 targetCom = m.targetBodyPosition + m.targetBodyRotation * b->centerOfMass();
  m.positionOffset = (targetCom - b->worldCenterOfMass()) / dt;
  b->AddForce(w * (kPinPositionGain * m.positionOffset + kPinVelocityGain * (m.targetVelocity - b->velocity())),
              ForceMode::VelocityChange);
  const Vector3 turn = RotationVector(m.targetBodyRotation * glm::inverse(b->rotation()));
  b->AddTorque(w * (kPinPositionGain * turn / dt - kPinVelocityGain * b->angularVelocity()), ForceMode::VelocityChange);
}

void PuppetCore::Drive(Muscle& m) {
  ConfigurableJoint* j = m.joint.Get();
  if (!j || m.jointCut || m.parentIndex < 0 || !j->isActiveAndEnabled()) return;
  Rigidbody& b = *m.body();
  const float mass = b.mass();
  const float spring = m.isDisconnected ? 0.0f
                                        : _muscleSpring * _muscleWeight * std::max(0.0f, m.muscleWeightMultiplier) *
                                              std::max(0.0f, m.behaviourMuscleWeight) * mass;
  const float damper = _muscleDamper * std::max(0.0f, m.damperMultiplier) * mass;
  if (Differs(spring, m.appliedSpring) || Differs(damper, m.appliedDamper)) {
    JointDrive drive;
    drive.positionSpring = spring;
    drive.positionDamper = damper;
    drive.maximumForce = FLT_MAX;
    j->SetSlerpDrive(drive);
    m.appliedSpring = spring;
    m.appliedDamper = damper;
  }
  if (_holdDriveTargets) return;
  const Muscle& parent = _muscles[static_cast<size_t>(m.parentIndex)];
  const Quaternion relative = glm::normalize(glm::inverse(parent.targetBodyRotation) * m.targetBodyRotation);
  if (std::abs(glm::dot(relative, m.appliedDriveTarget)) < kDriveTargetCos) {
    j->SetTargetRotationLocal(relative, m.restRelativeRotation);
    m.appliedDriveTarget = relative;
  }
}

// ---------------------------------------------------------------- queries

Transform* PuppetCore::rootMuscleTransform() const {
  const Muscle* m = GetMuscle(0);
  return m && m->body() ? &m->body()->transform() : nullptr;
}

Transform* PuppetCore::rootTargetTransform() const {
  const Muscle* m = GetMuscle(0);
  return m ? m->target.Get() : nullptr;
}

bool PuppetCore::isRootKinematic() const {
  const Muscle* m = GetMuscle(0);
  return m && m->body() && m->body()->isKinematic();
}

bool PuppetCore::IsAtRest(float maxSpeed, float maxAngularSpeed) const {
  for (const Muscle& m : _muscles) {
    const Rigidbody* b = m.body();
    if (m.isDisconnected || !BodyLive(b) || b->isKinematic() || b->IsSleeping()) continue;
    const Vector3 v = b->velocity(), w = b->angularVelocity();
    if (glm::dot(v, v) > maxSpeed * maxSpeed || glm::dot(w, w) > maxAngularSpeed * maxAngularSpeed) return false;
  }
  return true;
}

bool PuppetCore::AnyBodyAwake() const {
  for (const Muscle& m : _muscles) {
    const Rigidbody* b = m.body();
    if (BodyLive(b) && !b->isKinematic() && !b->IsSleeping()) return true;
  }
  return false;
}

bool PuppetCore::SetResting(bool on, Component* paused) {
  if (!on) {
    EndRest();
    return true;
  }
  if (_resting) return true;
  if (!_valid || _appliedMode != PuppetMode::Active || _disabling || AnyBodyAwake()) return false;
  _resting = true;
  if (paused && paused->enabled()) {
    paused->SetEnabled(false);
    _paused = paused;
  }
  return true;
}

void PuppetCore::EndRest() {
  if (!_resting) return;
  _resting = false;
  _freshRead = true;
  Component* c = _paused.Get();
  _paused = nullptr;
  if (c && !c->gameObject().IsBeingDestroyed()) c->SetEnabled(true);
}

void PuppetCore::SleepBodies() {
  for (Muscle& m : _muscles)
    if (!m.isDisconnected && BodyLive(m.body()) && !m.body()->isKinematic()) m.body()->Sleep();
}

}  // namespace engine
