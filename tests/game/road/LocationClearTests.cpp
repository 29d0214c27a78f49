// The sandbox clear: what survives it, what goes (once each), and that a survivor which another
// entity holds or seats is only let go of.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/serialization/Template.h"
#include "game/player/Player.h"
#include "game/core/locations/LocationsService.h"
#include "game/entities/interactive/InteractableObject.h"
#include "tests/game/road/RoadTestRoles.h"

namespace bonebox::road {
namespace {

constexpr const char* kGrabber = R"({"$type": "bonebox.road.TestGrabber"})";
constexpr const char* kGrabbable = R"({"$type": "bonebox.road.TestGrabbable"})";
constexpr const char* kDriver = R"({"$type": "bonebox.road.TestDriver"})";
constexpr const char* kVehicle = R"({"$type": "bonebox.road.TestVehicle"})";
constexpr const char* kMind = R"({"$type": "bonebox.road.TestMindController"})";
// Unlike kMind this one can control minds, which is enough by itself to keep an entity through a
// clear.
constexpr const char* kMindMaster = R"({"$type": "bonebox.road.TestMindController", "canControllMind": true})";
constexpr const char* kIndestructible = R"({"$type": "bonebox.road.TestIndestructible"})";

class LocationClear : public ::testing::Test {
 public:
  LocationClear() {
    // The journal is shared by all tests, so it is emptied before and after each one.
    Journal().clear();
    _locations = _engine.CreateGameObject("Services")->AddComponent<LocationsService>();
  }
  ~LocationClear() override { Journal().clear(); }

  // An entity with the listed roles, journaling its Destroyed event.
  InteractableObject* Entity(const std::string& name, std::vector<std::string> roles = {}) {
    std::string list;
    // Joins the roles with commas; an entity without roles gets an empty array.
    for (const std::string& role : roles) list += (list.empty() ? "" : ",") + role;
    auto source = engine::Template::FromText(R"({"name": ")" + name +
                                                 R"(", "components": [{"$type": "bonebox.InteractableObject", "Interactives": [)" +
                                                 list + "]}]}",
                                             "Test.json", {});
    EXPECT_TRUE(source.ok()) << (source.ok() ? "" : source.error());
    auto* entity = engine::Instantiate(*source.value())->GetComponent<InteractableObject>();
    // name is captured by copy, since the event may fire long after this call has returned.
    entity->Destroyed.Subscribe([name](InteractableObject*) { Journal().push_back("Destroyed " + name); });
    // The fixture keeps each template for the whole test. Moving the pointer does not move the
    // template that the entity was made from.
    _templates.push_back(std::move(source).value());
    _byName[name] = entity;
    return entity;
  }
  template <class T>
  T* Role(const std::string& name) {
    // at throws for a name that was never created, so a misspelt name in a case table stops the
    // test.
    return _byName.at(name)->GetInteractive<T>();
  }
  void Hold(const std::string& holder, const std::string& held) { Role<IGrabber>(holder)->Grab(Role<IGrabbable>(held)); }
  void Seat(const std::string& driver, const std::string& vehicle) { Role<IVehicle>(vehicle)->PutDriver(Role<IDriver>(driver)); }
  void BindPlayerTo(const std::string& name) {
    auto* player = _engine.CreateGameObject("Player")->AddComponent<Player>();
    player->BindInteractable(_byName.at(name));
  }

  // The case tables build their scenes through the helpers above.
 protected:
  engine::Engine _engine;
  LocationsService* _locations = nullptr;
  std::vector<std::unique_ptr<engine::Template>> _templates;
  std::map<std::string, InteractableObject*> _byName;
};

struct ClearCase {
  const char* name;
  std::function<void(LocationClear&)> build;
  // Every release and destruction, in the order the clear makes them.
  std::vector<std::string> journal;
};

class LocationClearCases : public LocationClear, public ::testing::WithParamInterface<ClearCase> {};

// Comparing the whole journal checks order and count together: a second destruction would add a
// line, and a survivor shows by having none. It is not emptied after build, so holding and seating
// must write nothing themselves.
TEST_P(LocationClearCases, KeepsTheProtectedAndDestroysTheRestOnceEach) {
  GetParam().build(*this);
  _locations->ClearLocation();
  EXPECT_EQ(Journal(), GetParam().journal);
}

INSTANTIATE_TEST_SUITE_P(
    Survivors, LocationClearCases,
    ::testing::Values(
        ClearCase{"AnNpcAndWhatItHolds",
                  [](LocationClear& c) {
                    // The held crate is released and destroyed before its holder, although it was
                    // created after it.
                    c.Entity("Npc", {kGrabber});
                    c.Entity("Crate", {kGrabbable});
                    c.Hold("Npc", "Crate");
                  },
                  {"Ungrab Npc", "Destroyed Crate", "Destroyed Npc"}},
        ClearCase{"AHeldPropListedBeforeItsHolder",
                  [](LocationClear& c) {
                    // Created the other way round, the same pair gives the same journal, so the
                    // order comes from who holds what and not from the listing.
                    c.Entity("Crate", {kGrabbable});
                    c.Entity("Npc", {kGrabber});
                    c.Hold("Npc", "Crate");
                  },
                  {"Ungrab Npc", "Destroyed Crate", "Destroyed Npc"}},
        ClearCase{"ThePlayersCharacterKeepsWhatItHolds",
                  [](LocationClear& c) {
                    c.Entity("Hero", {kGrabber});
                    c.Entity("Crate", {kGrabbable});
                    c.Hold("Hero", "Crate");
                    // The binding protects the hero and, through it, the crate in its hand;
                    // nothing is even let go.
                    c.BindPlayerTo("Hero");
                  },
                  {}},
        ClearCase{"AnIndestructibleHeldThingIsOnlyLetGo",
                  [](LocationClear& c) {
                    c.Entity("Npc", {kGrabber});
                    c.Entity("Relic", {kGrabbable, kIndestructible});
                    // The relic outlives its holder, so it has to be ungrabbed first; its own line
                    // is missing because it stays.
                    c.Hold("Npc", "Relic");
                  },
                  {"Ungrab Npc", "Destroyed Npc"}},
        ClearCase{"AVehicleAndItsDriver",
                  [](LocationClear& c) {
                    c.Entity("Car", {kVehicle});
                    c.Entity("Driver", {kDriver});
                    // The driver is taken out and destroyed before the car, so the car is empty by
                    // the time it goes.
                    c.Seat("Driver", "Car");
                  },
                  {"OutDriver Car", "Destroyed Driver", "Destroyed Car"}},
        ClearCase{"ADriverListedBeforeItsVehicle",
                  [](LocationClear& c) {
                    c.Entity("Driver", {kDriver});
                    c.Entity("Car", {kVehicle});
                    c.Seat("Driver", "Car");
                  },
                  {"OutDriver Car", "Destroyed Driver", "Destroyed Car"}},
        ClearCase{"ThePlayersCharacterSeatedWhileThePlayerIsOnTheSandboxCamera",
                  [](LocationClear& c) {
                    c.Entity("Car", {kVehicle});
                    // No Player is bound here, so the mind controller role is what keeps the hero.
                    // Its car is not spared with it, unlike a held thing, and the hero is let out
                    // first.
                    c.Entity("Hero", {kDriver, kMindMaster});
                    c.Seat("Hero", "Car");
                  },
                  {"OutDriver Car", "Destroyed Car"}},
        ClearCase{"ThePlayersBoundCharacterSeated",
                  [](LocationClear& c) {
                    c.Entity("Car", {kVehicle});
                    c.Entity("Hero", {kDriver});
                    c.Seat("Hero", "Car");
                    // Here the hero has no mind controller and only the binding protects it.
                    c.BindPlayerTo("Hero");
                  },
                  {"OutDriver Car", "Destroyed Car"}},
        ClearCase{"MindControllersAndTheIndestructibleStay",
                  [](LocationClear& c) {
                    c.Entity("Master", {kMindMaster});
                    c.Entity("Puppet", {kMind});
                    // The puppet itself lacks canControllMind; it is tied to the master that has
                    // it, and both stay.
                    c.Role<TestMindController>("Puppet")->SetOther(c.Role<TestMindController>("Master"));
                    c.Entity("Statue", {kIndestructible});
                    // The one unprotected entity, which shows that the clear did run.
                    c.Entity("Crate", {kGrabbable});
                  },
                  {"Destroyed Crate"}}),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

TEST_F(LocationClear, InactiveEntitiesAreNotCleared) {
  Entity("Crate");
  // Leaves an entity that is still in the scene but switched off, so a missing "Destroyed Stored"
  // line means it was passed over.
  Entity("Stored")->gameObject().SetActive(false);
  _locations->ClearLocation();
  EXPECT_EQ(Journal(), std::vector<std::string>{"Destroyed Crate"}) << "only active entities are cleared";
}

}  // namespace
}  // namespace bonebox::road
