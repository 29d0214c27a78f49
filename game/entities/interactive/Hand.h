#pragma once
// A simple stand-alone grabber whose held thing the player's grab buttons and crosshair read. It
// does not take the body over; it only keeps the grab state on both sides consistent.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/Grabbable.h"

namespace bonebox {

class Hand : public engine::Component, public IGrabber {
 public:
  IGrabbable* CurentGrabbable() const override { return _curentGrabbable.Get(); }
  bool HasGrabbable() const override { return _curentGrabbable.Get() != nullptr; }
  bool GrabbingBlocked() const override { return _grabbingBlocked; }
  void SetGrabbingBlocked(bool blocked) override { _grabbingBlocked = blocked; }
  // A hand finds nothing by itself.
  void Grab() override {}
  // Releases what it held, then takes the given grabbable (none only releases).
  void Grab(IGrabbable* grabbable) override;
  // Restores the held thing, tells it it is free, then announces the release.
  void Ungrab() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Property("GrabbingBlocked", &Hand::GrabbingBlocked, &Hand::SetGrabbingBlocked);
  }

 private:
  engine::Handle<Grabbable> _curentGrabbable;
  bool _grabbingBlocked = false;
};

}  // namespace bonebox
