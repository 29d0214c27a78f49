/*
 * Implements each role with the least state its contract needs: pointers to the partner, flags and
 * tags that are stored and handed back, and null for the transforms and parameters. A role reaches
 * an entity by its registered type name in a template's "Interactives" list, and DeclareFields
 * says which of its values the template may set. Links have two ends, so tests should grab through
 * the grabber and seat through the vehicle, which update both.
 */
#pragma once
// Stand-ins for the character and vehicle roles that the locations clear and the entities factory
// use (grabber, grabbable, driver, vehicle, mind controller, indestructible marker), each a plain
// interactive listed on a test template and writing what is done to it into a journal.
#include <string>
#include <vector>

#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/PlainInteractive.h"
#include "game/entities/interactive/VehicleContracts.h"

namespace bonebox::road {

// Static so that it outlives each test's engine, whose teardown still disposes.
std::vector<std::string>& Journal();
// The name of the entity that owns an interactive, for journal lines.
std::string OwnerName(const IInteractive<IInteractable>& interactive);

// Holds only its end of the link. Calling Grab or Ungrab here directly leaves the grabber's own
// pointer as it was.
class TestGrabbable : public PlainInteractive, public IGrabbable {
 public:
  std::string_view Name() const override { return "GRABBABLE"; }
  engine::Rigidbody* GrabbableRigidbody() const override { return nullptr; }
  engine::Transform* RightHandHandle() const override { return nullptr; }
  engine::Transform* LeftHandHandle() const override { return nullptr; }
  engine::Transform* PhysicalRoot() const override { return nullptr; }
  engine::Transform* VisualRoot() const override { return nullptr; }
  const bonebox::GrabbableParameters* GrabbableParameters() const override { return nullptr; }
  // The grabber is the whole state: IsGrabbed follows from it, so the two cannot disagree.
  IGrabber* CurentGrabber() const override { return _grabber; }
  bool IsGrabbed() const override { return _grabber != nullptr; }
  void Grab(IGrabber* grabber) override { _grabber = grabber; }
  void Ungrab() override { _grabber = nullptr; }

  template <class L>
  static void DeclareFields(L&) {}

 private:
  IGrabber* _grabber = nullptr;
};

// The pointer to the held thing is not owned; Ungrab tells that thing it is free and then forgets
// it.
class TestGrabber : public PlainInteractive, public IGrabber {
 public:
  std::string_view Name() const override { return "GRABBER"; }
  IGrabbable* CurentGrabbable() const override { return _held; }
  bool HasGrabbable() const override { return _held != nullptr; }
  // The flag is only stored for tests to read: Grab does not look at it, so a blocked grabber
  // still takes what it is given.
  bool GrabbingBlocked() const override { return _blocked; }
  void SetGrabbingBlocked(bool blocked) override { _blocked = blocked; }
  // With no target given there is nothing to pick, so this form leaves the held thing alone.
  void Grab() override {}
  void Grab(IGrabbable* grabbable) override;
  void Ungrab() override;

  template <class L>
  static void DeclareFields(L&) {}

 private:
  IGrabbable* _held = nullptr;
  bool _blocked = false;
};

// Changes only its own end of the ride. Drive does not seat the driver in the vehicle; PutDriver
// does both.
class TestDriver : public PlainInteractive, public IDriver {
 public:
  std::string_view Name() const override { return "DRIVER"; }
  IVehicle* CurentVehicle() const override { return _vehicle; }
  bool DrivingBlocked() const override { return _blocked; }
  void SetDrivingBlocked(bool blocked) override { _blocked = blocked; }
  void Drive(IVehicle* vehicle) override;
  // Forgets the vehicle whichever one is passed, and the exit position is not used, so the
  // driver's pose stays as it was.
  void StopDrive(IVehicle*, const engine::Vector3&) override { _vehicle = nullptr; }

  template <class L>
  static void DeclareFields(L&) {}

 private:
  IVehicle* _vehicle = nullptr;
  bool _blocked = false;
};

// Starts with an empty seat. OutDriver empties it again only for the driver who sits there.
class TestVehicle : public PlainInteractive, public IVehicle {
 public:
  std::string_view Name() const override { return "VEHICLE"; }
  IDriver* CurentDriver() const override { return _driver; }
  void PutDriver(IDriver* driver) override;
  void OutDriver(IDriver* driver) override;
  void SetRandomInputEnabled(bool enabled) override { _randomInput = enabled; }
  bool RandomInputEnabled() const { return _randomInput; }

  template <class L>
  static void DeclareFields(L& f) {
    // Lets a template switch this on with "randomInput": true; the car template leaves it out, and
    // the member starts as false.
    f.Field("randomInput", &TestVehicle::_randomInput);
  }

 private:
  IDriver* _driver = nullptr;
  bool _randomInput = false;
};

class TestMindController : public PlainInteractive, public IMindController {
 public:
  std::string_view Name() const override { return "MIND CONTROLLER"; }
  bool CanControllMind() const override { return _canControllMind; }
  void SetCanControllMind(bool value) override { _canControllMind = value; }
  IMindController* OtherMindController() const override { return _other; }
  // Sets the same pointer as SetMindController, but is no part of the contract: a test can use it
  // to prepare a link.
  void SetOther(IMindController* other) { _other = other; }
  void SetMindController(IMindController* controller) override { _other = controller; }
  void RemoveMindController() override { _other = nullptr; }

  template <class L>
  static void DeclareFields(L& f) {
    // Mind control is off by default, so a template or a test has to turn it on.
    f.Field("canControllMind", &TestMindController::_canControllMind);
  }

 private:
  bool _canControllMind = false;
  IMindController* _other = nullptr;
};

// A pure marker: its presence on an entity is the whole message, so it has no state.
class TestIndestructible : public PlainInteractive, public IIndestructible {
 public:
  std::string_view Name() const override { return "INDESTRUCTIBLE"; }

  template <class L>
  static void DeclareFields(L&) {}
};

class TestTarget : public PlainInteractive, public ITarget {
 public:
  std::string_view Name() const override { return "TARGET"; }
  engine::Transform* TargetAimRoot() const override { return nullptr; }
  engine::Transform* TargetRoot() const override { return nullptr; }
  bool Detectable() const override { return true; }
  const std::vector<TargetTag>& TargetTags() const override { return _tags; }
  // Replaces the whole list instead of adding to it, so the tags set before are lost.
  void SetTargetTags(std::vector<TargetTag> tags) override { _tags = std::move(tags); }

  template <class L>
  static void DeclareFields(L&) {}

 private:
  std::vector<TargetTag> _tags;
};

}  // namespace bonebox::road
