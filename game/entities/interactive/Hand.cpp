#include "game/entities/interactive/Hand.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void Hand::Grab(IGrabbable* grabbable) {
  if (HasGrabbable()) Ungrab();
  auto* grabbableObject = dynamic_cast<Grabbable*>(grabbable);
  _curentGrabbable = grabbableObject;
  if (!grabbableObject) return;
  grabbableObject->Grab(this);
  Grabbed.Raise(GrabData(grabbableObject, this));
}

void Hand::Ungrab() {
  Grabbable* held = _curentGrabbable.Get();
  if (!held) return;
  // Forgotten first: the grabbable's release calls back here while it is held.
  _curentGrabbable = nullptr;
  held->Restore();
  held->Ungrab();
  Ungrabbed.Raise(GrabData(held, this));
}

ENGINE_REGISTER_COMPONENT(Hand, "bonebox.Hand")

}  // namespace bonebox
