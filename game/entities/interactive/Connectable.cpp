/*
 * Ties two bodies together by adding a joint on this side's body and recording it as a link. Awake
 * settles which body that is, so it has to run before linking when the template names none. Only
 * this side records the link, so the partner's Dispose does not remove it.
 */
#include "game/entities/interactive/Connectable.h"

#include "engine/core/GameObject.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/ConfigurableJointParameters.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(Connectable, "bonebox.Connectable")

void Connectable::Awake() {
  if (!_selfRigidbody.Get()) _selfRigidbody = gameObject().GetComponent<engine::Rigidbody>();
}

void Connectable::CreatePhysicaConnection(Connectable& connectable,
                                          const ConfigurableJointParameters& connectParameters) {
  engine::Rigidbody* self = _selfRigidbody.Get();
  engine::Rigidbody* other = connectable._selfRigidbody.Get();
  if (!self || !other) {
    // When both bodies are missing, the message names this object.
    engine::log::Errorf("Connectable '{}' cannot link to '{}': '{}' has no rigid body; nothing linked",
                        gameObject().name(), connectable.gameObject().name(),
                        self ? connectable.gameObject().name() : gameObject().name());
    return;
  }
  if (self == other) {
    // A joint from a body to itself pins it nowhere and confuses the solver.
    engine::log::Errorf("Connectable '{}' cannot link its body to itself; nothing linked", gameObject().name());
    return;
  }
  auto* joint = self->gameObject().AddComponent<engine::ConfigurableJoint>();
  joint->SetConnectedBody(other);
  connectParameters.ApplyParametersToJoint(*joint);
  // Repeated calls for the same pair are not merged: each adds another joint and link.
  _physicalLinks.emplace_back(self, other, joint);
}

void Connectable::Dispose() {
  for (PhysicalLink& link : _physicalLinks) link.DestroySelf();
  _physicalLinks.clear();
}

// The joint sits on the body's object, which may differ from this one, so it could outlive this
// component if not removed here.
void Connectable::OnDestroy() { Dispose(); }

}  // namespace bonebox
