#include "app/runtime/demo/HumanoidRowDemo.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimatorHash.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"

namespace bonebox::app {

using engine::Vector3;

namespace {

constexpr int kForward = engine::AnimatorHash("Forward");
constexpr int kRight = engine::AnimatorHash("Right");
constexpr int kTurn = engine::AnimatorHash("Turn");
constexpr int kIsStrafing = engine::AnimatorHash("IsStrafing");

constexpr int kSpineMuscle = 7;    // P pushes here: about the height a shove lands
constexpr float kWalk = 0.5f;      // "Forward" (or "Right") of a walk in the locomotion trees
constexpr float kFullTurnAt = 45;  // degrees of facing error that ask for the full turn clip
constexpr float kStandSlack = 10;  // degrees a standing one leaves alone, so it does not fidget
constexpr float kStrafeSlack = 20; // degrees off the row's facing that stop a strafe for a turn
constexpr float kArrived = 0.35f;  // m from the end of a leg that count as there
constexpr float kClickRange = 200;
constexpr float kParameterRate = 2;         // locomotion parameter units per second
constexpr float kLongestEaseStep = 1.0f / 30;  // s

constexpr Vector3 kUp(0, 1, 0);

// The horizontal direction of `v`: the way a humanoid faces or a push goes, whatever the tilt.
Vector3 Flat(const Vector3& v) { return engine::math::Normalize(engine::math::ProjectOnPlane(v, kUp)); }

// Degrees to turn from `forward` to `direction` about +Y: positive turns right (towards +X).
float SignedYaw(const Vector3& forward, const Vector3& direction) {
  return engine::math::SignedAngle(Flat(forward), Flat(direction), kUp);
}

float TurnFor(float yawError) { return std::clamp(yawError / kFullTurnAt, -1.0f, 1.0f); }

}  // namespace

void HumanoidRowDemo::Start() {
  engine::AssetStore* store = engine::AssetStore::Current();
  std::string error = "no asset store is running";
  const engine::Template* source = store ? store->Load<engine::Template>(humanoid, &error) : nullptr;
  if (!source) {
    engine::log::Error("The humanoid row has no humanoids: \"" + humanoid + "\" could not be loaded: " + error);
    return;
  }
  const float middle = (static_cast<float>(errands.size()) - 1) / 2;
  for (size_t i = 0; i < errands.size(); ++i) {
    engine::InstantiateOptions options;
    options.parent = &transform();
    // Numbered from the left as seen from in front, where the row faces.
    options.position = transform().position() + transform().right() * ((middle - static_cast<float>(i)) * spacing);
    options.rotation = transform().rotation();
    engine::GameObject* root = engine::Instantiate(*source, options);
    if (!root) continue;  // Instantiate said why
    root->SetName("Humanoid " + std::to_string(i + 1));
    Member m;
    m.errand = errands[i];
    if (m.errand < Errand::Stand || m.errand > Errand::Strafe) {
      engine::log::Warning("Humanoid " + std::to_string(i + 1) + " of the row has an unknown errand " +
                           std::to_string(static_cast<int>(m.errand)) + ": it stands");
      m.errand = Errand::Stand;
    }
    m.animator = root->GetComponentInChildren<engine::Animator>();
    m.puppet = root->GetComponentInChildren<engine::PuppetMaster>();
    m.balance = m.puppet ? m.puppet->FindBehaviour<engine::BehaviourPuppet>() : nullptr;
    m.home = *options.position;
    if (!m.animator || !m.puppet || !m.balance) {
      engine::log::Error("\"" + humanoid + "\" lacks an animator, a puppet or its balance behaviour: it only stands there");
      continue;
    }
    // Walking and turning come from the clips: the animated root moves, the puppet follows it.
    m.animator->SetApplyRootMotion(true);
    _members.push_back(m);
  }
  ShowStatus();
}

void HumanoidRowDemo::Update() {
  if (engine::Input::GetKeyDown("p")) PushNext();
  if (engine::Input::GetMouseButtonDown(0)) ClickPush();
  _sincePush += engine::Time::deltaTime();
  if (autoPushEvery > 0 && _sincePush >= autoPushEvery) PushNext();
  for (Member& m : _members) Drive(m);
  ShowStatus();
}

Vector3 HumanoidRowDemo::Destination(const Member& m) const {
  const float side = m.leg == 0 ? 1.0f : -1.0f;
  if (m.errand == Errand::Walk) return m.home + transform().forward() * (side * laneLength / 2);
  if (m.errand == Errand::Strafe) return m.home + transform().right() * (side * strafeWidth / 2);
  return m.home;
}

void HumanoidRowDemo::Drive(Member& m) {
  engine::Animator* animator = m.animator.Get();
  engine::BehaviourPuppet* balance = m.balance.Get();
  if (!animator || !balance) return;
  float forward = 0, right = 0, turn = 0;
  bool strafing = false;
  // Off balance the puppet and its get-up own the body: the errand stops at once and waits until
  // it stands again.
  if (balance->state() != engine::BehaviourPuppet::State::Puppet) {
    m.forward = m.right = m.turn = 0;
  } else {
    const engine::Transform& body = animator->transform();
    Vector3 to = Destination(m) - body.position();
    to.y = 0;
    if (m.errand != Errand::Stand && glm::length(to) < kArrived) {
      m.leg = 1 - m.leg;
      to = Destination(m) - body.position();
      to.y = 0;
    }
    const float rowError = SignedYaw(body.forward(), transform().forward());
    switch (m.errand) {
      case Errand::Stand:
        turn = std::abs(rowError) < kStandSlack ? 0 : TurnFor(rowError);
        break;
      case Errand::Walk: {
        // Turns on the spot when facing away, walks as it comes round.
        const float error = SignedYaw(body.forward(), to);
        const float aligned = std::max(0.0f, std::cos(glm::radians(error)));
        forward = kWalk * aligned * aligned;
        turn = TurnFor(error);
        break;
      }
      case Errand::Strafe:
        if (std::abs(rowError) > kStrafeSlack) {
          turn = TurnFor(rowError);  // got up facing elsewhere: face the row's way first
        } else {
          strafing = true;
          const Vector3 local = body.InverseTransformDirection(to);
          right = kWalk * std::clamp(local.x / kArrived, -1.0f, 1.0f);
          forward = kWalk * std::clamp(local.z / kArrived, -1.0f, 1.0f);
        }
        break;
    }
  }
  // Eased like a locomotion driver eases them: a jump from the idle pose to a stride moves the
  // animated feet farther at once than the balance allows, and the puppet would fall on the spot.
  // A long frame (a load, a hitch) eases no farther than a short one would.
  const float ease = kParameterRate * std::min(engine::Time::deltaTime(), kLongestEaseStep);
  m.forward = engine::math::MoveTowards(m.forward, forward, ease);
  m.right = engine::math::MoveTowards(m.right, right, ease);
  m.turn = engine::math::MoveTowards(m.turn, turn, ease);
  animator->SetFloat(kForward, m.forward);
  animator->SetFloat(kRight, m.right);
  animator->SetFloat(kTurn, m.turn);
  animator->SetBool(kIsStrafing, strafing);
}

bool HumanoidRowDemo::PushNext() {
  const int count = static_cast<int>(_members.size());
  for (int tried = 0; tried < count; ++tried) {
    Member& m = _members[(_nextPush + tried) % count];
    engine::BehaviourPuppet* balance = m.balance.Get();
    if (!balance || !balance->IsBalanced()) continue;
    _nextPush = (_nextPush + tried + 1) % count;
    // Away from the camera lands it on its back, towards it on its front: both get-ups show.
    const engine::Camera* camera = engine::Camera::main();
    Vector3 away = Flat(camera ? camera->transform().forward() : transform().forward());
    if (_pushes++ % 2 == 1) away = -away;
    Push(m, away * pushImpulse);
    return true;
  }
  return false;
}

void HumanoidRowDemo::Push(Member& m, const Vector3& impulse) {
  engine::PuppetMaster* puppet = m.puppet.Get();
  engine::Muscle* spine = puppet ? puppet->GetMuscle(kSpineMuscle) : nullptr;
  if (!spine || !spine->body()) return;
  puppet->Hit(kSpineMuscle, unpin, impulse, spine->body()->worldCenterOfMass());
  _sincePush = 0;
}

void HumanoidRowDemo::ClickPush() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay(Vector3(engine::Input::mousePosition(), 0));
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin(), ray.direction(), hit, kClickRange) || !hit.collider) return;
  auto* muscle = hit.collider->GetComponent<engine::MuscleCollisionBroadcaster>();
  if (!muscle || muscle->isDisconnected()) return;
  muscle->Hit(unpin, Flat(ray.direction()) * pushImpulse, hit.point);
  _sincePush = 0;
}

const char* HumanoidRowDemo::Doing(const Member& m) {
  static constexpr const char* kErrand[] = {"stands", "walks", "strafes"};
  using State = engine::BehaviourPuppet::State;
  return m.shownState == State::Unpinned ? "is down"
         : m.shownState == State::GetUp ? "gets up"
                                          : kErrand[static_cast<int>(m.errand)];
}

// The log tells a headless run what the window shows.
void HumanoidRowDemo::ShowStatus() {
  bool changed = false;
  for (size_t i = 0; i < _members.size(); ++i) {
    Member& m = _members[i];
    const engine::BehaviourPuppet::State state =
        m.balance ? m.balance->state() : engine::BehaviourPuppet::State::Puppet;
    if (state == m.shownState) continue;
    changed = true;
    m.shownState = state;
    engine::log::Infof("[HUMANOID ROW] {:.1f} s: humanoid {} {}", engine::Time::time(), i + 1, Doing(m));
  }
  engine::Text* status = _status.Get();
  if (!changed || !status) return;
  std::string text;
  for (size_t i = 0; i < _members.size(); ++i)
    text += (i ? "   " : "") + std::to_string(i + 1) + " " + Doing(_members[i]);
  status->SetText(std::move(text));
}

}  // namespace bonebox::app

ENGINE_REGISTER_COMPONENT(bonebox::app::HumanoidRowDemo, "bonebox.app.HumanoidRowDemo")
