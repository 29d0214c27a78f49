/*
 * Keeps both ends of a hold or a ride in step: the grabber and the vehicle change their own
 * pointer and tell the other side. Letting go writes a journal line before the link is cut, while
 * taking hold writes none.
 */
#include "tests/game/road/RoadTestRoles.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::road {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

std::string OwnerName(const IInteractive<IInteractable>& interactive) {
  auto* entity = dynamic_cast<InteractableObject*>(interactive.Interactable());
  // The cast gives null for an interactive with no owner or with one of another class, and the
  // journal then shows "?".
  return entity ? entity->gameObject().name() : "?";
}

void TestGrabber::Grab(IGrabbable* grabbable) {
  // Releases what was held first, so one grabber never has two things; grabbing null is therefore
  // a plain release.
  Ungrab();
  _held = grabbable;
  if (grabbable) grabbable->Grab(this);
}

void TestGrabber::Ungrab() {
  if (!_held) return;
  Journal().push_back("Ungrab " + OwnerName(*this));
  _held->Ungrab();
  _held = nullptr;
}

void TestDriver::Drive(IVehicle* vehicle) { _vehicle = vehicle; }

void TestVehicle::PutDriver(IDriver* driver) {
  _driver = driver;
  // The check keeps a driver that already points at this vehicle from being told again.
  if (driver && driver->CurentVehicle() != this) driver->Drive(this);
}

void TestVehicle::OutDriver(IDriver* driver) {
  // Ignores an empty seat or a driver other than the seated one, without a journal line.
  if (!_driver || driver != _driver) return;
  Journal().push_back("OutDriver " + OwnerName(*this));
  _driver->StopDrive(this, engine::Vector3(0.0f));
  _driver = nullptr;
}

ENGINE_REGISTER_TYPE(TestGrabbable, "bonebox.road.TestGrabbable", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestGrabber, "bonebox.road.TestGrabber", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestDriver, "bonebox.road.TestDriver", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestVehicle, "bonebox.road.TestVehicle", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestMindController, "bonebox.road.TestMindController", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestIndestructible, "bonebox.road.TestIndestructible", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestTarget, "bonebox.road.TestTarget", IInteractive<IInteractable>)

}  // namespace bonebox::road
