/*
 * Keeps what a controller does to an entity as plain public state that tests read and set
 * directly. One-off actions are added as text to the walker's call list in the order they came,
 * while lasting values such as direction, aim or stick are overwritten by the latest call.
 * Grabbing links walker and crate both ways, and seating links car and driver both ways. These
 * links are raw pointers that own nothing, so both ends must stay alive while linked.
 */
#pragma once
// Stand-ins for what the older rig's controllers act on: a walker that records every call it
// gets (moving, turning, jumping, aiming, shooting, throwing, grabbing), a gun it can hold and a
// crate it can hold, with a body to throw.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterContracts.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/entities/interactive/PlainInteractive.h"
#include "game/entities/interactive/ShootingContracts.h"
#include "game/entities/interactive/VehicleContracts.h"

namespace bonebox::legacy_test {

// Both Shot overloads raise the same counter, so a test learns how many shots came but not through
// which overload.
class TestGun final : public IShootable {
 public:
  bonebox::UIShotButtonViewType UIShotButtonViewType() const override { return {}; }
  engine::Transform* ShotPosition() const override { return nullptr; }
  // Returns the public field by reference, so values a test sets on it later are seen by the next
  // reader.
  const bonebox::FirearmParameters& FirearmParameters() const override { return parameters; }
  void Shot() override { ++shots; }
  void Shot(const engine::Vector3&, const engine::Vector3&) override { ++shots; }
  void StopShooting() override {}
  void Restore() override { ++restores; }
  bonebox::FirearmParameters parameters;
  int shots = 0;
  int restores = 0;
};

class TestCrate final : public IGrabbable {
 public:
  // Null until a test points body at a real Rigidbody, which a throw needs.
  engine::Rigidbody* GrabbableRigidbody() const override { return body.Get(); }
  engine::Transform* RightHandHandle() const override { return nullptr; }
  engine::Transform* LeftHandHandle() const override { return nullptr; }
  engine::Transform* PhysicalRoot() const override { return nullptr; }
  engine::Transform* VisualRoot() const override { return nullptr; }
  const bonebox::GrabbableParameters* GrabbableParameters() const override { return nullptr; }
  IGrabber* CurentGrabber() const override { return grabber; }
  bool IsGrabbed() const override { return grabber != nullptr; }
  // Only notes the grabber and does not call it back, so the walker's Grab can call this without
  // looping.
  void Grab(IGrabber* by) override { grabber = by; }
  void Ungrab() override { grabber = nullptr; }
  engine::Handle<engine::Rigidbody> body;
  IGrabber* grabber = nullptr;
};

// One component carries all these roles, so a single lookup of the walker gives a test everything
// the controllers did to it.
class TestWalker final : public PlainInteractive,
                         public IMoveable,
                         public IRotateable,
                         public IJumpable,
                         public ICroucheable,
                         public IAimer,
                         public IShooter,
                         public IThrower,
                         public IGrabber,
                         public IAppearance {
 public:
  std::string_view Name() const override { return "TEST WALKER"; }
  // IMoveable
  void Move(const engine::Vector3& direction, bool local) override {
    moved = direction;
    movedLocal = local;
  }
  // Stick input leaves no trace here; the walker records movement only as a direction.
  void Move(const engine::Vector2&) override {}
  // The last direction stays in moved, so a stop has to be looked for in calls.
  void StopMoving() override { calls.push_back("stop moving"); }
  // IRotateable, IJumpable
  void RotateTo(const engine::Vector3& point) override { turnedTo = point; }
  void Jump() override { calls.push_back("jump"); }
  // ICroucheable
  bool CrouchBlocked() const override { return false; }
  void SetCrouchBlocked(bool) override {}
  void Crouch(bool crouch) override { crouched = crouch; }
  // Flips the same flag that Crouch sets, so the result depends on the state before.
  void SwitchCrouch() override { crouched = !crouched; }
  // IAimer
  IAimable* CurentAimable() const override { return nullptr; }
  bool IsAiming() const override { return aiming; }
  void Aim(bool aim) override { aiming = aim; }
  // IShooter
  IShootable* CurentShootable() const override { return gun; }
  bool ShotFromPlayer() const override { return true; }
  void SetShotFromPlayer(bool) override {}
  // Both overloads record the same text and do not pass the shot on, so the gun's own counter
  // stays as it was.
  void Shot() override { calls.push_back("shot"); }
  void Shot(const engine::Vector3&) override { calls.push_back("shot"); }
  void StopShooting() override { calls.push_back("stop shooting"); }
  // IThrower
  void Throw(std::function<void()>) override { calls.push_back("throw"); }
  // IGrabber
  IGrabbable* CurentGrabbable() const override { return held; }
  bool HasGrabbable() const override { return held != nullptr; }
  bool GrabbingBlocked() const override { return false; }
  void SetGrabbingBlocked(bool) override {}
  // Without a target nothing is picked up; held changes only through the overload below.
  void Grab() override {}
  // Sets the walker's side first, then tells the crate, so both agree on return. Null empties the
  // hand and calls nothing.
  void Grab(IGrabbable* grabbable) override {
    held = grabbable;
    if (grabbable) grabbable->Grab(this);
  }
  void Ungrab() override {
    // The crate is released while the pointer is still there; with empty hands the call does
    // nothing.
    if (held) held->Ungrab();
    held = nullptr;
  }
  // IAppearance
  const std::vector<Skin*>& CurentSkins() const override { return _skins; }
  void SetSkinsKit(const std::vector<Skin*>&) override {}
  std::vector<Skin*> GetSkinsByMaterial(PaintMaterialType) const override { return {}; }
  void Show() override { shown = true; }
  void Hide() override { shown = false; }

  // Declares no fields for templates, so a new walker starts from the initial values below.
  template <class L>
  static void DeclareFields(L&) {}

  engine::Vector3 moved{0};
  bool movedLocal = false;
  engine::Vector3 turnedTo{0};
  bool aiming = false;
  bool crouched = false;
  bool shown = true;
  IShootable* gun = nullptr;
  IGrabbable* held = nullptr;
  std::vector<std::string> calls;

 private:
  std::vector<Skin*> _skins;
};

// A car as the rig sees it: it seats one driver and answers only the stick, as the real one does.
class TestCar final : public PlainInteractive, public IVehicle, public IMoveable {
 public:
  std::string_view Name() const override { return "TEST CAR"; }
  IDriver* CurentDriver() const override { return driver; }
  // Stores the driver before calling Drive, and skips that call if the driver already has this
  // car. A driver that calls back from Drive therefore finds itself seated. Null empties the seat.
  void PutDriver(IDriver* by) override {
    driver = by;
    if (by && by->CurentVehicle() != this) by->Drive(this);
  }
  // Only the seated driver can be taken out; null or another driver changes nothing. The driver's
  // own vehicle pointer is cleared by StopDrive, not here.
  void OutDriver(IDriver* out) override {
    if (out && out == driver) driver = nullptr;
  }
  void SetRandomInputEnabled(bool) override {}
  void Move(const engine::Vector3&, bool) override {}
  void Move(const engine::Vector2& input) override { stick = input; }
  // Leaves the same value as a centred stick, so the two cannot be told apart afterwards.
  void StopMoving() override { stick = engine::Vector2(0); }

  template <class L>
  static void DeclareFields(L&) {}

  engine::Vector2 stick{0};
  IDriver* driver = nullptr;
};

// The walker's seat in a car: like a character, driving only sits it down; the car records it.
class TestDriver final : public PlainInteractive, public IDriver {
 public:
  std::string_view Name() const override { return "TEST DRIVER"; }
  IVehicle* CurentVehicle() const override { return vehicle; }
  bool DrivingBlocked() const override { return false; }
  void SetDrivingBlocked(bool) override {}
  // Sets only the driver's side. Linking both takes PutDriver on the car, which calls this in
  // turn.
  void Drive(IVehicle* into) override { vehicle = into; }
  void StopDrive(IVehicle*, const engine::Vector3&) override { vehicle = nullptr; }

  template <class L>
  static void DeclareFields(L&) {}

  IVehicle* vehicle = nullptr;
};

}  // namespace bonebox::legacy_test
