#pragma once
// The entity a grabbable belongs to, when it is an interactive of one (a held gun's or club's
// entity, which carries its shooting and hitting roles); none otherwise.
namespace bonebox {

class IGrabbable;
class InteractableObject;

InteractableObject* EntityOf(IGrabbable& grabbable);

}  // namespace bonebox
