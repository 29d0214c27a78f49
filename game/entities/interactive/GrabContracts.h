#pragma once
// The two sides of grabbing. A grabbable is passive: it describes how it is held and raises
// events; a grabber takes the body over and calls the grabbable's Grab and Ungrab.
//
// Event order: a grabber raises its own Grabbed after the grabbable's, and its own Ungrabbed
// after the grabbable's. While a grabbable's Ungrabbed runs, CurentGrabber is still the releasing
// grabber (none when a free grabbable is ungrabbed: every handler must accept that).
#include "engine/core/Event.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace bonebox {

class IGrabbable;
class IGrabber;
class GrabbableParameters;

// The payload of every grab and release event; valid during the call.
struct GrabData {
  GrabData(IGrabbable* grabbable, IGrabber* grabber) : Grabbable(grabbable), Grabber(grabber) {}
  IGrabbable* Grabbable;
  IGrabber* Grabber;
};

class IGrabbable {
 public:
  virtual ~IGrabbable() = default;
  engine::Event<GrabData> Grabbed;
  engine::Event<GrabData> Ungrabbed;

  virtual engine::Rigidbody* GrabbableRigidbody() const = 0;
  virtual engine::Transform* RightHandHandle() const = 0;
  virtual engine::Transform* LeftHandHandle() const = 0;
  // Children of the body carrying the colliders and the renderers; holders re-parent them.
  virtual engine::Transform* PhysicalRoot() const = 0;
  virtual engine::Transform* VisualRoot() const = 0;
  virtual const bonebox::GrabbableParameters* GrabbableParameters() const = 0;
  virtual IGrabber* CurentGrabber() const = 0;
  virtual bool IsGrabbed() const = 0;
  virtual void Grab(IGrabber* grabber) = 0;
  virtual void Ungrab() = 0;
};

class IGrabber {
 public:
  virtual ~IGrabber() = default;
  engine::Event<GrabData> Grabbed;
  engine::Event<GrabData> Ungrabbed;

  virtual IGrabbable* CurentGrabbable() const = 0;
  virtual bool HasGrabbable() const = 0;
  // Read by the input panel and the sandbox to show the grab control.
  virtual bool GrabbingBlocked() const = 0;
  virtual void SetGrabbingBlocked(bool blocked) = 0;
  // Grabs whatever the grabber itself has found.
  virtual void Grab() = 0;
  // Releases what it held first.
  virtual void Grab(IGrabbable* grabbable) = 0;
  // Nothing happens when nothing is held.
  virtual void Ungrab() = 0;
};

}  // namespace bonebox
