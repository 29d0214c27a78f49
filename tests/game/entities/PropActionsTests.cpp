// The context actions that act on a vehicle's parts and on the toilet creature, the explosion
// reactor that switches scene objects, and the small capability and paint pieces of props.
#include <gtest/gtest.h>

#include <string>

#include "EntityTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterContracts.h"
#include "game/combat/explosions/ExplosionContracts.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/entities/props/MarkerComponents.h"
#include "game/entities/props/SimplePaintable.h"
#include "game/entities/props/SmallInteractives.h"

namespace bonebox::test {

// A door, hood or lid that only remembers whether it is open.
class FakeOpenable : public engine::Component, public IOpenable {
 public:
  bool IsOpen() const override { return _open; }
  // The part never reports itself as blocked, so an opening action has no reason from it to hold
  // back.
  bool Blocked() const override { return false; }
  void Open() override { _open = true; }
  void Close() override { _open = false; }

 private:
  bool _open = false;
};

// Keeps the switch as a public flag that the test reads directly.
class FakeSiren : public engine::Component, public ISiren {
 public:
  void Toggle() override { on = !on; }
  bool on = false;
};

// A health that ends once and says so, as the creature's does.
class FakeHealth : public engine::Component, public IHealth {
 public:
  bool IsHealthEnded() const override { return ended; }
  void EndHealth() override {
    // Counted before the early return, so repeated requests show up here even though the event is
    // raised only once.
    ++endCalls;
    if (ended) return;
    // Set before the event goes out, so a listener that asks IsHealthEnded during the call already
    // gets true.
    ended = true;
    HealthEnded.Raise(this);
  }
  bool ended = false;
  int endCalls = 0;
};

// Registers the fakes under the type names that the JSON templates below use in "$type"; without
// this the templates could not refer to them.
ENGINE_REGISTER_COMPONENT(FakeOpenable, "bonebox.test.FakeOpenable")
ENGINE_REGISTER_COMPONENT(FakeSiren, "bonebox.test.FakeSiren")
ENGINE_REGISTER_COMPONENT(FakeHealth, "bonebox.test.FakeHealth")

namespace {

// Each test drives one action, or another small piece of a prop, on an entity built from a JSON
// template. Several entities can live in the same engine during a test.
class PropActions : public ::testing::Test {
 protected:
  // An entity with one part component (id 5) and one action naming it through `field`.
  InteractableObject* EntityWith(const std::string& part, const std::string& action, const std::string& field) {
    // Joins the three names into the template text. For the siren test the action becomes
    // {"$type": "bonebox.SirenAction", "_siren": {"$ref": 5}}, where 5 is the id of the fake part
    // on the same object.
    _template = ReadTemplate(R"({"name": "Car", "$id": 1, "components": [{"$type": ")" + part + R"(", "$id": 5},
      {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "InteractiveActions": [
        {"$type": ")" + action + R"(", ")" + field + R"(": {"$ref": 5}}]}]})");
    // Gives null when the template cannot be read, so callers assert on the result first.
    return _template ? Spawn(*_template) : nullptr;
  }
  // Takes the first entry without checking, so the entity must have at least one action.
  static IInteractiveAction& OnlyAction(InteractableObject& entity) { return *entity.InteractiveActions()[0].Get(); }

  engine::Engine engine;
  // Holds the template of the latest EntityWith call; the next call replaces it.
  std::unique_ptr<engine::Template> _template;
};

// One action type, the field through which it names its part, and the label it should show.
struct OpenCase {
  const char* type;
  const char* field;
  const char* label;
};

// One fake part serves all three actions, since they reach it through IOpenable. A fresh car is
// made for each case, so each part starts closed.
TEST_F(PropActions, EachOpeningActionOpensAClosedPartAndClosesAnOpenOne) {
  // The door and hood actions share the field name "_physicalDoor", while the trunk uses "_trunk".
  // A wrong name would leave the part unset.
  const OpenCase cases[] = {{"bonebox.OpenVehicleDoorAction", "_physicalDoor", "DOOR"},
                            {"bonebox.OpenVehicleHoodAction", "_physicalDoor", "HOOD"},
                            {"bonebox.OpenVehicleTrunkAction", "_trunk", "TRUNK"}};
  for (const OpenCase& c : cases) {
    InteractableObject* car = EntityWith("bonebox.test.FakeOpenable", c.type, c.field);
    ASSERT_NE(car, nullptr) << c.type;
    IInteractiveAction& action = OnlyAction(*car);
    auto* part = car->gameObject().GetComponent<FakeOpenable>();
    EXPECT_EQ(action.ActionName(), c.label);
    // The same call does both jobs: the action looks at the part's state, so the first call opens
    // it and the second closes it.
    action.DoAction();
    EXPECT_TRUE(part->IsOpen()) << c.label;
    action.DoAction();
    EXPECT_FALSE(part->IsOpen()) << c.label;
    // Using the action does not use it up; it can be chosen again after a full open and close.
    EXPECT_EQ(action.CurrentState(), ActionState::Allowed);
  }
}

// The action gets no state from the test, so two calls must bring the siren back to off.
TEST_F(PropActions, SirenSwitchesTheSirenOnAndOff) {
  InteractableObject* car = EntityWith("bonebox.test.FakeSiren", "bonebox.SirenAction", "_siren");
  ASSERT_NE(car, nullptr);
  auto* siren = car->gameObject().GetComponent<FakeSiren>();
  EXPECT_EQ(OnlyAction(*car).ActionName(), "SIREN");
  OnlyAction(*car).DoAction();
  EXPECT_TRUE(siren->on);
  OnlyAction(*car).DoAction();
  EXPECT_FALSE(siren->on);
}

// Follows the flush through its whole life: allowed, used once, then blocked for good.
TEST_F(PropActions, FlushEndsTheCreaturesHealthAndIsBlockedFromThenOn) {
  InteractableObject* toilet = EntityWith("bonebox.test.FakeHealth", "bonebox.FlushToilet", "_skibidi");
  ASSERT_NE(toilet, nullptr);
  IInteractiveAction& flush = OnlyAction(*toilet);
  auto* health = toilet->gameObject().GetComponent<FakeHealth>();
  EXPECT_EQ(flush.ActionName(), "FLUSH");
  EXPECT_EQ(flush.CurrentState(), ActionState::Allowed);
  flush.DoAction();
  EXPECT_TRUE(health->ended);
  EXPECT_EQ(flush.CurrentState(), ActionState::Blocked);
  flush.DoAction();  // on a dead creature: asks again, nothing more happens
  // The count is 2 because DoAction passes the request on even while the state is Blocked. Blocked
  // is a state to show or query and does not stop the call itself.
  EXPECT_EQ(health->endCalls, 2);
  EXPECT_EQ(flush.CurrentState(), ActionState::Blocked);
}

// Here the health ends without the flush being used, so the action can learn of it only by
// listening to HealthEnded. The listening follows the entity's active state.
TEST_F(PropActions, ACreatureKilledByOtherMeansBlocksTheFlushButNotAfterTheEntityIsDisabled) {
  InteractableObject* toilet = EntityWith("bonebox.test.FakeHealth", "bonebox.FlushToilet", "_skibidi");
  ASSERT_NE(toilet, nullptr);
  auto* health = toilet->gameObject().GetComponent<FakeHealth>();
  toilet->gameObject().SetActive(false);
  toilet->gameObject().SetActive(true);  // subscribed once again, not twice
  // Ends the health directly on the component, bypassing the action.
  health->EndHealth();
  EXPECT_EQ(OnlyAction(*toilet).CurrentState(), ActionState::Blocked);

  InteractableObject* other = EntityWith("bonebox.test.FakeHealth", "bonebox.FlushToilet", "_skibidi");
  ASSERT_NE(other, nullptr);
  other->gameObject().SetActive(false);  // disposed: no longer listening
  other->gameObject().GetComponent<FakeHealth>()->EndHealth();
  // The health has ended, yet the action still says Allowed. Its state therefore comes from the
  // event it heard and not from asking the health each time.
  EXPECT_EQ(OnlyAction(*other).CurrentState(), ActionState::Allowed);
}

// Runs the five actions of this group one at a time, each without its part, and expects a single
// message from each.
TEST_F(PropActions, EveryActionWhosePartIsUnsetSaysSoAndDoesNothing) {
  const char* types[] = {"bonebox.OpenVehicleDoorAction", "bonebox.OpenVehicleHoodAction", "bonebox.OpenVehicleTrunkAction",
                         "bonebox.SirenAction", "bonebox.FlushToilet"};
  for (const char* type : types) {
    auto box = ReadTemplate(std::string(R"({"name": "Box", "components": [{"$type": "bonebox.InteractableObject",
      "InteractiveActions": [{"$type": ")") + type + R"("}]}]})");
    ASSERT_NE(box, nullptr) << type;
    InteractableObject* entity = Spawn(*box);
    // Created after the spawn and once per round, so it holds only what this one DoAction logs.
    engine::log::LogCapture log;
    OnlyAction(*entity).DoAction();
    // Exactly one entry is required, and the assert also protects the index on the next line.
    ASSERT_EQ(log.Entries().size(), 1u) << type;
    EXPECT_NE(log.Entries()[0].text.find("is not set on the template; nothing done"), std::string::npos) << type;
  }
}

TEST_F(PropActions, AnExplosionSwitchesTheListedObjectsToTheReactorsState) {
  // The state the reactor should set, and the state the objects start in.
  struct Case {
    bool state;
    bool startActive;
  };
  // The two values are opposite in both cases, so an explosion that changed nothing would fail.
  // Both directions are covered: switching off and switching on.
  for (Case c : {Case{false, true}, Case{true, false}}) {
    const std::string active = c.startActive ? "true" : "false";
    // The reactor names the two child objects by id before they appear in the text, so the
    // references have to resolve forwards.
    auto charge = ReadTemplate(R"({"name": "Charge", "$id": 1, "components": [{"$type": "bonebox.InteractableObject",
      "Root": {"$ref": 1}, "Interactives": [{"$type": "bonebox.SphericalExplosion", "Reactors": [
        {"$type": "bonebox.ChangeObjectsState", "_objects": [{"$ref": 10}, {"$ref": 11}], "_state": )" +
                               std::string(c.state ? "true" : "false") + R"(}]}]}],
      "children": [{"name": "Fence", "$id": 10, "active": )" + active + R"(},
                   {"name": "Gate", "$id": 11, "active": )" + active + R"(}]})");
    ASSERT_NE(charge, nullptr);
    InteractableObject* entity = Spawn(*charge);
    // The explosion is found by its interface among the entity's Interactives, and its reactors
    // run as part of Explode.
    auto* explosive = entity->GetInteractive<IExplodeable>();
    ASSERT_NE(explosive, nullptr);
    explosive->Explode();
    for (const char* name : {"Fence", "Gate"})
      EXPECT_EQ(entity->transform().Find(name)->gameObject().activeSelf(), c.state) << name;
  }
}

// Looks the view point up by interface, as a user of the entity would, then checks the concrete
// type behind it.
TEST_F(PropActions, ACustomViewPointGivesItsPresetsToTheObserveLookup) {
  // The two presets have different modes and offsets, so mixing them up would show.
  auto prop = ReadTemplate(R"({"name": "Crate", "$id": 1, "components": [{"$type": "bonebox.InteractableObject",
    "Root": {"$ref": 1}, "Interactives": [{"$type": "bonebox.CustomViewPoint",
      "FPPSetup": {"ObserveMode": 0, "Offset": [0, 1, 0]}, "TPPSetup": {"ObserveMode": 1, "Offset": [0, 3, -6]}}]}]})");
  ASSERT_NE(prop, nullptr);
  InteractableObject* entity = Spawn(*prop);
  auto* view = entity->GetInteractive<IObserveable>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->FPPSetup().Offset, engine::Vector3(0, 1, 0));
  EXPECT_EQ(view->TPPSetup().Offset, engine::Vector3(0, 3, -6));
  auto* point = dynamic_cast<CustomViewPoint*>(view);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->Name(), "CUSTOM VIEW POINT");
  EXPECT_EQ(point->Interactable(), entity);
  // Hands the first preset back as the current one. Its "ObserveMode" of 0 in the template is read
  // as FPP.
  point->SetCurentObserveSetup(view->FPPSetup());
  EXPECT_EQ(point->CurentSetup().Mode, ObserveMode::FPP);
}

// The object accepts a paint call but never signals it, so listeners hear nothing.
TEST_F(PropActions, ASimplePaintableTakesARequestAndRaisesNothing) {
  auto glass = ReadTemplate(R"({"name": "Glass", "components": [{"$type": "bonebox.SimplePaintable", "_materialType": 2}]})");
  ASSERT_NE(glass, nullptr);
  engine::GameObject* object = engine::Instantiate(*glass);
  auto* paintable = object->GetComponent<IPaintable>();
  ASSERT_NE(paintable, nullptr);
  // The number 2 in the template stands for Glass.
  EXPECT_EQ(object->GetComponent<SimplePaintable>()->MaterialType(), PaintMaterialType::Glass);
  int signals = 0;
  paintable->PaintSignal.Subscribe([&](const PaintData&, IPaintable*) { ++signals; });
  // The request uses the object's own material, so a mismatch cannot be the reason for the
  // silence.
  paintable->Paint(PaintData(PaintMaterialType::Glass, {}, engine::Vector3(0), engine::Vector3(0, 0, 1)));
  EXPECT_EQ(signals, 0);
}

// SitAction is a component on the object and not an entry in InteractiveActions, so despite its
// name it must not appear among the entity's actions.
TEST_F(PropActions, ObjectsCarryingTheMarkerComponentsLoadAndOfferNoActions) {
  auto seat = ReadTemplate(R"({"name": "Bench", "$id": 1, "components": [{"$type": "bonebox.SitAction"},
    {"$type": "bonebox.DriveableCollector"}, {"$type": "bonebox.Interactive"},
    {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}}]})");
  ASSERT_NE(seat, nullptr);
  InteractableObject* entity = Spawn(*seat);
  // One step shows that the markers also survive a running frame and not just loading.
  engine.Step(0.02f);
  EXPECT_NE(entity->gameObject().GetComponent<SitAction>(), nullptr);
  EXPECT_NE(entity->gameObject().GetComponent<DriveableCollector>(), nullptr);
  EXPECT_NE(entity->gameObject().GetComponent<Interactive>(), nullptr);
  EXPECT_TRUE(entity->InteractiveActions().empty()) << "a seat marker is not an action button";
}

}  // namespace
}  // namespace bonebox::test
