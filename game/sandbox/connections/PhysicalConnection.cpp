/*
 * Joins two bodies with a configurable joint and keeps a line and a trigger capsule stretched
 * between them. Init checks the points, creates the joint on the first body's object and listens
 * for the end of either entity; from then on Update redraws the line and FixedUpdate moves this
 * object and its trigger. DestroySelf and OnDestroy are the two ways out, and _destroyed lets only
 * the first of them do the clean-up. _connected is true only between a successful Init and that
 * clean-up, and both update methods do nothing outside it.
 */
#include "game/sandbox/connections/PhysicalConnection.h"

#include <glm/geometric.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Material.h"
#include "engine/serialization/Registration.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/PuppetMaster.h"
#include "game/characters/CharacterPuppet.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/ConfigurableJointParameters.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox/connections/ConnectionChecks.h"

namespace bonebox {

namespace {

// How strongly a welded character's body still follows its animated pose: loose enough that the
// weld does not fight the character's muscles.
constexpr float kWeldedPinWeight = 0.8f;

// Starts from the body and not from the point's entity, so the character is found through the
// entity at or above that limb; null when there is no character.
RagdollCharacterController* CharacterOf(const ConnectPoint& point) {
  const engine::Rigidbody* body = point.Rigidbody.Get();
  const InteractableObject* entity = body ? body->GetComponentInParent<InteractableObject>() : nullptr;
  return entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
}

// A missing link in the chain from character to puppet master, such as an end that is not a
// character, makes this do nothing.
void Relax(RagdollCharacterController* character) {
  CharacterPuppet* puppet = character ? character->GetCharacterPuppet() : nullptr;
  engine::BehaviourPuppet* behaviour = puppet ? puppet->puppet() : nullptr;
  if (engine::PuppetMaster* master = behaviour ? behaviour->puppet() : nullptr) master->SetPinWeight(kWeldedPinWeight);
}

}  // namespace

void PhysicalConnection::Init(const ConnectPoint& firstConnectPoint, const ConnectPoint& secondConnectPoint,
                              const PhysicalConnectionParameters& parameters, bool autoCalculateLimit) {
  // Works once: a second run would add another joint and overwrite the subscriptions needed to
  // unsubscribe the first pair.
  if (_connected || _destroyed) return;
  if (const std::string why = WhyConnectionRefused(firstConnectPoint, secondConnectPoint); !why.empty()) {
    engine::log::Warning("[CONNECTION] Connection '" + parameters.ID() + "' refused: " + why);
    DestroySelf();
    return;
  }
  _firstConnectPoint = firstConnectPoint;
  _secondConnectPoint = secondConnectPoint;
  _physicalConnectionParameters = &parameters;
  if (engine::LineRenderer* line = _lineRenderer.Get()) {
    engine::AssetStore* store = engine::AssetStore::Current();
    std::string error;
    // With no address given, or when the load fails, the line keeps the material it has; only the
    // failed load is logged.
    engine::Material* material = store && !parameters.Material.empty() ? store->Load<engine::Material>(parameters.Material, &error) : nullptr;
    if (material) {
      line->material = material;
    } else if (!parameters.Material.empty()) {
      engine::log::Warning("[CONNECTION] Line material '" + parameters.Material + "' not loaded: " + error);
    }
  }
  Relax(CharacterOf(_firstConnectPoint));
  Relax(CharacterOf(_secondConnectPoint));
  CreateJoint(autoCalculateLimit);
  // The callbacks hold a handle and not a bare pointer, so one that outlives the connection finds
  // null and does nothing.
  engine::Handle<PhysicalConnection> self(this);
  auto destroyed = [self](InteractableObject*) {
    if (PhysicalConnection* connection = self.Get()) connection->DestroySelf();
  };
  _firstDestroyed = _firstConnectPoint.InteractableObject.Get()->Destroyed.Subscribe(destroyed);
  _secondDestroyed = _secondConnectPoint.InteractableObject.Get()->Destroyed.Subscribe(destroyed);
  // Has to be set before the two calls below, which return at once without it; they place the line
  // and trigger now instead of at the next frame and physics step.
  _connected = true;
  Update();
  FixedUpdate();
}

void PhysicalConnection::CreateJoint(bool autoCalculateLimit) {
  engine::Rigidbody* firstBody = _firstConnectPoint.Rigidbody.Get();
  auto* joint = firstBody->gameObject().AddComponent<engine::ConfigurableJoint>();
  _physicalConnection = joint;
  engine::AssetStore* store = engine::AssetStore::Current();
  const std::string& settingsAddress = _physicalConnectionParameters->ConfigurableJointParameters;
  std::string error;
  const auto* settings = store && !settingsAddress.empty() ? store->Load<ConfigurableJointParameters>(settingsAddress, &error) : nullptr;
  if (settings) {
    settings->ApplyParametersToJoint(*joint);
  } else {
    engine::log::Warning("[CONNECTION] Joint settings '" + settingsAddress + "' not loaded; a plain joint is used: " + error);
  }
  joint->SetConnectedBody(_secondConnectPoint.Rigidbody.Get());
  if (autoCalculateLimit) {
    const float distance =
        glm::distance(_firstConnectPoint.WorldConnectionPoint(), _secondConnectPoint.WorldConnectionPoint());
    // Set after the loaded settings, so the measured length replaces any limit they gave: points 3
    // apart get a limit of 3, points 130 apart get 100.
    joint->SetLinearLimit(engine::SoftJointLimit{ConnectionLimit(distance), 0.0f, 0.0f});
  }
  joint->SetAnchor(_firstConnectPoint.LocalConnectionPoint);
  if (!joint->autoConfigureConnectedAnchor()) joint->SetConnectedAnchor(_secondConnectPoint.LocalConnectionPoint);
  // A limb held rigidly would wrench the ragdoll: a character end may turn freely.
  if (CharacterOf(_firstConnectPoint) || CharacterOf(_secondConnectPoint)) {
    joint->SetAngularXMotion(engine::ConfigurableJointMotion::Free);
    joint->SetAngularYMotion(engine::ConfigurableJointMotion::Free);
    joint->SetAngularZMotion(engine::ConfigurableJointMotion::Free);
  }
}

void PhysicalConnection::Update() {
  if (!_connected) return;
  if (engine::LineRenderer* line = _lineRenderer.Get()) {
    line->SetPositionCount(2);
    line->SetPosition(0, _firstConnectPoint.WorldConnectionPoint());
    line->SetPosition(1, _secondConnectPoint.WorldConnectionPoint());
  }
}

void PhysicalConnection::FixedUpdate() {
  if (!_connected) return;
  engine::ConfigurableJoint* joint = _physicalConnection.Get();
  if (!joint || joint->IsBeingDestroyed()) {
    // Broken by a load, or taken away with a body.
    DestroySelf();
    return;
  }
  const engine::Vector3 a = _firstConnectPoint.WorldConnectionPoint();
  const engine::Vector3 b = _secondConnectPoint.WorldConnectionPoint();
  // The object sits halfway and the capsule spans the gap: with a at (0, 0, 4) and b at (0, 0, 0)
  // the position is (0, 0, 2), the forward (0, 0, 1) and the height 4.
  transform().SetPosition((a + b) * 0.5f);
  const engine::Vector3 along = a - b;
  // Normalising a zero vector gives NaN, so when the points meet the last rotation is kept.
  if (glm::length(along) > 0.00001f) {
    const engine::Vector3 direction = glm::normalize(along);
    transform().SetRotation(engine::math::LookRotation(direction));
  }
  if (engine::CapsuleCollider* trigger = _trigger.Get()) trigger->SetHeight(glm::distance(a, b));
}

void PhysicalConnection::Unsubscribe() {
  if (InteractableObject* first = _firstConnectPoint.InteractableObject.Get()) first->Destroyed.Unsubscribe(_firstDestroyed);
  if (InteractableObject* second = _secondConnectPoint.InteractableObject.Get()) second->Destroyed.Unsubscribe(_secondDestroyed);
}

void PhysicalConnection::DestroySelf() {
  if (_destroyed) return;
  _destroyed = true;
  // A refused Init gets here without having subscribed or stored its points.
  if (_connected) Unsubscribe();
  _connected = false;
  engine::Engine& engine = engine::Engine::Current();
  // The joint lives on the first body's object, so destroying this object alone would leave the
  // two bodies joined.
  if (engine::ConfigurableJoint* joint = _physicalConnection.Get()) engine.Destroy(joint);
  engine.Destroy(&gameObject());
}

void PhysicalConnection::OnDestroy() {
  // Destroyed with its scene or by the location clear: the joint goes with it.
  if (_destroyed) return;
  _destroyed = true;
  if (_connected) Unsubscribe();
  _connected = false;
  // If the first body is going in the same clear, its joint may already be on its way out and is
  // left alone.
  if (engine::ConfigurableJoint* joint = _physicalConnection.Get())
    if (!joint->IsBeingDestroyed()) engine::Engine::Current().Destroy(joint);
}

ENGINE_REGISTER_COMPONENT(PhysicalConnection, "bonebox.PhysicalConnection")

}  // namespace bonebox
