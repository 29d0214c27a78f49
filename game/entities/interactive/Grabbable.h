#pragma once
// The interactive of a thing that can be picked up and held. It remembers its grabber by weak
// handle and raises the grab events; its reactors (set on the template) subscribe to them from
// the entity's enable to its disable.
//
// Beyond the plain grab state it keeps two promises to grabbers:
// - grabbed by another grabber while held, it first asks the current holder to let go, so the
//   holder never keeps pointing at a thing someone else took;
// - when its entity stops interacting (it is being destroyed) while held, it asks the holder to
//   let go, so no grabber keeps a dead entity.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/GrabbableParameters.h"
#include "game/entities/interactive/PlainInteractive.h"

namespace bonebox {

class Grabbable : public PlainInteractive, public IGrabbable, public IRestoreable {
 public:
  std::string_view Name() const override { return "GRABBABLE"; }
  void Init(IInteractable* interactable) override;
  void Dispose() override;
  // Lets go (through the holder when held) and puts the roots back under the body.
  void StopInteract() override;

  engine::Rigidbody* GrabbableRigidbody() const override { return _grabbableRigidbody.Get(); }
  engine::Transform* RightHandHandle() const override { return _rightHandHandle.Get(); }
  engine::Transform* LeftHandHandle() const override { return _leftHandHandle.Get(); }
  engine::Transform* PhysicalRoot() const override { return _physicalRoot.Get(); }
  engine::Transform* VisualRoot() const override { return _visualRoot.Get(); }
  const bonebox::GrabbableParameters* GrabbableParameters() const override { return _grabbableParameters.get(); }
  IGrabber* CurentGrabber() const override { return _curentGrabber.Get(); }
  bool IsGrabbed() const override { return _curentGrabber.Get() != nullptr; }
  void Grab(IGrabber* grabber) override;
  void Ungrab() override;
  // A dynamic body again, with both roots under it at zero local pose. Collision detection and
  // interpolation are the releasing grabber's to restore.
  void Restore() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("GrabbableRigidbody", &Grabbable::_grabbableRigidbody);
    f.Field("RightHandHandle", &Grabbable::_rightHandHandle);
    f.Field("LeftHandHandle", &Grabbable::_leftHandHandle);
    f.Field("PhysicalRoot", &Grabbable::_physicalRoot);
    f.Field("VisualRoot", &Grabbable::_visualRoot);
    f.Field("GrabbableParameters", &Grabbable::_grabbableParameters);
    f.Field("Reactors", &Grabbable::_reactors);
  }

 private:
  // Asks the holder to let go; releases directly when the holder does not call back.
  void ReleaseFromHolder();

  engine::Handle<engine::Rigidbody> _grabbableRigidbody;
  engine::Handle<engine::Transform> _rightHandHandle;
  engine::Handle<engine::Transform> _leftHandHandle;
  engine::Handle<engine::Transform> _physicalRoot;
  engine::Handle<engine::Transform> _visualRoot;
  engine::AssetRef<bonebox::GrabbableParameters> _grabbableParameters;
  engine::Handle<IGrabber> _curentGrabber;
  std::vector<std::unique_ptr<IReactor<IGrabbable>>> _reactors;
};

}  // namespace bonebox
