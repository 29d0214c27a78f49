#include "game/entities/interactive/Grabbable.h"

#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void Grabbable::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  for (const auto& reactor : _reactors)
    if (reactor) reactor->Init(this);
}

void Grabbable::Dispose() {
  for (const auto& reactor : _reactors)
    if (reactor) reactor->Dispose();
}

void Grabbable::ReleaseFromHolder() {
  if (IGrabber* holder = CurentGrabber()) holder->Ungrab();
  // A holder that forgot to call back still must not keep the thing.
  if (IsGrabbed()) Ungrab();
}

void Grabbable::StopInteract() {
  if (IsGrabbed()) ReleaseFromHolder();
  else Ungrab();  // a free thing still announces its release, with no grabber
  Restore();
}

void Grabbable::Grab(IGrabber* grabber) {
  if (!grabber) return;
  if (IsGrabbed() && CurentGrabber() != grabber) ReleaseFromHolder();
  _curentGrabber = grabber;
  Grabbed.Raise(GrabData(this, grabber));
}

void Grabbable::Ungrab() {
  // The releasing grabber is still current while the handlers run.
  Ungrabbed.Raise(GrabData(this, CurentGrabber()));
  _curentGrabber = nullptr;
}

namespace {
void ReparentAtZero(engine::Transform* child, engine::Transform& parent) {
  if (!child) return;
  child->SetParent(&parent, false);
  child->SetLocalPosition(engine::Vector3(0));
  child->SetLocalEulerAngles(engine::Vector3(0));
}
}  // namespace

void Grabbable::Restore() {
  engine::Rigidbody* body = GrabbableRigidbody();
  if (!body) return;
  body->SetIsKinematic(false);
  ReparentAtZero(PhysicalRoot(), body->transform());
  ReparentAtZero(VisualRoot(), body->transform());
}

ENGINE_REGISTER_TYPE(Grabbable, "bonebox.Grabbable", IInteractive<IInteractable>)

}  // namespace bonebox
