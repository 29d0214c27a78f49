/*
 * Independent experiment components that hold no state in common. Those for joints, bodies and
 * transforms act in FixedUpdate, the walker runs as a sequence that it starts and stops itself,
 * and the mesh, line and scene ones wait for a method to be called. Handles are resolved at the
 * moment of use, and work whose object is missing is generally skipped.
 */
#include "game/entities/dev/TestRigComponents.h"

#if !defined(BONEBOX_RELEASE)
#include <string>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/serialization/Registration.h"

namespace bonebox {
namespace {

std::string Text(const engine::Vector3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

void MuscleTest::Start() {
  _joint = GetComponent<engine::ConfigurableJoint>();
  // This rotation is the reference for every later joint target, so it has to be taken before the
  // joint moves the object.
  _startRotation = transform().localRotation();
}

void MuscleTest::FixedUpdate() {
  engine::ConfigurableJoint* joint = _joint.Get();
  engine::Transform* target = _target.Get();
  // A target still at the start rotation gives the identity. With an identity start and a target
  // turned 30 degrees about x, the joint is handed -30 degrees about x.
  if (joint && target) joint->SetTargetRotation(glm::inverse(target->localRotation()) * _startRotation);
}

void TestCAr::FixedUpdate() {
  for (const auto& handle : _wheels)
    if (engine::Rigidbody* wheel = handle.Get())
      wheel->AddRelativeTorque(wheel->transform().right() * _speed * engine::Time::fixedDeltaTime(), _forceMode);
}

void LineRendererTesting::Apply() {
  auto* line = GetComponent<engine::LineRenderer>();
  engine::Transform* first = _firstPoint.Get();
  engine::Transform* second = _secondPoint.Get();
  if (!line || !first || !second) return;
  if (line->positionCount() < 2) line->SetPositionCount(2);
  line->SetPosition(0, first->position());
  line->SetPosition(1, second->position());
}

void SwapSkinnedMeshesVisual::Swap() {
  // Each renderer is flipped against its own state, so in a mixed scene the shown and hidden
  // meshes trade places instead of becoming uniform.
  for (engine::SkinnedMeshRenderer* mesh : engine::Engine::Current().FindObjectsOfType<engine::SkinnedMeshRenderer>(true))
    mesh->SetEnabled(!mesh->enabled());
}

void SkinnedMeshDebug::ShowBones() {
  engine::SkinnedMeshRenderer* mesh = _skinnedMeshRenderer.Get();
  if (!mesh) mesh = GetComponent<engine::SkinnedMeshRenderer>();
  if (mesh) _bones = mesh->bones();
}

void ResetScene::ResettScene() {
  const engine::Scene* scene = engine::Engine::Current().activeScene();
  if (!_sceneLoader || !scene || scene->address().empty()) {
    engine::log::Warning("The scene is not reloaded: no scene loader or no loaded scene");
    return;
  }
  _sceneLoader->LoadSceneAsync(scene->address());
}

// Reads secondPoint without a check, so callers must first make sure that it is set. With an
// unturned, unscaled parent at (1, 0, 0), a local position of (0, 2, 0) becomes (1, 2, 0).
engine::Vector3 TransformPointTesting::WorldPoint() const {
  const engine::Transform* parent = firstPoint ? firstPoint->parent() : nullptr;
  const engine::Vector3 local = secondPoint->localPosition();
  return parent ? parent->TransformPoint(local) : local;
}

void TransformPointTesting::FixedUpdate() {
  engine::Transform* first = firstPoint.Get();
  engine::Transform* second = secondPoint.Get();
  if (!first || !second) return;
  const engine::Transform* parent = first->parent();
  const engine::Quaternion parentRotation = parent ? parent->rotation() : engine::Quaternion(1, 0, 0, 0);
  first->SetPositionAndRotation(WorldPoint(), parentRotation * second->localRotation());
}

void TransformPointTesting::ShowInverseTransformPoint() {
  if (firstPoint && secondPoint) engine::log::Info(Text(firstPoint->InverseTransformPoint(secondPoint->position())));
}

void TransformPointTesting::ShowTransformPoint() {
  if (firstPoint && secondPoint) engine::log::Info(Text(WorldPoint()));
}

void TransformPointTesting::SetLocalPosition() {
  if (firstPoint && secondPoint) firstPoint->SetLocalPosition(secondPoint->localPosition());
}

namespace {

// Puts all three angular axes under one slerp drive. They are freed first because a locked axis
// would not turn, however strong the drive.
void DriveFreely(engine::ConfigurableJoint& joint, float spring, float damper, float maxForce) {
  joint.SetRotationDriveMode(engine::RotationDriveMode::Slerp);
  joint.SetAngularXMotion(engine::ConfigurableJointMotion::Free);
  joint.SetAngularYMotion(engine::ConfigurableJointMotion::Free);
  joint.SetAngularZMotion(engine::ConfigurableJointMotion::Free);
  engine::JointDrive drive;
  drive.positionSpring = spring;
  drive.positionDamper = damper;
  drive.maximumForce = maxForce;
  joint.SetSlerpDrive(drive);
}

}  // namespace

void RagdollBodyTest::FixedUpdate() {
  engine::ConfigurableJoint* joint = _joint.Get();
  engine::Transform* pelvis = _pelvisTransform.Get();
  engine::Transform* target = _target.Get();
  if (joint && pelvis && target) {
    engine::Vector3 toward = target->position() - pelvis->position();
    // Dropping the height keeps the facing level: a pelvis at (0, 1, 0) and a target at (3, 5, 4)
    // leave (3, 0, 4), which normalizes to (0.6, 0, 0.8).
    toward.y = 0;
    // A target straight above or below leaves no usable horizontal length to normalize, so the
    // joint keeps its last target rotation.
    if (glm::length(toward) > 1e-5f) joint->SetTargetRotation(glm::inverse(engine::math::LookRotation(glm::normalize(toward))));
    joint->SetTargetPosition(target->position());
  }
  // The drives are written again on every step, so a changed spring, damper or force limit reaches
  // the joints while the scene runs.
  for (const auto& muscle : _muscles)
    if (engine::ConfigurableJoint* m = muscle.Get()) DriveFreely(*m, spring, damper, maxForce);
  if (engine::ConfigurableJoint* p = _pelvis.Get()) DriveFreely(*p, pelvisSpring, pelvisDamper, pelvisMaxForce);
}

engine::NavMeshAgent* SimpleAITesting::Agent() {
  return _injectedAgent ? _injectedAgent : GetComponent<engine::NavMeshAgent>();
}

void SimpleAITesting::OnEnable() {
  if (startWalkingOnEnable) StartWalking();
}

void SimpleAITesting::StartWalking() {
  // Stopping first keeps a single walking sequence alive; two would send the agent to competing
  // destinations.
  StopWalking();
  _walking = StartSequence(Walking());
}

void SimpleAITesting::StopWalking() {
  if (_walking) StopSequence(_walking);
  _walking = {};
}

// Loops until it is stopped, or ends by itself once no live point or no agent is left; after that
// only StartWalking sets it going again.
engine::Sequence SimpleAITesting::Walking() {
  co_await engine::WaitForSeconds(0.1f);
  for (;;) {
    // The list is rebuilt each round, so points that have gone since the last one are left out
    // before an index is drawn.
    std::vector<engine::Transform*> points;
    for (const auto& point : Points)
      if (engine::Transform* p = point.Get()) points.push_back(p);
    engine::NavMeshAgent* agent = Agent();
    if (points.empty() || !agent) co_return;
    engine::Random& random = engine::GlobalRandom();
    agent->SetDestination(points[static_cast<size_t>(random.Range(0, static_cast<int>(points.size())))]->position());
    // The wait runs from the moment the destination is set, not from arrival, so a short one can
    // redirect the agent while it is still under way.
    co_await engine::WaitForSeconds(random.Range(changeDirectionRangeTime.x, changeDirectionRangeTime.y));
  }
}

void TestShotAnimator::Update() {
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  if (engine::Input::GetMouseButtonDown(0)) animator->Play("FIRE[NOT AIM]", 1, 0);
  if (engine::Input::GetKey("r")) animator->Play("RELOAD", 0, 0);
}

void TestPuppetRotation::OnEnable() {
  if (engine::Animator* animator = _animator.Get())
    animator->CrossFadeInFixedTime(kAgonyState, kAgonyFadeSeconds, kAgonyLayer);
  if (engine::BehaviourPuppet* behaviour = _behaviourPuppet.Get()) behaviour->canGetUp = false;
  if (engine::PuppetMaster* puppet = _puppetMaster.Get()) {
    puppet->SetPinWeight(0);
    puppet->SetMuscleWeight(1);
  }
  // Enabling again begins a full interval in the positive direction, whatever state the last run
  // ended in.
  _sinceSwitch = 0;
  _direction = 1;
}

void TestPuppetRotation::FixedUpdate() {
  _sinceSwitch += engine::Time::fixedDeltaTime();
  // The comparison is strict and the excess is dropped, so a spin lasts a little longer than the
  // interval: with a limit of 4 and steps of 0.5, the flip comes on the ninth step, at 4.5.
  if (_sinceSwitch > switchDirectionTime) {
    _sinceSwitch = 0;
    _direction = -_direction;
  }
  if (engine::Rigidbody* body = _body.Get())
    body->AddRelativeTorque(engine::Vector3(_force * _direction, 0, 0), engine::ForceMode::Acceleration);
}

ENGINE_REGISTER_COMPONENT(MuscleTest, "bonebox.MuscleTest")
ENGINE_REGISTER_COMPONENT(TestPuppetRotation, "bonebox.TestPuppetRotation")
ENGINE_REGISTER_COMPONENT(RagdollBodyTest, "bonebox.RagdollBodyTest")
ENGINE_REGISTER_COMPONENT(SimpleAITesting, "bonebox.SimpleAITesting")
ENGINE_REGISTER_COMPONENT(TestShotAnimator, "bonebox.TestShotAnimator")
ENGINE_REGISTER_COMPONENT(TestCAr, "bonebox.TestCAr")
ENGINE_REGISTER_COMPONENT(LineRendererTesting, "bonebox.LineRendererTesting")
ENGINE_REGISTER_COMPONENT(SwapSkinnedMeshesVisual, "bonebox.SwapSkinnedMeshesVisual")
ENGINE_REGISTER_COMPONENT(SkinnedMeshDebug, "bonebox.SkinnedMeshDebug")
ENGINE_REGISTER_COMPONENT(ResetScene, "bonebox.ResetScene")
ENGINE_REGISTER_COMPONENT(TransformPointTesting, "bonebox.TransformPointTesting")

}  // namespace bonebox
#endif
