/*
 * Gives the test roles their behaviour and registers them under the type names that tests write
 * into an entity's JSON. Calls such as seating a driver, toggling the siren or stopping the
 * creature add a line to one shared journal, so their order can be checked across objects, while
 * views and positions stay in the roles' own fields.
 */
#include "tests/game/player/PlayerTestRoles.h"

#include "engine/serialization/Registration.h"

namespace bonebox::player_test {

// Made at the first call and kept until the program ends, so entries carry over from test to test
// unless a test clears them.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// The view roots are set here because the owning entity is only handed over now. A null entity
// leaves them null.
void TestVehicle::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  engine::Transform* root = interactable ? interactable->Root() : nullptr;
  tpp.Root = root;
  tpp.Offset = engine::Vector3(0, 2, -6);
  fpp.Root = root;
  fpp.Mode = ObserveMode::FPP;
  fpp.Offset = engine::Vector3(-0.4f, 1.2f, 0.2f);
}

void TestVehicle::PutDriver(IDriver* driver) {
  Journal().push_back("put driver");
  _driver = driver;
}

// A null driver is only noted in the journal. Otherwise the driver is told first and the listeners
// next, both while `_driver` is still set. A root at (5, 0, 0) gives an exit point of (3, 0, 0).
void TestVehicle::OutDriver(IDriver* driver) {
  Journal().push_back(driver ? "out driver" : "out nobody");
  if (!driver) return;
  engine::Transform* root = Interactable() ? Interactable()->Root() : nullptr;
  exitedAt = (root ? root->position() : engine::Vector3(0)) + engine::Vector3(-2, 0, 0);
  driver->StopDrive(this, exitedAt);
  DriverOut.Raise(_driver);
  if (driver == _driver) _driver = nullptr;
}

void TestSiren::Toggle() { Journal().push_back("siren"); }

TestCreature::TestCreature() {
  tpp.Offset = engine::Vector3(0, 2, -4);
  aim.Offset = engine::Vector3(1, 1, -2);
}

void TestCreature::SetCombatMode(bool combat) {
  _combat = combat;
  Journal().push_back(combat ? "creature combat" : "creature relax");
  CombatModeChanged.Raise(combat);
}

void TestCreature::ResetTarget() {
  lookTarget = nullptr;
  Journal().push_back("creature own target");
}

void TestCreature::StopMoving() {
  moved = engine::Vector3(0);
  Journal().push_back("creature stop");
}

void TestCreature::Shot() { Journal().push_back(_combat ? "creature shot in combat" : "creature shot relaxed"); }

void TestCreature::RemoveMindController() {
  _other = nullptr;
  Journal().push_back("creature mind free");
}

TestMover::TestMover() { tpp.Offset = engine::Vector3(0, 3, -6); }

// The quoted name is what "$type" in a test's JSON must match.
ENGINE_REGISTER_TYPE(TestVehicle, "bonebox.player_test.TestVehicle", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestSiren, "bonebox.player_test.TestSiren", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestCreature, "bonebox.player_test.TestCreature", IInteractive<IInteractable>)
ENGINE_REGISTER_TYPE(TestMover, "bonebox.player_test.TestMover", IInteractive<IInteractable>)

}  // namespace bonebox::player_test
