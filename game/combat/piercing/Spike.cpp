/*
 * Joins the spike to pierceable bodies that touch it. A contact from the collision provider goes
 * to OnContact, which builds a joint, has PierceTo note the pierceable, stores the connection and
 * raises Pierce. OnEnable and OnDisable start and end the listening.
 */
#include "game/combat/piercing/Spike.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void Spike::SetParts(engine::Rigidbody* body, AdvancedCollisionSender* provider, ConfigurableJointParameters* parameters) {
  // Leaves the old provider before the fields change; an inactive spike subscribes to the new one
  // at its next OnEnable.
  OnDisable();
  _selfRigidbody = body;
  _collisionProvider = provider;
  _configurableJointParameters = engine::AssetRef<ConfigurableJointParameters>(parameters, "");
  if (isActiveAndEnabled()) OnEnable();
}

void Spike::OnEnable() {
  OnDisable();
  if (AdvancedCollisionSender* provider = _collisionProvider.Get()) {
    _subscribedTo = provider;
    _token = provider->CollisionEnter.Subscribe([this](const engine::Collision& c, ICollisionEnter*) { OnContact(c); });
  }
}

void Spike::OnDisable() {
  if (AdvancedCollisionSender* provider = _subscribedTo.Get()) provider->CollisionEnter.Unsubscribe(_token);
  _subscribedTo = {};
}

void Spike::PierceTo(IPirceable* pirceable) {
  _piercedObject = pirceable;
  if (pirceable) pirceable->AddPiercer(this);
}

void Spike::OnContact(const engine::Collision& collision) {
  engine::Collider* other = collision.collider;
  engine::Rigidbody* otherBody = other ? other->attachedRigidbody() : nullptr;
  engine::Rigidbody* self = _selfRigidbody.Get();
  auto* pirceable = other ? other->gameObject().GetComponent<IPirceable>() : nullptr;
  // Everything is checked before the joint is added, so a refused contact leaves no unconnected
  // joint on the spike.
  if (!otherBody || !pirceable || !self || collision.contacts.empty()) return;
  auto* joint = self->gameObject().AddComponent<engine::ConfigurableJoint>();
  if (_configurableJointParameters) _configurableJointParameters->ApplyParametersToJoint(*joint);
  joint->SetConnectedBody(otherBody);
  PierceTo(pirceable);
  // The direction is the spike's own up axis, not the contact normal.
  PierceData data(collision.contacts.front().point, self->transform().up(), other, this, pirceable);
  // Stored before the event, so a subscriber finds this piercing in PierceConnections.
  _pierceConnections.push_back({joint, data});
  if (Pierce.HasSubscribers()) Pierce.Raise(data);
}

ENGINE_REGISTER_COMPONENT(Spike, "bonebox.Spike")

}  // namespace bonebox
